// The five ranking lists the game server keeps: which request fetches each, its title, and
// the reading of a reply into entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RankingType { WorldRanking = 0, MostFishes = 1, MostFishesWeight = 2, FishWeeklyrecords = 3, FishTotalRecords = 4 };

inline constexpr int kRankingCount = 5;

struct RankingListInfo {
  RankingType type;
  const char* titleKey;  // the list's title
  const char* tabKey;    // its short name on the tab
  const char* query;     // the request's "QUERY"
  bool recordRows;       // rows of species records rather than players
};

// The list of a type (a number outside 0..4 gives the world list).
const RankingListInfo& RankingInfo(RankingType type);

struct RankingEntry {
  int position = 0;        // place in the list, from 1
  int32_t playerId = -1;   // -1: a species nobody caught this week
  int fishId = -1;         // record rows: the species
  std::string name;
  std::string score;       // ranking rows: the score as sent
  float kilograms = 0;     // weight lists and record rows
  std::string avatar;      // picture address, may be empty
};

// The most entries a list reply is read for; the server sends the hundred and the player's own.
inline constexpr int kMostRankingRows = 1000;

// Reads a reply of entries joined by ";", fields by "*". An entry short of fields, with a
// non-numeric id, count or weight, or naming a species outside [0, speciesCount) is skipped
// (counted in skipped) and the others keep their places in the reply. False, with out
// untouched, when a non-empty reply has no entry that reads. An entry outside the hundred
// may carry its place as a fifth field.
bool ParseRankingReply(RankingType type, const std::string& reply, int speciesCount, std::vector<RankingEntry>& out,
                       int* skipped = nullptr);
