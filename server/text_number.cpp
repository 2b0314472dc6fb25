#include "server/text_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace gameserver {

std::optional<int64_t> parseInt(const std::string& text, int64_t min, int64_t max) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (*begin == '+') ++begin;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> parseDouble(const std::string& text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  for (char c : text) {
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!ok) return std::nullopt;
  }
  // The common case without a stream: from_chars reads the same numbers exactly as the
  // stream does; anything it does not take whole (a leading '+', a range error) is
  // left to the stream, so every text gets the answer it always had.
  if (text[0] != '+') {
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && ptr == text.data() + text.size()) {
      if (!std::isfinite(value)) return std::nullopt;
      return value;
    }
  }
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || !in.eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string formatDouble(double value) {
  char buffer[64];
  auto readsBack = [&](std::string& text) {
    for (char& c : text) {
      if (c == ',') c = '.';  // a locale with a decimal comma
    }
    auto back = parseDouble(text);
    return back && *back == value;
  };
  // Plain decimals where they are short ("480", not the "4.8e+02" that %g would pick):
  // the game and every list reader take those.
  double magnitude = std::fabs(value);
  if (magnitude < 1e15 && (magnitude >= 1e-4 || value == 0)) {
    for (int decimals = 0; decimals <= 20; ++decimals) {
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
      std::string text(buffer);
      if (readsBack(text)) return text;
    }
  }
  // %.17g always reads back exactly; try shorter forms first for readable texts.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    std::string text(buffer);
    if (readsBack(text)) return text;
  }
  return buffer;
}

double roundWeight(double kilograms) { return std::round(kilograms * 100.0) / 100.0; }

std::string formatWeight(double kilograms) { return formatDouble(roundWeight(kilograms)); }

}  // namespace gameserver
