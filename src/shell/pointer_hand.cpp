/*
 * Puts a pointing hand on a control or a point in the world and fires an animator trigger for its
 * motion. Placement works either by making the hand a child of the control and centring it, or by
 * converting a screen point into the parent's units. isSetsPosition makes the "Once" calls do
 * nothing after the first placement, until Reset or ResetDrag clears it. DragPointer has its own
 * flag, isDraging, and has to be called repeatedly to move the hand.
 */
#include "shell/pointer_hand.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/time.h"
#include "shop/bt_config.h"

namespace {

constexpr const char* kCanvasName = "Canvas";

}  // namespace

void PointerHand::Awake() {
  // The home parent has to be noted before any placement moves the hand, since Reset and ResetDrag
  // return it there. One assigned beforehand is kept.
  if (!Starttransform && transform().parent()) Starttransform = transform().parent()->gameObject();
}

void PointerHand::LateUpdate() {
  // A paused game points at nothing: the hand, which sits on the control it shows, would
  // otherwise stay bright above the pause panel.
  if (!pointer) return;
  CanvasGroup* group = pointer->GetComponent<CanvasGroup>();
  const float want = Time::timeScale() == 0.0f ? 0.0f : 1.0f;
  // No group is added until the first pause needs one; without it the hand is already fully
  // visible.
  if (!group && want == 1.0f) return;
  if (!group) group = pointer->AddComponent<CanvasGroup>();
  if (group->alpha != want) group->alpha = want;
}

void PointerHand::Show() {
  if (pointer && !pointer->activeSelf()) pointer->SetActive(true);
}

void PointerHand::Hide() {
  if (pointer && pointer->activeSelf()) pointer->SetActive(false);
}

void PointerHand::Fire(const std::string& trigger, bool unlessPending) {
  Animator* a = pointer ? pointer->GetComponent<Animator>() : nullptr;
  if (!a || trigger.empty()) return;
  // Callers that may run every frame pass unlessPending, so a trigger still waiting is not set
  // again.
  if (unlessPending && a->IsTriggerSet(trigger)) return;
  // One motion at a time: a trigger left over from an earlier placement (fired while its
  // state was already playing) must not take the hand back to it.
  if (const AnimatorController* c = a->controller())
    for (const AnimatorParameter& p : c->parameters)
      if (p.type == AnimatorParameterType::Trigger && p.name != trigger) a->ResetTrigger(p.name);
  a->SetTrigger(trigger);
}

void PointerHand::ParentTo(GameObject* parent, bool keepScreenPosition) {
  if (!parent) return;
  RectTransform* rt = rect();
  Vec2 screen{};
  if (keepScreenPosition && rt) {
    // The screen position must be read before the parent changes: SetParent with false keeps the
    // local values, which mean another spot under the new parent.
    rt->Sync();
    screen = rt->screenPosition();
  }
  if (transform().parent() != &parent->transform) transform().SetParent(&parent->transform, false);
  transform().localScale = {1, 1, 1};
  transform().localRotation = Quat::identity();
  if (keepScreenPosition) PlaceAtScreen(screen);
}

void PointerHand::Centre() {
  RectTransform* rt = rect();
  if (!rt) return;
  // With both anchors at the parent's centre, the anchored position is an offset from that centre,
  // so zero centres the hand.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->SetAnchoredPosition({0, 0});
  rt->Sync();
}

void PointerHand::PlaceAtScreen(Vec2 screen) {
  RectTransform* rt = rect();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!rt || !parent) return;
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  parent->Sync();
  Vec2 local;
  if (!parent->ScreenPointToLocal(screen, local)) return;
  Rect r = parent->rect();
  // The local point is turned into an offset from the rectangle's centre, where the anchors are.
  // In a rectangle from (0, 0) of 800 by 600, the local point (500, 300) becomes (100, 0).
  rt->SetAnchoredPosition(local - Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
  rt->Sync();
}

void PointerHand::ShowPointerOnce(GameObject* obj, const std::string& anim_trigger) {
  if (isSetsPosition || !obj) return;
  Show();
  RectTransform* rt = rect();
  RectTransform* target = obj->GetComponent<RectTransform>();
  if (rt && target) {
    // Under a common parent the target's anchors and position mean the same for the hand and can
    // be copied directly.
    if (obj->transform.parent() == transform().parent()) {
      rt->anchorMin = target->anchorMin;
      rt->anchorMax = target->anchorMax;
      rt->SetAnchoredPosition(target->anchoredPosition());
      rt->Sync();
    } else {
      // A control elsewhere in the tree: the same spot on the screen.
      target->Sync();
      Rect s = target->screenRect();
      PlaceAtScreen({s.x + s.width * 0.5f, s.y + s.height * 0.5f});
    }
  }
  isSetsPosition = true;
  Fire(anim_trigger, false);
}

void PointerHand::ShowPointerOnceInParent(GameObject* obj_parent, const std::string& anim_trigger) {
  if (isSetsPosition || !obj_parent) return;
  Show();
  ParentTo(obj_parent, false);
  isSetsPosition = true;
  Centre();
  Fire(anim_trigger, false);
}

void PointerHand::ShowPointerInParent(GameObject* obj_parent, const std::string& anim_trigger) {
  if (!obj_parent) return;
  Show();
  ParentTo(obj_parent, false);
  Centre();
  Fire(anim_trigger, true);
  // Left false so that a later "Once" call can still move the hand. Reset returns early in this
  // state; ResetDrag does put the hand away.
  isSetsPosition = false;
}

void PointerHand::ShowPointerOnceInParentByName(const std::string& obj_name, const std::string& anim_trigger) {
  if (isSetsPosition) return;
  GameObject* obj = engine().Find(obj_name);
  if (!obj) return;
  // A control just made (a list row) gets its place in the next layout pass: take it now.
  engine().System<UiSystem>().UpdateLayout();
  ShowPointerOnceInParent(obj, anim_trigger);
  // Goes back to the home parent at the same screen spot, so the hand does not stay a child of the
  // control.
  ParentTo(Starttransform.get(), true);
}

void PointerHand::ShowPointerOnceInParentByItemTypeId(const std::string& type_, int id, const std::string& anim_trigger) {
  if (isSetsPosition) return;
  for (BTconfig* b : engine().FindObjectsOfType<BTconfig>()) {
    // Shop buttons are passed over and the first other match wins. With no match isSetsPosition
    // stays false, so the call can be repeated until the item appears.
    if (b->shopButton || b->itemType != type_ || b->itemId != id) continue;
    ShowPointerOnceInParent(b->gameObject(), anim_trigger);
    return;
  }
}

void PointerHand::setToThrowPoint(const Vec3& target, const std::string& anim_trigger) {
  Show();
  GameObject* canvas = engine().Find(kCanvasName);
  Transform* parent = transform().parent();
  if (canvas && (!parent || parent->gameObject()->name != kCanvasName)) {
    ParentTo(canvas, false);
    if (RectTransform* rt = rect()) rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  }
  Fire(anim_trigger, true);
  if (Camera* cam = Camera::main()) {
    Vec3 s = cam->WorldToScreenPoint(target);
    // A point behind the camera has no place on the screen.
    if (s.z <= 0) Hide();
    else PlaceAtScreen({s.x, s.y});
  }
  transform().SetAsFirstSibling();
  // Set here but not tested on entry, so repeated calls keep following the target while the "Once"
  // calls are held off.
  isSetsPosition = true;
}

void PointerHand::DragPointer(const Vec3& target, GameObject* start_pos, const std::string& anim_trigger) {
  Camera* cam = Camera::main();
  GameObject* canvas = engine().Find(kCanvasName);
  if (!cam || !canvas || !start_pos) return;
  // The first call of a drag only places the hand: it is centred on start_pos, then handed to the
  // canvas at the same screen spot so that later calls can move it in canvas units.
  if (!isDraging) {
    Show();
    ParentTo(start_pos, false);
    Centre();
    Fire(anim_trigger, true);
    isDraging = true;
    ParentTo(canvas, true);
    return;
  }
  RectTransform* rt = rect();
  if (!rt) return;
  // The goal is where the target stands on the screen, in the canvas's own units.
  Vec3 s = cam->WorldToScreenPoint(target);
  RectTransform* crt = canvas->GetComponent<RectTransform>();
  // Starting from the hand's own position means that a target behind the camera gives no movement;
  // the distance is then zero and the drag counts as finished.
  Vec2 goal = rt->anchoredPosition();
  if (crt && s.z > 0) {
    Vec2 local;
    if (crt->ScreenPointToLocal({s.x, s.y}, local)) {
      Rect r = crt->rect();
      goal = local - Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
  }
  // The step is limited by speed and frame time: a dragSpeed of 300 and a frame of 0.02 s give at
  // most 6 units. MoveTowards does not overshoot, so the hand lands on the goal and the test below
  // ends the drag; the next call starts again from start_pos.
  Vec2 now = Vec2::MoveTowards(rt->anchoredPosition(), goal, dragSpeed * Time::deltaTime());
  rt->SetAnchoredPosition(now);
  if ((now - goal).sqrMagnitude() < 9.9999994e-11f) isDraging = false;
}

void PointerHand::Reset() {
  if (!isSetsPosition) return;
  isSetsPosition = false;
  Hide();
  ParentTo(Starttransform.get(), false);
  transform().SetAsLastSibling();
}

void PointerHand::ResetDrag() {
  // Unlike Reset there is no early return: DragPointer does not set isSetsPosition, so such a test
  // could leave a dragged hand on screen.
  isSetsPosition = false;
  Hide();
  ParentTo(Starttransform.get(), false);
}
