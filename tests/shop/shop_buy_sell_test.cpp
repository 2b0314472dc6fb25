// Buying and selling through the item info panel: coins and owned items change together or
// not at all, the discount of the first play days, sales by the pack, and what a sale does
// to the equipped item and to the browser.
#include "shell/language_manager.h"
#include "shop/shop_fixture.h"

namespace {

using ShopBuySellTest = ShopFixture;

TEST_F(ShopBuySellTest, BuyingSpendsThePriceAndAddsOnePackOnlyWhenCoinsAreLeftOver) {
  Store().SetInt("GAME_OLD", 9);  // no discount
  Store().SetInt("COINS", 1000);
  OpenShop();
  Game().game_hooks[2].Price = 100;
  Game().game_hooks[2].Amount = 3;
  TapCategory("Hook");
  TapItem(2);
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Price"), "100");
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/Quantity"), "3");
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Label"), LanguageManager::GetText("BUY_FOR"));
  TapAction();
  EXPECT_EQ(Store().GetInt("COINS"), 900);
  EXPECT_EQ(Store().GetString("HOOKS"), "0;-1*2;3");
  TapAction();
  EXPECT_EQ(Store().GetString("HOOKS"), "0;-1*2;6");
  EXPECT_EQ(Player().Coins, 800);
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/Owned"), LanguageManager::GetText("OWNED") + " 6");

  // A price that would leave no coin at all is refused, and nothing is granted.
  struct Case {
    int coins;
    bool bought;
  };
  for (Case c : {Case{100, false}, Case{60, false}, Case{101, true}}) {
    SCOPED_TRACE(c.coins);
    Store().SetInt("COINS", c.coins);
    Player().GetDataFromPrefs();
    const std::string before = Store().GetString("HOOKS");
    TapAction();
    EXPECT_EQ(Store().GetInt("COINS"), c.bought ? c.coins - 100 : c.coins);
    EXPECT_EQ(Store().GetString("HOOKS") != before, c.bought);
  }
  EXPECT_EQ(Store().GetInt("COINS"), 1);
}

TEST_F(ShopBuySellTest, FirstPlayDaysDiscountMarkedItemsOnTheBadge) {
  struct Case {
    int day;
    bool badge;           // on a marked item
    const char* percent;  // the badge's percentage ("" : left as the panel was built)
    const char* price;    // of a marked item of 1000
  } cases[] = {
      {1, true, "-40%", "600"},
      {4, true, "-10%", "900"},
      {0, true, "", "1000"},  // the period runs at factor 1
      {5, false, "", "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    // The day count is read as the panel starts, at each visit of the shop.
    Store().SetInt("GAME_OLD", c.day);
    if (GameManager::Instance()) Player().GameOld = c.day;
    OpenShop();
    Game().game_rods[2].Price = 1000;
    Game().game_rods[2].isDiscount = true;
    Game().game_rods[3].Price = 1000;
    Game().game_rods[3].isDiscount = false;
    GameObject* badge = Info()->discountTag.get();
    ASSERT_NE(badge, nullptr);
    const std::string builtPercent = Info()->textPercentage->text;
    TapItem(2);
    EXPECT_EQ(Info()->isDiscount, c.badge);
    EXPECT_EQ(badge->activeSelf(), c.badge);
    EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Price"), c.price);
    if (c.badge) {
      EXPECT_EQ(Info()->textPercentage->text, *c.percent ? c.percent : builtPercent);
      EXPECT_EQ(TextAt("Canvas/PanelInfoShop/DiscountTag/OldPrice/Text"), "1000");
      EXPECT_EQ(TextAt("Canvas/PanelInfoShop/DiscountTag/OnlyToday"), LanguageManager::GetText("ONLY_TODAY"));
    }
    TapItem(3);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Price"), "1000");
  }
  Player().GameOld = 1;
  Store().SetInt("COINS", 5000);
  Player().Coins = 5000;
  OpenShop();
  Game().game_rods[2].Price = 1000;
  Game().game_rods[2].isDiscount = true;
  GameObject* badge = Get("Canvas/PanelInfoShop/DiscountTag");
  TapItem(2);
  TapAction();
  EXPECT_EQ(Store().GetInt("COINS"), 4400);
  EXPECT_EQ(Store().GetString("RODS"), "0;-1*2;1");
  // The sale price is a share of the full price, never of the discounted one.
  Tap("Canvas/EquipmentTab");
  Settle();
  TapItem(2);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Price"), "300");
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Label"), LanguageManager::GetText("SELL_FOR"));
}

TEST_F(ShopBuySellTest, SellingTheEquippedRodPaysBackUnequipsItAndDropsItFromTheList) {
  Store().SetString("RODS", "0;-1*3;1*5;1");
  Store().SetInt("CurrentROD", 3);
  Store().SetInt("COINS", 10);
  OpenShop();
  Game().game_rods[3].Price = 1000;
  Tap("Canvas/EquipmentTab");
  Settle();
  TapItem(3);
  EXPECT_TRUE(Get("Canvas/PanelInfoShop/EquippedTag")->activeSelf());
  TapAction();
  EXPECT_EQ(Store().GetInt("COINS"), 310);
  EXPECT_EQ(Store().GetString("RODS"), "0;-1*5;1");
  EXPECT_EQ(Store().GetInt("CurrentROD", -1), 0);
  Settle();
  // The sold rod's button went; the browser stepped on to an owned rod.
  EXPECT_EQ(ListIds(), (std::vector<int>{0, 5}));
  EXPECT_EQ(Shop()->viewMode, ViewMode::Equipment);
  EXPECT_NE(Shown().second, 3);
  EXPECT_NE(Player().OwnedCount("Rod", Shown().second), 0);
  // Selling a rod that is not equipped leaves the equipped key alone.
  Store().SetInt("CurrentROD", 0);
  TapItem(5);
  TapAction();
  EXPECT_EQ(Store().GetString("RODS"), "0;-1");
  EXPECT_EQ(Store().GetInt("CurrentROD", -1), 0);
}

TEST_F(ShopBuySellTest, ConsumablesSellByThePackAndTheRestSellsForWhatItIsWorth) {
  Store().SetString("HOOKS", "0;-1*2;4");
  Store().SetInt("COINS", 10);
  OpenShop();
  Game().game_hooks[2].Price = 100;
  Game().game_hooks[2].Amount = 3;
  Tap("Canvas/EquipmentTab");
  Settle();
  TapCategory("Hook");
  TapItem(2);
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Price"), "30");
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/Quantity"), "3");
  TapAction();
  EXPECT_EQ(Store().GetString("HOOKS"), "0;-1*2;1");
  EXPECT_EQ(Store().GetInt("COINS"), 40);
  EXPECT_EQ(ListCounts(), (std::vector<std::string>{"\xE2\x88\x9E", "1"}));
  // One hook is left: it sells alone for a third of the pack's value, not for the pack; the
  // quantity still tells the pack size.
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/ActionButton/Price"), "10");
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/Quantity"), "3");
  TapAction();
  EXPECT_EQ(Store().GetString("HOOKS"), "0;-1");
  EXPECT_EQ(Store().GetInt("COINS"), 50);
  Settle();
  EXPECT_EQ(ListIds(), (std::vector<int>{0}));
  // The basic hook is never sold: no button, and pressing it in code changes nothing.
  EXPECT_EQ(Shown(), std::make_pair(std::string("Hook"), 0));
  EXPECT_FALSE(ActionShown());
  EXPECT_EQ(Info()->textItemPrice->text, " ");
  EXPECT_FALSE(Info()->ButtonAction());
  EXPECT_EQ(Store().GetString("HOOKS"), "0;-1");
  EXPECT_EQ(Store().GetInt("COINS"), 50);
}

TEST_F(ShopBuySellTest, SellingTheLastBoatLeavesEquipmentModeForTheShop) {
  Store().SetString("BOATS", "1;1");
  Store().SetInt("COINS", 10);
  OpenShop();
  Tap("Canvas/EquipmentTab");
  Settle();
  TapCategory("Boat");
  ASSERT_EQ(Shown(), std::make_pair(std::string("Boat"), 1));
  TapAction();
  EXPECT_EQ(Store().GetString("BOATS"), "");
  EXPECT_EQ(Store().GetInt("COINS"), 10 + Game().game_boats[1].Price * 3 / 10);
  Settle();
  EXPECT_EQ(Shop()->viewMode, ViewMode::Shop);
  EXPECT_EQ(static_cast<int>(ListIds().size()), Game().CategorySize("Boat"));
  // Equipment mode now has no boats to offer.
  Tap("Canvas/EquipmentTab");
  Settle();
  EXPECT_FALSE(Get("Canvas/Categories/BoatButton")->GetComponent<Button>()->interactable);
  EXPECT_EQ(Shown().first, "Rod");
}

TEST_F(ShopBuySellTest, KeepnetAndCatapultAreOwnedOneAtATime) {
  Store().SetInt("COINS", 100000);
  Store().SetInt("GAME_OLD", 9);
  OpenShop();
  TapCategory("Net");
  TapItem(2);
  ASSERT_TRUE(ActionShown());
  TapAction();
  const int price = Game().game_nets[2].Price;
  EXPECT_EQ(Store().GetInt("NET"), 2);
  EXPECT_EQ(Store().GetInt("COINS"), 100000 - price);
  // The keepnet owned is not offered again.
  EXPECT_FALSE(ActionShown());
  EXPECT_EQ(Info()->textItemPrice->text, " ");
  EXPECT_FALSE(Info()->ButtonAction());
  EXPECT_EQ(Store().GetInt("COINS"), 100000 - price);

  TapCategory("Catapult");
  TapAction();
  EXPECT_EQ(Store().GetInt("CATAPULT", -1), 0);
  EXPECT_FALSE(ActionShown());

  // Sold back: 30 % each, the basic keepnet comes back, and without a catapult the browser
  // goes to the rods.
  Tap("Canvas/EquipmentTab");
  Settle();
  TapCategory("Net");
  ASSERT_EQ(Shown(), std::make_pair(std::string("Net"), 2));
  // The quantity is the catalog's; the sale takes the one keepnet whatever it says.
  Game().game_nets[2].Amount = 5;
  Info()->LoadInfoPanelInformation("Net", 2);
  EXPECT_EQ(TextAt("Canvas/PanelInfoShop/Quantity"), "5");
  EXPECT_EQ(Info()->amountItem, 1);
  int coins = Store().GetInt("COINS");
  TapAction();
  EXPECT_EQ(Store().GetInt("NET", -1), 0);
  EXPECT_EQ(Store().GetInt("COINS"), coins + price * 3 / 10);
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Net"), 0));
  EXPECT_FALSE(ActionShown());  // the basic keepnet is not sold

  TapCategory("Catapult");
  ASSERT_EQ(Shown(), std::make_pair(std::string("Catapult"), 0));
  coins = Store().GetInt("COINS");
  TapAction();
  EXPECT_EQ(Store().GetInt("CATAPULT", 0), -1);
  EXPECT_EQ(Store().GetInt("COINS"), coins + Game().game_catapult[0].Price * 3 / 10);
  Settle();
  EXPECT_EQ(Shown(), std::make_pair(std::string("Rod"), 0));
}

TEST_F(ShopBuySellTest, AnItemOutsideTheCatalogOffersNothing) {
  Store().SetInt("COINS", 5000);
  OpenShop();
  Info()->LoadInfoPanelInformation("Rod", 99);
  EXPECT_FALSE(ActionShown());
  EXPECT_FALSE(Info()->ButtonAction());
  Info()->LoadInfoPanelInformation("Fish", 1);
  EXPECT_FALSE(Info()->ButtonAction());
  EXPECT_EQ(Store().GetInt("COINS"), 5000);
  EXPECT_EQ(Store().GetString("RODS", "0;-1"), "0;-1");
}

}  // namespace
