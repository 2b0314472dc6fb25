#pragma once
// Fills the players table fast, by one bulk statement instead of one request per
// player: for benchmarks and tests of large tables.

#include <cstdint>

#include "server/database.h"

namespace gameserver {

struct SeedOptions {
  int64_t players = 0;
  // Every 89th player never saved and every 97th is banned (both off every list), every
  // 50th holds species records; otherwise every player has saved.
  bool mixed = false;
};

// Adds the players after those already there. Values are spread by multiplying the row
// number with primes, so each list holds long runs of ties as well as distinct values;
// every seeded player keeps fewer than kSeededFishBelow fish.
void seedPlayers(Database& db, const SeedOptions& options);
inline constexpr int64_t kSeededFishBelow = 5000;

}  // namespace gameserver
