#pragma once
// Strict decimal text <-> number conversions in the C locale, whatever locale the
// hosting program set.

#include <cstdint>
#include <optional>
#include <string>

namespace gameserver {

// Whole text must be an integer in [min, max] (optional sign, digits only).
std::optional<int64_t> parseInt(const std::string& text, int64_t min = INT64_MIN,
                                int64_t max = INT64_MAX);
// Whole text must be a finite decimal number ("2.35", "-1", "1e3"); no hex, inf or nan.
std::optional<double> parseDouble(const std::string& text);
// Shortest text that reads back as exactly the same double.
std::string formatDouble(double value);
// Rounded to two decimals, shortest text ("4.7", "12", "0.05").
std::string formatWeight(double kilograms);
double roundWeight(double kilograms);

}  // namespace gameserver
