// Prices of the shop: the new-player discount by play day, the price to pay for an item,
// what selling it back pays, and which ids of a category are on sale.
#pragma once

#include <cstdint>
#include <string>

#include "core/catalog.h"

namespace ShopPrices {

// The discount of one visit, fixed from the number of play days counted so far.
struct Discount {
  bool on = false;         // the discount period is running (badge shown on marked items)
  float factor = 1;        // price factor of marked items
  std::string percentage;  // badge text, "-40%" .. "-10%"; empty: left as it is
};
// Days 1..4 take 40, 30, 20 and 10 % off marked items; day 0 runs the period at factor 1;
// any other count gives none.
Discount ForDay(int32_t playDays);

// The price to pay: the catalog price, times the discount for marked items (fraction dropped).
int32_t BuyPrice(const GameItem& item, const Discount& discount);

// Rods, reels, lines, floats, hooks and baits: id 0 is the basic item every player keeps.
bool HasBasicItem(const std::string& tag);
// Hooks, lines, baits and groundbaits are sold back by the pack, or by what is left of one.
bool IsCountedConsumable(const std::string& tag);
// The first id on sale: 1 where id 0 is the basic item (and for keepnets), else 0.
int32_t FirstItemForSale(const std::string& tag);

// One sale back to the shop: the units taken and the coins paid.
struct Sale {
  int32_t amount = 0;
  int32_t price = 0;
};
// A sale of an owned item holding `held` units, paying `sellPercent` of the catalog price per
// pack; a consumable with less than a pack left pays for what is left. At least 1 coin.
Sale SellBack(const std::string& tag, const GameItem& item, int32_t held, float sellPercent);

}  // namespace ShopPrices
