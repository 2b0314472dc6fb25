#pragma once
// Accounts, profiles, records and rankings on top of a Database. Every change that
// reads before it writes runs in one transaction with its rows locked, so concurrent
// requests (threads or server processes) never lose an update.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/database.h"
#include "server/ranking_order.h"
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

// The 29 profile fields as sent (one JSON object, see profileJson()), plus the numbers
// the rankings need.
struct SavedProfile {
  std::string json;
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

  enum class NameChange { Changed, Taken, NoPlayer };
  NameChange changeName(int64_t id, const std::string& cleanName);
  bool setBanned(int64_t id, bool banned);  // false when there is no such player

  enum class SaveOutcome { Saved, ServerNewer, Banned, NoPlayer, WrongToken };
  // givenTokenHash: the hash of the token the request carried ("" for none); an account
  // with a token of its own needs the same.
  SaveOutcome saveProfile(int64_t id, const std::string& givenTokenHash, const SavedProfile& profile, int64_t now);
  // The "LOAD" reply object, or nullopt when the player has never saved.
  std::optional<nlohmann::json> loadProfile(int64_t id);

  std::vector<std::pair<int, double>> records();  // (species, kg), by species
  enum class RecordOutcome { SetRecord, ReachOwnRecord, ReachRecord, NoRecord };
  RecordOutcome checkRecord(int64_t player, int fish, double weight, int64_t now);
  // Keeps the heaviest fish of the week per species (inside a write transaction).
  static void noteWeeklyCatch(Session& s, int64_t player, int fish, double weight, int64_t now);

  // "id*name*score*avatar" entries joined by ";": the best kRankingSize, then the
  // asking player's own entry when it is not among them, with his place as a fifth
  // field. Lists are kept in order in memory (RankingOrder): loaded once by
  // startRankings(), moved by every change made through this store, and by changes
  // other processes made, which a feed reads from the change log about twice a second.
  std::string ranking(RankingKind kind, int64_t player);
  // The text of the best is kept for at most kRankingMaxAge, as names may change
  // through another process; a change of the order made through this store renews it.
  static constexpr std::chrono::milliseconds kRankingMaxAge{1000};
  // Reads the lists from the table and starts the feed. Until then ranking() answers
  // from empty lists; the operator commands never start it.
  void startRankings();
  void stopRankings();
  // Reads the changes made since the last look (the feed does this on its own).
  void pollRankingChanges();
  // One entry per species: "player*fish*name*kg*avatar", player -1 when none this week.
  std::string weeklyRecords(int64_t now);

  // Monday 00:00 UTC of the week holding now (ms).
  static int64_t weekStartMs(int64_t now);
  static int64_t worldScore(int64_t level, int64_t awards, int64_t recordsHeld, double totalWeight);

  ~GameStore();

 private:
  // One player's values in the lists, as a row of the table shows them.
  struct PlayerRanks {
    int64_t id = -1;
    bool listed = false;  // saved at least once and not banned
    int64_t world = 0;
    int64_t fish = 0;
    double weight = 0;
    int64_t records = 0;
    int64_t rankedAt = 0;  // the row's ranked_at: the database clock of its last change
  };
  struct TopList {
    uint64_t generation = 0;
    std::chrono::steady_clock::time_point builtAt;  // after its names were read
    std::vector<int64_t> ids;                       // best first
    std::string text;
  };
  struct RankingCache {
    RankingOrder order;
    std::mutex buildMutex;  // one rebuild of the text at a time
    std::mutex listMutex;   // guards top
    std::shared_ptr<const TopList> top;
    std::atomic<uint64_t> generation{0};  // moves on when the best may have changed
  };

  std::shared_ptr<const TopList> topList(RankingKind kind);
  std::shared_ptr<const TopList> publishedTop(RankingKind kind);
  static PlayerRanks ranksFromRow(const Row& r);
  void applyRanks(const PlayerRanks& p);
  void applyRanksLocked(const PlayerRanks& p);
  // A save's change of the lists is queued rather than applied on its reply's path;
  // whoever reads a list first applies what is queued (so every read sees every save
  // answered before it), and the feed does when the queue grows.
  void queueRanks(const PlayerRanks& p);
  void applyQueuedRanks();
  // Reads the players' rows after a change made here and moves them in the lists.
  void refreshRanks(const std::vector<int64_t>& ids);
  void invalidateRankings();
  void feedLoop();

  Database& db_;
  const ServerConfig& config_;
  std::string saveSql_;
  std::array<RankingCache, 4> rankings_;
  std::mutex applyMutex_;  // one writer of the lists at a time; guards rankedAt_
  std::vector<int64_t> rankedAt_;  // by id: ranked_at of the row last applied
  std::mutex queueMutex_;          // guards queuedRanks_ and queued_'s moves
  std::vector<PlayerRanks> queuedRanks_;
  std::atomic<uint64_t> queued_{0};   // saves ever queued
  std::atomic<uint64_t> applied_{0};  // of them, applied (moves under applyMutex_)
  bool drainWanted_ = false;          // guarded by feedMutex_
  int64_t feedSince_ = 0;          // the next look reads rows changed from here on
  int pollsSincePrune_ = 0;
  std::mutex feedMutex_;
  std::condition_variable feedWake_;
  bool feedStopping_ = false;
  std::thread feedThread_;
};

}  // namespace gameserver
