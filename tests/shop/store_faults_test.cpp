// A purchase and "Sell all" on a real SQLite saved game that refuses the action's second
// write: the saved game stays as it was before the action, and the next save point writes
// the action whole.
#include <gtest/gtest.h>

#include "platform/desktop/sqlite_pref_store.h"
#include "platform/store_faults.h"
#include "shop/fish_market_manager.h"
#include "shop_fixture.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PrefStore::Value>;

struct ShopStoreFaults : ShopFixture {
  fs::path dir = StoreFaults::TempDir("shop-store");
  std::string path = (dir / "prefs.sqlite").string();
  void SetUp() override {
    ShopFixture::SetUp();
    e.SetPrefs(SqlitePrefStore::Open(path));
  }
  void TearDown() override {
    e.SetPrefs(std::make_unique<MemoryPrefStore>());
    fs::remove_all(dir);
    ShopFixture::TearDown();
  }
  // Space again, one more save point, and the file as the next start reads it.
  Values AfterHealing() {
    EXPECT_TRUE(StoreFaults::Heal(path));
    e.prefs().SetInt("LEVEL", 4);
    EXPECT_TRUE(e.prefs().saved());
    return StoreFaults::Rows(path);
  }
};

TEST_F(ShopStoreFaults, APurchaseIsCoinsAndItemTogether) {
  Store().SetInt("GAME_OLD", 9);
  Store().SetInt("COINS", 1000);
  OpenShop();
  Game().game_hooks[2].Price = 100;
  Game().game_hooks[2].Amount = 3;
  TapCategory("Hook");
  TapItem(2);
  const Values before = StoreFaults::Rows(path);
  ASSERT_TRUE(StoreFaults::FailWritesOf(path, "HOOKS"));
  TapAction();
  EXPECT_EQ(Store().GetInt("COINS"), 900);  // the game plays on with the purchase
  EXPECT_EQ(StoreFaults::Rows(path), before);
  Values after = AfterHealing();
  EXPECT_EQ(after.at("COINS"), PrefStore::Value(int32_t{900}));
  EXPECT_EQ(after.at("HOOKS"), PrefStore::Value(std::string("0;-1*2;3")));
}

TEST_F(ShopStoreFaults, SellAllIsTheCoinsAndTheEmptyKeepnetTogether) {
  Store().SetString("NET_FISHES", "1;2*3;0.5*2;1.25");
  Store().SetInt("COINS", 100);
  Store().SetInt("GAME_OLD", 9);
  Open("Fishmarket");
  Step(0.8f);
  auto* market = e.FindObjectOfType<MarketManagerScript>(true);
  ASSERT_NE(market, nullptr);
  const Values before = StoreFaults::Rows(path);
  ASSERT_TRUE(StoreFaults::FailWritesOf(path, "NET_FISHES"));
  const int32_t paid = market->ConfirmSellAll();
  EXPECT_GT(paid, 0);
  EXPECT_EQ(StoreFaults::Rows(path), before);
  EXPECT_TRUE(Player().PlayerNets.Fishes.empty());
  Values after = AfterHealing();
  EXPECT_EQ(after.at("NET_FISHES"), PrefStore::Value(std::string()));
  EXPECT_EQ(after.at("COINS"), PrefStore::Value(100 + paid));
}

}  // namespace
