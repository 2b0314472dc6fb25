// The equipment drawer of a fishing location. Two side panels of category buttons stand at
// the screen's edges while the angler is idle (tackle on the left; boat, sonar and
// groundbait on the right). A button opens the bottom list of the player's own items of that
// category; pressing an item opens the info panel with its name, description and a
// draggable icon (DragHandeler). Dropping the icon on the matching part of the angler's
// tackle equips it, a boat dropped on the water is put there, a groundbait is thrown there.
// A sonar is taken in hand as soon as its item is pressed. While floats, baits or hooks are
// listed the float and lure are brought in front of the camera to be looked at.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fishing/player_equipment.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class ActiveEqupment;
class EquipmentBtControl;
class FishingScript;
class FishManager;
class GroundbaitsController;

class EquipmentDrawer : public PlayerEquipment {
 public:
  // ---- panels, each sliding with the animation boolean "View"
  Ref<GameObject> leftPanel, rightPanel, downPanel, infoPanel;
  Ref<GameObject> panel;                        // the list's content (item buttons)
  std::string itemButtonTemplate = "EquipmentItemButton";
  Ref<ScrollRect> scrollRect;
  Ref<GameObject> emptyListText;                // shown when the list has nothing
  std::string dragIconTemplate = "EquipmentDragIcon";
  Ref<GameObject> itemPanel;                    // holder of the drag icon
  Ref<Text> infoPanelName, infoPanelDescription, infoPanelHint;
  float cellWidth = 112, cellSpacing = 12;
  Ref<Text> listTitle;                          // the listed category's name
  // Places the list and the info panel for a list opened from the left panel (true) or the
  // right one; unset, the info panel stands at the middle of the screen's right or left edge.
  std::function<void(bool fromLeftPanel)> panelsPlacer;

  // ---- the close look at float, lure and hook
  Ref<GameObject> ChangePoint;                  // in front of the camera
  Ref<GameObject> floatPointRope, lurePointRope;
  Ref<GameObject> baitObject;                   // hidden while hooks are listed
  bool isViewItemPosition = false;
  Vec3 startChoosePointPosition;
  Vec3 hookChoosePointPosition{0, -0.1f, 0.45f};  // nearer for the small hooks
  float viewSpeed = 5;                          // metres per second toward the look point
  float viewLineDiameter = 0.05f;               // the line's thickness in the close look

  // ---- state
  std::string currentItemTypeInDownPanel = "x";
  bool leftPanelView = false, rightPanelView = false;
  bool blockLeftPanel = false, blockRightPanel = false;
  // Drop targets of the angler's tackle by category ("Rod", "Reel", "Float", "Hook", "Bait"):
  // trigger volumes tagged with their category, on only while they can take a drop.
  std::map<std::string, Ref<GameObject>> dropTargets;

  Ref<FishingScript> fishingScript;
  Ref<ActiveEqupment> activeEqupment;
  Ref<FishManager> fishManager;
  Ref<GroundbaitsController> groundbaits;

  // ---- bound to the side buttons and the panels' own buttons
  void ViewItems(const std::string& category);       // left panel
  void ViewItemsRight(const std::string& category);  // right panel
  void DownPanelClose() override;
  void RestartAnimPanel() override;
  void HideInfoPanel();
  void HideAllPanels() override;
  void ShowSidePanels() override;
  // An item of the list was pressed.
  void SetItemDrag(const std::string& category, int id);

  // Rebuilds the list for a category.
  void ChangeDownPanel(const std::string& category);
  // Puts a fresh drag icon of the item into the info panel with its texts.
  void ChangeItemDrag(const std::string& category, int id);
  // Equips a dropped item of "Rod" ... "Bait"; false for any other category.
  bool EquipDropped(const std::string& category, int id);
  // The item is the one in use (rod, reel, line, float, hook, bait).
  bool IsEquipped(const std::string& category, int id) const;
  // Puts the boat cursor where the dragged boat would go (water within the boat's reach).
  void PlaceBoatCursor(bool haveHit, const RaycastHit& hit);
  // Item buttons show whether their item is the one in use.
  void RefreshItemButtons();
  // Whether a left-panel category (the info panel then stands at the right edge).
  static bool IsLeftCategory(const std::string& category);
  // The language key of a category's list title ("CATEGORY_RODS" ...).
  static std::string CategoryTitleKey(const std::string& category);

  void Start() override;
  void Update() override;

 private:
  void FindReferences();
  void OpenOrSwitch(const std::string& category, bool leftSide);
  void SidePanels();
  void LookAtTackle();
  void FreeRopeEnds();
  void PutSonarAway();
  void DropTargetsOff();
  void SetDropTarget(const std::string& category, bool on);
  void SetLookOnReel(bool on);
  void PlaceInfoPanel(bool rightEdge);
  void FillList(const std::string& category);
  void SetPanel(GameObject* p, bool view) const;
  void ClosePanels(bool ropeAndColliders);
  GameObject* DragIcon() const;
  bool ropeDiameterSet_ = false;
};
