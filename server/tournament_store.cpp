/*
 * Works out which tournament slot a moment falls in, keeps the tournament and entry rows, and
 * builds the replies that show them. Slots are pure arithmetic on the schedule; a row appears when
 * current() finds its slot running, or when startNow() inserts one without a slot. join() adds an
 * entry, addFish() raises its counters and stored value, and standings() ranks by that value and
 * by the time it was reached. The class holds no state between calls apart from its references, so
 * requests meet only in the database. Times are in milliseconds.
 */
#include "server/tournament_store.h"

#include <algorithm>
#include <cmath>

#include "server/game_store.h"
#include "server/text_number.h"

namespace gameserver {

namespace {

constexpr int64_t kMinuteMs = 60000;

// Rounds towards minus infinity where plain division rounds towards zero, so times before the
// first start still land in the right slot: floorDiv(-1, 5) is -((1 + 4) / 5) = -1, not 0. Needs b
// > 0.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The standing value of an entry under a goal.
double entryValue(int goal, int64_t count, double total, double best) {
  if (goal == 0) return static_cast<double>(count);
  // Rounding the sum hides floating-point residue, so equal totals compare equal and the tie falls
  // to the earlier time.
  if (goal == 1) return roundWeight(total);
  return best;
}

// A count goes out as a JSON integer, 3 and not 3.0. A best weight is rounded only here, for
// display: 4.701 and 4.704 both show as 4.7 yet rank apart.
nlohmann::json valueJson(int goal, double value) {
  if (goal == 0) return static_cast<int64_t>(value);
  return roundWeight(value);
}

std::string valueText(int goal, double value) {
  if (goal == 0) return std::to_string(static_cast<int64_t>(value));
  return formatWeight(value);
}

}  // namespace

// Both arguments are kept as references, so they must outlive the store.
TournamentStore::TournamentStore(Database& db, const ServerConfig& config) : db_(db), config_(config) {}

int64_t TournamentStore::slotStart(int64_t slot) const {
  return config_.schedule.firstStartMs + slot * config_.schedule.intervalMinutes * kMinuteMs;
}

// Gives the slot with slotStart(slot) <= now < slotStart(slot + 1). That slot may already be over
// when tournaments are shorter than the interval, so callers must check its end themselves.
int64_t TournamentStore::slotAt(int64_t now) const {
  return floorDiv(now - config_.schedule.firstStartMs, config_.schedule.intervalMinutes * kMinuteMs);
}

// Safe to repeat: the conflict clause keeps the row that is already there. The location and goal
// lists must not be empty, as their sizes are divisors.
void TournamentStore::ensureSlot(Session& s, int64_t slot) {
  const TournamentSchedule& sc = config_.schedule;
  int64_t n = static_cast<int64_t>(sc.locations.size());
  int64_t m = static_cast<int64_t>(sc.goals.size());
  // The double modulo keeps the index in range for negative slots: with 3 locations, slot -1 gives
  // (-1 + 3) % 3 = 2.
  int64_t location = sc.locations[((slot % n) + n) % n];
  // The goal moves on once per full round of locations: with 3 locations and 2 goals, slots 0 to 2
  // use goal index 0 and slots 3 to 5 use index 1.
  int64_t goal = sc.goals[((floorDiv(slot, n) % m) + m) % m];  // every location meets every goal
  int64_t start = slotStart(slot);
  s.execute(
      "INSERT INTO tournaments (slot, location_id, goal, entry_fee, max_participants, starts_at, ends_at)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (slot) DO NOTHING",
      {slot, location, goal, int64_t{sc.entryFee}, int64_t{sc.maxParticipants}, start,
       start + sc.lengthMinutes * kMinuteMs});
}

int64_t TournamentStore::startNow(int64_t now) {
  const TournamentSchedule& sc = config_.schedule;
  int64_t id = -1;
  db_.write([&](Session& s) {
    // The NULL slot keeps this row clear of the unique slot key, and held() recognises such extras
    // by it.
    Rows rows = s.query(
        "INSERT INTO tournaments (slot, location_id, goal, entry_fee, max_participants, starts_at, ends_at)"
        " VALUES (NULL, $1, $2, $3, $4, $5, $6) RETURNING id",
        {int64_t{sc.locations[0]}, int64_t{sc.goals[0]}, int64_t{sc.entryFee}, int64_t{sc.maxParticipants}, now,
         now + sc.lengthMinutes * kMinuteMs});
    id = rows.at(0).asInt(0);
  });
  return id;
}

int64_t TournamentStore::held(int64_t now) {
  int64_t extra = 0;
  db_.read([&](Session& s) {
    extra = s.query("SELECT COUNT(*) FROM tournaments WHERE slot IS NULL AND starts_at <= $1", {now}).at(0).asInt(0);
  });
  // Scheduled tournaments are counted from the schedule, not from rows, because a slot that no
  // request found running has no row.
  return tournamentsBegun(config_.schedule, now) + extra;
}

nlohmann::json TournamentStore::current(int64_t player, int64_t now) {
  int64_t slot = slotAt(now);
  bool slotRunning = now >= slotStart(slot) && now < slotStart(slot) + config_.schedule.lengthMinutes * kMinuteMs;
  if (slotRunning) {
    // Must finish before the read below, which finds the tournament only through its row.
    db_.write([&](Session& s) { ensureSlot(s, slot); });
  }
  nlohmann::json out = nlohmann::json::object();
  db_.read([&](Session& s) {
    out = nlohmann::json::object();
    // When an extra tournament overlaps a scheduled one, the one that ends first is shown.
    Rows rows = s.query(
        "SELECT t.id, t.location_id, t.goal, t.entry_fee, t.max_participants, t.ends_at,"
        " (SELECT COUNT(*) FROM tournament_entries e WHERE e.tournament_id = t.id),"
        " (SELECT COUNT(*) FROM tournament_entries e WHERE e.tournament_id = t.id AND e.player_id = $2)"
        " FROM tournaments t WHERE t.starts_at <= $1 AND t.ends_at > $1 ORDER BY t.ends_at, t.id LIMIT 1",
        {now, player});
    if (rows.empty()) {
      int64_t next = slotStart(slot + 1);
      if (next <= now) next = slotStart(slot + 2);
      // Rounds up, so a wait of 61000 ms is reported as 2 minutes and the last second before a
      // start as 1, not 0.
      int64_t minutes = (next - now + kMinuteMs - 1) / kMinuteMs;
      out["NOT_AVAILABLE"] = 1;
      out["TIME_NEXT"] = std::to_string(minutes);
      return;
    }
    const Row& r = rows[0];
    int64_t participants = r.asInt(6);
    out["NOT_AVAILABLE"] = 0;
    out["ID"] = r.asInt(0);
    out["LOCATION_ID"] = r.asInt(1);
    out["PARTICIPANTS_COUNT"] = std::to_string(participants);
    out["MAX_PARTICIPANTS"] = std::to_string(r.asInt(4));
    out["ENTRY_FEE"] = r.asInt(3);
    out["PRIZEPOOL"] = std::to_string(participants * r.asInt(3));
    out["TARGET_ID"] = r.asInt(2);
    // Seconds left until the end, despite the key: an end at 90000 seen at 60000 gives 30.0.
    out["TIME_STARTED"] = static_cast<double>(r.asInt(5) - now) / 1000.0;
    out["IS_JOINED"] = r.asInt(7) > 0 ? 1 : 0;
  });
  return out;
}

TournamentStore::JoinOutcome TournamentStore::join(int64_t player, int64_t tournament, int64_t now) {
  JoinOutcome outcome = JoinOutcome::NoTournament;
  db_.write([&](Session& s) {
    outcome = JoinOutcome::NoTournament;
    // The tournament row's lock makes racing joins for the last place take turns.
    Rows rows = s.query(
        std::string("SELECT starts_at, ends_at, max_participants FROM tournaments WHERE id = $1") + db_.lockRows(),
        {tournament});
    // A tournament that has not begun is answered like an unknown one.
    if (rows.empty() || now < rows[0].asInt(0)) return;
    if (now >= rows[0].asInt(1)) {
      outcome = JoinOutcome::Ended;
      return;
    }
    // Checked before the places are counted, so a player already in a full tournament hears
    // AlreadyJoined, not Full.
    if (!s.query("SELECT 1 FROM tournament_entries WHERE tournament_id = $1 AND player_id = $2", {tournament, player})
             .empty()) {
      outcome = JoinOutcome::AlreadyJoined;
      return;
    }
    Rows count = s.query("SELECT COUNT(*) FROM tournament_entries WHERE tournament_id = $1", {tournament});
    if (count.at(0).asInt(0) >= rows[0].asInt(2)) {
      outcome = JoinOutcome::Full;
      return;
    }
    s.execute("INSERT INTO tournament_entries (tournament_id, player_id, joined_at, reached_at) VALUES ($1, $2, $3, $3)",
              {tournament, player, now});
    outcome = JoinOutcome::Joined;
  });
  return outcome;
}

TournamentStore::FishOutcome TournamentStore::addFish(int64_t player, int64_t tournament, int fish, double weight,
                                                      int64_t now) {
  FishOutcome outcome = FishOutcome::NoTournament;
  db_.write([&](Session& s) {
    outcome = FishOutcome::NoTournament;
    Rows t = s.query("SELECT starts_at, ends_at, goal FROM tournaments WHERE id = $1", {tournament});
    if (t.empty()) return;
    if (now > t[0].asInt(1)) {
      outcome = FishOutcome::Ended;
      return;
    }
    if (now < t[0].asInt(0)) {
      outcome = FishOutcome::NotStarted;
      return;
    }
    int goal = static_cast<int>(t[0].asInt(2));
    // The lock makes two catches by the same player take turns; otherwise both could read the same
    // counters and one would be lost.
    Rows e = s.query(std::string("SELECT fish_count, total_weight, best_weight, best_fish_id, value"
                                 " FROM tournament_entries WHERE tournament_id = $1 AND player_id = $2") +
                         db_.lockRows(),
                     {tournament, player});
    if (e.empty()) {
      outcome = FishOutcome::NotJoined;
      return;
    }
    int64_t count = e[0].asInt(0) + 1;
    double total = e[0].asDouble(1) + weight;
    double best = e[0].asDouble(2);
    int64_t bestFish = e[0].asInt(3);
    // Strictly greater, so of two equally heavy fish the first stays the best.
    if (weight > best) {
      best = weight;
      bestFish = fish;
    }
    double value = entryValue(goal, count, total, best);
    // The time moves only when the value rises, since ties are settled by it. With the total as
    // goal, 4.70 plus a 0.004 fish stays at 4.7: the stored total becomes 4.704, but value and
    // reached_at stand.
    bool improved = value > e[0].asDouble(4);
    if (improved) {
      s.execute("UPDATE tournament_entries SET fish_count = $1, total_weight = $2, best_weight = $3,"
                " best_fish_id = $4, value = $5, reached_at = $6 WHERE tournament_id = $7 AND player_id = $8",
                {count, total, best, bestFish, value, now, tournament, player});
    } else {
      s.execute("UPDATE tournament_entries SET fish_count = $1, total_weight = $2, best_weight = $3,"
                " best_fish_id = $4 WHERE tournament_id = $5 AND player_id = $6",
                {count, total, best, bestFish, tournament, player});
    }
    // Uses the same session, so the weekly record and the entry are committed together, and only
    // for a catch that counted.
    GameStore::noteWeeklyCatch(s, player, fish, weight, now);
    outcome = FishOutcome::Counted;
  });
  return outcome;
}

nlohmann::json TournamentStore::standings(int64_t player, int64_t tournament, int64_t now) {
  nlohmann::json out = nlohmann::json::object();
  db_.read([&](Session& s) {
    out = nlohmann::json::object();
    Rows t = s.query("SELECT goal, entry_fee, ends_at FROM tournaments WHERE id = $1", {tournament});
    if (t.empty()) {
      out["NOT_AVAILABLE"] = 1;
      return;
    }
    int goal = static_cast<int>(t[0].asInt(0));
    int64_t participants =
        s.query("SELECT COUNT(*) FROM tournament_entries WHERE tournament_id = $1", {tournament}).at(0).asInt(0);
    // Only players with a result take places; ties go to whoever reached the value first.
    Rows podium = s.query(
        "SELECT e.player_id, p.name, e.value, e.best_fish_id FROM tournament_entries e"
        " JOIN players p ON p.id = e.player_id WHERE e.tournament_id = $1 AND e.fish_count > 0"
        " ORDER BY e.value DESC, e.reached_at, e.player_id LIMIT 3",
        {tournament});
    out["NOT_AVAILABLE"] = 0;
    out["TIME_STARTED"] = std::max<double>(0.0, static_cast<double>(t[0].asInt(2) - now) / 1000.0);
    out["PRIZEPOOL"] = participants * t[0].asInt(1);
    out["TARGET_ID"] = goal;
    out["PARTICIPANTS_COUNT"] = std::to_string(participants);
    // Fills one numbered line of the reply; a null row writes placeholders, so all keys are
    // present even for empty places. Rows must carry name, value and fish id in columns 1 to 3, as
    // both queries here do.
    auto line = [&](int n, const Row* r) {
      std::string prefix = std::to_string(n);
      out[prefix + "_PLAYER_NAME"] = r ? r->asText(1) : "-1";
      out[prefix + "_PLAYER_VALUE"] = r ? valueJson(goal, r->asDouble(2)) : nlohmann::json(0);
      out[prefix + "_PLAYER_AVATAR"] = "";
      out[prefix + "_PLAYER_FISH_ID"] = r ? r->asInt(3) : -1;
    };
    for (int n = 1; n <= 3; ++n) line(n, n <= static_cast<int>(podium.size()) ? &podium[n - 1] : nullptr);

    Rows mine = s.query(
        "SELECT e.player_id, p.name, e.value, e.best_fish_id, e.fish_count, e.reached_at FROM tournament_entries e"
        " JOIN players p ON p.id = e.player_id WHERE e.tournament_id = $1 AND e.player_id = $2",
        {tournament, player});
    out["IS_JOINED"] = mine.empty() ? 0 : 1;
    line(4, mine.empty() ? nullptr : &mine[0]);
    int64_t ranked =
        s.query("SELECT COUNT(*) FROM tournament_entries WHERE tournament_id = $1 AND fish_count > 0", {tournament})
            .at(0)
            .asInt(0);
    if (mine.empty() || mine[0].asInt(4) == 0) {
      // No result yet: placed after everyone with one, and never on the podium.
      out["PLAYER_POSITION_COUNT"] = std::max<int64_t>(ranked + 1, 4);
      out["PLAYER_TARGET_VALUE"] = "0";
      return;
    }
    // Counts the entries ahead by the same order as the podium query; the two must change together
    // or the place and the podium would disagree. Example: at value 5 reached at 1000, a rival
    // with 5 reached at 900 is ahead, which makes this player second.
    int64_t ahead = s.query(
                         "SELECT COUNT(*) FROM tournament_entries WHERE tournament_id = $1 AND fish_count > 0 AND"
                         " (value > $2 OR (value = $2 AND (reached_at < $3 OR (reached_at = $3 AND player_id < $4))))",
                         {tournament, mine[0].asDouble(2), mine[0].asInt(5), player})
                        .at(0)
                        .asInt(0);
    out["PLAYER_POSITION_COUNT"] = ahead + 1;
    out["PLAYER_TARGET_VALUE"] = valueText(goal, mine[0].asDouble(2));
  });
  return out;
}

}  // namespace gameserver
