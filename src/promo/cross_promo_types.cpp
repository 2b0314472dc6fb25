/*
 * Turns server and cache JSON into plain structs one field at a time, starting from defaults, so a
 * missing or unusable field leaves its default. LoadConfig and BINConfig give back defaults for a
 * non-object, while BINMoreAppsResponse throws. The Read helpers do the tolerant conversion, and
 * the app lists nest through ReadList.
 */
#include "promo/cross_promo_types.h"

#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Writes out only when the value fits 32 bits; a fraction is cut toward zero, so 2.9 gives 2.
void ReadInt(const json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_number_integer() || it->is_number_unsigned()) {
    const int64_t v = it->get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
  } else if (it->is_number_float()) {
    const double v = it->get<double>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
  } else if (it->is_string()) {
    // Some servers send numbers as texts.
    const std::string& s = it->get_ref<const std::string&>();
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be a number: "15" gives 15, while "15 min" and an empty text leave out
    // alone. An overflowing text is clamped by strtoll and then fails the range check.
    if (!s.empty() && end && *end == '\0' && v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
  }
}
void ReadText(const json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
// A JSON null becomes an empty text, which stays distinct from a missing key that leaves out
// untouched.
void ReadText(const json& j, const char* key, std::optional<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else if (it->is_null()) out = std::string();
}
// Absent and empty differ: without an array the result is nullopt and CrossLinkPopup::Fill keeps
// its cards, but an empty array gives an empty list and clears them. Elements that are not objects
// are skipped.
std::optional<AppList> ReadList(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return std::nullopt;
  AppList out;
  for (const json& e : *it)
    if (e.is_object()) out.push_back(BINAppPromo::Parse(e));
  return out;
}
void ReadGeneric(const json& j, BINGeneric& g) {
  ReadInt(j, MessageKey::code, g.code);
  ReadText(j, MessageKey::message, g.message);
}

}  // namespace

std::string API::LoadConfig(const std::string& base) { return base + "/api_v3/cross_api.php?method=loadConfig"; }
std::string API::LoadPromoList(const std::string& base) {
  return base + "/api_v3/cross_api.php?method=getGetDataCross&api_key=";
}

LoadConfig LoadConfig::Parse(const json& j) {
  ::LoadConfig c;
  if (!j.is_object()) return c;
  ReadGeneric(j, c);
  ReadInt(j, MessageKey::refreshImmediatly, c.refreshImmediatly);
  ReadInt(j, MessageKey::timeToRefresh, c.timeToRefresh);
  ReadText(j, MessageKey::lastTimeCall, c.lastTimeCall);
  return c;
}

BINConfig BINConfig::Parse(const json& j) {
  BINConfig c;
  if (!j.is_object()) return c;
  auto it = j.find(MessageKey::start_promo);
  // The start_promo text lands in expiryDate, which Consume hands to HasStarted, so it works as a
  // start moment.
  if (it != j.end() && it->is_string()) c.expiryDate = it->get<std::string>();
  ReadInt(j, MessageKey::time_delay, c.timeDelay);
  ReadInt(j, MessageKey::show_times, c.showTimes);
  return c;
}

BINAppPromo BINAppPromo::Parse(const json& j) {
  BINAppPromo a;
  ReadInt(j, MessageKey::id, a.id);
  ReadText(j, MessageKey::name, a.name);
  ReadText(j, MessageKey::img, a.img);
  ReadText(j, MessageKey::imgFeature, a.imgFeature);
  ReadText(j, MessageKey::pkg, a.pkg);
  ReadText(j, MessageKey::des, a.des);
  ReadText(j, MessageKey::url, a.url);
  int priority = 0;
  ReadInt(j, MessageKey::priority, priority);
  auto p = j.find(MessageKey::priority);
  // ReadInt skips booleans, so true needs its own test; 1, "1" and true all give priority.
  a.priority = priority == 1 || (p != j.end() && p->is_boolean() && p->get<bool>());
  ReadText(j, MessageKey::category, a.category);
  auto it = j.find(MessageKey::start_promo);
  if (it != j.end() && it->is_string()) a.expiryDate = it->get<std::string>();
  return a;
}

BINMoreAppsResponse BINMoreAppsResponse::Parse(const json& j) {
  if (!j.is_object()) throw std::invalid_argument("a promo list is a JSON object");
  BINMoreAppsResponse r;
  ReadGeneric(j, r);
  auto c = j.find(MessageKey::config);
  if (c != j.end() && c->is_object()) r.config = BINConfig::Parse(*c);
  r.popup = ReadList(j, MessageKey::popup);
  r.feature = ReadList(j, MessageKey::feature);
  r.listpromo = ReadList(j, MessageKey::list);
  ReadInt(j, MessageKey::status, r.status);
  ReadText(j, MessageKey::message, r.msg);
  return r;
}

void Save::ResetForRun() {
  isPass = false;
  timeDelay = 0;
  showTimes = 0;
  checkShowPriority = false;
  // Consume keeps TIME_TO_FIRE when a config has no date, so a run has to begin from the default.
  Constant::TIME_TO_FIRE = Constant::kDefaultTimeToFire;
}
