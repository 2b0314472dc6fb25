/*
 * Carries an item icon from press to release and decides what the release does. OnBeginDrag notes
 * the home position, each OnDrag casts a ray and stores what it struck in `hit`, and OnEndDrag
 * acts on that stored object without casting again. The `dragging_` flag links the three, so an
 * icon that was refused at the start neither moves nor drops. Equipping itself is left to the
 * drawer, whose answer decides whether the icon is destroyed or sent home.
 */
#include "shop/drag_handeler.h"

#include "fishing/active_equpment.h"
#include "fishing/groundbaits_controller.h"
#include "platform/log.h"
#include "platform/render.h"
#include "shop/equipment_drawer.h"

Ref<GameObject> DragHandeler::itemBeginDragged;

bool DragHandeler::ValidTarget(const std::string& type, const std::string& tag) {
  if (type.empty()) return false;
  if (tag == type) return true;
  // A Line has no drop volume of its own: the drawer switches on the "Reel" one for it, so equal
  // tags alone would refuse every line.
  return (type == "Bait" || type == "Line") && (tag == "Lure" || tag == "Reel");
}

bool DragHandeler::Equipped() const { return drawer && drawer->IsEquipped(itemType, itemId); }

void DragHandeler::SetHighlight(bool on, const Color& c) {
  if (!highlight) return;
  if (highlight->enabled() != on) highlight->SetEnabled(on);
  if (on && !(highlight->color == c)) highlight->color = c;
}

void DragHandeler::ReturnHome() {
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(startPosition);
}

void DragHandeler::OnBeginDrag(PointerEventData& e) {
  e.Use();
  if (RectTransform* rt = GetComponent<RectTransform>()) startPosition = rt->anchoredPosition();
  // Clearing this keeps a release without a single hit from acting on the object found by the
  // previous drag.
  hit = nullptr;
  dragging_ = !Equipped();
  if (!dragging_) {
    // What is in use already stays put; the green glow says so.
    SetHighlight(true, kValid);
    return;
  }
  itemBeginDragged = gameObject();
  SetHighlight(true, kInvalid);
}

void DragHandeler::OnDrag(PointerEventData& e) {
  e.Use();
  if (!dragging_) return;
  ActiveEqupment* eq = drawer ? drawer->activeEqupment.get() : nullptr;
  GroundbaitsController* gb = drawer ? drawer->groundbaits.get() : nullptr;
  if (itemType == "Groundbait" && gb) gb->showSonarCurrsor = true;
  if (RectTransform* rt = GetComponent<RectTransform>())
    if (RectTransform* parent = rt->parentRect()) {
      Vec2 local;
      if (parent->ScreenPointToLocal(e.position, local)) rt->SetAnchoredPosition(local);
    }
  Camera* cam = Camera::main();
  if (!cam) return;
  ray = cam->ScreenPointToRay(e.position);
  RaycastHit h;
  bool got = engine().System<PhysicsWorld>().Raycast(ray, h, 1000);
  // The boat cursor must be updated before its existence is read below as the sign of a valid
  // place.
  if (itemType == "Boat" && drawer) drawer->PlaceBoatCursor(got, h);
  if (!got) {
    hit = nullptr;
    SetHighlight(true, kInvalid);
    return;
  }
  hit = h.gameObject();
  hitPoint = h.point;
  Debug::Log(hit->name);
  // Boats and groundbait go where their cursor shows on the water.
  bool valid = ValidTarget(itemType, hit->tag);
  if (itemType == "Boat") valid = eq && eq->current_boat_cursor;
  if (itemType == "Groundbait") valid = gb && gb->currentGroundbaitCurrsor;
  SetHighlight(true, valid ? kValid : kInvalid);
}

void DragHandeler::OnEndDrag(PointerEventData& e) {
  e.Use();
  itemBeginDragged = nullptr;
  // The flag is reset before the early returns, so its old value is kept here to tell a real drag
  // from a refused one.
  const bool moved = dragging_;
  dragging_ = false;
  SetHighlight(false, kInvalid);
  if (!moved) return;
  EquipmentDrawer* d = drawer.get();
  GameObject* target = hit.get();
  if (!target || !d) {
    ReturnHome();
    return;
  }
  if (itemType == "Boat" && d->activeEqupment) d->activeEqupment->SetBoatOnWater();
  if (itemType == "Groundbait" && d->groundbaits) {
    d->groundbaits->GroundbaitThrow(itemId);
    d->groundbaits->DestroyGroundbaitCurrsor();
  }
  Debug::Log("Drag Tag: " + target->tag);
  // The tag is tested first, so a wrong target never changes the tackle. Boats and groundbait
  // always end in ReturnHome, because EquipDropped refuses their categories.
  if (ValidTarget(itemType, target->tag) && d->EquipDropped(itemType, itemId)) {
    engine().Destroy(gameObject());
    d->HideInfoPanel();
    return;
  }
  ReturnHome();
}
