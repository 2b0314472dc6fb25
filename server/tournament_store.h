#pragma once
// Scheduled tournaments: slots repeat every interval from the schedule; a slot's
// tournament row is created by the first request that finds it running (several server
// processes agree through the slot's unique key). Standings by the tournament's goal.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "server/database.h"
#include "server/server_config.h"

namespace gameserver {

class TournamentStore {
 public:
  TournamentStore(Database& db, const ServerConfig& config);

  // Starts an extra tournament at once, with the schedule's first location and goal.
  int64_t startNow(int64_t now);

  // Tournaments begun by now: the scheduled ones and those started at once.
  int64_t held(int64_t now);

  // The "GET_CURRENT_TOURNAMENT" reply for a player.
  nlohmann::json current(int64_t player, int64_t now);

  enum class JoinOutcome { Joined, AlreadyJoined, Full, Ended, NoTournament };
  JoinOutcome join(int64_t player, int64_t tournament, int64_t now);

  enum class FishOutcome { Counted, NotJoined, Ended, NotStarted, NoTournament };
  // A fish at the exact end moment still counts; later ones do not.
  FishOutcome addFish(int64_t player, int64_t tournament, int fish, double weight, int64_t now);

  // The "GET_TOURNAMENT_STARTED" reply; "NOT_AVAILABLE" 1 for an unknown tournament.
  nlohmann::json standings(int64_t player, int64_t tournament, int64_t now);

 private:
  void ensureSlot(Session& s, int64_t slot);
  int64_t slotAt(int64_t now) const;
  int64_t slotStart(int64_t slot) const;

  Database& db_;
  const ServerConfig& config_;
};

}  // namespace gameserver
