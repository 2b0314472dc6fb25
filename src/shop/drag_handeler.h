// The draggable icon of the equipment drawer's info panel. Dragged, it follows the finger
// while a ray from the camera through the finger looks for a place to drop it: over the part
// of the angler's tackle that takes the item (or the water, for a boat or groundbait) its
// glow turns green, elsewhere yellow. Dropped on the right part it equips the item; a boat
// dropped on the water is put there and a groundbait thrown there; anything else sends the
// icon back where it started.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/ui_events.h"

class EquipmentDrawer;

class DragHandeler : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static Ref<GameObject> itemBeginDragged;  // the icon being dragged, or none
  Vec2 startPosition;                       // the icon's place in its panel
  Ref<Image> iconImage;
  Ref<Image> highlight;                     // the glow around the icon while it is held
  std::string itemType;
  int itemId = 0;
  bool isLure = false;                      // a spinning lure (its bait is not a float rig's)
  Ray ray;
  Ref<GameObject> hit;                      // what the last ray hit during the drag, or none
  Vec3 hitPoint;
  Ref<EquipmentDrawer> drawer;

  static inline const Color kValid{0.3f, 0.95f, 0.35f, 0.9f};
  static inline const Color kInvalid{1.0f, 0.85f, 0.2f, 0.9f};

  // Whether an item of this category may be dropped on an object with this tag.
  static bool ValidTarget(const std::string& itemType, const std::string& tag);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  bool Equipped() const;
  // Items that move with the finger even when they are the ones in use.
  bool AlwaysMoves() const { return itemType == "Boat" || itemType == "Groundbait"; }
  void SetHighlight(bool on, const Color& c);
  void ReturnHome();
  bool dragging_ = false;
};
