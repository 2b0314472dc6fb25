// The tutorial's animated pointing hand. The component sits on the hand's carrier (a small
// rectangle that is moved and re-parented onto the control to use); `pointer` is the visible,
// animated hand under it. The hand is either unplaced (hidden, under its start parent) or
// placed; the once-only operations do nothing while it is placed, so a chapter's hand stays
// where it was put until Reset.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

class PointerHand : public Behaviour {
 public:
  bool isSetsPosition = false;   // placed: not to be placed again until reset
  Ref<GameObject> pointer;       // the visible hand, with the Animator
  Ref<GameObject> Starttransform;  // the parent the carrier had at start
  bool isDraging = false;        // a drag demonstration is under way
  // Canvas units per second of the drag demonstration.
  float dragSpeed = 120;

  // Unless placed: over obj (its anchors and anchored position when it shares the hand's
  // parent, its screen position otherwise), then the trigger.
  void ShowPointerOnce(GameObject* obj, const std::string& anim_trigger);
  // Unless placed: a child of obj_parent, centred on it.
  void ShowPointerOnceInParent(GameObject* obj_parent, const std::string& anim_trigger);
  // Always: a child of obj_parent, centred; left unmarked, so it repeats on every call.
  void ShowPointerInParent(GameObject* obj_parent, const std::string& anim_trigger);
  // Unless placed: over the object of that name (nothing when there is none), kept under the
  // start parent so it outlives the object.
  void ShowPointerOnceInParentByName(const std::string& obj_name, const std::string& anim_trigger);
  // Unless placed: in the equipment list's button of that item (nothing when it is not listed).
  void ShowPointerOnceInParentByItemTypeId(const std::string& type_, int id, const std::string& anim_trigger);
  // Over the screen position of a world point, under "Canvas", behind its siblings.
  void setToThrowPoint(const Vec3& target, const std::string& anim_trigger);
  // One step of the drag demonstration from start_pos toward the screen position of target.
  void DragPointer(const Vec3& target, GameObject* start_pos, const std::string& anim_trigger);
  // If placed: hidden and back under the start parent, on top of its siblings.
  void Reset();
  // Always: hidden and back under the start parent; the drag flag is left as it is.
  void ResetDrag();

  void Awake() override;
  void LateUpdate() override;

  // The carrier's rectangle.
  RectTransform* rect() const { return gameObject()->GetComponent<RectTransform>(); }

 private:
  void Show();
  void Hide();
  void Fire(const std::string& trigger, bool unlessPending);
  void ParentTo(GameObject* parent, bool keepScreenPosition);
  void Centre();
  // Puts the carrier's pivot on a screen point (anchors at the parent's centre).
  void PlaceAtScreen(Vec2 screen);
};
