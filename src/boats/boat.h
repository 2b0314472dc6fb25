// A rowing boat (oars) or a boat with an outboard motor, driven from the rowing seat or from
// the seat at the motor with the walking joystick: forward and back at once at the pushed
// speed, turning from the seat (a rowing boat only while it moves forward).
#pragma once

#include "boats/boat_base.h"

enum class Boat_type { Wiosla = 0, Silnik = 1 };

class Boat : public BoatBase {
 public:
  Boat_type boatType = Boat_type::Wiosla;
  Ref<GameObject> sitPointMotor;  // the seat at the motor
  Ref<GameObject> Motor;          // the motor model, shown only on a motor boat
  Ref<GameObject> Oars;           // the oars, shown only on a rowing boat

  void Start() override;
  GameObject* DriveSeat() const override;

 protected:
  void OnShoreReset() override;
  void OnTakeHelm() override;
  void OnLeaveHelm() override;
  void SetDriveSpeed(float y) override { current_speed = y * max_speed; }
  float RunDownRate() const override { return rowing() ? 1.0f : 0.7f; }
  void BackToStand() override;
  bool CanTurn() const override { return !rowing() || current_speed > 0.2f; }
  void SeatedAnimation(float x, float y) override;
  void DrivingSound(bool driving) override;
  bool ClearsCursorWhileDriving() const override { return rowing(); }

 private:
  bool rowing() const { return boatType == Boat_type::Wiosla; }
};
