/*
 * Keeps the inset camera beside the lure and drives the lure's animation. FixedUpdate first looks
 * the lure up by tag, then on later steps places the camera at a fixed offset from it. Because of
 * that fixed offset, the camera's own displacement stands for the lure's, and GetVelocity turns it
 * into the swim or rest value of "Anim".
 */
#include "fishing/lure_camera.h"

#include "fishing/fishing_script.h"
#include "fishing/fishing_types.h"
#include "fishing/float_camera.h"
#include "fishing/lure.h"

void LureCamera::Start() {
  if (!floatCam) floatCam = GetComponent<Camera>();
  if (!PlayerCam) PlayerCam = Camera::main();
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
  if (floatCam && PlayerCam) floatCamWidth = InsetCameras::MakeSquare(*floatCam, *PlayerCam);
  PrevPosition = transform().position();
}

void LureCamera::ResetTransformLure() {
  if (GameObject* l = CurrentLure.get()) l->transform.localRotation = CurrentLureStartRotation;
}

// This is a scaled displacement, not a speed per second: a move of 0.0001 units gives 0.1, above
// the 0.06 threshold in FixedUpdate. Each call resets the reference point, so a second call in the
// same step would return 0.
float LureCamera::GetVelocity() {
  Vec3 p = transform().position();
  float v = (p - PrevPosition).magnitude() * 1000.0f;
  PrevPosition = p;
  return v;
}

// The animator assigned on the Lure wins; otherwise the first one found in the lure object or its
// children is used.
Animator* LureCamera::lureAnimator() const {
  GameObject* l = CurrentLure.get();
  if (!l) return nullptr;
  if (Lure* lure = l->GetComponent<Lure>())
    if (Animator* a = lure->lureAnimator.get()) return a;
  return l->GetComponentInChildren<Animator>(true);
}

void LureCamera::FixedUpdate() {
  InsetCameras::SyncFrame(imgFrame.get(), floatCam.get());
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
  FishingScript* f = fishingScript.get();
  if (f && f->isFishingMode) {
    GameObject* lure = CurrentLure.get();
    if (!lure) {
      if (GameObject* found = engine().FindWithTag(FishingTags::Lure)) {
        CurrentLure = found;
        // Saved before the first LookAt below turns the lure, so that ResetTransformLure can
        // restore the untouched rotation.
        CurrentLureStartRotation = found->transform.localRotation;
      }
      // Following starts on the next step; until a lure is found, the search repeats on each step.
      return;
    }
    Vec3 lp = lure->transform.position();
    transform().SetPosition(lp + Vec3(-0.05f, 0, 0));
    transform().LookAt(lp + Vec3(0, 0, 0.02f));
    // The lure points away along the main camera's view while it swims.
    if (Camera* cam = Camera::main()) lure->transform.LookAt(cam->transform().forward());
    if (Animator* a = lureAnimator()) a->SetInteger("Anim", GetVelocity() > 0.06f ? 1 : 0);
  } else if (CurrentLure) {
    Animator* a = lureAnimator();
    if (a && a->GetInteger("Anim") != 0) a->SetInteger("Anim", 0);
  }
}
