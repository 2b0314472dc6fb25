/*
 * Computes prices, preview scales and weight texts from the arguments alone. SalePrice builds on
 * BasePrice and NewPlayerBonus and serves single and whole-keepnet sales alike; CreditFits is
 * asked before such an amount is paid.
 */
#include "shop/fish_market_price.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace FishMarketPrice {

float NewPlayerBonus(int32_t dayCount) {
  switch (dayCount) {
    case 0:
    case 1: return 0.3f;
    case 2: return 0.2f;
    case 3: return 0.15f;
    case 4: return 0.1f;
    default: return 0.0f;
  }
}

int32_t BasePrice(float kgSellValue, float weight) {
  const float value = weight * kgSellValue;
  // Written as a negation so that NaN also gives 0.
  if (!(value > 0)) return 0;
  // Capped before the cast, because converting a float beyond the int32_t range is undefined.
  if (value >= 1e9f) return 1000000000;
  return static_cast<int32_t>(value);
}

bool CreditFits(int32_t balance, int64_t credit) { return static_cast<int64_t>(balance) + credit <= INT32_MAX; }

int32_t SalePrice(float kgSellValue, float weight, int32_t dayCount) {
  int32_t base = BasePrice(kgSellValue, weight);
  // 2.5 kg at 10 coins per kg on day 3: base 25, bonus 3.75 cut to 3, price 28.
  int32_t price = base + static_cast<int32_t>(NewPlayerBonus(dayCount) * static_cast<float>(base));
  return std::max(price, 1);
}

float Map(float a, float b, float c, float d, float v) { return (d - c) * (v - a) / (b - a) + c; }

float PreviewScale(float weight) {
  // Both ranges meet at 0.05 for 7 kg, so the size does not jump there.
  if (weight < 7.0f) return std::clamp(Map(0.1f, 7.0f, 0.015f, 0.05f, std::max(weight, 0.1f)), 0.015f, 0.05f);
  return std::clamp(Map(7.0f, 16.0f, 0.05f, 0.06f, weight), 0.05f, 0.06f);
}

std::string WeightNumber(float weight) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(weight));
  return buf;
}

const GameFish& Species(const Catalog& catalog, int32_t fishId) {
  // Static, so the returned reference stays valid after the call.
  static const GameFish unknown;
  if (fishId < 0 || fishId >= static_cast<int32_t>(catalog.game_fish.size())) return unknown;
  return catalog.game_fish[static_cast<size_t>(fishId)];
}

}  // namespace FishMarketPrice
