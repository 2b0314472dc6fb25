#include "shop/shop_prices.h"

#include <algorithm>
#include <cmath>

namespace ShopPrices {

Discount ForDay(int32_t playDays) {
  Discount d;
  if (playDays < 0 || playDays > 4) return d;
  d.on = true;
  // Day 0 (a first start not counted yet) runs the period at full price: the badge and the
  // headline show, nothing is taken off and the percentage is left as it is.
  if (playDays == 0) return d;
  static const char* const kPercent[] = {"-40%", "-30%", "-20%", "-10%"};
  d.factor = 0.5f + 0.1f * static_cast<float>(playDays);
  d.percentage = kPercent[playDays - 1];
  return d;
}

int32_t BuyPrice(const GameItem& item, const Discount& discount) {
  if (!discount.on || !item.isDiscount) return item.Price;
  // The factors are whole tenths; integer arithmetic keeps 0.7 x 1000 at 700.
  const int64_t tenths = std::lround(discount.factor * 10.0f);
  return static_cast<int32_t>(static_cast<int64_t>(item.Price) * tenths / 10);
}

bool HasBasicItem(const std::string& tag) {
  return tag == ItemTag::Rod || tag == ItemTag::Reel || tag == ItemTag::Line || tag == ItemTag::Float ||
         tag == ItemTag::Hook || tag == ItemTag::Bait;
}

bool IsCountedConsumable(const std::string& tag) {
  return tag == ItemTag::Hook || tag == ItemTag::Line || tag == ItemTag::Bait || tag == ItemTag::Groundbait;
}

int32_t FirstItemForSale(const std::string& tag) { return HasBasicItem(tag) || tag == ItemTag::Net ? 1 : 0; }

Sale SellBack(const std::string& tag, const GameItem& item, int32_t held, float sellPercent) {
  Sale s;
  double value = static_cast<double>(sellPercent) * item.Price;
  s.amount = item.Amount;
  if (IsCountedConsumable(tag) && held < item.Amount && item.Amount > 0) {
    s.amount = held;
    value = value * held / item.Amount;
  }
  if (tag == ItemTag::Net || tag == ItemTag::Catapult) s.amount = 1;
  // A hair over the cut, so 0.3 x 1000 is 300 however the factor rounds.
  s.price = std::max<int32_t>(1, static_cast<int32_t>(std::floor(value + 1e-6)));
  return s;
}

}  // namespace ShopPrices
