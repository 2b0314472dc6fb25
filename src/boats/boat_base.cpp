/*
 * Runs a boat frame by frame from three flags: isSwim, isSwimPositionReady and isCollide. Update
 * reads the joystick, takes or leaves the helm, moves the boat and then places the angler, calling
 * the virtual steps where the kinds differ. The collision callbacks do not move the boat; they
 * raise isCollide, which the next Update answers by restoring the last free pose. The angler is
 * the object that carries FishingScript, and he is moved by writing his transform.
 */
#include "boats/boat_base.h"

#include <cmath>

#include "boats/joystick.h"
#include "fishing/active_equpment.h"
#include "fishing/fishing_script.h"
#include "fishing/fishing_types.h"
#include "fishing/player_equipment.h"
#include "fishing/sonar_script.h"
#include "platform/character_controller.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"

// Searches only for references that are still empty, so those set by whoever made the boat stay.
// Update repeats the call, which picks up objects that appear after the boat.
void BoatBase::FindReferences() {
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  if (!activeEquipment) activeEquipment = engine().FindObjectOfType<ActiveEqupment>(true);
  if (!playerEquipment) playerEquipment = engine().FindObjectOfType<PlayerEquipment>(true);
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!boatAnimator) boatAnimator = GetComponent<Animator>();
}

void BoatBase::Start() {
  Vec3 p = transform().position();
  if (GameObject* water = engine().FindWithTag(FishingTags::Water)) p.y = water->transform.position().y + heightAboveWater;
  transform().SetPosition(p);
  // Seeds the free pose, so a shore contact before the first movement returns the boat here.
  lastPosition = p;
  lastRotation = transform().localEulerAngles();
  FindReferences();
  if (Transform* a = angler()) {
    PutAnglerAt(standPoint.get(), true);
    // The angler is placed through his transform from here on, so his own character controller is
    // switched off.
    if (auto* mover = a->gameObject()->GetComponent<CharacterController>()) mover->SetEnabled(false);
  }
}

Transform* BoatBase::angler() const { return fishingScript ? &fishingScript->transform() : nullptr; }

Vec2 BoatBase::axes() const {
  return fishingScript && fishingScript->joystic ? fishingScript->joystic->virtualAxes : Vec2();
}

bool BoatBase::held() const { return fishingScript && fishingScript->joystic && fishingScript->joystic->isPointer; }

bool BoatBase::anglerIdle() const { return fishingScript && fishingScript->Mode == FishingMode::Idle; }

bool BoatBase::exitPanelShown() const {
  return activeEquipment && activeEquipment->ExitFromBoatPanel && activeEquipment->ExitFromBoatPanel->activeSelf();
}

void BoatBase::SetPanelsView(bool on) {
  for (auto& p : sidePanels)
    if (p) p->SetBool("View", on);
}

void BoatBase::SetAnimBool(const char* name, bool on) {
  // A controller without this parameter is passed over, so a kind may name flags that its animator
  // lacks.
  if (boatAnimator && boatAnimator->HasParameter(name)) boatAnimator->SetBool(name, on);
}

void BoatBase::SetAnimSpeed(float s) {
  if (boatAnimator) boatAnimator->speed = s;
}

// Uses fishingScript unchecked, as LeaveHelm and Drive do. All three are called only from Update,
// after anglerIdle() has shown that it exists.
void BoatBase::TakeHelm() {
  FishingScript* fs = fishingScript.get();
  fs->isBlockRotation = true;
  fs->HideShowRightHand(false);
  if (activeEquipment) activeEquipment->HideShowRod(false);
  SetPanelsView(false);
  if (activeEquipment && activeEquipment->sonarHand && activeEquipment->sonarHand->activeSelf())
    if (auto* sonar = activeEquipment->sonarHand->GetComponent<SonarScript>()) sonar->HideSonar();
  isSwim = true;
  OnTakeHelm();
}

void BoatBase::LeaveHelm() {
  FishingScript* fs = fishingScript.get();
  isSwim = false;
  fs->isBlockRotation = false;
  fs->HideShowRightHand(true);
  if (activeEquipment) activeEquipment->HideShowRod(true);
  SetPanelsView(true);
  OnLeaveHelm();
}

// step is a distance and blend a fraction of the remaining turn. The clamp matters on long frames:
// 5 * 0.3 s would be 1.5 and is held at 1, the full rotation.
void BoatBase::StepAnglerTowards(GameObject* point, float step, float blend) {
  Transform* a = angler();
  if (!a || !point) return;
  a->SetPosition(Vec3::MoveTowards(a->position(), point->transform.position(), step));
  a->SetRotation(Quat::Slerp(a->rotation(), point->transform.rotation(), Mathf::Clamp01(blend)));
}

void BoatBase::PutAnglerAt(GameObject* point, bool withRotation) {
  Transform* a = angler();
  if (!a || !point) return;
  a->SetPosition(point->transform.position());
  if (withRotation) a->SetRotation(point->transform.rotation());
}

float BoatBase::AnglerSqrDistanceTo(GameObject* point) const {
  Transform* a = angler();
  // A missing angler or point counts as distance 0, so a caller waiting for him to arrive does not
  // wait forever.
  return a && point ? (a->position() - point->transform.position()).sqrMagnitude() : 0.0f;
}

bool BoatBase::AnglerRotationDiffers(GameObject* point) const {
  Transform* a = angler();
  return a && point && !(a->rotation() == point->transform.rotation());
}

void BoatBase::MotorSound(bool driving) {
  AudioSource* s = audioSource.get();
  if (!s) return;
  // Driven forward the pitch runs from 0.8 to 1.8, backward from 0.5 to 1.5, both topping out at
  // speed 5. Speed 2 gives 1.2 and -2 gives 0.9. While coasting it drops by 2 per second.
  if (driving)
    s->pitch = current_speed >= 0 ? Mathf::Clamp01(current_speed * 0.2f) + 0.8f : Mathf::Clamp01(-current_speed * 0.2f) + 0.5f;
  else
    s->pitch = Mathf::MoveTowards(s->pitch, 0, 2 * Time::deltaTime());
  if (!s->isPlaying()) s->Play();
}

void BoatBase::Drive(float y) {
  SetDriveSpeed(y);
  if (ClearsCursorWhileDriving()) fishingScript->DestroyThrowUICurrsor();
  GameObject* seat = DriveSeat();
  float dt = Time::deltaTime();
  float k = SeatWalkSpeed();
  StepAnglerTowards(seat, k * dt, k * dt);
  // The comparison can succeed because MoveTowards ends on the target itself instead of circling
  // it.
  if (seat && angler() && angler()->position() == seat->transform.position()) isSwimPositionReady = true;
}

void BoatBase::Update() {
  FindReferences();
  // In any other fishing mode the boat stands still but keeps its current_speed and flags, and
  // carries on from them once he is idle again.
  if (!anglerIdle()) return;
  const float dt = Time::deltaTime();
  const Vec2 a = axes();

  // 1. Touching the shore: back to the last free pose, stopped.
  if (isCollide) {
    transform().SetPosition(lastPosition);
    transform().SetLocalEulerAngles(lastRotation);
    // Cleared here, so the reset repeats only if another OnCollisionStay reports contact.
    isCollide = false;
    isSwim = false;
    SetPanelsView(true);
    current_speed = 0;
    OnShoreReset();
  }

  // 2.–4. Taking the helm, coasting, walking back to the fishing place, driving.
  if (std::fabs(a.y) > 0.5f) {
    if (!isSwim) TakeHelm();
    Drive(a.y);
  } else {
    // A finger resting within the 0.5 dead zone keeps the helm, and Drive goes on with the small
    // axis value. Lifting it gives up the helm and lets the boat run down: a rowing boat at speed
    // 2 loses 1 per second and stops after two seconds.
    if (!held()) {
      if (isSwim) LeaveHelm();
      current_speed = Mathf::MoveTowards(current_speed, 0, RunDownRate() * dt);
    }
    // LeaveHelm may have cleared isSwim just above, so the way back starts in the same frame.
    if (!isSwim && isSwimPositionReady) BackToStand();
    else if (isSwim) Drive(a.y);
  }

  // 5. The free pose the shore reset returns to.
  if (!isCollide && SavesFreePosition()) lastPosition = transform().position();

  // 6. Seated: the kind's animation and turning.
  const bool seated = isSwimPositionReady && KeepsAnglerOnSeat();
  if (seated) {
    SeatedAnimation(a.x, a.y);
    // Stored before the turn below, as the position is stored before the move, so a shore reset
    // undoes the very step that led into contact.
    if (!isCollide) lastRotation = transform().localEulerAngles();
    if (CanTurn() && a.x != 0) transform().Rotate(Vec3::up(), a.x * max_turn_speed * dt, Space::Self);
  }

  // 7. Along the bow; the angler rides on his seat or at his fishing place, placed after the
  // move so that he does not trail the boat by a frame.
  transform().SetPosition(transform().position() + transform().forward() * (current_speed * dt));
  // On the seat he also takes its rotation; at the fishing place only his position is set, so he
  // can look around freely. While he is still walking to the seat neither line applies.
  if (seated) PutAnglerAt(DriveSeat(), true);
  else if (!isSwim) PutAnglerAt(standPoint.get(), false);

  // 8. Sound; no casting while the boat moves.
  if (current_speed != 0) {
    fishingScript->DestroyThrowUICurrsor();
    fishingScript->isBlockThrow = true;
    DrivingSound(isSwim);
  } else {
    // The run-down ends on exactly 0, so a coasting boat does get here and casting is allowed
    // again.
    fishingScript->isBlockThrow = false;
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
  }
}

void BoatBase::OnDestroy() {
  // A boat taken away while it moved leaves casting allowed again.
  if (current_speed != 0 && fishingScript) fishingScript->isBlockThrow = false;
}

// ------------------------------------------------------------------ shore contacts

void BoatBase::OnCollisionEnter(const Collision& c) {
  if (!c.gameObject || c.tag() != FishingTags::Terrain) return;
  AudioSource* s = bumpSource ? bumpSource.get() : audioSource.get();
  // Played as a one-shot, so it does not replace the driving clip when both share one source.
  if (s && bumpClip) s->PlayOneShot(bumpClip);
}

void BoatBase::OnCollisionStay(const Collision& c) {
  if (!c.gameObject) return;
  Debug::Log("colide: " + c.tag());
  if (c.tag() != FishingTags::Terrain) return;
  isCollide = true;
  FindReferences();
  // Terrain by tag bumps the boat, but only the object with the terrain name offers going ashore.
  // With the panel already open the method ends here, so the landing point stays the one found
  // when it opened.
  if (c.name() != FishingTags::TerrainName || !activeEquipment || !activeEquipment->ExitFromBoatPanel || exitPanelShown())
    return;
  activeEquipment->ExitFromBoatPanel->SetActive(true);
  if (fishingScript)
    for (const ContactPoint& cp : c.contacts)
      if (cp.otherCollider && cp.otherCollider->gameObject()->name == FishingTags::TerrainName)
        fishingScript->colideBoatPointTerrain = cp.point;
}

void BoatBase::OnCollisionExit(const Collision& c) {
  (void)c;
  // The panel lingers for two seconds after contact ends. If the boat touches again and the panel
  // is hidden meanwhile, the next OnCollisionStay opens it anew.
  if (exitPanelShown()) Invoke("HideExitPanel", 2.0f, [this] { HideExitPanel(); });
}

void BoatBase::HideExitPanel() {
  if (activeEquipment && activeEquipment->ExitFromBoatPanel) activeEquipment->ExitFromBoatPanel->SetActive(false);
}
