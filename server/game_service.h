#pragma once
// The game's operations: one form of fields in ("QUERY" names the operation), one
// reply out. Knows nothing of HTTP beyond the status and Retry-After a reply may carry.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/database.h"
#include "server/game_store.h"
#include "server/rate_limiter.h"
#include "server/server_config.h"
#include "server/tournament_store.h"

namespace gameserver {

// The fields of one request in the order they came; a repeated key keeps its first
// value. A request carries a few dozen fields, so one flat list (no node per field) and
// a short scan serve it best.
class Form {
 public:
  using value_type = std::pair<std::string, std::string>;
  using const_iterator = std::vector<value_type>::const_iterator;
  using iterator = const_iterator;

  Form() = default;
  Form(std::initializer_list<value_type> fields);
  // Keeps the field unless the key is there already; true when kept.
  bool emplace(std::string key, std::string value);
  const_iterator find(std::string_view key) const;
  size_t count(std::string_view key) const { return find(key) != end() ? 1 : 0; }
  const_iterator begin() const { return fields_.begin(); }
  const_iterator end() const { return fields_.end(); }
  size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }
  void reserve(size_t n) { fields_.reserve(n); }
  // The same keys with the same values, in whatever order.
  friend bool operator==(const Form& a, const Form& b);

 private:
  std::vector<value_type> fields_;
};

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
