/*
 * Supplies the steps that BoatBase::Update calls for a rowing or a motor boat. Nearly every step
 * branches on rowing(), which picks the seat, the visible part, the animator flags and the way the
 * sound follows the speed.
 */
#include "boats/boat.h"

#include <cmath>

#include "platform/time.h"

void Boat::Start() {
  BoatBase::Start();
  if (Motor) Motor->SetActive(!rowing());
  if (Oars) Oars->SetActive(rowing());
}

GameObject* Boat::DriveSeat() const { return rowing() ? sitPoint.get() : sitPointMotor.get(); }

void Boat::OnShoreReset() {
  if (!rowing()) SetAnimBool("MotorSwim", false);
}

void Boat::OnTakeHelm() {
  if (!rowing()) SetAnimBool("MotorSwim", current_speed > 0.5f);
}

void Boat::OnLeaveHelm() {
  if (rowing()) {
    SetAnimBool("isRowing", false);
    SetAnimBool("isRowingBack", false);
  } else {
    SetAnimBool("MotorSwim", false);
  }
}

// The limits are squared distances, so the seat has to lie within about 1 unit of standPoint on a
// rowing boat and about 3.16 on a motor boat. Until the flag clears, Update puts him back on the
// seat each frame.
void Boat::BackToStand() {
  const float dt = Time::deltaTime();
  if (AnglerRotationDiffers(standPoint.get())) StepAnglerTowards(standPoint.get(), 5 * dt, 5 * dt);
  // Near enough to the fishing place (a motor seat lies farther off): he is up again.
  if (AnglerSqrDistanceTo(standPoint.get()) < (rowing() ? 1.0f : 10.0f)) isSwimPositionReady = false;
}

void Boat::SeatedAnimation(float x, float y) {
  (void)x;
  if (rowing()) {
    if (y > 0.5f) {
      SetAnimBool("isRowing", true);
      SetAnimBool("isRowingBack", false);
      SetAnimSpeed(current_speed + 1.4f);
    } else if (y < -0.5f) {
      SetAnimBool("isRowing", false);
      SetAnimBool("isRowingBack", true);
      // Speed is negative here, so the sign is turned to keep playback forward: -1 gives 2.4.
      SetAnimSpeed(-current_speed + 1.4f);
    } else if (y == 0) {
      SetAnimSpeed(0);
    }
  } else {
    if (y > 0.5f) SetAnimSpeed(current_speed + 1);
    else if (y < -0.5f) SetAnimSpeed(-current_speed + 1);
  }
}

void Boat::DrivingSound(bool driving) {
  AudioSource* s = audioSource.get();
  if (!s) return;
  if (rowing()) {
    // Oars only splash while they pull; a coasting boat glides silently.
    s->volume = driving ? Mathf::Clamp01(std::fabs(current_speed) * 0.5f) : 0.0f;
    if (!s->isPlaying()) s->Play();
  } else {
    MotorSound(driving);
  }
}
