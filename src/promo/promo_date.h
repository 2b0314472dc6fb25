// Dates in the promotion's answers and cache: "07/30/2021 07:40:00" (month/day/year,
// 24-hour clock), also with a 12-hour clock and AM/PM, without seconds or time, or as
// "2021-07-30 07:40:00" / "2021-07-30T07:40:00". All are local wall-clock times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/device.h"

namespace PromoDate {
// Seconds of the local wall clock, counted as if it were UTC; none for a text that is no date.
std::optional<int64_t> Parse(const std::string& text);
// The local moment now, on the same scale as Parse.
int64_t WallSeconds(const LocalDateTime& now);
// "MM/DD/YYYY HH:MM:SS", which Parse reads back.
std::string Format(const LocalDateTime& t);
// Whether now is later than the text's moment; a missing text has always passed, a text
// that is no date never does.
bool HasStarted(const std::optional<std::string>& text, const LocalDateTime& now);
}  // namespace PromoDate
