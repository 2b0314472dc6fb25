// A boat with a steering wheel and a throttle lever, optionally a yacht with a speed display:
// the angler takes the helm, and only once seated does the throttle gather speed; wheel, lever
// and seat follow the joystick, hands shown on them while driving.
#pragma once

#include <string>

#include "boats/boat_base.h"
#include "platform/ui.h"

class Boat_type_two : public BoatBase {
 public:
  Ref<GameObject> Kierownica;             // the steering wheel model
  Ref<GameObject> RaczkaGazu;             // the throttle lever model
  Ref<GameObject> Kierownica_hand, Kierownica_hand_left, RaczkaGazu_hand;  // hands on wheel and lever
  bool yacht = false;
  Ref<Text> yachtVelocityText;            // the speed display
  float speedYacht = 0;                   // the shown speed

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnTakeHelm() override { leaving_ = false; }
  void OnLeaveHelm() override;
  void SetDriveSpeed(float y) override;
  float RunDownRate() const override { return 2.0f; }
  float SeatWalkSpeed() const override { return 15; }
  void BackToStand() override;
  void SeatedAnimation(float x, float y) override;
  void DrivingSound(bool driving) override { MotorSound(driving); }
  bool KeepsAnglerOnSeat() const override { return !leaving_; }

 private:
  void ShowHands(bool on);
  bool leaving_ = false;  // put at the fishing place; the seated flag clears next frame
};
