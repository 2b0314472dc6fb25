// The floating promotion icon: it can be dragged anywhere, glides to the nearer side edge
// when let go, and is dismissed when dropped on the zone at the bottom centre. Positions are
// in units of its screen (the promotion canvas), from the lower-left corner.
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "platform/ui_events.h"

class Animator;
class RectTransform;

class AnimationOrvane : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<GameObject> CloseArea;  // the dismiss zone, shown only while the icon is dragged
  uint64_t speedRoutine = 0;  // the running speed routine, 0 for none
  Vec2 dragOffset;
  int dimention = 1;  // 1 glide right, -1 left, 0 stay

  void OpenPanel();     // a quick wiggle, easing back to normal speed
  void SetZeroSpeed();  // holds the animation still for 10 s
  void CloseOrvane();   // out of view

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void Update() override;

  // The icon's centre and its screen's size, in the screen's units.
  Vec2 position() const;
  void SetPosition(Vec2 p);
  Vec2 screenSize() const;
  // Whether a drop at p dismisses the icon.
  static bool InDismissZone(Vec2 p, Vec2 screen, bool vertical);
  // Puts the icon at the controller's resting place, relative to the screen's centre.
  void PlaceFromCentre(Vec2 offset);
  bool parked() const;

 private:
  Vec2 ToScreenUnits(Vec2 pixels) const;
  void SetSpeed(float s);
  void SpeedSteps(int step);
  void StopSpeedRoutine();
};
