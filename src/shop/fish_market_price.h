// What the fish market pays for a fish and how big it is shown: the species' coins per
// kilogram, the new-angler bonus of the first play days, and the preview scale by weight.
#pragma once

#include <cstdint>
#include <string>

#include "core/catalog.h"

namespace FishMarketPrice {
// Fraction paid on top of the base price for a count of play days (GameOld): 0.3 on days
// 0 and 1, then 0.2, 0.15, 0.1, and nothing from day 5 on.
float NewPlayerBonus(int32_t dayCount);
// Weight times coins per kilogram, fraction dropped; 0 for a negative or unreadable weight,
// at most a billion for an absurd one.
int32_t BasePrice(float kgSellValue, float weight);
// The base price plus the bonus part (fraction dropped), at least 1.
int32_t SalePrice(float kgSellValue, float weight, int32_t dayCount);
// Whether a balance can take a credit without passing the largest balance.
bool CreditFits(int32_t balance, int64_t credit);
// (d - c) * (v - a) / (b - a) + c.
float Map(float a, float b, float c, float d, float v);
// Uniform scale of a fish's preview model: 0.015 .. 0.05 up to 7 kg, 0.05 .. 0.06 up to 16 kg.
float PreviewScale(float weight);
// The weight as a bare number with two decimals ("2.50"), as the fish buttons show it.
std::string WeightNumber(float weight);
// The species of a keepnet fish; a plain record (10 coins per kg, no texts) for an id
// outside the catalog, which the parsed keepnet does not hold but a caller might pass.
const GameFish& Species(const Catalog& catalog, int32_t fishId);
}  // namespace FishMarketPrice
