#pragma once
// The game's operations: one form of fields in ("QUERY" names the operation), one
// reply out. Knows nothing of HTTP beyond the status and Retry-After a reply may carry.

#include <cstdint>
#include <map>
#include <string>

#include "server/database.h"
#include "server/game_store.h"
#include "server/rate_limiter.h"
#include "server/server_config.h"
#include "server/tournament_store.h"

namespace gameserver {

// Looked up by plain key texts without making a string of each.
using Form = std::map<std::string, std::string, std::less<>>;

struct Reply {
  int status = 200;
  std::string body;
  int retryAfterSeconds = 0;  // sent as Retry-After when above 0
  std::string contentType = "text/plain; charset=utf-8";
};

struct RequestInfo {
  std::string playerToken;     // the X-Player-Token header, empty when absent
  std::string acceptLanguage;  // the Accept-Language header, for a new player's country
  std::string remoteAddress;   // the peer's address as text
};

class GameService {
 public:
  // Opens nothing: the caller owns the database, already migrated.
  GameService(Database& db, const ServerConfig& config);

  Reply handle(const Form& form, const RequestInfo& info);
  // The two cross-promotion answers.
  Reply promoConfig() const;
  Reply promoList(const std::string& apiKey) const;

  GameStore& store() { return store_; }
  TournamentStore& tournaments() { return tournaments_; }
  int64_t now() const;

 private:
  Reply registerPlayer(const RequestInfo& info);
  Reply login(const Form& form, const RequestInfo& info);
  Reply save(const Form& form, const RequestInfo& info);
  Reply load(const Form& form, const RequestInfo& info);
  Reply changeName(const Form& form, const RequestInfo& info);
  Reply fishRecords();
  Reply checkFishRecord(const Form& form, const RequestInfo& info);
  Reply ranking(RankingKind kind, const Form& form);
  Reply weeklyRecords(const Form& form);
  Reply currentTournament(const Form& form);
  Reply joinTournament(const Form& form, const RequestInfo& info);
  Reply tournamentStarted(const Form& form);
  Reply addTournamentFish(const Form& form, const RequestInfo& info);

  // The account the request acts for, when its token (if it has one) was given.
  std::optional<Account> authorized(int64_t id, const RequestInfo& info);
  bool validSpecies(int64_t fish) const;
  bool withinBound(int fish, double weight) const;
  bool reachableInPlay(const SavedProfile& profile);

  const ServerConfig& config_;
  GameStore store_;
  TournamentStore tournaments_;
  RateLimiter recordLimiter_;
  RateLimiter tournamentFishLimiter_;
};

}  // namespace gameserver
