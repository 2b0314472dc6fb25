#pragma once
// Everything the server can be told: storage, threads, limits, species bounds,
// tournament schedule and the cross-promotion answers.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "server/http_limits.h"

namespace gameserver {

struct TournamentSchedule {
  int64_t firstStartMs = 0;  // slot 0 starts here (ms since 1970, UTC); slots repeat every interval
  int intervalMinutes = 180;
  int lengthMinutes = 60;
  std::vector<int> locations{0, 1, 2};
  std::vector<int> goals{0, 1, 2};  // 0 most fish, 1 greatest total weight, 2 heaviest fish
  int entryFee = 100;
  int maxParticipants = 50;
};

struct RateLimit {
  double perMinute = 30;  // sustained rate
  double burst = 10;      // requests allowed at once
};

struct ServerConfig {
  std::string database = "sqlite:fishing-server.db";  // sqlite:PATH or postgres:CONNINFO
  int threads = 8;
  size_t maxBodyBytes = 64 * 1024;
  HttpLimits http;
  std::string defaultCountry = "US";
  size_t maxNameLength = 20;  // in characters

  // Species weight bounds in kilograms by species index; a species missing here is held
  // to maxFishKg.
  std::map<int, double> speciesMaxWeight;
  double maxFishKg = 1000;  // no fish of any species weighs more
  // Quests raise the level by one each; no player gets near this in years of play.
  int64_t maxLevel = 100000;
  int speciesCount = 0;   // 0: not known, then ids up to maxSpeciesId are taken
  int maxSpeciesId = 255;

  TournamentSchedule schedule;
  bool tournamentNow = false;  // start an extra tournament at once (tests, demos)

  RateLimit recordChecks{30, 10};
  RateLimit tournamentFish{60, 20};
  RateLimit registrations{20, 20};  // per address

  // Cross-promotion answers; null means the built-in "nothing to promote".
  nlohmann::json promoConfig;
  nlohmann::json promoList;
  std::string promoApiKey;  // when set, the promo list is only given for this key

  // Milliseconds since 1970 UTC; tests inject their own clock.
  std::function<int64_t()> clock;

  // The heaviest fish a species (or, for -1, any species) can weigh.
  double heaviestFishKg(int fish = -1) const;
};

// How many scheduled tournaments have begun by now (ms): at most one award each.
int64_t tournamentsBegun(const TournamentSchedule& schedule, int64_t now);

// Each loader throws std::runtime_error naming the file and the fault.
void loadSpeciesBounds(const std::string& path, ServerConfig& config);
// Bounds from the game's fish catalog (content/fish.json): each species' maximum plus what a
// bite may add over it.
void loadFishCatalog(const std::string& path, ServerConfig& config);
inline constexpr double kBiteOverMaximumKg = 0.35;
void loadSchedule(const std::string& path, ServerConfig& config);
void loadPromo(const std::string& path, ServerConfig& config);

int64_t systemClockMs();

}  // namespace gameserver
