/*
 * Turns the joystick axes into throttle speed and into the angles of wheel, lever and seat. Speed
 * builds only while `isSwimPositionReady` is set, and the pose changes only while `isSwim` is.
 * Leaving the seat takes two calls of BackToStand, with `leaving_` carrying the state between
 * them. A yacht also eases its speed display after `current_speed` and switches the display's
 * plate on in Start and off in OnDestroy.
 */
#include "boats/boat_type_two.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/time.h"

namespace {
// The location's speed display; its plate is shown while a yacht is on the water.
GameObject* SpeedPlate(Text* t) {
  Transform* p = t ? t->transform().parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}
}  // namespace

void Boat_type_two::Start() {
  BoatBase::Start();
  ShowHands(false);
  if (!yacht) return;
  // Searched only when no display was assigned; the loop doesn't stop at a match, so the last text
  // of that name wins.
  if (!yachtVelocityText)
    for (Text* t : engine().FindObjectsOfType<Text>(true))
      if (t->gameObject()->name == "YachtSpeedText") yachtVelocityText = t;
  if (GameObject* plate = SpeedPlate(yachtVelocityText.get())) plate->SetActive(true);
  if (yachtVelocityText) yachtVelocityText->text = "0.0 kt";
}

void Boat_type_two::OnDestroy() {
  BoatBase::OnDestroy();
  if (GameObject* plate = yacht ? SpeedPlate(yachtVelocityText.get()) : nullptr) plate->SetActive(false);
}

void Boat_type_two::ShowHands(bool on) {
  for (GameObject* h : {Kierownica_hand.get(), Kierownica_hand_left.get(), RaczkaGazu_hand.get()})
    if (h && h->activeSelf() != on) h->SetActive(on);
}

void Boat_type_two::OnLeaveHelm() { ShowHands(false); }

void Boat_type_two::SetDriveSpeed(float y) {
  // Speed changes by at most 1 unit per second: with max_speed 4, full throttle from rest takes 4
  // seconds.
  if (isSwimPositionReady) current_speed = Mathf::MoveTowards(current_speed, y * max_speed, 1.0f * Time::deltaTime());
}

// The first call puts the angler at standPoint and sets `leaving_`, which makes KeepsAnglerOnSeat
// false; the next call clears both flags.
void Boat_type_two::BackToStand() {
  if (leaving_) {
    leaving_ = false;
    isSwimPositionReady = false;
    return;
  }
  const float dt = Time::deltaTime();
  StepAnglerTowards(standPoint.get(), 10 * dt, 10 * dt);
  PutAnglerAt(standPoint.get(), false);
  leaving_ = true;
}

void Boat_type_two::SeatedAnimation(float x, float y) {
  if (!isSwim) return;
  ShowHands(true);
  // Shifts y from -1..1 to 0..2. The yacht's lever thus runs from -6 through 12 to 30 degrees, the
  // other boat's from 170 through 200 to 230.
  const float a = y + 1;
  if (yacht) {
    if (RaczkaGazu) {
      Vec3 e = RaczkaGazu->transform.localEulerAngles();
      RaczkaGazu->transform.SetLocalEulerAngles({a * 36 * 0.5f - 6, e.y, e.z});
    }
    if (Kierownica) {
      Vec3 e = Kierownica->transform.localEulerAngles();
      Kierownica->transform.SetLocalEulerAngles({e.x, e.y, (1 - x) * 80 * 0.5f + 50});
    }
    if (sitPoint) sitPoint->transform.SetLocalEulerAngles({0, 0, (x + 1) * 14 * 0.5f - 7});
  } else {
    if (RaczkaGazu) {
      Vec3 lever{a * 60 * 0.5f + 170, 90, 0};
      RaczkaGazu->transform.SetLocalEulerAngles(lever);
      char buf[64];
      std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", lever.x, lever.y, lever.z);
      Debug::Log(std::string("Raczka2: ") + buf);
    }
    if (Kierownica) {
      Vec3 e = Kierownica->transform.localEulerAngles();
      Kierownica->transform.SetLocalEulerAngles({(x + 1) * 75 * 0.5f - 60, e.y, e.z});
    }
    if (sitPoint) sitPoint->transform.SetLocalEulerAngles({0, 0, (x + 1) * 20 * 0.5f - 10});
  }
}

void Boat_type_two::Update() {
  BoatBase::Update();
  // The yacht's display follows the speed in knots of its scale, one decimal.
  if (!yacht) return;
  // The target is three times current_speed, approached by at most 10 per second: a current_speed
  // of 2 reaches "6.0 kt" from zero in 0.6 seconds.
  speedYacht = Mathf::MoveTowards(speedYacht, current_speed * 3, 10 * Time::deltaTime());
  if (yachtVelocityText) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(speedYacht));
    yachtVelocityText->text = std::string(buf) + " kt";
  }
}
