/*
 * Turns JSON settings files into checked values in a ServerConfig and answers questions computed
 * from them, such as the heaviest possible fish or the number of tournaments begun. A loader
 * parses its file through the shared reader, checks the shape, then range-checks what it stores; a
 * fault becomes a std::runtime_error that starts with the file's path. Both weight loaders compare
 * against maxFishKg as it stands at that moment, so it has to be set before they run. They also
 * replace the same bounds map, so the later of the two calls wins.
 */
#include "server/server_config.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/text_number.h"

namespace gameserver {

namespace {

// The library's own exceptions do not derive from std::runtime_error, so they are rethrown as one
// with the path added. An empty file opens normally and then fails in the parser.
nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
}

void readBound(const std::string& path, const std::string& key, const nlohmann::json& value,
               int index, ServerConfig& config) {
  // A null leaves the species out of the map, which makes heaviestFishKg fall back to maxFishKg
  // for it.
  if (value.is_null()) return;
  if (!value.is_number() || !(value.get<double>() > 0) || value.get<double>() > config.maxFishKg) {
    throw std::runtime_error(path + ": species " + key + ": the bound must be a number of kilograms above 0 and at most " +
                             formatDouble(config.maxFishKg) + ", or null");
  }
  config.speciesMaxWeight[index] = value.get<double>();
}

// A missing key gives the fallback, but a key that is present with null, a fraction or 5.0 is an
// error rather than a default.
int64_t intField(const nlohmann::json& j, const char* key, int64_t fallback, int64_t min, int64_t max,
                 const std::string& path) {
  if (!j.contains(key)) return fallback;
  const auto& v = j[key];
  // An unsigned JSON number above INT64_MAX would read back negative.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) ||
      v.get<int64_t>() < min || v.get<int64_t>() > max) {
    throw std::runtime_error(path + ": \"" + key + "\" must be an integer from " + std::to_string(min) + " to " +
                             std::to_string(max));
  }
  return v.get<int64_t>();
}

// An empty result doubles as the failure mark: a value that is no array, an empty array and a
// single bad element all end there, so a list is never accepted in part. Order and duplicates are
// kept.
std::vector<int> intList(const nlohmann::json& j, const char* key, std::vector<int> fallback,
                         int min, int max, const std::string& path) {
  if (!j.contains(key)) return fallback;
  const auto& v = j[key];
  std::vector<int> out;
  if (v.is_array()) {
    for (const auto& e : v) {
      if (!e.is_number_integer() || e.get<int64_t>() < min || e.get<int64_t>() > max) {
        out.clear();
        break;
      }
      out.push_back(e.get<int>());
    }
  }
  if (out.empty()) {
    throw std::runtime_error(path + ": \"" + key + "\" must be a non-empty list of integers from " +
                             std::to_string(min) + " to " + std::to_string(max));
  }
  return out;
}

}  // namespace

int64_t systemClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Either a list (index -> max kg, null = no bound; its length is the species count)
// or an object {"3": 12.5, ...}.
void loadSpeciesBounds(const std::string& path, ServerConfig& config) {
  nlohmann::json j = readJson(path);
  // Cleared only after the file has parsed, so an unreadable file leaves the former bounds in
  // place.
  config.speciesMaxWeight.clear();
  if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) readBound(path, std::to_string(i), j[i], static_cast<int>(i), config);
    // Null entries count as species too: [5, null, 12.5] gives a count of 3 with two bounds.
    config.speciesCount = static_cast<int>(j.size());
    return;
  }
  if (!j.is_object()) throw std::runtime_error(path + ": expected a list or an object of species bounds");
  // Keys may have gaps, so their number says nothing about how many species exist and speciesCount
  // keeps its value.
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto index = parseInt(it.key(), 0, config.maxSpeciesId);
    if (!index) throw std::runtime_error(path + ": \"" + it.key() + "\" is not a species index");
    readBound(path, it.key(), it.value(), static_cast<int>(*index), config);
  }
}

// The game's fish catalog: {"fish": [{"Weight": [min, max], ...}, ...]}. A bite can weigh
// up to 0.35 kg more than the species maximum, so that is the bound.
void loadFishCatalog(const std::string& path, ServerConfig& config) {
  nlohmann::json j = readJson(path);
  if (!j.is_object() || !j.contains("fish") || !j["fish"].is_array())
    throw std::runtime_error(path + ": expected an object with a \"fish\" list");
  const auto& fish = j["fish"];
  // Collected aside and moved in at the end, so a bad entry leaves the config's former bounds and
  // count untouched.
  std::map<int, double> bounds;
  for (size_t i = 0; i < fish.size(); ++i) {
    // The conditional yields a temporary that the const reference keeps alive. An entry without
    // "Weight" becomes null and fails the array test below.
    const auto& w = fish[i].is_object() && fish[i].contains("Weight") ? fish[i]["Weight"] : nlohmann::json();
    if (!w.is_array() || w.size() != 2 || !w[1].is_number() || !(w[1].get<double>() > 0) ||
        w[1].get<double>() + kBiteOverMaximumKg > config.maxFishKg)
      throw std::runtime_error(path + ": fish " + std::to_string(i) + ": \"Weight\" must be [min, max] in kg, max at most " +
                               formatDouble(config.maxFishKg - kBiteOverMaximumKg));
    // A catalog maximum of 12 is stored as 12.35; the check above includes the same addition, so
    // no stored bound exceeds maxFishKg.
    bounds[static_cast<int>(i)] = w[1].get<double>() + kBiteOverMaximumKg;
  }
  config.speciesMaxWeight = std::move(bounds);
  config.speciesCount = static_cast<int>(fish.size());
}

// Fallbacks are the schedule's present values, so a file may name just the settings it changes.
void loadSchedule(const std::string& path, ServerConfig& config) {
  nlohmann::json j = readJson(path);
  if (!j.is_object()) throw std::runtime_error(path + ": expected a JSON object");
  TournamentSchedule& s = config.schedule;
  // Seconds up to the last second of year 9999: times in ms then stay far inside 64 bits.
  constexpr int64_t kLastStartUnix = 253402300799;
  constexpr int64_t kYearMinutes = 366 * 24 * 60;
  s.firstStartMs = intField(j, "first_start_unix", s.firstStartMs / 1000, 0, kLastStartUnix, path) * 1000;
  s.intervalMinutes = static_cast<int>(intField(j, "interval_minutes", s.intervalMinutes, 1, kYearMinutes, path));
  s.lengthMinutes = static_cast<int>(intField(j, "length_minutes", s.lengthMinutes, 1, kYearMinutes, path));
  // Checked on the merged values: a file giving only an interval of 30 fails against the default
  // length of 60. The rule keeps consecutive slots from overlapping.
  if (s.lengthMinutes > s.intervalMinutes) {
    throw std::runtime_error(path + ": \"length_minutes\" must not exceed \"interval_minutes\"");
  }
  s.locations = intList(j, "locations", s.locations, 0, 1000, path);
  s.goals = intList(j, "goals", s.goals, 0, 2, path);
  s.entryFee = static_cast<int>(intField(j, "entry_fee", s.entryFee, 0, INT32_MAX, path));
  s.maxParticipants = static_cast<int>(intField(j, "max_participants", s.maxParticipants, 1, 1000000, path));
  // The game reads a prize pool as a 32-bit number.
  if (static_cast<int64_t>(s.entryFee) * s.maxParticipants > INT32_MAX) {
    // With 50 participants a fee of 42949672 passes (a pool of 2147483600), while one more exceeds
    // the limit.
    throw std::runtime_error(path + ": \"entry_fee\" times \"max_participants\" (the largest prize pool) must not exceed " +
                             std::to_string(INT32_MAX));
  }
}

// The start instant itself counts as begun. At 180 minutes (10800000 ms) the result is 1 from the
// first start until 10799999 ms after it, and 2 from the next millisecond. The interval must not
// be zero, which loadSchedule ensures for values it reads.
int64_t tournamentsBegun(const TournamentSchedule& schedule, int64_t now) {
  if (now < schedule.firstStartMs) return 0;
  // Widened before multiplying, since an interval of a year in milliseconds overflows 32 bits.
  return (now - schedule.firstStartMs) / (int64_t{schedule.intervalMinutes} * 60000) + 1;
}

double ServerConfig::heaviestFishKg(int fish) const {
  if (fish >= 0) {
    auto it = speciesMaxWeight.find(fish);
    return it == speciesMaxWeight.end() ? maxFishKg : it->second;
  }
  double heaviest = 0;
  for (const auto& [species, kg] : speciesMaxWeight) heaviest = std::max(heaviest, kg);
  // A species without a bound of its own may weigh up to the general bound.
  int bounded = static_cast<int>(speciesMaxWeight.size());
  // The largest bound holds for any fish only when the species count is known and each one has a
  // bound. Bounds of 5 and 12.5 give 12.5 for two species, but maxFishKg for three.
  return speciesMaxWeight.empty() || speciesCount <= 0 || bounded < speciesCount ? maxFishKg : heaviest;
}

// {"config": <loadConfig answer>, "list": <promo list answer>, "api_key": "..."}
void loadPromo(const std::string& path, ServerConfig& config) {
  // The three keys are independent, and an absent one leaves its setting as it was.
  nlohmann::json j = readJson(path);
  if (!j.is_object()) throw std::runtime_error(path + ": expected a JSON object");
  if (j.contains("config")) {
    if (!j["config"].is_object()) throw std::runtime_error(path + ": \"config\" must be an object");
    config.promoConfig = j["config"];
  }
  if (j.contains("list")) {
    if (!j["list"].is_object()) throw std::runtime_error(path + ": \"list\" must be an object");
    config.promoList = j["list"];
  }
  if (j.contains("api_key")) {
    if (!j["api_key"].is_string()) throw std::runtime_error(path + ": \"api_key\" must be a string");
    config.promoApiKey = j["api_key"].get<std::string>();
  }
}

}  // namespace gameserver
