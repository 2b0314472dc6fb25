#include "server/game_store.h"

#include <algorithm>
#include <cmath>

#include "server/player_name.h"
#include "server/profile_fields.h"
#include "server/text_number.h"

namespace gameserver {

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr size_t kMaxRememberedTokens = 200000;  // about 20 MB; forgotten all at once when full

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

// Whole kilograms, fraction dropped (PostgreSQL's cast would round).
std::string wholeKilograms(const Database& db) {
  return db.dialect() == Dialect::Postgres ? "CAST(FLOOR(total_weight) AS BIGINT)" : "CAST(total_weight AS INTEGER)";
}

// The world score: see worldScore(); kept in a column so the ranking reads an index.
void adjustRecordsHeld(const Database& db, Session& s, int64_t player, int delta) {
  s.execute("UPDATE players SET records_held = records_held + $1, world_score = level * 100 + awards * 1000 +"
            " (records_held + $1) * 500 + " + wholeKilograms(db) + " WHERE id = $2",
            {int64_t{delta}, player});
}

// The fields as one JSON object, keys in order. Written directly rather than through a
// JSON document: a save is the server's most frequent request.
std::string profileJson(const std::map<std::string, std::string>& fields) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  size_t size = 2;
  for (const auto& [key, value] : fields) size += key.size() + value.size() + 6;
  out.reserve(size + 16);
  auto quoted = [&out](const std::string& text) {
    out += '"';
    for (char c : text) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
          } else {
            out += c;
          }
      }
    }
    out += '"';
  };
  out += '{';
  for (const auto& [key, value] : fields) {
    if (out.size() > 1) out += ',';
    quoted(key);
    out += ':';
    quoted(value);
  }
  out += '}';
  return out;
}

}  // namespace

GameStore::GameStore(Database& db, const ServerConfig& config) : db_(db), config_(config) {}

int64_t GameStore::weekStartMs(int64_t now) {
  int64_t day = now >= 0 ? now / kDayMs : -((-now + kDayMs - 1) / kDayMs);
  int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
  return (day - sinceMonday) * kDayMs;
}

int64_t GameStore::worldScore(int64_t level, int64_t awards, int64_t recordsHeld, double totalWeight) {
  return level * 100 + awards * 1000 + recordsHeld * 500 + static_cast<int64_t>(std::floor(totalWeight));
}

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
      rememberTokenHash(created.id, created.tokenHash);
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

void GameStore::rememberTokenHash(int64_t id, const std::string& hash) {
  std::lock_guard<std::mutex> lock(tokenMutex_);
  if (tokenHashes_.size() >= kMaxRememberedTokens) tokenHashes_.clear();
  tokenHashes_[id] = hash;
}

std::optional<std::string> GameStore::tokenHash(int64_t id) {
  {
    std::lock_guard<std::mutex> lock(tokenMutex_);
    auto found = tokenHashes_.find(id);
    if (found != tokenHashes_.end()) return found->second;
  }
  std::optional<Account> a = account(id);
  if (!a) return std::nullopt;  // not remembered: the player may register later
  rememberTokenHash(id, a->tokenHash);
  return a->tokenHash;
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
    if (outcome == NameChange::Changed) invalidateRankings();
  } catch (const DbError& e) {
    if (e.kind() != DbError::Kind::UniqueViolation) throw;
    outcome = NameChange::Taken;  // another request took it between the check and the update
  }
  return outcome;
}

bool GameStore::setBanned(int64_t id, bool banned) {
  int64_t changed = 0;
  db_.write([&](Session& s) {
    changed = s.execute("UPDATE players SET banned = $1 WHERE id = $2", {int64_t{banned ? 1 : 0}, id});
  });
  if (changed > 0) invalidateRankings();
  return changed > 0;
}

GameStore::SaveOutcome GameStore::saveProfile(int64_t id, const SavedProfile& profile, int64_t now) {
  std::string text = profileJson(profile.fields);  // callers pass UTF-8 only
  SaveOutcome outcome = SaveOutcome::NoPlayer;
  int64_t recordsHeld = 0;
  // Made ready before the write: the writer (one for SQLite) only runs it. The update
  // itself refuses a banned player and an older profile; only then is the row read
  // to tell which. The kept-fish count only grows on a device, so a smaller one comes
  // from a device that has not seen the newer progress stored here.
  static const std::string update =
      "UPDATE players SET profile = $1, saved_at = $2, level = $3, awards = $4,"
      " total_fish = $5, total_weight = $6, world_score = $3 * 100 + $4 * 1000 +"
      " records_held * 500 + $7 WHERE id = $8 AND banned = 0 AND (profile IS NULL OR total_fish <= $5)";
  // PostgreSQL hands records_held back with the update, saving a round trip; SQLite's
  // RETURNING goes through a temporary table and costs the one writer more than a
  // second look at the row it has just written (and holds locked until the commit).
  static const std::string updateReturning = update + " RETURNING records_held";
  static const std::string held = "SELECT records_held FROM players WHERE id = $1";
  const bool returning = db_.dialect() == Dialect::Postgres;
  const std::string why = std::string("SELECT banned FROM players WHERE id = $1") + db_.lockRows();
  const std::vector<Value> updateParams = {text, now, profile.level, profile.awards, profile.totalFish,
                                           profile.totalWeight, static_cast<int64_t>(std::floor(profile.totalWeight)), id};
  const std::vector<Value> idParam = {id};
  db_.write([&](Session& s) {
    if (returning) {
      Rows updated = s.query(updateReturning, updateParams);
      if (!updated.empty()) {
        outcome = SaveOutcome::Saved;
        recordsHeld = updated[0].asInt(0);
        return;
      }
    } else if (s.execute(update, updateParams) > 0) {
      outcome = SaveOutcome::Saved;
      recordsHeld = s.query(held, idParam).at(0).asInt(0);
      return;
    }
    Rows rows = s.query(why, idParam);
    if (rows.empty()) outcome = SaveOutcome::NoPlayer;
    else outcome = rows[0].asInt(0) != 0 ? SaveOutcome::Banned : SaveOutcome::ServerNewer;
  });
  if (outcome == SaveOutcome::Saved) {
    noteRankedValue(RankingKind::World, id,
                    static_cast<double>(worldScore(profile.level, profile.awards, recordsHeld, profile.totalWeight)), true);
    noteRankedValue(RankingKind::MostFish, id, static_cast<double>(profile.totalFish), true);
    noteRankedValue(RankingKind::MostWeight, id, profile.totalWeight, true);
    // A first save brings a record holder into that list.
    if (recordsHeld > 0) noteRankedValue(RankingKind::TotalRecords, id, static_cast<double>(recordsHeld), true);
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
  db_.write([&](Session& s) {
    outcome = RecordOutcome::NoRecord;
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
  if (outcome == RecordOutcome::SetRecord || outcome == RecordOutcome::ReachRecord) {
    invalidateRanking(RankingKind::World);
    invalidateRanking(RankingKind::TotalRecords);
  }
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

void appendRankingEntry(std::string& out, RankingKind kind, const Row& r) {
  if (!out.empty()) out += ';';
  std::string score = kind == RankingKind::MostWeight ? formatWeight(r.asDouble(2)) : std::to_string(r.asInt(2));
  out += std::to_string(r.asInt(0)) + '*' + listSafeName(r.asText(1)) + '*' + score + '*';
}

}  // namespace

bool GameStore::RankedBefore(const RankedPlayer& a, const RankedPlayer& b) {
  return a.value != b.value ? a.value > b.value : a.id < b.id;
}

int64_t GameStore::RankingList::ahead(int64_t id, double value) const {
  const RankedPlayer me{id, value};
  int64_t n = std::lower_bound(order.begin(), order.end(), me, RankedBefore) - order.begin();
  auto old = std::lower_bound(byId.begin(), byId.end(), id, [](const RankedPlayer& p, int64_t i) { return p.id < i; });
  if (old != byId.end() && old->id == id && RankedBefore(*old, me)) --n;  // the list's older entry of this player
  return n;
}

std::shared_ptr<const GameStore::RankingList> GameStore::publishedList(RankingKind kind) {
  RankingCache& cache = rankings_[static_cast<size_t>(kind)];
  std::lock_guard<std::mutex> lock(cache.listMutex);
  return cache.list;
}

std::shared_ptr<const GameStore::RankingList> GameStore::rankingList(RankingKind kind) {
  RankingCache& cache = rankings_[static_cast<size_t>(kind)];
  auto fresh = [&](const std::shared_ptr<const RankingList>& list) {
    return list && list->generation == cache.generation.load() &&
           std::chrono::steady_clock::now() - list->builtAt < kRankingMaxAge;
  };
  std::shared_ptr<const RankingList> list = publishedList(kind);
  if (fresh(list)) return list;
  std::lock_guard<std::mutex> building(cache.buildMutex);
  list = publishedList(kind);
  if (fresh(list)) return list;  // another request rebuilt it meanwhile

  auto built = std::make_shared<RankingList>();
  // Read before the snapshot: a change committed after it moves the generation on
  // later, so this list is never taken for newer than it is.
  built->generation = cache.generation.load();
  built->builtAt = std::chrono::steady_clock::now();
  const char* column = rankingColumn(kind);
  std::string top = std::string("SELECT id, name, ") + column + " FROM players" + rankingWhere(kind) + " ORDER BY " +
                    column + " DESC, id LIMIT " + std::to_string(kRankingSize);
  const std::string every = std::string("SELECT id, ") + column + " FROM players" + rankingWhere(kind);
  db_.read([&](Session& s) {
    built->players.clear();
    built->text.clear();
    built->order.clear();
    for (const Row& r : s.query(top)) {
      built->players.push_back({r.asInt(0), r.asDouble(2)});
      appendRankingEntry(built->text, kind, r);
    }
    for (const Row& r : s.query(every)) built->order.push_back({r.asInt(0), r.asDouble(1)});
  });
  std::sort(built->order.begin(), built->order.end(), RankedBefore);
  built->byId = built->order;
  std::sort(built->byId.begin(), built->byId.end(), [](const RankedPlayer& a, const RankedPlayer& b) { return a.id < b.id; });
  {
    std::lock_guard<std::mutex> lock(cache.listMutex);
    cache.list = built;
  }
  return built;
}

void GameStore::noteRankedValue(RankingKind kind, int64_t player, double value, bool eligible) {
  std::shared_ptr<const RankingList> list = publishedList(kind);
  if (!list) return;  // nothing built yet: the first request reads the table
  bool affected = false;
  for (const RankedPlayer& p : list->players) affected = affected || p.id == player;
  if (!affected && eligible) {
    affected = list->players.size() < static_cast<size_t>(kRankingSize) || value >= list->players.back().value;
  }
  if (affected) invalidateRanking(kind);
}

void GameStore::invalidateRanking(RankingKind kind) { ++rankings_[static_cast<size_t>(kind)].generation; }

void GameStore::invalidateRankings() {
  for (RankingKind kind : {RankingKind::World, RankingKind::MostFish, RankingKind::MostWeight, RankingKind::TotalRecords}) {
    invalidateRanking(kind);
  }
}

std::string GameStore::ranking(RankingKind kind, int64_t player) {
  std::shared_ptr<const RankingList> list = rankingList(kind);
  for (const RankedPlayer& p : list->players) {
    if (p.id == player) return list->text;
  }
  // Outside the hundred the entry's place follows as a fifth field: a reader of four
  // fields is unaffected, and the game shows the real place instead of 101. The entry is
  // read fresh; its place is counted among the others as the list last saw them.
  const std::string own = std::string("SELECT id, name, ") + rankingColumn(kind) + " FROM players" + rankingWhere(kind) +
                          " AND id = $1";
  std::string out = list->text;
  db_.read([&](Session& s) {
    out = list->text;
    for (const Row& r : s.query(own, {player})) {
      appendRankingEntry(out, kind, r);
      out += '*' + std::to_string(list->ahead(r.asInt(0), r.asDouble(2)) + 1);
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
