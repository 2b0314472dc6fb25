// Shop prices: the new-player discount by play day, resale values and the ids on sale.
#include "shop/shop_prices.h"

#include <gtest/gtest.h>

namespace {

// Only the three fields that pricing reads here are set. Price buys a whole pack of Amount units,
// not one unit.
GameItem Item(int32_t price, int32_t amount, bool discount) {
  GameItem i;
  i.Price = price;
  i.Amount = amount;
  i.isDiscount = discount;
  return i;
}

TEST(ShopPrices, DiscountFollowsThePlayDaysAndOnlyTouchesMarkedItems) {
  struct Case {
    int day;
    // Checked apart from the percentage, because day 0 has the discount on with an empty badge
    // text and an unchanged price.
    bool on;
    const char* percentage;
    int32_t price;  // of a marked item of 1000 coins
  };
  const Case cases[] = {
      {1, true, "-40%", 600}, {2, true, "-30%", 700}, {3, true, "-20%", 800}, {4, true, "-10%", 900},
      {5, false, "", 1000},   {40, false, "", 1000},  {-3, false, "", 1000},
      {0, true, "", 1000},  // the period runs at factor 1: badge shown, price unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    ShopPrices::Discount d = ShopPrices::ForDay(c.day);
    EXPECT_EQ(d.on, c.on);
    EXPECT_EQ(d.percentage, c.percentage);
    EXPECT_EQ(ShopPrices::BuyPrice(Item(1000, 1, true), d), c.price);
    // An unmarked item keeps its full price even on a day when the discount is on.
    EXPECT_EQ(ShopPrices::BuyPrice(Item(1000, 1, false), d), 1000);
  }
  // The fraction is dropped: 0.8 x 999 = 799.2.
  EXPECT_EQ(ShopPrices::BuyPrice(Item(999, 1, true), ShopPrices::ForDay(3)), 799);
  // 0.6 x 7 = 4.2, so 4 coins are charged.
  EXPECT_EQ(ShopPrices::BuyPrice(Item(7, 1, true), ShopPrices::ForDay(1)), 4);
}

TEST(ShopPrices, SellingBackPaysThirtyPercentByThePackAtLeastOneCoin) {
  struct Case {
    const char* what;
    const char* tag;
    int32_t price, pack, held;
    // One sale takes a pack, or what is held if that is less, and pays that share of the pack's
    // resale value with the fraction dropped. For the line, 60 x 0.3 x 40 / 150 = 4.8, so 4 coins;
    // the cheap rod's 0.9 is raised to 1.
    int32_t amount, paid;
  };
  const Case cases[] = {
      {"rod", "Rod", 1000, 1, 1, 1, 300},
      {"cheap rod pays the minimum", "Rod", 3, 1, 1, 1, 1},
      {"second of two reels", "Reel", 350, 1, 2, 1, 105},
      {"a full pack of hooks", "Hook", 100, 3, 10, 3, 30},
      {"the rest of a pack", "Hook", 100, 3, 2, 2, 20},
      {"line by length", "Line", 60, 150, 40, 40, 4},
      {"a few groundbait balls", "Groundbait", 50, 20, 5, 5, 3},
      {"baits", "Bait", 30, 20, 20, 20, 9},
      {"boat ignores a count", "Boat", 1800, 1, 1, 1, 540},
      {"keepnet is one", "Net", 600, 1, 1, 1, 180},
      {"catapult is one", "Catapult", 450, 1, 1, 1, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The items are marked for discount, yet the expected sums come from the full price: play day
    // plays no part in resale.
    ShopPrices::Sale s = ShopPrices::SellBack(c.tag, Item(c.price, c.pack, true), c.held, 0.3f);
    EXPECT_EQ(s.amount, c.amount);
    EXPECT_EQ(s.price, c.paid);
  }
}

TEST(ShopPrices, BasicItemsAreNeverOnSale) {
  for (const char* tag : {"Rod", "Reel", "Line", "Float", "Hook", "Bait"}) {
    EXPECT_TRUE(ShopPrices::HasBasicItem(tag)) << tag;
    EXPECT_EQ(ShopPrices::FirstItemForSale(tag), 1) << tag;
  }
  // Net starts at id 1 like the tags above, while the tags below sell from id 0.
  EXPECT_EQ(ShopPrices::FirstItemForSale("Net"), 1);
  for (const char* tag : {"Boat", "Sonar", "Groundbait", "Catapult"}) {
    EXPECT_FALSE(ShopPrices::HasBasicItem(tag)) << tag;
    EXPECT_EQ(ShopPrices::FirstItemForSale(tag), 0) << tag;
  }
}

}  // namespace
