/*
 * Holds the table of the five lists and turns a server reply into entries. ParseRankingReply cuts
 * the reply at ";" and readEntry cuts each piece at "*", reading it in one of two layouts chosen
 * by the table's recordRows. Entries are gathered in a local vector and moved to the caller only
 * at the end, so a reply that fails leaves the caller's list as it was.
 */
#include "online/rankings.h"

#include <cmath>

#include "core/stored_text.h"

namespace {

// RankingInfo indexes this table by the enum's number and never looks at the type field, so the
// rows must stay in enum order.
const RankingListInfo kLists[kRankingCount] = {
    {RankingType::WorldRanking, "WORLD_LEADERS", "RANKING_TAB_WORLD", "GET_WORLD_RANKING", false},
    {RankingType::MostFishes, "TOTAL_AMOUNT_FISH", "RANKING_TAB_FISH", "GET_FISHES_RANKING", false},
    {RankingType::MostFishesWeight, "TOTAL_AMOUNT_FISH_WEIGHT", "RANKING_TAB_WEIGHT", "FISHES_WEIGHT", false},
    {RankingType::FishWeeklyrecords, "WEEKLY_RECORDS", "RANKING_TAB_WEEK", "GET_FISH_WEEKLY_RECORDS", true},
    {RankingType::FishTotalRecords, "TOTAL_RECORDS", "RANKING_TAB_RECORDS", "GET_TOTAL_RECORDS_RANKING", false},
};

// A weight as the server writes it: '.' as decimal point, finite, not negative.
bool readKilograms(const std::string& text, float& out) {
  // The comma is refused here, so "1,5" fails whatever ParseWeight would make of it.
  if (text.empty() || text.find(',') != std::string::npos) return false;
  return StoredText::ParseWeight(text, out) && std::isfinite(out);
}

}  // namespace

const RankingListInfo& RankingInfo(RankingType type) {
  int i = static_cast<int>(type);
  return kLists[i >= 0 && i < kRankingCount ? i : 0];
}

namespace {

// One "*"-separated entry at a 1-based place in the reply; false when it does not read.
bool readEntry(const RankingListInfo& info, const std::string& piece, int place, int speciesCount, RankingEntry& e) {
  std::vector<std::string> f = StoredText::Split(piece, '*');
  e.position = place;
  if (info.recordRows) {
    // player id or -1, species, name, kilograms, picture
    if (f.size() < 5 || !StoredText::ParseInt(f[0], e.playerId) || e.playerId < -1) return false;
    int32_t fish = -1;
    if (!StoredText::ParseInt(f[1], fish) || fish < 0 || fish >= speciesCount) return false;
    e.fishId = fish;
    e.name = f[2];
    if (!readKilograms(f[3], e.kilograms)) return false;
    e.avatar = f[4];
    return true;
  }
  // player id, name, score, picture [, place]
  if (f.size() < 4 || !StoredText::ParseInt(f[0], e.playerId) || e.playerId < 0) return false;
  e.name = f[1];
  e.score = f[2];
  // The score stays as the text that was sent; the count lists parse it only to reject an entry
  // whose score is not a number.
  if (info.type == RankingType::MostFishesWeight) {
    if (!readKilograms(e.score, e.kilograms)) return false;
  } else {
    int32_t n = 0;
    if (!StoredText::ParseInt(e.score, n)) return false;
  }
  e.avatar = f[3];
  int32_t at = 0;
  // The fifth field can only move an entry down: piece 101 carrying 5321 gets place 5321, while
  // one carrying 7 stays at 101. A missing or unreadable place does not reject the entry.
  if (f.size() >= 5 && StoredText::ParseInt(f[4], at) && at >= e.position) e.position = at;
  return true;
}

}  // namespace

bool ParseRankingReply(RankingType type, const std::string& reply, int speciesCount, std::vector<RankingEntry>& out,
                       int* skipped) {
  const RankingListInfo& info = RankingInfo(type);
  std::vector<RankingEntry> entries;
  int bad = 0;
  int place = 0;
  for (const std::string& piece : StoredText::Split(reply, ';')) {
    // Counted before the piece is read, so a bad second piece of three leaves places 1 and 3.
    ++place;
    if (place > kMostRankingRows) {
      ++bad;
      continue;
    }
    RankingEntry e;
    if (readEntry(info, piece, place, speciesCount, e))
      entries.push_back(std::move(e));
    else
      ++bad;
  }
  if (skipped) *skipped = bad;
  // An empty reply is a valid empty list and gives true.
  if (entries.empty() && !reply.empty()) return false;
  out = std::move(entries);
  return true;
}
