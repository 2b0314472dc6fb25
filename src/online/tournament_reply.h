// Reading the tournament answers of the game server: a JSON object whose values may be
// numbers or strings, read as text and parsed where a number is needed. A reply that lacks
// a value, or holds one of the wrong kind, reads as "not understood" and changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace TournamentReply {

// The reply text as a JSON object; nullopt when it is not one.
std::optional<nlohmann::json> Object(const std::string& text);

// A value as text: a string as it stands, a number as its decimal text.
std::optional<std::string> Text(const nlohmann::json& obj, const std::string& key);
// A whole number within 32 bits ("12", 12, 12.0).
std::optional<int32_t> Int(const nlohmann::json& obj, const std::string& key);
// A finite number that a float holds ("12.5", 12.5).
std::optional<double> Number(const nlohmann::json& obj, const std::string& key);
// A time in seconds, as Number; a time beyond kLongestSeconds either way is taken as that
// bound (logged), so a damaged reply shows a long wait rather than anything undefined.
std::optional<float> Seconds(const nlohmann::json& obj, const std::string& key);
inline constexpr double kLongestSeconds = 400.0 * 24 * 3600;

// "H:MM:SS" of the whole seconds left (never below 0).
std::string FormatTime(float seconds);
// The minutes component of the time left is 0: the last minute of every hour shows red.
bool MinutesComponentZero(float seconds);
// A weight as the server takes it: exactly two decimals, '.' as the point.
std::string TwoDecimals(float kilograms);

}  // namespace TournamentReply
