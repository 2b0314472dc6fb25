// The shop scene's browser: two modes (the whole catalog for sale, or the player's own
// items for resale), a row of category buttons with a sub-menu for keepnets and the
// catapult, a list of item buttons, and a two-slot preview where the chosen item's model
// slides in and turns while the old one slides out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class GameManager;
class PlayerData;
struct GameItem;

enum class ViewMode { Equipment = 0, Shop = 1 };

class ShopManagerScript : public Behaviour {
 public:
  ViewMode viewMode = ViewMode::Shop;
  Ref<Image> shopButtonImage, equipmentButtonImage;
  Color pressButtonColor{1.0f, 0.8f, 0.32f, 1};
  Color normalButtonColor{0.86f, 0.91f, 0.97f, 1};
  Ref<GameObject> viewItemContainerOne, viewItemContainerTwo;
  int currentItemContainer = 1;
  Ref<GameObject> currentItemInShop, currentItemInContainerOne, currentItemInContainerTwo;
  Ref<GameObject> downPanel;  // its animator's "View" slides the list in
  bool moveContainerOne = false, moveContainerTwo = false;
  bool leftToward = false;             // the current step goes to the previous item
  Ref<RectTransform> downScrollpanel;  // the list's content
  std::string itemButtonTemplate = "ShopItemButton";
  Ref<GameObject> panelInfoShop;  // the item info panel ("View")
  Ref<GameObject> otherButton;    // the keepnet and catapult sub-menu ("View")
  Ref<ScrollRect> listScroll;

  static inline std::string currentItemCategory = "x";
  int currentItemIdInContainer = 0;
  std::string selectItem;  // the shop model of the item shown
  bool leftTowardOne = false, leftTowardTwo = false;
  std::string itemTypeToLoad;
  bool otherButtonView = false;
  std::vector<int> sequenceID;  // owned ids of the category in list order (equipment mode)

  // Makes the preview copy of an item's shop model under a slot; nullptr for none. Set by
  // the scene, which owns the art.
  std::function<GameObject*(const std::string& tag, int id, Transform* slot)> makeShopModel;

  // Preview motion: slots turn at turnSpeed degrees per second and slide at slideSpeed
  // units per second between -slotOffset, 0 and +slotOffset.
  float turnSpeed = 40, slideSpeed = 4.5f, slotOffset = 2.5f, slotDepth = 0.9f;
  // Delay of the list build and the info panel refill after a change.
  float refreshDelay = 0.5f;

  void Start() override;
  void Update() override;

  // ---- bound to the screen's controls
  void GeneralCategory(const std::string& tab);  // "Shop" or "Equipment"
  void ChangeDownPanel(const std::string& tag);
  void OtherButton();
  void RightButton();
  void LeftButton();
  void BackButton();
  void ClickInButtonOnScroll(const std::string& tag, int id);

  // Brings an item into the preview; the info panel follows after refreshDelay.
  void LoadItemToViewContainer(const std::string& tag, int id);
  // The lists of both modes, built at once.
  void BuildShopList(const std::string& tag);
  void BuildEquipmentList(const std::string& tag);

  // The live browser of the shop scene, or nullptr.
  static ShopManagerScript* Instance();

 private:
  GameManager* game() const;
  // Mode, button availability and tab colours; the info panel and list come again after refreshDelay.
  void SwitchMode(ViewMode mode);
  void SetTabColors();
  void UpdateCategoryButtons();
  void ClearItemButtons();
  void AddItemButton(const std::string& tag, int id, const std::string& countText, float countSize);
  void ScheduleList();
  void ScheduleInfo();
  bool OwnsAny(const std::string& tag) const;
  void MoveSlot(GameObject* slot, bool& moving, bool current, Ref<GameObject>& copy, bool& finishedLeft);
};
