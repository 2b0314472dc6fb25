#pragma once
// Accounts, profiles, records and rankings on top of a Database. Every change that
// reads before it writes runs in one transaction with its rows locked, so concurrent
// requests (threads or server processes) never lose an update.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/database.h"
#include "server/server_config.h"

namespace gameserver {

struct Account {
  int64_t id = -1;
  std::string name;
  std::string country;
  std::string tokenHash;  // empty: an account without a token
  bool banned = false;
  bool nameChanged = false;
};

// The 29 profile fields as sent, plus the numbers the rankings need.
struct SavedProfile {
  std::map<std::string, std::string> fields;
  int64_t level = 0;
  int64_t awards = 0;
  int64_t totalFish = 0;
  double totalWeight = 0;
};

enum class RankingKind { World, MostFish, MostWeight, TotalRecords };

class GameStore {
 public:
  static constexpr int kRankingSize = 100;

  GameStore(Database& db, const ServerConfig& config);

  // Creates an account with a default name ("Angler" + id) and returns it.
  Account registerPlayer(const std::string& country, const std::string& tokenHash, int64_t now);
  std::optional<Account> account(int64_t id);
  // The stored token hash ("" for an account without a token), nullopt when there is no
  // such player. A hash never changes once stored, so answers are kept in memory.
  std::optional<std::string> tokenHash(int64_t id);

  enum class NameChange { Changed, Taken, NoPlayer };
  NameChange changeName(int64_t id, const std::string& cleanName);
  bool setBanned(int64_t id, bool banned);  // false when there is no such player

  enum class SaveOutcome { Saved, ServerNewer, Banned, NoPlayer };
  SaveOutcome saveProfile(int64_t id, const SavedProfile& profile, int64_t now);
  // The "LOAD" reply object, or nullopt when the player has never saved.
  std::optional<nlohmann::json> loadProfile(int64_t id);

  std::vector<std::pair<int, double>> records();  // (species, kg), by species
  enum class RecordOutcome { SetRecord, ReachOwnRecord, ReachRecord, NoRecord };
  RecordOutcome checkRecord(int64_t player, int fish, double weight, int64_t now);
  // Keeps the heaviest fish of the week per species (inside a write transaction).
  static void noteWeeklyCatch(Session& s, int64_t player, int fish, double weight, int64_t now);

  // "id*name*score*avatar" entries joined by ";": the best kRankingSize, then the
  // asking player's own entry when it is not among them. The best come from a list
  // rebuilt when older than kRankingMaxAge, or sooner once a change made through this
  // store may alter it; the asking player's own entry is read fresh.
  std::string ranking(RankingKind kind, int64_t player);
  static constexpr std::chrono::milliseconds kRankingMaxAge{1000};
  // One entry per species: "player*fish*name*kg*avatar", player -1 when none this week.
  std::string weeklyRecords(int64_t now);

  // Monday 00:00 UTC of the week holding now (ms).
  static int64_t weekStartMs(int64_t now);
  static int64_t worldScore(int64_t level, int64_t awards, int64_t recordsHeld, double totalWeight);

 private:
  struct RankedPlayer {
    int64_t id;
    double value;
  };
  // Best first; ties go to the lower id.
  static bool RankedBefore(const RankedPlayer& a, const RankedPlayer& b);
  struct RankingList {
    uint64_t generation = 0;
    std::chrono::steady_clock::time_point builtAt;
    std::vector<RankedPlayer> players;  // best first
    std::string text;                   // the reply for a player among them
    // Every listed player's value, best first (ties: lower id first), and the same by id:
    // the place of a player outside the hundred is counted in these, not in the table.
    std::vector<RankedPlayer> order;
    std::vector<RankedPlayer> byId;
    // Players ahead of one with this value and id; the player's own older entry not counted.
    int64_t ahead(int64_t id, double value) const;
  };
  struct RankingCache {
    std::mutex buildMutex;  // one rebuild at a time
    std::mutex listMutex;   // guards list
    std::shared_ptr<const RankingList> list;
    std::atomic<uint64_t> generation{0};  // moves on when the list may be out of date
  };

  std::shared_ptr<const RankingList> rankingList(RankingKind kind);
  std::shared_ptr<const RankingList> publishedList(RankingKind kind);
  // After a committed change of a player's value in one ranking: marks the list out of
  // date when the player is listed or would now be.
  void noteRankedValue(RankingKind kind, int64_t player, double value, bool eligible);
  void invalidateRanking(RankingKind kind);
  void invalidateRankings();

  void rememberTokenHash(int64_t id, const std::string& hash);

  Database& db_;
  const ServerConfig& config_;
  std::array<RankingCache, 4> rankings_;
  std::mutex tokenMutex_;
  std::unordered_map<int64_t, std::string> tokenHashes_;
};

}  // namespace gameserver
