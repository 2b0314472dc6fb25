/*
 * Carries out the game's operations on a form of text fields. handle picks a method by QUERY; that
 * method parses its fields, checks the player's token where the operation needs it, calls the game
 * or tournament store and turns the outcome into a short text or JSON reply. Ids and weights go
 * through idField and weightField, and the play limits through validSpecies, withinBound and
 * reachableInPlay. Failed checks mostly end in the text ERROR with status 200, while a spent rate
 * limit gives 429. The configuration is held by reference and must outlive the service.
 */
#include "server/game_service.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "server/player_name.h"
#include "server/player_token.h"
#include "server/profile_fields.h"
#include "server/text_number.h"

namespace gameserver {

namespace {

const char kError[] = "ERROR";

Reply text(std::string body) {
  Reply r;
  r.body = std::move(body);
  return r;
}

Reply json(const nlohmann::json& j) {
  Reply r;
  r.body = j.dump();
  r.contentType = "application/json";
  return r;
}

Reply tooMany(int retryAfter) {
  Reply r;
  r.status = 429;
  r.body = kError;
  r.retryAfterSeconds = retryAfter;
  return r;
}

// The pointer leads into the form, so it is valid only while the form is unchanged; nullptr means
// the field is absent.
const std::string* field(const Form& form, const char* key) {
  auto it = form.find(key);
  return it == form.end() ? nullptr : &it->second;
}

// Player and tournament ids are 32-bit on the game's side.
std::optional<int64_t> idField(const Form& form, const char* key) {
  const std::string* v = field(form, key);
  if (!v) return std::nullopt;
  // The lower bound lets -1 through, so callers that need a real species check it again with
  // validSpecies. The upper bound keeps later casts to int lossless.
  return parseInt(*v, -1, INT32_MAX);
}

std::optional<double> weightField(const Form& form) {
  const std::string* v = field(form, "FISH_WEIGHT");
  if (!v) return std::nullopt;
  auto w = parseDouble(*v);
  if (!w || *w <= 0) return std::nullopt;
  return w;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF (what
// the JSON the profile is stored as accepts).
bool validUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra = 0;
    // The second byte's range narrows for four lead bytes: E0 80 would start an overlong form, ED
    // A0 a surrogate (U+D800), F0 80 an overlong form and F4 90 a value of U+110000.
    unsigned char low = 0x80, high = 0xbf;  // bounds of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
      extra = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      extra = 2;
      if (c == 0xe0) low = 0xa0;
      if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      extra = 3;
      if (c == 0xf0) low = 0x90;
      if (c == 0xf4) high = 0x8f;
    } else {
      // Stray continuation bytes, C0 and C1 (which give only overlong forms) and F5 upwards cannot
      // start a character.
      return false;
    }
    // A character cut off at the end is refused before its missing bytes are read: a lead byte E2
    // needs 2 more, so with only 2 bytes left, 2 <= 2 fails.
    if (end - p <= extra) return false;
    if (p[1] < low || p[1] > high) return false;
    for (int i = 2; i <= extra; ++i) {
      if (p[i] < 0x80 || p[i] > 0xbf) return false;
    }
    p += extra + 1;
  }
  return true;
}

// "pl-PL,pl;q=0.9" gives "PL".
std::string countryFrom(const std::string& acceptLanguage, const std::string& fallback) {
  // Only the first dash or underscore counts. In "pl-PL,pl;q=0.9" it is at 2, the code is taken
  // from 3 and 4, and the comma at 5 ends it. "zh-Hant-TW" yields "Ha" followed by a letter, so
  // the fallback is used, as it is for the digits of "es-419".
  size_t dash = acceptLanguage.find_first_of("-_");
  if (dash == std::string::npos || dash + 3 > acceptLanguage.size()) return fallback;
  std::string code = acceptLanguage.substr(dash + 1, 2);
  // The casts to unsigned char matter: isalpha and toupper are undefined for negative char values.
  bool next = dash + 3 == acceptLanguage.size() || !std::isalpha(static_cast<unsigned char>(acceptLanguage[dash + 3]));
  if (!next || !std::isalpha(static_cast<unsigned char>(code[0])) || !std::isalpha(static_cast<unsigned char>(code[1]))) {
    return fallback;
  }
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace

Form::Form(std::initializer_list<value_type> fields) {
  // Going through emplace keeps keys unique here too, which operator== relies on.
  for (const value_type& f : fields) emplace(f.first, f.second);
}

bool Form::emplace(std::string key, std::string value) {
  if (find(key) != end()) return false;
  fields_.emplace_back(std::move(key), std::move(value));
  return true;
}

Form::const_iterator Form::find(std::string_view key) const {
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    if (it->first.size() == key.size() && it->first == key) return it;
  }
  return fields_.end();
}

bool operator==(const Form& a, const Form& b) {
  // With equal sizes and unique keys, finding each field of a in b is enough; b cannot hold an
  // extra one.
  if (a.size() != b.size()) return false;
  for (const auto& [key, value] : a) {
    auto it = b.find(key);
    if (it == b.end() || it->second != value) return false;
  }
  return true;
}

GameService::GameService(Database& db, const ServerConfig& config)
    : config_(config),
      store_(db, config),
      tournaments_(db, config),
      recordLimiter_(config.recordChecks),
      tournamentFishLimiter_(config.tournamentFish) {}

// A clock set in the configuration replaces the system clock for the limits and store calls made
// here, so time can be controlled from outside.
int64_t GameService::now() const { return config_.clock ? config_.clock() : systemClockMs(); }

// An unknown QUERY falls out of the chain to the final ERROR. An exception from an operation, such
// as a DbError, is logged and answered the same way, so it does not reach the HTTP layer.
Reply GameService::handle(const Form& form, const RequestInfo& info) {
  const std::string* query = field(form, "QUERY");
  if (!query) return text(kError);
  const std::string& q = *query;
  try {
    if (q == "REGISTER") return registerPlayer(info);
    if (q == "LOGIN") return login(form, info);
    if (q == "SAVE") return save(form, info);
    if (q == "LOAD") return load(form, info);
    if (q == "CHANGE_NAME") return changeName(form, info);
    if (q == "GET_FISH_RECORDS") return fishRecords();
    if (q == "CHECK_FISH_RECORD") return checkFishRecord(form, info);
    if (q == "GET_WORLD_RANKING") return ranking(RankingKind::World, form);
    if (q == "GET_FISHES_RANKING") return ranking(RankingKind::MostFish, form);
    if (q == "FISHES_WEIGHT") return ranking(RankingKind::MostWeight, form);
    if (q == "GET_TOTAL_RECORDS_RANKING") return ranking(RankingKind::TotalRecords, form);
    if (q == "GET_FISH_WEEKLY_RECORDS") return weeklyRecords(form);
    if (q == "GET_CURRENT_TOURNAMENT") return currentTournament(form);
    if (q == "JOIN_TOURNAMENT") return joinTournament(form, info);
    if (q == "GET_TOURNAMENT_STARTED") return tournamentStarted(form);
    if (q == "ADD_TOURNAMENT_FISH") return addTournamentFish(form, info);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fishing-server: %s failed: %s\n", q.c_str(), e.what());
  }
  return text(kError);
}

// An empty result means either no such account or a token that does not match; callers that must
// tell them apart look up the account first. An account without a stored hash needs no token. A
// ban is not checked here, so operations that refuse banned players test account->banned
// themselves.
std::optional<Account> GameService::authorized(int64_t id, const RequestInfo& info) {
  std::optional<Account> account = store_.account(id);
  if (!account) return std::nullopt;
  if (!account->tokenHash.empty() && !tokenMatches(info.playerToken, account->tokenHash)) return std::nullopt;
  return account;
}

bool GameService::validSpecies(int64_t fish) const {
  if (fish < 0) return false;
  // The two limits differ at the edge: a speciesCount of 40 allows 0 to 39, while maxSpeciesId is
  // itself allowed when no count is set.
  return config_.speciesCount > 0 ? fish < config_.speciesCount : fish <= config_.maxSpeciesId;
}

// A NaN weight compares false and so counts as out of bounds.
bool GameService::withinBound(int fish, double weight) const { return weight <= config_.heaviestFishKg(fish); }

// What play can reach, so that no profile carries a list value no player could have:
// a level the quests can give, an award per tournament held at most, and a total weight
// no heavier than every kept fish at its species' heaviest.
bool GameService::reachableInPlay(const SavedProfile& p) {
  if (p.level < 0 || p.level > config_.maxLevel || p.awards < 0 || p.totalFish < 0) return false;
  // The float the game sums its weights in may drift a little above the exact sum.
  if (!(p.totalWeight >= 0) || p.totalWeight > static_cast<double>(p.totalFish) * config_.heaviestFishKg() + 1) {
    return false;
  }
  // Either count of tournaments may justify the awards; the store is asked only when the
  // schedule's count is too low.
  return p.awards <= tournamentsBegun(config_.schedule, now()) || p.awards <= tournaments_.held(now());
}

// The store receives only the token's hash, so this reply is where the client gets the token
// itself. The text reads like "7*Player*PL*" followed by the token.
Reply GameService::registerPlayer(const RequestInfo& info) {
  std::string token = newPlayerToken();
  Account a = store_.registerPlayer(countryFrom(info.acceptLanguage, config_.defaultCountry), sha256Hex(token), now());
  // The fourth field is new: a client reading three fields is unaffected.
  return text(std::to_string(a.id) + '*' + listSafeName(a.name) + '*' + a.country + '*' + token);
}

Reply GameService::login(const Form& form, const RequestInfo& info) {
  auto id = idField(form, "PLAYER_ID");
  if (!id) return text(kError);
  std::optional<Account> account = store_.account(*id);
  // An unknown id has a reply of its own, separate from the ERROR for a wrong token, which is why
  // the account is looked up before authorized.
  if (!account) return text("*REGISTER*");
  if (!authorized(*id, info)) return text(kError);
  return text("login_success");
}

// Checks the whole profile before anything is written: one missing, malformed or unreachable field
// refuses the save. values follows the order of profileFields, which profileJson depends on.
Reply GameService::save(const Form& form, const RequestInfo& info) {
  auto id = idField(form, "PLAYER_ID");
  if (!id) return text(kError);
  SavedProfile profile;
  const std::vector<ProfileField>& fields = profileFields();
  // These views point into the form or into name, so both must stay alive and unchanged until
  // profileJson has run. That is why name is declared outside the loop.
  std::vector<std::string_view> values(fields.size());
  std::string name;
  for (size_t i = 0; i < fields.size(); ++i) {
    const ProfileField& f = fields[i];
    const std::string* v = field(form, f.saveKey);
    if (!v || !validUtf8(*v)) return text(kError);
    values[i] = *v;
    if (f.kind == FieldKind::Int) {
      std::optional<int64_t> n = parseInt(*v, INT32_MIN, INT32_MAX);
      if (!n) return text(kError);
      // The numbers needed by reachableInPlay are picked out on the way; the JSON is still built
      // from the text in values.
      if (std::strcmp(f.saveKey, "LEVEL") == 0) profile.level = *n;
      if (std::strcmp(f.saveKey, "AWARDS") == 0) profile.awards = *n;
      if (std::strcmp(f.saveKey, "TOTAL_FISH") == 0) profile.totalFish = *n;
    }
    if (f.kind == FieldKind::Float) {
      std::optional<double> x = parseDouble(*v);
      if (!x) return text(kError);
      if (std::strcmp(f.saveKey, "TOTAL_FISH_WEIGHT") == 0) profile.totalWeight = *x;
    }
    if (f.kind == FieldKind::Text && std::strcmp(f.saveKey, "NAME") == 0) {
      // The profile's copy of the name is kept as a name is (LOAD answers the account's).
      name = cleanPlayerName(*v, config_.maxNameLength).value_or(std::string());
      values[i] = name;
      continue;
    }
    // The other texts are the game's item, keepnet and quest texts, kept as sent; a NUL
    // would cut them short in whatever reads them as C strings.
    if (f.kind == FieldKind::Text && v->find('\0') != std::string::npos) return text(kError);
  }
  if (!reachableInPlay(profile)) return text(kError);
  profile.json = profileJson(values);
  // The save checks the token and the ban itself, with the row locked.
  std::string given = info.playerToken.empty() ? std::string() : sha256Hex(info.playerToken);
  switch (store_.saveProfile(*id, given, profile, now())) {
    case GameStore::SaveOutcome::Saved: return text("SUCCESS");
    case GameStore::SaveOutcome::ServerNewer: return text("force_load_data");
    case GameStore::SaveOutcome::Banned: return text("is_banned");
    case GameStore::SaveOutcome::NoPlayer:
    // Both leave the switch and share the final ERROR.
    case GameStore::SaveOutcome::WrongToken: break;
  }
  return text(kError);
}

Reply GameService::load(const Form& form, const RequestInfo& info) {
  auto id = idField(form, "PLAYER_ID");
  if (!id) return text(kError);
  // The token is checked only when the account exists; an unknown id goes on to loadProfile. A
  // wrong token gets the plain text ERROR, a missing profile a JSON object with RESULT set to
  // ERROR.
  if (store_.account(*id) && !authorized(*id, info)) return text(kError);
  std::optional<nlohmann::json> profile = store_.loadProfile(*id);
  if (!profile) return json({{"RESULT", "ERROR"}});
  return json(*profile);
}

Reply GameService::changeName(const Form& form, const RequestInfo& info) {
  auto id = idField(form, "PLAYER_ID");
  const std::string* raw = field(form, "NEW_NAME");
  if (!id || !raw) return text(kError);
  std::optional<std::string> name = cleanPlayerName(*raw, config_.maxNameLength);
  // The name is cleaned before the account is read, so an unusable name costs no database call.
  if (!name || !authorized(*id, info)) return text(kError);
  switch (store_.changeName(*id, *name)) {
    case GameStore::NameChange::Changed: return text("SUCCESS");
    case GameStore::NameChange::Taken: return text("IS_ALREADY_USER");
    case GameStore::NameChange::NoPlayer: break;
  }
  return text(kError);
}

Reply GameService::fishRecords() {
  std::vector<std::pair<int, double>> records = store_.records();
  // Without a configured count, the last record sets the size, which relies on records() returning
  // species in ascending order: records for 0 and 3 give a count of 4, with FISH_1 and FISH_2 at
  // 0.
  int count = config_.speciesCount > 0 ? config_.speciesCount : (records.empty() ? 0 : records.back().first + 1);
  // Keys must run from 0 without a gap; a species without a record reads 0.
  std::vector<double> weights(static_cast<size_t>(count), 0.0);
  for (const auto& [fish, weight] : records) {
    // A configured count may be smaller than a stored species id; such records are left out so as
    // not to write past the vector.
    if (fish >= 0 && fish < count) weights[static_cast<size_t>(fish)] = weight;
  }
  // Starts as an object so that having no species yields {} and not null.
  nlohmann::json out = nlohmann::json::object();
  for (int i = 0; i < count; ++i) out["FISH_" + std::to_string(i)] = weights[static_cast<size_t>(i)];
  return json(out);
}

Reply GameService::checkFishRecord(const Form& form, const RequestInfo& info) {
  auto id = idField(form, "PLAYER_ID");
  auto fish = idField(form, "FISH_ID");
  auto weight = weightField(form);
  if (!id || !fish || !weight || !validSpecies(*fish)) return text(kError);
  std::optional<Account> account = authorized(*id, info);
  if (!account || account->banned) return text(kError);
  int retryAfter = 0;
  // The limit is counted per player and only after the token and ban checks, so requests refused
  // there do not use up the player's allowance. A weight refused by the next check does.
  if (!recordLimiter_.allow(*id, now(), retryAfter)) return tooMany(retryAfter);
  if (!withinBound(static_cast<int>(*fish), *weight)) return text(kError);
  switch (store_.checkRecord(*id, static_cast<int>(*fish), *weight, now())) {
    case GameStore::RecordOutcome::SetRecord: return text("SET_RECORD");
    case GameStore::RecordOutcome::ReachOwnRecord: return text("REACH_OWN_RECORD");
    case GameStore::RecordOutcome::ReachRecord: return text("REACH_RECORD");
    case GameStore::RecordOutcome::NoRecord: break;
  }
  return text("NO_RECORD");
}

// The four ranking queries share this method and differ only in kind. The player id goes to the
// store along with it, and the store's text is sent as it is.
Reply GameService::ranking(RankingKind kind, const Form& form) {
  auto id = idField(form, "PLAYER_ID");
  if (!id) return text(kError);
  return text(store_.ranking(kind, *id));
}

Reply GameService::weeklyRecords(const Form& form) {
  // The id must be present and valid, though the list itself does not depend on it.
  if (!idField(form, "PLAYER_ID")) return text(kError);
  return text(store_.weeklyRecords(now()));
}

Reply GameService::currentTournament(const Form& form) {
  auto id = idField(form, "PLAYER_ID");
  if (!id) return text(kError);
  return json(tournaments_.current(*id, now()));
}

Reply GameService::joinTournament(const Form& form, const RequestInfo& info) {
  auto id = idField(form, "PLAYER_ID");
  auto tournament = idField(form, "TOURNAMENT_ID");
  if (!id || !tournament) return text(kError);
  std::optional<Account> account = authorized(*id, info);
  if (!account || account->banned) return text(kError);
  switch (tournaments_.join(*id, *tournament, now())) {
    case TournamentStore::JoinOutcome::Joined: return text("1");
    case TournamentStore::JoinOutcome::NoTournament: return text(kError);
    // Outcomes other than Joined and NoTournament are all answered "0"; a new JoinOutcome would
    // land here unless given its own case.
    default: return text("0");
  }
}

Reply GameService::tournamentStarted(const Form& form) {
  auto id = idField(form, "PLAYER_ID");
  auto tournament = idField(form, "TOURNAMENT_ID");
  if (!id || !tournament) return text(kError);
  return json(tournaments_.standings(*id, *tournament, now()));
}

Reply GameService::addTournamentFish(const Form& form, const RequestInfo& info) {
  auto id = idField(form, "PLAYER_ID");
  auto tournament = idField(form, "TOURNAMENT_ID");
  auto fish = idField(form, "FISH_ID");
  auto weight = weightField(form);
  if (!id || !tournament || !fish || !weight || !validSpecies(*fish)) return text(kError);
  std::optional<Account> account = authorized(*id, info);
  if (!account || account->banned) return text(kError);
  int retryAfter = 0;
  // This limiter is separate from the one for record checks, so a fish sent to both operations
  // counts once against each.
  if (!tournamentFishLimiter_.allow(*id, now(), retryAfter)) return tooMany(retryAfter);
  if (!withinBound(static_cast<int>(*fish), *weight)) return text(kError);
  // The bound above is tested on the weight as sent; rounding happens only for the value handed to
  // the store. As in joinTournament, outcomes without a case of their own give "0".
  switch (tournaments_.addFish(*id, *tournament, static_cast<int>(*fish), roundWeight(*weight), now())) {
    case TournamentStore::FishOutcome::Counted: return text("1");
    case TournamentStore::FishOutcome::NoTournament: return text(kError);
    default: return text("0");
  }
}

Reply GameService::promoConfig() const {
  // A configured answer is sent whole in place of the built-in one, with no merging of single
  // fields.
  if (!config_.promoConfig.is_null()) return json(config_.promoConfig);
  return json({{"code", 200}, {"msg", "OK"}, {"refreshImmediatly", 0}, {"timeToRefresh", 60}});
}

Reply GameService::promoList(const std::string& apiKey) const {
  // The key is compared only when one is configured. The 403 and 404 here are values inside the
  // JSON; the HTTP status of these replies stays 200.
  if (!config_.promoApiKey.empty() && apiKey != config_.promoApiKey) {
    return json({{"code", 403}, {"msg", "unknown api key"}, {"status", 403}});
  }
  if (!config_.promoList.is_null()) return json(config_.promoList);
  return json({{"code", 200}, {"msg", "nothing to promote"}, {"status", 404}});
}

}  // namespace gameserver
