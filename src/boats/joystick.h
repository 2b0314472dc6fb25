// The on-screen joystick: walks and turns the angler, holds the rod in a fight, flicks it,
// and drives a boat. It sits on the knob, which follows the finger within joystickZone.
//
// Positions are screen pixels: under an overlay canvas a widget's world position is its
// pivot on the screen, so the knob is placed through its Transform.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"

#include "platform/ui.h"

enum class JoystickType { square = 0, circle = 1 };

class Joystick : public Behaviour
    , public IPointerDownHandler, public IPointerUpHandler, public IDragHandler
{
 public:
  Vec2 virtualAxes;           // x right/left, y up/down, each -1..1
  int joystickZone = 100;     // how far (pixels) the knob may leave its rest position
  Vec2 startPosition;         // knob at rest, screen pixels
  Vec2 endPosition;           // knob offset during a drag
  bool isPointer = false;     // a finger is on the knob
  Vec2 velocity;              // flick speed: each part 0..3, length at most 3
  JoystickType JoystickZoneType = JoystickType::circle;
  Vec2 previousPosition;      // axes at the previous physics step
  float xDegreesPerSecond = 0;
  float yDegreesPerSecond = 0;

  // "Left" or "Right" side of the screen; anything else only repeats the set-up.
  void SetObjectPosition(const std::string& side);
  // Rest position from where the knob stands now; velocity cleared.
  void SetUp();

  // Finger events (the interface's pointer handlers forward to these).
  void PointerDown();
  void Drag(Vec2 screen);
  void PointerUp();

  // Axes from outside the touch path (keyboard); the knob is drawn where they point.
  void SetAxesFromKeys(Vec2 axes);

  // The rectangle a side change moves (the whole control); the knob's own when empty.
  Ref<RectTransform> sideRect;
  void OnPointerDown(PointerEventData& e) override { (void)e; PointerDown(); }
  void OnDrag(PointerEventData& e) override { Drag(e.position); }
  void OnPointerUp(PointerEventData& e) override { (void)e; PointerUp(); }

  void Start() override { SetUp(); }
  void FixedUpdate() override;

 private:
  void PlaceKnob(Vec2 screen);
};
