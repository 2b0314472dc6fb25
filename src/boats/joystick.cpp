/*
 * Turns a finger's offset or the keys' axes into `virtualAxes` and draws the knob to match. Both
 * paths measure from `startPosition`, so SetUp must run while the knob is at rest. FixedUpdate
 * then derives the flick speed from how far the axes moved since the previous physics step.
 */
#include "boats/joystick.h"

#include <cmath>

#include "boats/screen_side.h"

void Joystick::SetUp() {
  velocity = Vec2(0, 0);
  if (RectTransform* r = GetComponent<RectTransform>()) r->Sync();
  Vec3 p = transform().position();
  startPosition = Vec2(p.x, p.y);
}

void Joystick::PlaceKnob(Vec2 screen) {
  Vec3 p = transform().position();
  transform().SetPosition(Vec3(screen.x, screen.y, p.z));
}

void Joystick::PointerDown() { isPointer = true; }

void Joystick::PointerUp() {
  virtualAxes = Vec2(0, 0);
  PlaceKnob(startPosition);
  isPointer = false;
}

void Joystick::Drag(Vec2 screen) {
  const float zone = static_cast<float>(joystickZone);
  if (zone <= 0) return;  // a control without travel has no axes to report
  if (JoystickZoneType == JoystickType::circle) {
    // With a zone of 100, an offset of (120, 160) is cut to (60, 80), giving axes (0.6, 0.8).
    endPosition = Vec2::ClampMagnitude(screen - startPosition, zone);
    PlaceKnob(startPosition + endPosition);
    virtualAxes = endPosition / zone;
  } else {
    Vec2 d = screen - startPosition;
    // Each axis is cut to whole pixels and clamped alone, so a corner gives (1, 1).
    Vec2 knob(Mathf::Clamp(std::trunc(d.x), -zone, zone), Mathf::Clamp(std::trunc(d.y), -zone, zone));
    endPosition = knob;
    PlaceKnob(startPosition + knob);
    virtualAxes = knob / zone;
  }
}

void Joystick::SetAxesFromKeys(Vec2 axes) {
  if (JoystickZoneType == JoystickType::circle) axes = Vec2::ClampMagnitude(axes, 1.0f);
  virtualAxes = Vec2(Mathf::Clamp(axes.x, -1.0f, 1.0f), Mathf::Clamp(axes.y, -1.0f, 1.0f));
  endPosition = virtualAxes * static_cast<float>(joystickZone);
  PlaceKnob(startPosition + endPosition);
}

void Joystick::FixedUpdate() {
  // A change per physics step, not divided by time: swinging from -1 to 1 within one step gives 2.
  xDegreesPerSecond = Mathf::Clamp(std::fabs(virtualAxes.x - previousPosition.x), 0.0f, 3.0f);
  yDegreesPerSecond = Mathf::Clamp(std::fabs(virtualAxes.y - previousPosition.y), 0.0f, 3.0f);
  previousPosition = virtualAxes;
  velocity = Vec2::ClampMagnitude(Vec2(xDegreesPerSecond, yDegreesPerSecond), 3.0f);
}

void Joystick::SetObjectPosition(const std::string& side) {
  // Placement comes first, because SetUp takes the new place as the rest position.
  PlaceOnSide(sideRect ? sideRect.get() : GetComponent<RectTransform>(), side);
  SetUp();
}
