// The shop browser: category lists in both modes, stepping through items, the mode tabs,
// the keepnet and catapult sub-menu, swipes and the way back to the menu.
#include "shop/shop_fixture.h"

namespace {

using ShopBrowserTest = ShopFixture;

TEST_F(ShopBrowserTest, OpensInShopModeOnRodsListingTheRodsForSaleAndStepsAroundTheEnds) {
  OpenShop();
  ShopManagerScript* s = Shop();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->viewMode, ViewMode::Shop);
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 1));
  const int rods = Game().CategorySize("Rod");
  std::vector<int> want;
  for (int id = 1; id < rods; ++id) want.push_back(id);
  EXPECT_EQ(ListIds(), want);  // the basic rod is never for sale
  // The preview holds the rod's model, slid to the middle and turning.
  ASSERT_TRUE(s->currentItemInShop);
  GameObject* slot = s->currentItemContainer == 1 ? s->viewItemContainerOne.get() : s->viewItemContainerTwo.get();
  EXPECT_FLOAT_EQ(slot->transform.localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(slot->transform.localPosition.y, 0.2f);
  EXPECT_TRUE(ViewPanel::GetView(s->panelInfoShop.get()));
  EXPECT_TRUE(ViewPanel::GetView(s->downPanel.get()));

  // Previous from the first rod for sale is the last rod; next from the last is the first.
  Tap("Canvas/TouchPadShop/LeftButton");
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), rods - 1));
  Tap("Canvas/TouchPadShop/RightButton");
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 1));
  // The old copy left the preview: only the current slot holds a model.
  EXPECT_FALSE(s->currentItemContainer == 1 ? s->currentItemInContainerTwo : s->currentItemInContainerOne);

  // Boats start at id 0 and wrap from the last to it.
  TapCategory("Boat");
  EXPECT_EQ(ListIds(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Shown(), std::make_pair(std::string("Boat"), 0));
  TapItem(3);
  EXPECT_EQ(Shown(), std::make_pair(std::string("Boat"), 3));
  Tap("Canvas/TouchPadShop/RightButton");
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Boat"), 0));
}

TEST_F(ShopBrowserTest, EquipmentModeBrowsesOnlyWhatThePlayerOwns) {
  Store().SetString("BOATS", "1;1*3;1");
  Store().SetString("RODS", "0;-1*3;1*5;2");
  OpenShop();
  ShopManagerScript* s = Shop();
  auto interactable = [&](const std::string& tag) {
    return Get("Canvas/Categories/" + tag + "Button")->GetComponent<Button>()->interactable;
  };
  // Rod 1 (not owned) is shown when the tab changes: the preview falls back to the first owned rod.
  Tap("Canvas/EquipmentTab");
  Settle();
  EXPECT_EQ(s->viewMode, ViewMode::Equipment);
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 0));
  EXPECT_EQ(ListIds(), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(ListCounts(), (std::vector<std::string>{"\xE2\x88\x9E", "1", "2"}));
  EXPECT_EQ(Get("Canvas/EquipmentTab")->GetComponent<Image>()->color, s->pressButtonColor);
  EXPECT_EQ(Get("Canvas/ShopTab")->GetComponent<Image>()->color, s->normalButtonColor);
  // Nothing owned of sonars and groundbaits: their buttons are unavailable; boats are owned.
  EXPECT_FALSE(interactable("Sonar"));
  EXPECT_FALSE(interactable("Groundbait"));
  EXPECT_TRUE(interactable("Boat"));

  TapCategory("Boat");
  EXPECT_EQ(Shown(), std::make_pair(std::string("Boat"), 1));
  EXPECT_EQ(ListIds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(s->sequenceID, (std::vector<int>{1, 3}));
  Tap("Canvas/TouchPadShop/LeftButton");
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Boat"), 3));
  Tap("Canvas/TouchPadShop/RightButton");
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Boat"), 1));

  // Back in shop mode every category is for sale again, and the basic rod gives way to rod 1.
  TapCategory("Rod");
  ASSERT_EQ(Shown(), std::make_pair(std::string("Rod"), 0));
  Tap("Canvas/ShopTab");
  Settle();
  EXPECT_EQ(s->viewMode, ViewMode::Shop);
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 1));
  EXPECT_TRUE(interactable("Sonar"));
  EXPECT_TRUE(interactable("Groundbait"));
  // A tab of the mode already shown changes nothing.
  Tap("Canvas/ShopTab");
  Settle();
  EXPECT_EQ(s->viewMode, ViewMode::Shop);
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 1));
}

TEST_F(ShopBrowserTest, CategoryButtonsShowTheCategoryAndTheOtherMenuHoldsKeepnetsAndCatapults) {
  OpenShop();
  ShopManagerScript* s = Shop();
  Image* rod = Get("Canvas/Categories/RodButton")->GetComponent<Image>();
  Image* other = Get("Canvas/Categories/OtherButton")->GetComponent<Image>();
  EXPECT_EQ(rod->color, s->pressButtonColor);
  EXPECT_EQ(other->color, s->normalButtonColor);
  // The chosen category's button ignores presses: no new list is built.
  Tap("Canvas/Categories/RodButton");
  EXPECT_FALSE(s->IsInvoking("LoadList"));

  // The "Other" button opens the sub-menu; pressing it again keeps it open (a category closes it).
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    Tap("Canvas/Categories/OtherButton");
    EXPECT_TRUE(s->otherButtonView);
    EXPECT_TRUE(ViewPanel::GetView(s->otherButton.get()));
  }
  Step(0.5f);
  Tap("Canvas/OtherMenu/NetButton");
  Settle();
  EXPECT_FALSE(s->otherButtonView);
  EXPECT_FALSE(ViewPanel::GetView(s->otherButton.get()));
  EXPECT_EQ(Shown(), std::make_pair(std::string("Net"), 1));
  const int nets = Game().CategorySize("Net");
  EXPECT_EQ(static_cast<int>(ListIds().size()), nets - 1);
  EXPECT_EQ(other->color, s->pressButtonColor);
  EXPECT_EQ(rod->color, s->normalButtonColor);

  TapCategory("Catapult");
  EXPECT_EQ(Shown(), std::make_pair(std::string("Catapult"), 0));
  EXPECT_EQ(static_cast<int>(ListIds().size()), Game().CategorySize("Catapult"));
  // In equipment mode the catapult is unavailable until one is owned.
  Tap("Canvas/EquipmentTab");
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 0));
  EXPECT_FALSE(Get("Canvas/OtherMenu/CatapultButton")->GetComponent<Button>()->interactable);
  EXPECT_TRUE(Get("Canvas/OtherMenu/NetButton")->GetComponent<Button>()->interactable);
  // The keepnet of equipment mode is the one owned, alone in its list; the arrows stay put.
  TapCategory("Net");
  EXPECT_EQ(Shown(), std::make_pair(std::string("Net"), 0));
  EXPECT_EQ(ListIds(), (std::vector<int>{0}));
  Tap("Canvas/TouchPadShop/LeftButton");
  Settle();
  EXPECT_EQ(s->viewMode, ViewMode::Equipment);
  EXPECT_EQ(Shown(), std::make_pair(std::string("Net"), 0));
}

TEST_F(ShopBrowserTest, ASwipeStepsOncePerTouchAndOnlyPastTheThreshold) {
  OpenShop();
  ASSERT_EQ(Shown(), std::make_pair(std::string("Rod"), 1));
  Swipe(-0.04f);
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 1));
  Swipe(-0.6f);  // to the left: the next item, once
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 2));
  Swipe(0.6f);  // to the right: the previous item
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 1));
}

TEST_F(ShopBrowserTest, BackGoesToTheMainMenuWhoseShopButtonComesBack) {
  Open("MainScene");
  Tap("Canvas/MenuButtons/ShopButton");
  Step(0.5f);
  ASSERT_EQ(e.activeSceneName(), "EquipmentAndShop");
  Settle();
  Tap("Canvas/BackButton");
  Step(0.2f);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
  // The device's back key leaves the shop too.
  Open("EquipmentAndShop");
  e.device().QueueBackKey();
  Step(0.2f);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
}

}  // namespace
