// What a slot draws and pays: the kind from the slot's table, coin amounts, item ids and pack
// sizes by category, and the odds of the shipped prize table.
#include <gtest/gtest.h>

#include <map>

#include "art/ui_art.h"
#include "core/content_files.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "rewards/spin_gifts.h"

namespace {

// Checks prize draws and payouts without the spin window. The kind and coin tests call the static
// functions of SpinGifts directly, while the fixture tests load the shipped content and build bare
// slots on an Engine. A slot's table picks the kind, DrawPrize fills in the id and amount, and Pay
// or GiveItem puts the result into player data. Seeds are fixed, so the random draws repeat from
// run to run.
struct PrizeFixture : ::testing::Test {
  Engine e;
  GameManager* gm = nullptr;
  void SetUp() override {
    Debug::SetEnabled(false);
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Random::InitState(11);
    gm = CreateGameManager(e);
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on empty catalogs.
    ASSERT_TRUE(gm->contentLoaded());
    gm->PlayerData_.GetDataFromPrefs();
    // The coin tests look the sprite up by this name, so one is drawn and registered only if the
    // content did not supply it.
    if (!FindSprite(gm->CoinsIcon)) RegisterSprite(SpriteFromTexture(gm->CoinsIcon, UiArt::CoinIcon()));
  }
  void TearDown() override { Debug::SetEnabled(true); }
  // A slot with its picture and amount text, drawing from table.
  SpinGifts* Slot(const std::vector<Gifs>& table) {
    GameObject* go = CreateUiObject(e, "Slot", nullptr);
    go->AddComponent<Image>();
    auto* g = go->AddComponent<SpinGifts>();
    GameObject* pic = CreateUiObject(e, "Gift", &go->transform);
    // DrawPrize fills the picture and the amount text, so both must be attached before the first
    // draw.
    g->giftImage = pic->AddComponent<Image>();
    g->textAmount = CreateUiObject(e, "Amount", &go->transform)->AddComponent<Text>();
    g->gifts = table;
    return g;
  }
};

TEST(SpinPrizeKind, LaterRowsWinAndUncoveredDrawsGiveCoins) {
  const std::vector<Gifs> rodThenCoin = {{"Rod", {0, 40}}, {"Coin", {40, 100}}};
  const std::vector<Gifs> gap = {{"Bait", {10, 20}}};
  const std::vector<Gifs> inner = {{"Reel", {0, 100}}, {"Hook", {50, 60}}};
  // Both ends of a row count as inside it. A draw of 40 fits Rod 0 to 40 and Coin 40 to 100, and
  // the later row makes it Coin; 25 misses the only row in gap and falls back to Coin.
  struct Case {
    const std::vector<Gifs>* table;
    float r;
    const char* kind;
  } cases[] = {
      {&rodThenCoin, 0, "Rod"},    {&rodThenCoin, 39.99f, "Rod"}, {&rodThenCoin, 40, "Coin"},
      {&rodThenCoin, 100, "Coin"}, {&gap, 9.99f, "Coin"},         {&gap, 10, "Bait"},
      {&gap, 20, "Bait"},          {&gap, 25, "Coin"},            {&inner, 55, "Hook"},
      {&inner, 60, "Hook"},        {&inner, 61, "Reel"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpinGifts::KindFor(*c.table, c.r), c.kind) << "r = " << c.r;
  for (float r : {0.0f, 50.0f, 100.0f}) EXPECT_EQ(SpinGifts::KindFor({}, r), "Coin");
}

TEST(SpinPrizeKind, CoinAmountsFavourTheLowerHalf) {
  Random::InitState(3);
  std::map<int, int> seen;
  const int n = 60000;
  int low = 0;
  for (int i = 0; i < n; ++i) {
    const int c = SpinGifts::DrawCoins();
    ASSERT_GE(c, 100);
    ASSERT_LE(c, 999);
    ++seen[c];
    if (c <= 500) ++low;
  }
  // Each amount up to 500 is 1399/499 times as likely as each amount above it.
  const double perLow = static_cast<double>(low) / 401, perHigh = static_cast<double>(n - low) / 499;
  // These odds are those of a uniform draw from 100 to 999, repeated once if it lands above 500. A
  // low amount then has chance (1 + 499/900) / 900, a high one (499/900) / 900, hence 1399 to 499,
  // or about 2.8.
  EXPECT_NEAR(perLow / perHigh, 1399.0 / 499.0, 0.12);
  // By the same sum the 401 low amounts take 401 * 1399 / 810000, about 0.693 of the draws.
  EXPECT_NEAR(static_cast<double>(low) / n, (401.0 + 499.0 * 401.0 / 900.0) / 900.0, 0.01);
  // Even the rarer 999 is expected about 37 times in 60000 draws.
  EXPECT_TRUE(seen.count(100) && seen.count(999)) << "both ends can be drawn";
}

TEST_F(PrizeFixture, ItemPrizesComeFromTheirCatalogInPacks) {
  struct Case {
    const char* kind;
    // The lowest id a draw may give: Boat and Sonar can give item 0, the other kinds start at 1.
    int firstId;
  } cases[] = {{"Rod", 1},  {"Reel", 1}, {"Line", 1}, {"Float", 1},
               {"Hook", 1}, {"Bait", 1}, {"Boat", 0}, {"Sonar", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int n = gm->CategorySize(c.kind);
    // At least two ids must be open to the draw, or the lowest and highest checks would prove
    // nothing.
    ASSERT_GT(n, c.firstId + 1);
    SpinGifts* g = Slot({{c.kind, {0, 100}}});
    int lowest = n, highest = -1;
    // Sixty draws per catalog item make missing either end id all but impossible when ids are
    // equally likely.
    for (int i = 0; i < 60 * n; ++i) {
      g->DrawPrize();
      ASSERT_EQ(g->itemTypeSpin, c.kind);
      ASSERT_GE(g->randomId, c.firstId);
      ASSERT_LT(g->randomId, n);
      const GameItem* item = gm->FindItem(c.kind, g->randomId);
      ASSERT_EQ(g->amountItem, item->Amount);
      ASSERT_EQ(g->units(), item->Amount);
      lowest = std::min(lowest, g->randomId);
      highest = std::max(highest, g->randomId);
    }
    EXPECT_EQ(lowest, c.firstId);
    EXPECT_EQ(highest, n - 1);
  }
}

TEST_F(PrizeFixture, OtherKindsKeepItemOneAndCoinsShowTheirAmount) {
  // Groundbait stands for the kinds that get no random id: the id stays 1 and the pack is a single
  // unit.
  SpinGifts* g = Slot({{"Groundbait", {0, 100}}});
  g->DrawPrize();
  EXPECT_EQ(g->itemTypeSpin, "Groundbait");
  EXPECT_EQ(g->randomId, 1);
  EXPECT_EQ(g->amountItem, 1);

  SpinGifts* coin = Slot({});
  coin->DrawPrize();
  EXPECT_EQ(coin->itemTypeSpin, "Coin");
  EXPECT_EQ(coin->textAmount->text, std::to_string(coin->randomId));
  // For coins randomId holds the amount won, not an item id, and units returns it; for items units
  // returns amountItem.
  EXPECT_EQ(coin->units(), coin->randomId);
  ASSERT_TRUE(coin->giftImage->sprite);
  EXPECT_EQ(coin->giftImage->sprite->name, gm->CoinsIcon);
  // The picture takes its natural size.
  EXPECT_EQ(coin->giftImage->rectTransform()->sizeDelta, coin->giftImage->sprite->size);
}

TEST_F(PrizeFixture, PayingAddsCoinsOrUnitsAndRefusesUnknownKinds) {
  PlayerData& p = gm->PlayerData_;
  const int coins = p.Coins;
  EXPECT_TRUE(SpinGifts::Pay(p, "Coin", 1, 350));
  EXPECT_EQ(p.Coins, coins + 350);
  // The new balance is already in the store, with no save call made by the test.
  EXPECT_EQ(e.prefs().GetInt("COINS"), coins + 350);

  EXPECT_TRUE(SpinGifts::Pay(p, "Hook", 3, 5));
  EXPECT_TRUE(SpinGifts::Pay(p, "Hook", 3, 5));
  EXPECT_EQ(p.OwnedCount("Hook", 3), 10);
  // Saved entries are id;count pairs joined by an asterisk, so the two packs of five show as 3;10.
  EXPECT_EQ(e.prefs().GetString("HOOKS"), "0;-1*3;10");

  EXPECT_FALSE(SpinGifts::Pay(p, "Fish", 1, 1));
  EXPECT_EQ(p.Coins, coins + 350);

  // A slot pays only when it is the one asked for.
  SpinGifts* g = Slot({});
  g->index = 4;
  g->GiveItem(3);
  EXPECT_EQ(p.Coins, coins + 350);
  // This test never calls DrawPrize on the slot, so the expected sum is taken from randomId rather
  // than a fixed number.
  g->GiveItem(4);
  EXPECT_EQ(p.Coins, coins + 350 + g->randomId);
}

TEST_F(PrizeFixture, ShippedPrizeTableGivesEachKindItsShare) {
  ASSERT_FALSE(gm->wheelPrizes.empty());
  std::vector<Gifs> table;
  std::map<std::string, double> expected;
  for (const WheelPrizeRow& r : gm->wheelPrizes) {
    table.push_back({r.itemType, r.interval});
    // A kind may have several rows, so their widths are added up: a row from 0 to 40 adds 0.4.
    // This matches the draw only while rows do not overlap, as a later row would take draws from
    // an earlier one.
    expected[r.itemType] += (r.interval.y - r.interval.x) / 100.0;
  }
  Random::InitState(5);
  std::map<std::string, int> got;
  const int n = 100000;
  for (int i = 0; i < n; ++i) ++got[SpinGifts::KindFor(table, Random::Range(0.0f, 100.0f))];
  double total = 0;
  for (const auto& [kind, share] : expected) {
    // With 100000 draws the standard deviation of a share is at most about 0.0016, so 0.006 leaves
    // room for chance yet shows a shifted interval.
    EXPECT_NEAR(static_cast<double>(got[kind]) / n, share, 0.006) << kind;
    total += share;
  }
  // The table covers the whole draw, so no prize falls back to coins by accident.
  EXPECT_NEAR(total, 1.0, 1e-6);
  // Slots count from 0, so slot 10 exists only when there are at least 11.
  EXPECT_GE(gm->wheelSlots, 11) << "the stop rule watches slots 2 and 10";
}

}  // namespace
