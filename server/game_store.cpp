#include "server/game_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "server/player_name.h"
#include "server/player_token.h"
#include "server/profile_fields.h"
#include "server/text_number.h"

namespace gameserver {

namespace {

constexpr int64_t kDayMs = 86400000;

Account accountFromRow(const Row& r) {
  Account a;
  a.id = r.asInt(0);
  a.name = r.asText(1);
  a.country = r.asText(2);
  a.tokenHash = r.isNull(3) ? "" : r.asText(3);
  a.banned = r.asInt(4) != 0;
  a.nameChanged = r.asInt(5) != 0;
  return a;
}

// The database clock in milliseconds: every server process on one database stamps
// ranked_at with the same clock, whatever its own says.
std::string databaseNowMs(const Database& db) {
  return db.dialect() == Dialect::Postgres ? "CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 AS BIGINT)"
                                           : "CAST((julianday('now') - 2440587.5) * 86400000.0 AS INTEGER)";
}

// Logs the player's change in ranking_changes after a statement stamped his ranked_at
// (a save on PostgreSQL logs it in its own statement). A trigger cost more: on SQLite
// every update kept a copy of each page it changed until it ended, in case the trigger
// failed halfway; on PostgreSQL the trigger's function call was a tenth of a save.
void noteRankingChange(const Database& db, Session& s, int64_t player) {
  if (db.dialect() == Dialect::Postgres) {
    s.execute(
        "INSERT INTO ranking_changes (changed_at, player_id) SELECT ranked_at, id FROM players WHERE id = $1"
        " ON CONFLICT DO NOTHING",
        {player});
    return;
  }
  s.execute(
      "INSERT OR IGNORE INTO ranking_changes (changed_at, player_id) SELECT ranked_at, id FROM players WHERE id = $1",
      {player});
}

// The same when the stamp is already known (read back from the row): no second look
// at the player's row.
void noteRankingChange(Session& s, int64_t player, int64_t rankedAt) {
  static const std::string sql = "INSERT OR IGNORE INTO ranking_changes (changed_at, player_id) VALUES ($1, $2)";
  s.execute(sql, {rankedAt, player});
}

// A record held is worth 500 in the world score.
void adjustRecordsHeld(const Database& db, Session& s, int64_t player, int delta) {
  s.execute("UPDATE players SET records_held = records_held + $1, world_score = world_score + $1 * 500, ranked_at = " +
                databaseNowMs(db) + " WHERE id = $2",
            {int64_t{delta}, player});
  noteRankingChange(db, s, player);
}

// The ranking values of a row, and ranked_at: the database clock of its last change that
// may move it in a list, written by every statement that makes one, and each logged in
// ranking_changes (see noteRankingChange), which the feed reads.
// How far back a look at the changes reaches before the previous look began: a change
// stamped before a look but committed after it is read by the next one. SQLite commits
// within milliseconds of the stamp; a PostgreSQL transaction may wait on locks.
int64_t feedOverlapMs(const Database& db) { return db.dialect() == Dialect::Postgres ? 3000 : 1000; }
constexpr auto kFeedPeriod = std::chrono::milliseconds(500);
constexpr int64_t kLoadPage = 20000;  // ids per read while the lists are loaded
constexpr int kPollsPerPrune = 20;
constexpr int64_t kClockSetBackMs = 60000;
constexpr int64_t kChangeLogKeptMs = 60000;
// Queued saves that wake the feed to apply them, and past which a save applies them
// itself (when no feed runs, as in the operator's commands).
constexpr size_t kQueueWake = 128;
constexpr size_t kQueueMax = 4096;

const char kRanksColumns[] =
    "id, banned, CASE WHEN profile IS NULL THEN 0 ELSE 1 END, world_score, total_fish, total_weight, records_held,"
    " ranked_at";

}  // namespace

GameStore::GameStore(Database& db, const ServerConfig& config) : db_(db), config_(config) {
  // The save: see saveProfile().
  saveSql_ = "UPDATE players SET profile = $1, saved_at = $2, level = $3, awards = $4,"
             " total_fish = $5, total_weight = $6, world_score = CAST($7 AS BIGINT) + records_held * 500, ranked_at = " +
             databaseNowMs(db_) +
             " WHERE id = $8 AND banned = 0 AND (profile IS NULL OR total_fish <= $5)"
             " AND (token_hash IS NULL OR token_hash = '' OR token_hash = $9)";
  if (db_.dialect() == Dialect::Postgres) {
    // The change is logged and the row handed back by the same statement.
    saveSql_ = "WITH saved AS (" + saveSql_ +
               " RETURNING id, records_held, ranked_at),"
               " logged AS (INSERT INTO ranking_changes (changed_at, player_id) SELECT ranked_at, id FROM saved"
               " ON CONFLICT DO NOTHING)"
               " SELECT records_held, ranked_at FROM saved";
  }
}

int64_t GameStore::weekStartMs(int64_t now) {
  int64_t day = now >= 0 ? now / kDayMs : -((-now + kDayMs - 1) / kDayMs);
  int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
  return (day - sinceMonday) * kDayMs;
}

int64_t GameStore::worldScore(int64_t level, int64_t awards, int64_t recordsHeld, double totalWeight) {
  // Saves bound every input far inside 64 bits; the clamp keeps the conversion defined
  // whatever a caller passes.
  double kg = std::isfinite(totalWeight) ? std::clamp(std::floor(totalWeight), 0.0, 1e15) : 0.0;
  return level * 100 + awards * 1000 + recordsHeld * 500 + static_cast<int64_t>(kg);
}

GameStore::~GameStore() { stopRankings(); }

Account GameStore::registerPlayer(const std::string& country, const std::string& tokenHash, int64_t now) {
  // A name someone took meanwhile makes the unique index refuse; then try again.
  for (int attempt = 0;; ++attempt) {
    try {
      Account created;
      db_.write([&](Session& s) {
        Rows rows = s.query(
            "INSERT INTO players (name, name_key, country, token_hash, created_at) VALUES ('', NULL, $1, $2, $3)"
            " RETURNING id",
            {country, tokenHash, now});
        int64_t id = rows.at(0).asInt(0);
        std::string name = "Angler" + std::to_string(id);
        for (int k = 2; !s.query("SELECT 1 FROM players WHERE name_key = $1", {playerNameKey(name)}).empty(); ++k) {
          name = "Angler" + std::to_string(id) + "_" + std::to_string(k);
        }
        s.execute("UPDATE players SET name = $1, name_key = $2 WHERE id = $3", {name, playerNameKey(name), id});
        created.id = id;
        created.name = name;
        created.country = country;
        created.tokenHash = tokenHash;
      });
      return created;
    } catch (const DbError& e) {
      if (e.kind() != DbError::Kind::UniqueViolation || attempt >= 3) throw;
    }
  }
}

std::optional<Account> GameStore::account(int64_t id) {
  std::optional<Account> found;
  db_.read([&](Session& s) {
    found.reset();
    Rows rows = s.query("SELECT id, name, country, token_hash, banned, name_changed FROM players WHERE id = $1", {id});
    if (!rows.empty()) found = accountFromRow(rows[0]);
  });
  return found;
}

GameStore::NameChange GameStore::changeName(int64_t id, const std::string& cleanName) {
  std::string key = playerNameKey(cleanName);
  NameChange outcome = NameChange::NoPlayer;
  try {
    db_.write([&](Session& s) {
      outcome = NameChange::NoPlayer;
      if (s.query(std::string("SELECT id FROM players WHERE id = $1") + db_.lockRows(), {id}).empty()) return;
      Rows holder = s.query("SELECT id FROM players WHERE name_key = $1", {key});
      if (!holder.empty() && holder[0].asInt(0) != id) {
        outcome = NameChange::Taken;
        return;
      }
      s.execute("UPDATE players SET name = $1, name_key = $2, name_changed = 1 WHERE id = $3", {cleanName, key, id});
      outcome = NameChange::Changed;
    });
    if (outcome == NameChange::Changed) invalidateRankings();  // the name may be in a list's text
  } catch (const DbError& e) {
    if (e.kind() != DbError::Kind::UniqueViolation) throw;
    outcome = NameChange::Taken;  // another request took it between the check and the update
  }
  return outcome;
}

bool GameStore::setBanned(int64_t id, bool banned) {
  int64_t changed = 0;
  db_.write([&](Session& s) {
    changed = s.execute("UPDATE players SET banned = $1, ranked_at = " + databaseNowMs(db_) + " WHERE id = $2",
                        {int64_t{banned ? 1 : 0}, id});
    if (changed > 0) noteRankingChange(db_, s, id);
  });
  if (changed > 0) refreshRanks({id});
  return changed > 0;
}

GameStore::SaveOutcome GameStore::saveProfile(int64_t id, const std::string& givenTokenHash, const SavedProfile& profile,
                                              int64_t now) {
  const std::string& text = profile.json;  // callers pass UTF-8 only
  SaveOutcome outcome = SaveOutcome::NoPlayer;
  PlayerRanks ranks;
  // Made ready before the write: the writer (one for SQLite) only runs it. The update
  // itself refuses a wrong token, a banned player and an older profile, so a save reads
  // nothing before its write; only when it changed nothing is the row read to tell
  // which (the statement compares token hashes, which tell an onlooker nothing of the
  // token). The kept-fish count only grows on a device, so a smaller one comes from a
  // device that has not seen the newer progress stored here. No index follows the
  // ranking values (the lists are kept in memory) and the row's indexed columns stay as
  // they are; one row is added at the end of the change log.
  // PostgreSQL logs the change and hands the row back with the update, in one round
  // trip; SQLite's
  // RETURNING goes through a temporary table and costs the one writer more than a
  // second look at the row it has just written (and holds locked until the commit).
  static const std::string held = "SELECT records_held, ranked_at FROM players WHERE id = $1";
  const bool returning = db_.dialect() == Dialect::Postgres;
  const std::string why = std::string("SELECT banned, token_hash FROM players WHERE id = $1") + db_.lockRows();
  const std::vector<Value> updateParams = {text,
                                           now,
                                           profile.level,
                                           profile.awards,
                                           profile.totalFish,
                                           profile.totalWeight,
                                           worldScore(profile.level, profile.awards, 0, profile.totalWeight),
                                           id,
                                           givenTokenHash};
  const std::vector<Value> idParam = {id};
  // The profile is a copy of the one the device keeps and sends again at its next save:
  // its commit need not wait for the disk (on SQLite no commit does). Accounts, names,
  // records and tournaments do wait.
  db_.writeCopy([&](Session& s) {
    Rows updated;
    if (returning) {
      updated = s.query(saveSql_, updateParams);
    } else if (s.execute(saveSql_, updateParams) > 0) {
      // The stamp logged is the one the statement wrote: every stamp comes from the same
      // clock and rounding, so a later change never reads as an older one.
      updated = s.query(held, idParam);
      if (!updated.empty()) noteRankingChange(s, id, updated[0].asInt(1));
    }
    if (!updated.empty()) {
      outcome = SaveOutcome::Saved;
      ranks.records = updated[0].asInt(0);
      ranks.rankedAt = updated[0].asInt(1);
      return;
    }
    Rows rows = s.query(why, idParam);
    if (rows.empty()) outcome = SaveOutcome::NoPlayer;
    else if (!rows[0].isNull(1) && !rows[0].asText(1).empty() && !hashesEqual(rows[0].asText(1), givenTokenHash))
      outcome = SaveOutcome::WrongToken;
    else outcome = rows[0].asInt(0) != 0 ? SaveOutcome::Banned : SaveOutcome::ServerNewer;
  });
  if (outcome == SaveOutcome::Saved) {
    ranks.id = id;
    ranks.listed = true;
    ranks.world = worldScore(profile.level, profile.awards, ranks.records, profile.totalWeight);
    ranks.fish = profile.totalFish;
    ranks.weight = profile.totalWeight;
    queueRanks(ranks);
  }
  return outcome;
}

std::optional<nlohmann::json> GameStore::loadProfile(int64_t id) {
  std::optional<nlohmann::json> reply;
  db_.read([&](Session& s) {
    reply.reset();
    Rows rows = s.query("SELECT name, name_changed, profile FROM players WHERE id = $1", {id});
    if (rows.empty() || rows[0].isNull(2)) return;
    nlohmann::json stored = nlohmann::json::parse(rows[0].asText(2), nullptr, false);
    if (!stored.is_object()) return;
    nlohmann::json out = nlohmann::json::object();
    out["RESULT"] = "SUCCESS";
    out["ID"] = id;
    for (const ProfileField& f : profileFields()) {
      std::string text = stored.value(f.saveKey, std::string());
      if (f.kind == FieldKind::Int) out[f.loadKey] = parseInt(text).value_or(0);
      else if (f.kind == FieldKind::Float) out[f.loadKey] = parseDouble(text).value_or(0.0);
      else out[f.loadKey] = text;
    }
    // The account's name is the one others see and the one name changes protect.
    out["NAME"] = rows[0].asText(0);
    out["IS_CHANGE_NAME"] = rows[0].asInt(1);
    reply = std::move(out);
  });
  return reply;
}

std::vector<std::pair<int, double>> GameStore::records() {
  std::vector<std::pair<int, double>> out;
  db_.read([&](Session& s) {
    out.clear();
    for (const Row& r : s.query("SELECT fish_id, weight FROM records ORDER BY fish_id")) {
      out.emplace_back(static_cast<int>(r.asInt(0)), r.asDouble(1));
    }
  });
  return out;
}

void GameStore::noteWeeklyCatch(Session& s, int64_t player, int fish, double weight, int64_t now) {
  s.execute(
      "INSERT INTO weekly_records (week_start, fish_id, player_id, weight, set_at) VALUES ($1, $2, $3, $4, $5)"
      " ON CONFLICT (week_start, fish_id) DO UPDATE SET player_id = excluded.player_id,"
      " weight = excluded.weight, set_at = excluded.set_at WHERE weekly_records.weight < excluded.weight",
      {weekStartMs(now), int64_t{fish}, player, weight, now});
}

GameStore::RecordOutcome GameStore::checkRecord(int64_t player, int fish, double weight, int64_t now) {
  RecordOutcome outcome = RecordOutcome::NoRecord;
  int64_t formerHolder = -1;
  db_.write([&](Session& s) {
    outcome = RecordOutcome::NoRecord;
    formerHolder = -1;
    noteWeeklyCatch(s, player, fish, weight, now);
    int64_t inserted = s.execute(
        "INSERT INTO records (fish_id, player_id, weight, set_at) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (fish_id) DO NOTHING",
        {int64_t{fish}, player, weight, now});
    if (inserted > 0) {
      adjustRecordsHeld(db_, s, player, 1);
      outcome = RecordOutcome::SetRecord;
      return;
    }
    Rows rows = s.query(std::string("SELECT player_id, weight FROM records WHERE fish_id = $1") + db_.lockRows(),
                        {int64_t{fish}});
    if (rows.empty() || weight <= rows[0].asDouble(1)) return;
    int64_t holder = rows[0].asInt(0);
    formerHolder = holder;
    s.execute("UPDATE records SET player_id = $1, weight = $2, set_at = $3 WHERE fish_id = $4",
              {player, weight, now, int64_t{fish}});
    if (holder == player) {
      outcome = RecordOutcome::ReachOwnRecord;
      return;
    }
    // Lock the two players in id order so two record changes never wait on each other.
    if (holder < player) {
      adjustRecordsHeld(db_, s, holder, -1);
      adjustRecordsHeld(db_, s, player, 1);
    } else {
      adjustRecordsHeld(db_, s, player, 1);
      adjustRecordsHeld(db_, s, holder, -1);
    }
    outcome = RecordOutcome::ReachRecord;
  });
  // Records held count in the world score too.
  if (outcome == RecordOutcome::SetRecord) refreshRanks({player});
  if (outcome == RecordOutcome::ReachRecord) refreshRanks({player, formerHolder});
  return outcome;
}

namespace {

const char* rankingColumn(RankingKind kind) {
  switch (kind) {
    case RankingKind::World: return "world_score";
    case RankingKind::MostFish: return "total_fish";
    case RankingKind::MostWeight: return "total_weight";
    case RankingKind::TotalRecords: return "records_held";
  }
  return "world_score";
}

std::string rankingWhere(RankingKind kind) {
  return std::string(" WHERE banned = 0 AND profile IS NOT NULL") +
         (kind == RankingKind::TotalRecords ? " AND records_held > 0" : "");
}

// The game reads the counts and the world score as 32-bit numbers: a value beyond is
// shown as the largest it reads (saves keep real profiles far below).
void appendRankingEntry(std::string& out, RankingKind kind, int64_t id, const std::string& name, double value) {
  if (!out.empty()) out += ';';
  std::string score = kind == RankingKind::MostWeight
                          ? formatWeight(value)
                          : std::to_string(static_cast<int64_t>(std::clamp(value, 0.0, double{INT32_MAX})));
  out += std::to_string(id) + '*' + listSafeName(name) + '*' + score + '*';
}

constexpr RankingKind kRankingKinds[] = {RankingKind::World, RankingKind::MostFish, RankingKind::MostWeight,
                                         RankingKind::TotalRecords};

}  // namespace

void GameStore::queueRanks(const PlayerRanks& p) {
  size_t waiting = 0;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queuedRanks_.push_back(p);
    waiting = queuedRanks_.size();
    queued_.fetch_add(1, std::memory_order_release);
  }
  if (waiting >= kQueueMax) return applyQueuedRanks();
  if (waiting == kQueueWake) {
    {
      std::lock_guard<std::mutex> lock(feedMutex_);
      drainWanted_ = true;
    }
    feedWake_.notify_one();
  }
}

void GameStore::applyQueuedRanks() {
  uint64_t wanted = queued_.load(std::memory_order_acquire);
  if (applied_.load(std::memory_order_acquire) >= wanted) return;
  std::lock_guard<std::mutex> lock(applyMutex_);
  // Whoever held the lock before may have applied them meanwhile.
  if (applied_.load(std::memory_order_acquire) >= wanted) return;
  std::vector<PlayerRanks> batch;
  uint64_t taken = 0;
  {
    std::lock_guard<std::mutex> queueLock(queueMutex_);
    batch.swap(queuedRanks_);
    taken = queued_.load(std::memory_order_relaxed);
  }
  // Stamps decide, as for any change: the order they are applied in does not matter.
  for (const PlayerRanks& p : batch) applyRanksLocked(p);
  applied_.store(taken, std::memory_order_release);
}

void GameStore::applyRanks(const PlayerRanks& p) {
  std::lock_guard<std::mutex> lock(applyMutex_);
  applyRanksLocked(p);
}

void GameStore::applyRanksLocked(const PlayerRanks& p) {
  if (p.id < 0) return;
  size_t slot = static_cast<size_t>(p.id);
  if (slot >= rankedAt_.size()) rankedAt_.resize(slot + 1, INT64_MIN);
  // An older look at the row than one already applied (a poll's read that began before a
  // save of this process) is skipped; one from far before can only mean the database's
  // clock was set back, and is taken.
  if (p.rankedAt < rankedAt_[slot] && rankedAt_[slot] - p.rankedAt < kClockSetBackMs) return;
  rankedAt_[slot] = p.rankedAt;
  for (RankingKind kind : kRankingKinds) {
    RankingCache& cache = rankings_[static_cast<size_t>(kind)];
    double value = kind == RankingKind::World      ? static_cast<double>(p.world)
                   : kind == RankingKind::MostFish ? static_cast<double>(p.fish)
                   : kind == RankingKind::MostWeight ? p.weight
                                                     : static_cast<double>(p.records);
    bool listed = p.listed && (kind != RankingKind::TotalRecords || p.records > 0);
    // Only a move into, out of or inside the best renews the list's text.
    bool nearTop = false;
    if (cache.order.place(p.id, listed ? std::optional<double>(value) : std::nullopt, kRankingSize, nearTop) && nearTop) {
      ++cache.generation;
    }
  }
}

GameStore::PlayerRanks GameStore::ranksFromRow(const Row& r) {
  PlayerRanks p;
  p.id = r.asInt(0);
  p.listed = r.asInt(1) == 0 && r.asInt(2) != 0;
  p.world = r.asInt(3);
  p.fish = r.asInt(4);
  p.weight = r.asDouble(5);
  p.records = r.asInt(6);
  p.rankedAt = r.asInt(7);
  return p;
}

void GameStore::refreshRanks(const std::vector<int64_t>& ids) {
  std::vector<PlayerRanks> rows;
  db_.read([&](Session& s) {
    rows.clear();
    for (int64_t id : ids) {
      for (const Row& r : s.query(std::string("SELECT ") + kRanksColumns + " FROM players WHERE id = $1", {id})) {
        rows.push_back(ranksFromRow(r));
      }
    }
  });
  // Saves answered before this read go first: a row read after them is as new or newer.
  applyQueuedRanks();
  for (const PlayerRanks& p : rows) applyRanks(p);
}

void GameStore::startRankings() {
  stopRankings();
  // Read page by page in id order, so no one snapshot of the whole table is held (and
  // no checkpoint waits for it); what changes meanwhile is read by the first poll.
  int64_t since = 0;
  db_.read([&](Session& s) { since = s.query("SELECT " + databaseNowMs(db_)).at(0).asInt(0); });
  std::array<std::vector<RankingOrder::Entry>, 4> lists;
  std::vector<std::pair<int64_t, int64_t>> stamps;  // id, ranked_at
  // Pages by id range, which every planner reads through the primary key whatever it
  // knows of the table.
  int64_t lastId = 0;
  db_.read([&](Session& s) { lastId = s.query("SELECT COALESCE(MAX(id), 0) FROM players").at(0).asInt(0); });
  const std::string page = std::string("SELECT ") + kRanksColumns +
                           " FROM players WHERE id > $1 AND id <= $2 AND banned = 0 AND profile IS NOT NULL";
  for (int64_t after = 0; after < lastId; after += kLoadPage) {
    size_t before = stamps.size();
    db_.read([&](Session& s) {
      stamps.resize(before);
      for (auto& l : lists) l.resize(std::min(l.size(), before));  // a retried read starts its page again
      for (const Row& r : s.query(page, {after, after + kLoadPage})) {
        PlayerRanks p = ranksFromRow(r);
        stamps.emplace_back(p.id, p.rankedAt);
        lists[0].push_back({static_cast<double>(p.world), p.id});
        lists[1].push_back({static_cast<double>(p.fish), p.id});
        lists[2].push_back({p.weight, p.id});
        if (p.records > 0) lists[3].push_back({static_cast<double>(p.records), p.id});
      }
    });
  }
  {
    std::lock_guard<std::mutex> lock(applyMutex_);
    rankedAt_.assign(static_cast<size_t>(lastId) + 1, INT64_MIN);  // pages come in no order of id
    for (const auto& [id, at] : stamps) rankedAt_[static_cast<size_t>(id)] = at;
    for (size_t k = 0; k < lists.size(); ++k) {
      rankings_[k].order.assign(std::move(lists[k]));
      ++rankings_[k].generation;
    }
  }
  {
    std::lock_guard<std::mutex> lock(feedMutex_);
    feedSince_ = since - feedOverlapMs(db_);
    feedStopping_ = false;
  }
  feedThread_ = std::thread([this] { feedLoop(); });
}

void GameStore::stopRankings() {
  {
    std::lock_guard<std::mutex> lock(feedMutex_);
    feedStopping_ = true;
  }
  feedWake_.notify_all();
  if (feedThread_.joinable()) feedThread_.join();
}

void GameStore::feedLoop() {
  std::unique_lock<std::mutex> lock(feedMutex_);
  auto nextPoll = std::chrono::steady_clock::now() + kFeedPeriod;
  for (;;) {
    feedWake_.wait_until(lock, nextPoll, [&] { return feedStopping_ || drainWanted_; });
    if (feedStopping_) return;
    drainWanted_ = false;
    bool poll = std::chrono::steady_clock::now() >= nextPoll;
    lock.unlock();
    try {
      applyQueuedRanks();
      if (poll) pollRankingChanges();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fishing-server: reading ranking changes failed: %s\n", e.what());
    }
    lock.lock();
    if (poll) nextPoll = std::chrono::steady_clock::now() + kFeedPeriod;
  }
}

void GameStore::pollRankingChanges() {
  int64_t since = 0;
  {
    std::lock_guard<std::mutex> lock(feedMutex_);
    since = feedSince_;
  }
  int64_t lookedAt = 0;
  std::vector<PlayerRanks> rows;
  db_.read([&](Session& s) {
    rows.clear();
    lookedAt = s.query("SELECT " + databaseNowMs(db_)).at(0).asInt(0);
    for (const Row& r : s.query(std::string("SELECT ") + kRanksColumns +
                                    " FROM ranking_changes JOIN players ON id = player_id WHERE changed_at >= $1",
                                {since})) {
      rows.push_back(ranksFromRow(r));
    }
  });
  applyQueuedRanks();  // as in refreshRanks
  for (const PlayerRanks& p : rows) applyRanks(p);
  bool prune = false;
  {
    std::lock_guard<std::mutex> lock(feedMutex_);
    feedSince_ = lookedAt - feedOverlapMs(db_);  // follows the clock back too, should it be set back
    prune = ++pollsSincePrune_ >= kPollsPerPrune;
    if (prune) pollsSincePrune_ = 0;
  }
  // Every process reads the log from its last look on; a minute back is far behind all.
  if (prune) {
    db_.write([&](Session& s) {
      s.execute("DELETE FROM ranking_changes WHERE changed_at < $1", {lookedAt - kChangeLogKeptMs});
    });
  }
}

std::shared_ptr<const GameStore::TopList> GameStore::publishedTop(RankingKind kind) {
  RankingCache& cache = rankings_[static_cast<size_t>(kind)];
  std::lock_guard<std::mutex> lock(cache.listMutex);
  return cache.top;
}

std::shared_ptr<const GameStore::TopList> GameStore::topList(RankingKind kind) {
  RankingCache& cache = rankings_[static_cast<size_t>(kind)];
  auto fresh = [&](const std::shared_ptr<const TopList>& list) {
    return list && list->generation == cache.generation.load() &&
           std::chrono::steady_clock::now() - list->builtAt < kRankingMaxAge;
  };
  std::shared_ptr<const TopList> list = publishedTop(kind);
  if (fresh(list)) return list;
  std::lock_guard<std::mutex> building(cache.buildMutex);
  list = publishedTop(kind);
  if (fresh(list)) return list;  // another request rebuilt it meanwhile

  auto built = std::make_shared<TopList>();
  // Read before the order: a change applied after it moves the generation on later,
  // so this text is never taken for newer than it is.
  built->generation = cache.generation.load();
  std::vector<RankingOrder::Entry> best = cache.order.top(kRankingSize);
  // The names of the best in one statement: an id list as a JSON array (SQLite) or
  // an array literal (PostgreSQL).
  std::string ids;
  for (const RankingOrder::Entry& e : best) ids += (ids.empty() ? "" : ",") + std::to_string(e.id);
  const bool postgres = db_.dialect() == Dialect::Postgres;
  const std::string names = postgres ? "SELECT id, name FROM players WHERE id = ANY(CAST($1 AS INTEGER[]))"
                                     : "SELECT id, name FROM players WHERE id IN (SELECT value FROM json_each($1))";
  std::unordered_map<int64_t, std::string> nameOf;
  if (!best.empty()) {
    db_.read([&](Session& s) {
      nameOf.clear();
      for (const Row& r : s.query(names, {postgres ? "{" + ids + "}" : "[" + ids + "]"})) nameOf[r.asInt(0)] = r.asText(1);
    });
  }
  for (const RankingOrder::Entry& e : best) {
    auto name = nameOf.find(e.id);
    if (name == nameOf.end()) continue;
    built->ids.push_back(e.id);
    appendRankingEntry(built->text, kind, e.id, name->second, e.value);
  }
  // Its age counts from the read, not from before it.
  built->builtAt = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(cache.listMutex);
    cache.top = built;
  }
  return built;
}

void GameStore::invalidateRankings() {
  for (RankingCache& cache : rankings_) ++cache.generation;
}

std::string GameStore::ranking(RankingKind kind, int64_t player) {
  applyQueuedRanks();  // every save answered before this request counts
  std::shared_ptr<const TopList> list = topList(kind);
  for (int64_t id : list->ids) {
    if (id == player) return list->text;
  }
  // Outside the best the entry's place follows as a fifth field: a reader of four
  // fields is unaffected, and the game shows the real place instead of 101. The entry is
  // read fresh; its place is counted among the others as the list holds them.
  const std::string own = std::string("SELECT id, name, ") + rankingColumn(kind) + " FROM players" + rankingWhere(kind) +
                          " AND id = $1";
  std::string out = list->text;
  db_.read([&](Session& s) {
    out = list->text;
    for (const Row& r : s.query(own, {player})) {
      double value = r.asDouble(2);
      appendRankingEntry(out, kind, r.asInt(0), r.asText(1), value);
      out += '*' + std::to_string(rankings_[static_cast<size_t>(kind)].order.ahead(r.asInt(0), value) + 1);
    }
  });
  return out;
}

std::string GameStore::weeklyRecords(int64_t now) {
  std::string out;
  db_.read([&](Session& s) {
    out.clear();
    std::map<int, std::pair<int64_t, std::pair<std::string, double>>> best;
    for (const Row& r : s.query("SELECT w.fish_id, w.player_id, p.name, w.weight FROM weekly_records w"
                                " JOIN players p ON p.id = w.player_id"
                                " WHERE w.week_start = $1 AND p.banned = 0 ORDER BY w.fish_id",
                                {weekStartMs(now)})) {
      best[static_cast<int>(r.asInt(0))] = {r.asInt(1), {r.asText(2), r.asDouble(3)}};
    }
    int count = config_.speciesCount;
    if (count <= 0) {
      Rows top = s.query("SELECT MAX(fish_id) FROM records");
      count = top.empty() || top[0].isNull(0) ? 0 : static_cast<int>(top[0].asInt(0)) + 1;
      if (!best.empty()) count = std::max(count, best.rbegin()->first + 1);
    }
    for (int fish = 0; fish < count; ++fish) {
      if (!out.empty()) out += ';';
      auto found = best.find(fish);
      if (found == best.end()) {
        out += "-1*" + std::to_string(fish) + "**0*";
      } else {
        out += std::to_string(found->second.first) + '*' + std::to_string(fish) + '*' +
               listSafeName(found->second.second.first) + '*' + formatWeight(found->second.second.second) + '*';
      }
    }
  });
  return out;
}

}  // namespace gameserver
