/*
 * Reads single values out of a JSON reply and turns times and weights into display text. Object
 * parses the reply once; the readers then look up one key in it and answer nullopt when the key is
 * missing or its value unusable. Seconds and Int both lean on Number for the numeric checks, while
 * the two time functions share WholeSeconds, so the text and the zero-minutes test agree.
 */
#include "online/tournament_reply.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/bad_input.h"
#include "core/stored_text.h"

namespace TournamentReply {

std::optional<nlohmann::json> Object(const std::string& text) {
  // The last argument turns parse exceptions off: broken text gives a discarded value, which fails
  // the object test below just as an array does.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  return doc;
}

std::optional<std::string> Text(const nlohmann::json& obj, const std::string& key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return std::nullopt;
}

std::optional<double> Number(const nlohmann::json& obj, const std::string& key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  double d = 0;
  if (it->is_number()) {
    d = it->get<double>();
  } else if (it->is_string()) {
    // Parsed as JSON so the decimal point is '.' whatever the process locale says.
    nlohmann::json n = nlohmann::json::parse(it->get<std::string>(), nullptr, false);
    if (!n.is_number()) return std::nullopt;
    d = n.get<double>();
  } else {
    return std::nullopt;
  }
  // 1e300 is a finite double but beyond a float, so it reads as missing; Seconds clamps only what
  // passes here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return d;
}

std::optional<float> Seconds(const nlohmann::json& obj, const std::string& key) {
  std::optional<double> d = Number(obj, key);
  if (!d) return std::nullopt;
  if (std::fabs(*d) > kLongestSeconds) {
    BadInput::Report("tournament: " + key + " of " + std::to_string(*d) + " s is out of range");
    return static_cast<float>(*d > 0 ? kLongestSeconds : -kLongestSeconds);
  }
  return static_cast<float>(*d);
}

std::optional<int32_t> Int(const nlohmann::json& obj, const std::string& key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (it->is_string()) {
    int32_t v = 0;
    if (StoredText::ParseInt(it->get<std::string>(), v)) return v;
  }
  std::optional<double> d = Number(obj, key);
  // The range is tested before the cast, since converting an out-of-range double is undefined.
  // 12.0 gives 12; 12.5 fails the floor test.
  if (!d || *d != std::floor(*d) || *d < std::numeric_limits<int32_t>::min() ||
      *d > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*d);
}

namespace {
// Whole seconds of a time left, within what the timer shows (never below 0).
long WholeSeconds(float seconds) {
  // Written as a negation so that NaN also ends as 0.
  if (!(seconds > 0)) return 0;
  return static_cast<long>(std::floor(std::min(static_cast<double>(seconds), kLongestSeconds)));
}
}  // namespace

std::string FormatTime(float seconds) {
  long whole = WholeSeconds(seconds);
  // 3725 s gives 1, 62 % 60 = 2 and 5, shown as "1:02:05".
  long h = whole / 3600, m = (whole / 60) % 60, s = whole % 60;
  std::string out = std::to_string(h) + ":";
  out += (m < 10 ? "0" : "") + std::to_string(m) + ":";
  out += (s < 10 ? "0" : "") + std::to_string(s);
  return out;
}

bool MinutesComponentZero(float seconds) {
  long whole = WholeSeconds(seconds);
  return (whole / 60) % 60 == 0;
}

std::string TwoDecimals(float kilograms) {
  // No fish weighs a million kilograms; the bound keeps the rounding defined.
  const double kg = std::isfinite(kilograms) ? std::clamp(static_cast<double>(kilograms), 0.0, 1e6) : 0.0;
  // Working in whole hundredths avoids locale-dependent formatting: 0.07 becomes 7, then "0" and
  // "07".
  long long hundredths = std::llround(kg * 100.0);
  if (hundredths < 0) hundredths = 0;
  long long frac = hundredths % 100;
  return std::to_string(hundredths / 100) + "." + (frac < 10 ? "0" : "") + std::to_string(frac);
}

}  // namespace TournamentReply
