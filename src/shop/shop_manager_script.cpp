/*
 * Drives the shop scene's browsing: which item is previewed, which buttons the list holds and when
 * the side panels slide in. Choices made by category, arrow or list button go through
 * LoadItemToViewContainer, which hides the info panel, fills the preview slot not in use and
 * starts a delayed refill of the info. The list is rebuilt after the same delay. Both delayed
 * calls read the browser's state when they fire, so the last choice wins. Update moves the two
 * slots, with leftToward giving the direction.
 */
#include "shop/shop_manager_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"
#include "shop/bt_config.h"
#include "shop/info_panel_shop.h"
#include "shop/shop_button_controller.h"
#include "shop/shop_prices.h"
#include "shop/view_slide.h"

namespace {
constexpr const char* kMainScene = "MainScene";
constexpr const char* kNoCategory = "x";  // nothing browsed yet
}  // namespace

ShopManagerScript* ShopManagerScript::Instance() {
  return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<ShopManagerScript>() : nullptr;
}

GameManager* ShopManagerScript::game() const { return GameManager::Instance(); }

void ShopManagerScript::Start() {
  currentItemIdInContainer = 0;
  // The category is static and outlives the scene, so a new visit has to clear it.
  currentItemCategory = std::string(kNoCategory);
  viewMode = ViewMode::Shop;
  SetTabColors();
  ViewPanel::SetView(downPanel.get(), true);
  ChangeDownPanel(ItemTag::Rod);
}

void ShopManagerScript::SetTabColors() {
  const bool shop = viewMode == ViewMode::Shop;
  if (shopButtonImage) shopButtonImage->color = shop ? pressButtonColor : normalButtonColor;
  if (equipmentButtonImage) equipmentButtonImage->color = shop ? normalButtonColor : pressButtonColor;
}

void ShopManagerScript::UpdateCategoryButtons() {
  GameManager* gm = game();
  if (!gm) return;
  for (ShopButtonController* b : engine().FindObjectsOfType<ShopButtonController>(true))
    b->SetInteractableButtonCategory(viewMode, gm->PlayerData_);
}

// Callers take front() of an owned list only after this returns true, which rules out a missing or
// empty list.
bool ShopManagerScript::OwnsAny(const std::string& tag) const {
  GameManager* gm = game();
  if (!gm) return false;
  const PlayerData& p = gm->PlayerData_;
  if (tag == ItemTag::Net) return true;
  if (tag == ItemTag::Catapult) return p.idcurrentCatapult >= 0;
  const auto* list = p.OwnedItems(tag);
  return list && !list->empty();
}

// Previews a first item of the category and rebuilds the list while its panel is hidden. That item
// is the first on sale in shop mode; in equipment mode it is the player's current net or catapult,
// or the first one owned.
void ShopManagerScript::ChangeDownPanel(const std::string& tag) {
  GameManager* gm = game();
  if (!gm || !ItemTag::IsKnown(tag)) return;
  otherButtonView = false;
  ViewPanel::SetView(otherButton.get(), false);
  for (ShopButtonController* b : engine().FindObjectsOfType<ShopButtonController>(true))
    b->SetColorButton(tag, pressButtonColor, normalButtonColor);

  const PlayerData& p = gm->PlayerData_;
  if (viewMode == ViewMode::Shop) {
    LoadItemToViewContainer(tag, ShopPrices::FirstItemForSale(tag));
  } else if (!OwnsAny(tag)) {
    // Nothing of this kind to sell back: the rods (the basic one is always there) instead.
    if (tag != ItemTag::Rod) ChangeDownPanel(ItemTag::Rod);
    // The nested call has done the work. With no rods owned either, nothing is loaded, as another
    // fallback to rods would recurse without end.
    return;
  } else if (tag == ItemTag::Net) {
    LoadItemToViewContainer(tag, p.idcurrentNet);
  } else if (tag == ItemTag::Catapult) {
    LoadItemToViewContainer(tag, p.idcurrentCatapult);
  } else {
    LoadItemToViewContainer(tag, p.OwnedItems(tag)->front().ID);
  }
  itemTypeToLoad = tag;
  ViewPanel::SetView(downPanel.get(), false);
  ScheduleList();
}

// Cancelling the pending call first means three quick changes give one build, refreshDelay after
// the last. It uses the mode and itemTypeToLoad as they are then.
void ShopManagerScript::ScheduleList() {
  CancelInvoke("LoadList");
  Invoke("LoadList", refreshDelay, [this] {
    if (viewMode == ViewMode::Shop)
      BuildShopList(itemTypeToLoad);
    else
      BuildEquipmentList(itemTypeToLoad);
  });
}

void ShopManagerScript::ScheduleInfo() {
  CancelInvoke("LoadInfo");
  Invoke("LoadInfo", refreshDelay, [this] {
    GameObject* panel = panelInfoShop.get();
    if (!panel) return;
    if (InfoPanelShop* info = panel->GetComponent<InfoPanelShop>())
      info->LoadInfoPanelInformation(currentItemCategory, currentItemIdInContainer);
    // An item without a shop model leaves currentItemInShop empty, so its info is filled in but
    // the panel stays hidden.
    if (currentItemInShop) ViewPanel::SetView(panel, true);
  });
}

void ShopManagerScript::ClearItemButtons() {
  RectTransform* content = downScrollpanel.get();
  if (!content) return;
  for (Transform* child : content->transform().children()) engine().Destroy(child->gameObject());
}

void ShopManagerScript::AddItemButton(const std::string& tag, int id, const std::string& countText, float countSize) {
  GameManager* gm = game();
  RectTransform* content = downScrollpanel.get();
  if (!gm || !content) return;
  const GameItem* item = gm->FindItem(tag, id);
  if (!item) return;
  GameObject* go = engine().Instantiate(itemButtonTemplate, &content->transform());
  if (!go) return;
  if (BTconfig* b = go->GetComponent<BTconfig>()) {
    b->shopButton = true;
    b->Setup(item->Icon, tag, id, countText, countSize);
  }
}

void ShopManagerScript::BuildShopList(const std::string& tag) {
  GameManager* gm = game();
  if (!gm) return;
  ViewPanel::SetView(downPanel.get(), true);
  currentItemCategory = tag;
  ClearItemButtons();
  const int size = gm->CategorySize(tag);
  // Starting at the first id for sale leaves out the basic item: five rods with ids 0 to 4 give
  // buttons for 1 to 4, while five boats give all five.
  for (int id = ShopPrices::FirstItemForSale(tag); id < size; ++id) AddItemButton(tag, id, "", 0);
  if (listScroll) listScroll->SetNormalizedPosition({0, 1});
}

void ShopManagerScript::BuildEquipmentList(const std::string& tag) {
  GameManager* gm = game();
  if (!gm) return;
  currentItemCategory = tag;
  ClearItemButtons();
  // The arrows step through sequenceID in equipment mode. Nets and catapults leave it empty, since
  // there is only one item to show.
  sequenceID.clear();
  ViewPanel::SetView(downPanel.get(), true);
  const PlayerData& p = gm->PlayerData_;
  if (tag == ItemTag::Net) {
    AddItemButton(tag, p.idcurrentNet, "", 0);
  } else if (tag == ItemTag::Catapult) {
    if (p.idcurrentCatapult < 0) {
      Debug::Log("Equi NIE MASZ KATAPULTY !!");
      ViewPanel::SetView(panelInfoShop.get(), false);
    } else {
      AddItemButton(tag, p.idcurrentCatapult, "", 0);
    }
  } else if (const auto* list = p.OwnedItems(tag)) {
    for (const PlayerData::CItem& r : *list) {
      if (r.Ilosc == -1)
        AddItemButton(tag, r.ID, "\xE2\x88\x9E", 20);  // unlimited
      else
        AddItemButton(tag, r.ID, std::to_string(r.Ilosc), 0);
      sequenceID.push_back(r.ID);
    }
  }
  if (listScroll) listScroll->SetNormalizedPosition({0, 1});
}

void ShopManagerScript::LoadItemToViewContainer(const std::string& tag, int id) {
  GameManager* gm = game();
  ViewPanel::SetView(panelInfoShop.get(), false);
  currentItemCategory = tag;
  currentItemIdInContainer = id;
  const GameItem* item = gm ? gm->FindItem(tag, id) : nullptr;
  selectItem = item ? item->ShopModel : "";

  // The slot that does not hold the current item takes the new one.
  const bool intoTwo = currentItemContainer == 1;
  // Container 1 is current at first, so the first item goes into slot two, the next into slot one.
  GameObject* slot = (intoTwo ? viewItemContainerTwo : viewItemContainerOne).get();
  Ref<GameObject>& copy = intoTwo ? currentItemInContainerTwo : currentItemInContainerOne;
  // After quick steps this slot may still hold a model that was sliding out, so it is destroyed
  // before its reference is reused.
  if (copy) engine().Destroy(copy.get());
  copy.Reset();
  if (slot) {
    if (!selectItem.empty() && selectItem != "Null" && makeShopModel)
      copy.Reset(makeShopModel(tag, id, &slot->transform));
    const float height = tag == ItemTag::Rod ? 0.2f : tag == ItemTag::Line ? 0.1f : 0.0f;
    // With the default slotOffset the new item starts at -2.5 for a step to the previous item,
    // else at +2.5. MoveSlot brings it to 0 and sends the old one to the opposite side.
    slot->transform.localPosition = {leftToward ? -slotOffset : slotOffset, height, slotDepth};
  }
  currentItemInShop = copy;
  currentItemContainer = intoTwo ? 2 : 1;
  moveContainerOne = moveContainerTwo = true;
  ScheduleInfo();
}

// Turns the slot on every call, but slides it only while moving is set. By default the 2.5 units
// at 4.5 units per second take about 0.56 s.
void ShopManagerScript::MoveSlot(GameObject* slot, bool& moving, bool current, Ref<GameObject>& copy,
                                 bool& finishedLeft) {
  if (!slot) return;
  const float dt = Time::deltaTime();
  slot->transform.localRotation = Quat::Euler(0, turnSpeed * dt, 0) * slot->transform.localRotation;
  if (!moving) return;
  const float target = current ? 0.0f : (leftToward ? slotOffset : -slotOffset);
  Vec3 p = slot->transform.localPosition;
  p.x = Mathf::MoveTowards(p.x, target, slideSpeed * dt);
  slot->transform.localPosition = p;
  // MoveTowards returns the target itself once it is within reach, so the exact comparison works
  // and the lines below run once per slide.
  if (p.x != target) return;
  moving = false;
  // The old model is needed only until it has slid out; the current one has to stay.
  if (!current && copy) {
    engine().Destroy(copy.get());
    copy.Reset();
  }
  if (leftToward) finishedLeft = true;
}

void ShopManagerScript::Update() {
  MoveSlot(viewItemContainerOne.get(), moveContainerOne, currentItemContainer == 1, currentItemInContainerOne,
           leftTowardOne);
  MoveSlot(viewItemContainerTwo.get(), moveContainerTwo, currentItemContainer == 2, currentItemInContainerTwo,
           leftTowardTwo);
  // A step to the left ends only when both slots have arrived. Resetting the direction sooner
  // would send a slot still on its way out back across to the other side.
  if (leftTowardOne && leftTowardTwo) leftToward = leftTowardOne = leftTowardTwo = false;
  if (engine().device().BackKeyDown()) BackButton();
}

void ShopManagerScript::RightButton() {
  GameManager* gm = game();
  if (!gm) return;
  // A step to the next item always slides in from the right.
  leftToward = leftTowardOne = leftTowardTwo = false;
  const std::string tag = currentItemCategory;
  if (viewMode == ViewMode::Shop) {
    int id = currentItemIdInContainer + 1;
    // With five rods, a step from id 4 gives 5, past the last id, and wraps to 1.
    if (id > gm->CategorySize(tag) - 1) id = ShopPrices::FirstItemForSale(tag);
    LoadItemToViewContainer(tag, id);
    return;
  }
  if (tag == ItemTag::Net || tag == ItemTag::Catapult || sequenceID.empty()) return;
  auto it = std::find(sequenceID.begin(), sequenceID.end(), currentItemIdInContainer);
  // An item not in the list counts as position 0, so the step goes to the second entry if there is
  // one. With three entries, position 2 wraps to 0.
  size_t pos = it == sequenceID.end() ? 0 : static_cast<size_t>(it - sequenceID.begin());
  pos = pos + 1 >= sequenceID.size() ? 0 : pos + 1;
  LoadItemToViewContainer(tag, sequenceID[pos]);
}

void ShopManagerScript::LeftButton() {
  GameManager* gm = game();
  if (!gm) return;
  const std::string tag = currentItemCategory;
  if (viewMode == ViewMode::Shop) {
    leftToward = true;
    int id = currentItemIdInContainer - 1;
    if (id < ShopPrices::FirstItemForSale(tag)) id = gm->CategorySize(tag) - 1;
    LoadItemToViewContainer(tag, id);
    return;
  }
  // The keepnet and the catapult are one item each: nothing to step to.
  if (tag == ItemTag::Net || tag == ItemTag::Catapult) return;
  if (sequenceID.empty()) {
    GeneralCategory("Shop");
    return;
  }
  leftToward = true;
  auto it = std::find(sequenceID.begin(), sequenceID.end(), currentItemIdInContainer);
  size_t pos = it == sequenceID.end() ? 0 : static_cast<size_t>(it - sequenceID.begin());
  pos = pos == 0 ? sequenceID.size() - 1 : pos - 1;
  LoadItemToViewContainer(tag, sequenceID[pos]);
}

// viewMode has to change first, as the button and tab updates read it. The info and list panels
// are hidden here and come back with their delayed refills.
void ShopManagerScript::SwitchMode(ViewMode mode) {
  viewMode = mode;
  UpdateCategoryButtons();
  SetTabColors();
  ViewPanel::SetView(panelInfoShop.get(), false);
  ScheduleInfo();
  ViewPanel::SetView(downPanel.get(), false);
  ScheduleList();
}

void ShopManagerScript::GeneralCategory(const std::string& tab) {
  GameManager* gm = game();
  if (!gm) return;
  const PlayerData& p = gm->PlayerData_;
  const std::string tag = currentItemCategory;
  if (tab == "Equipment" && viewMode == ViewMode::Shop) {
    SwitchMode(ViewMode::Equipment);
    // The preview follows: only owned items are shown in this mode.
    if (!OwnsAny(tag)) {
      ChangeDownPanel(ItemTag::Rod);
    } else if (tag == ItemTag::Net) {
      LoadItemToViewContainer(tag, p.idcurrentNet);
    } else if (tag == ItemTag::Catapult) {
      LoadItemToViewContainer(tag, p.idcurrentCatapult);
    } else if (p.OwnedCount(tag, currentItemIdInContainer) == 0) {
      // An item the player owns stays in the preview across the switch; one with a count of 0
      // gives way to the first owned.
      LoadItemToViewContainer(tag, p.OwnedItems(tag)->front().ID);
    }
  } else if (tab == "Shop" && viewMode == ViewMode::Equipment) {
    SwitchMode(ViewMode::Shop);
    const int first = ShopPrices::FirstItemForSale(tag);
    // The basic item is not for sale: rod 0 in view becomes rod 1, while rod 3 stays where it is.
    if (currentItemIdInContainer < first) LoadItemToViewContainer(tag, first);
  }
}

void ShopManagerScript::OtherButton() {
  // Opens the sub-menu; choosing a category in it (or any other) closes it again.
  otherButtonView = true;
  ViewPanel::SetView(otherButton.get(), true);
}

void ShopManagerScript::BackButton() { engine().LoadScene(kMainScene); }

void ShopManagerScript::ClickInButtonOnScroll(const std::string& tag, int id) {
  // Loading the item already in view would slide in the same model again.
  if (tag == currentItemCategory && id == currentItemIdInContainer && currentItemInShop) return;
  LoadItemToViewContainer(tag, id);
}
