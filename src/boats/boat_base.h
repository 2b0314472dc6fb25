// What both kinds of boat share: the pose kept for the shore reset, driving with the walking
// joystick (the angler walks to the seat and sits, the boat moves along its bow and turns),
// coasting down after the finger leaves, the angler back at his fishing place, the boat's
// sound, and the shore contacts that bump the boat back and offer to go ashore.
// The kinds differ in seat, speeds, turning, animation and sound; they say so through the
// virtual steps below.
#pragma once

#include <vector>

#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/object.h"

class ActiveEqupment;
class FishingScript;
class PlayerEquipment;

class BoatBase : public Behaviour {
 public:
  // ---- places and parts of the boat model
  Ref<GameObject> sitPoint;    // the seat (rowing seat, or the helm of a wheel boat)
  Ref<GameObject> standPoint;  // the fishing place on the boat

  // ---- the last free pose, for the shore reset
  Vec3 lastPosition;
  Vec3 lastRotation;  // local euler angles, degrees

  bool isCollide = false;  // touches the shore
  bool isSwim = false;     // the player is driving
  bool isSwimPositionReady = false;  // the angler sits on the seat

  // ---- settings: top speed (units per second) and turning (degrees per second)
  float max_speed = 1;
  float max_turn_speed = 1;
  float current_speed = 0;  // negative: backwards
  // The boat's height over the object tagged "Water"; the models float with their waterline
  // at their origin, so locations set 0.
  float heightAboveWater = 1;

  // ---- the angler and his tackle
  Ref<FishingScript> fishingScript;
  Ref<ActiveEqupment> activeEquipment;
  Ref<PlayerEquipment> playerEquipment;
  // The equipment screen's side panels ("View" shows them), when the screen has them.
  std::vector<Ref<Animator>> sidePanels;
  // The boat's own animation (oars, motor, poses), and its sound.
  Ref<Animator> boatAnimator;
  Ref<AudioSource> audioSource;     // the driving sound (oars or motor)
  Ref<AudioSource> bumpSource;      // the shore bump; the driving source when unset
  AudioClipPtr bumpClip;            // the shared bump sound

  // Hides the panel offering to go ashore (a delayed call "HideExitPanel").
  void HideExitPanel();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionStay(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;

  // The seat the angler drives from.
  virtual GameObject* DriveSeat() const { return sitPoint.get(); }

 protected:
  // Joystick axes and whether a finger holds it.
  Vec2 axes() const;
  bool held() const;

  // ---- steps the kinds differ in
  virtual void OnShoreReset() {}
  virtual void OnTakeHelm() {}
  virtual void OnLeaveHelm() {}
  virtual void SetDriveSpeed(float y) = 0;
  virtual float RunDownRate() const = 0;
  virtual float SeatWalkSpeed() const { return 5; }
  // Walks the angler back to his fishing place and clears the seated flag as the kind does.
  virtual void BackToStand() = 0;
  // Whether this frame's pose is one the shore may put the boat back to: any moving pose, so
  // that backing into the shore stops the boat there rather than where it last went forward.
  virtual bool SavesFreePosition() const { return current_speed != 0; }
  virtual bool CanTurn() const { return true; }
  virtual void SeatedAnimation(float x, float y) = 0;
  virtual void DrivingSound(bool driving) = 0;
  // Whether step 6 seats the angler this frame (the wheel boat lets go a frame early).
  virtual bool KeepsAnglerOnSeat() const { return true; }
  // The rowing boat clears the aiming cursor while it is driven.
  virtual bool ClearsCursorWhileDriving() const { return false; }

  // Shared pieces of the kinds' steps.
  void StepAnglerTowards(GameObject* point, float step, float blend);
  void PutAnglerAt(GameObject* point, bool withRotation);
  float AnglerSqrDistanceTo(GameObject* point) const;
  bool AnglerRotationDiffers(GameObject* point) const;
  void SetAnimBool(const char* name, bool on);
  void SetAnimSpeed(float s);
  Transform* angler() const;
  // The motor's note: higher with speed while driven, falling away while the boat coasts.
  void MotorSound(bool driving);

 private:
  void FindReferences();
  void Drive(float y);
  void TakeHelm();
  void LeaveHelm();
  void SetPanelsView(bool on);
  bool exitPanelShown() const;
  bool anglerIdle() const;
};
