/*
 * Adds up the turning of a finger or a held key in `wheelAngle` and draws the picture at that
 * angle. The winding speed comes from the picture's own rotation between frames, so Update reads
 * the old angle before it writes the new one. Once let go, angle and speed run down separately.
 */
#include "boats/steering_wheel.h"

#include <cmath>

#include "boats/screen_side.h"
#include "platform/time.h"

GameObject* SteeringWheel::picture() const { return steeringWheel ? steeringWheel.get() : gameObject(); }

void SteeringWheel::SetLeftHand(bool on) {
  if (leftHandObject && leftHandObject->activeSelf() != on) leftHandObject->SetActive(on);
}

// Unsigned, 0..180, so it can't tell left from right; Update does that by comparing x.
float SteeringWheel::AngleFromUp(Vec2 p) const { return Vec2::Angle(Vec2(0, 1), p - wheelCenter); }

void SteeringWheel::ShowAlpha() {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void SteeringWheel::SetUp() {
  wheelRect = picture()->GetComponent<RectTransform>();
  canvasGroup = picture()->GetComponent<CanvasGroup>();
  if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
  if (wheelRect) wheelRect->Sync();
  Vec3 c = picture()->transform.position();
  wheelCenter = Vec2(c.x, c.y);
  alpha = defaultAlpha;
  ShowAlpha();
}

void SteeringWheel::SetObjectPosition(const std::string& side) {
  PlaceOnSide(GetComponent<RectTransform>(), side);
  SetUp();
}

void SteeringWheel::Start() {
  SetUp();
  if (findReelAndAngler) findReelAndAngler(*this);
}

void SteeringWheel::PointerDown(Vec2 screen) {
  isHold = true;
  touchPos = screen;
  wheelTempAngle = AngleFromUp(touchPos);
}

void SteeringWheel::PointerUp() { isHold = false; }
void SteeringWheel::EndDrag() { isHold = false; }
void SteeringWheel::Drag(Vec2 screen) { touchPos = screen; }

void SteeringWheel::SetKeyTurn(float degreesPerSecond) {
  // Only a key that was turning ends the hold here, so repeated calls with 0 leave a finger's hold
  // alone.
  const bool wasKey = keyTurn_ != 0;
  keyTurn_ = degreesPerSecond;
  if (keyTurn_ != 0) {
    isHold = true;
  } else if (wasKey) {
    isHold = false;
  }
}

void SteeringWheel::Update() {
  if ((!leftHandObject || !anglerJustStruck) && findReelAndAngler) findReelAndAngler(*this);
  GameObject* pic = picture();
  const float dt = Time::deltaTime();
  if (!pic->activeInHierarchy() || !isActiveAndEnabled()) {
    isHold = false;
    SetLeftHand(false);
  }

  if (isHold) {
    SetLeftHand(!(anglerJustStruck && anglerJustStruck()));
    Vec3 euler = pic->transform.localEulerAngles();
    yDegreesPerSecond = std::fabs(euler.z - previousEuler.z);
    previousEuler = euler;
    // A picture turning 3 degrees per frame aims at a velocity of 0.02, approached by at most 0.5
    // per second.
    velocity = Mathf::MoveTowards(velocity, yDegreesPerSecond * 0.006666667f, 0.5f * dt);
  } else {
    if (velocity > 0) velocity = Mathf::MoveTowards(velocity, 0, 0.5f * dt);
    SetLeftHand(false);
  }

  if (!isHold) {
    alpha = defaultAlpha;
    if (!Mathf::Approximately(wheelAngle, 0)) {
      // With a free speed of 10, an angle of 25 goes to 15, 5 and then 0; the last step would
      // otherwise overshoot and swing around zero.
      if (std::fabs(wheelFreeSpeed) > std::fabs(wheelAngle)) {
        wheelAngle = 0;
        ShowAlpha();
        return;  // the picture follows next frame
      }
      wheelAngle += wheelAngle > 0 ? -wheelFreeSpeed : wheelFreeSpeed;
    }
  } else if (Interactable) {
    alpha = activeAlpha;
    if (keyTurn_ != 0) {
      wheelAngle += keyTurn_ * dt;
    } else {
      wheelNewAngle = AngleFromUp(touchPos);
      if (Vec2::Distance(touchPos, wheelCenter) > centerDeadZoneRadius) {
        // Clockwise motion raises the angle from up on the right and lowers it on the left: 80 to
        // 90 on the right and 90 to 80 on the left both add 10.
        if (touchPos.x > wheelCenter.x)
          wheelAngle += wheelNewAngle - wheelTempAngle;
        else
          wheelAngle -= wheelNewAngle - wheelTempAngle;
      }
      // Updated inside the dead zone too, so leaving it causes no jump.
      wheelTempAngle = wheelNewAngle;
    }
  }
  ShowAlpha();
  pic->transform.SetLocalEulerAngles(Vec3(0, 0, -wheelAngle));
}

float SteeringWheel::GetInput() const {
  // Rounded to hundredths of maxAngle: 123 of 500 is 24.6 percent and returns 0.25.
  const double v = static_cast<double>(wheelAngle) / static_cast<double>(maxAngle) * 100.0;
  // nearbyint in the default rounding mode sends halves to the even neighbour.
  return static_cast<float>(std::nearbyint(v) / 100.0);
}

int SteeringWheel::GetAngle() const { return static_cast<int>(std::floor(wheelAngle)); }
