// The reel handle: a wheel the player turns with a finger. How fast it turns is the reel's
// winding speed (velocity); released, it spins back to 0 and the speed runs down.
#pragma once

#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/object.h"

#include "platform/ui.h"

// Put it on the wheel picture (or a parent of it) so the picture's pointer events reach it.
class SteeringWheel : public Behaviour
    , public IPointerDownHandler, public IPointerUpHandler, public IDragHandler, public IEndDragHandler
{
 public:
  Ref<GameObject> steeringWheel;  // the wheel picture (this object when empty)
  float maxAngle = 500;
  float wheelFreeSpeed = 10;        // degrees per frame on the way back to 0
  float centerDeadZoneRadius = 5;   // pixels
  float defaultAlpha = 0.5f;
  float activeAlpha = 1.0f;
  bool Interactable = true;

  float wheelAngle = 0;             // degrees, positive = clockwise as drawn
  float wheelTempAngle = 0;
  float wheelNewAngle = 0;
  bool isHold = false;
  Vec2 wheelCenter;
  Vec2 touchPos;
  float velocity = 0;               // winding speed
  Vec3 previousEuler;
  float yDegreesPerSecond = 0;
  float alpha = 0.5f;               // the transparency shown now

  // The reel model's left hand, shown while the player winds.
  Ref<GameObject> leftHandObject;
  // True right after the angler struck (the hand stays off then); empty = never.
  std::function<bool()> anglerJustStruck;
  // Finds the reel model and the angler when either is missing (set by the fishing scene).
  std::function<void(SteeringWheel&)> findReelAndAngler;

  // "Left" or "Right" side of the screen; anything else only repeats the set-up.
  void SetObjectPosition(const std::string& side);
  void SetUp();

  // Finger events (the interface's pointer handlers forward to these).
  void PointerDown(Vec2 screen);
  void PointerUp();
  void Drag(Vec2 screen);
  void EndDrag();

  // A held key turns the wheel clockwise at this many degrees per second (0 = no key).
  void SetKeyTurn(float degreesPerSecond);

  Ref<RectTransform> wheelRect;   // found at set-up: the picture's rectangle
  Ref<CanvasGroup> canvasGroup;   // found at set-up: shows `alpha`
  void OnPointerDown(PointerEventData& e) override {
    e.Use();
    PointerDown(e.position);
  }
  void OnPointerUp(PointerEventData& e) override {
    e.Use();
    PointerUp();
  }
  void OnDrag(PointerEventData& e) override {
    e.Use();
    Drag(e.position);
  }
  void OnEndDrag(PointerEventData& e) override {
    (void)e;
    EndDrag();
  }

  float GetInput() const;
  int GetAngle() const;
  bool isPressed() const { return isHold; }

  void Start() override;
  void Update() override;
  // A hidden handle never hears its finger lift, so hiding it lets go.
  void OnDisable() override {
    if (isHold) PointerUp();
  }

 private:
  GameObject* picture() const;
  void SetLeftHand(bool on);
  float AngleFromUp(Vec2 p) const;
  void ShowAlpha();
  float keyTurn_ = 0;
};
