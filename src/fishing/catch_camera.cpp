/*
 * Moves the camera between its rest pose and a pose that shows angler and fish together.
 * LateUpdate asks Landing whether a catch is up, gets the target from FramingPose and eases
 * towards it; once the catch is over it eases back. Start must have stored the rest pose first,
 * and framing_ stays set until the way back is finished, after which the camera is left alone.
 */
#include "fishing/catch_camera.h"

#include <algorithm>
#include <cmath>

#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "platform/render.h"
#include "platform/time.h"

bool CatchCamera::Landing(const FishManager& fm, const FishingScript& fs) {
  if (!FishManager::isCatch || !fm.currentCastFish) return false;
  // A hooked fish still in the water counts as landing once the net is shown.
  return fm.fishState != FishState::OnWater || fs.podbierakShown();
}

bool CatchCamera::InView(const Camera& cam, GameObject& model) {
  if (!model.activeInHierarchy()) return false;
  const float w = static_cast<float>(Camera::screenWidth()), h = static_cast<float>(Camera::screenHeight());
  for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh) continue;
    // Each renderer is judged by its origin, not its bounds, so a mesh with its origin off screen
    // does not count even if part of it shows.
    Vec3 s = cam.WorldToScreenPoint(r->transform().position());
    if (s.z > cam.nearClipPlane && s.z < cam.farClipPlane && s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) return true;
  }
  return false;
}

void CatchCamera::Start() {
  // The pose is kept in local space, so the return leads to the right place even if the parent has
  // moved or turned meanwhile.
  restPos_ = transform().localPosition;
  restRot_ = transform().localRotation;
  haveRest_ = true;
  if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>();
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
}

bool CatchCamera::FramingPose(Vec3& eye, Vec3& look) const {
  FishManager* fm = fishManager.get();
  FishingScript* fs = fishingScript.get();
  if (!fm || !fs || !fm->currentCastFish) return false;
  const Transform& angler = fs->transform();
  Vec3 fish = fm->currentCastFish->transform.position();
  Vec3 chest = angler.position() + Vec3(0, 1.25f, 0);
  Vec3 forward = angler.forward();
  forward.y = 0;
  forward = forward.sqrMagnitude() > 1e-8f ? forward.normalized() : Vec3(0, 0, 1);
  Vec3 right = Vec3::Cross(Vec3::up(), forward).normalized();
  // Look between the two, nearer the fish; stand off to the right and a little ahead, far
  // enough that both fit across the narrower side of the screen.
  // A little above them, so the catch sits in the lower half of the view, under the card.
  look = Vec3::Lerp(chest, fish, 0.6f) + Vec3(0, 0.45f, 0);
  const Camera* cam = GetComponent<Camera>();
  float vfov = (cam ? cam->fieldOfView : 55.0f) * Mathf::Deg2Rad;
  float aspect = cam ? cam->aspect() : 16.0f / 9.0f;
  // The tangent is scaled by the aspect only on a portrait screen; on a landscape one the vertical
  // angle is already the narrower.
  float narrow = 2 * std::atan(std::tan(vfov * 0.5f) * std::min(1.0f, aspect));
  float span = std::max(1.6f, Vec3::Distance(chest, fish) + 1.0f);
  // At 55 degrees on a landscape screen, the smallest span of 1.6 m needs about 1.77 m, which the
  // lower limit raises to 2.2.
  float dist = std::clamp(span * 0.5f / std::tan(narrow * 0.5f) * 1.15f, 2.2f, 9.0f);
  Vec3 dir = (right * 1.0f + forward * 0.55f + Vec3(0, 0.28f, 0)).normalized();
  eye = look + dir * dist;
  return true;
}

void CatchCamera::LateUpdate() {
  if (!haveRest_) return;
  FishManager* fm = fishManager.get();
  FishingScript* fs = fishingScript.get();
  // Landing is also true for a fish in the water with the net out, so that state is excluded again
  // here. A fish in the hands has state OnIdle and is still framed, because isCatch stays set
  // until the fish is reset.
  bool frame = fm && fs && Landing(*fm, *fs) && fm->fishState != FishState::OnWater &&
               fm->fishState != FishState::OnPodbierak;
  Vec3 eye, look;
  if (frame && FramingPose(eye, look)) {
    framing_ = true;
    // The clamp stops a long frame from carrying the camera past its target.
    float k = Mathf::Clamp01(moveSpeed * Time::deltaTime());
    Vec3 p = Vec3::Lerp(transform().position(), eye, k);
    transform().SetPosition(p);
    Vec3 d = look - p;
    if (d.sqrMagnitude() > 1e-8f) transform().SetRotation(Quat::Slerp(transform().rotation(), Quat::LookRotation(d), k));
    return;
  }
  if (!framing_) return;
  // Back behind the angler.
  float k = Mathf::Clamp01(moveSpeed * 1.5f * Time::deltaTime());
  transform().localPosition = Vec3::Lerp(transform().localPosition, restPos_, k);
  transform().localRotation = Quat::Slerp(transform().localRotation, restRot_, k);
  // Easing never quite arrives, so the last centimetre is snapped, rotation included, and the
  // camera is released.
  if (Vec3::Distance(transform().localPosition, restPos_) < 0.01f) {
    transform().localPosition = restPos_;
    transform().localRotation = restRot_;
    framing_ = false;
  }
}
