/*
 * Reads and writes the promotion's dates and compares them with the local clock. Parse moves one
 * index through the text with small helpers, each advancing it past what it accepted, then checks
 * the ranges and converts to seconds. Both sides of a comparison go through the same conversion,
 * so no time zone enters into it.
 */
#include "promo/promo_date.h"

#include <cctype>
#include <cstdio>

namespace {

// Reads 1..maxDigits digits at i.
bool Number(const std::string& s, size_t& i, int maxDigits, int& out) {
  // Digits beyond maxDigits stay unread and make the next step fail: in "07/301/2021" the day
  // reads as 30 and the following "/" is not found. The small limits also keep out from
  // overflowing.
  size_t start = i;
  out = 0;
  while (i < s.size() && i - start < static_cast<size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(s[i])))
    out = out * 10 + (s[i++] - '0');
  return i > start;
}
bool Expect(const std::string& s, size_t& i, char c) {
  if (i < s.size() && s[i] == c) {
    ++i;
    return true;
  }
  return false;
}
void Spaces(const std::string& s, size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

namespace PromoDate {

std::optional<int64_t> Parse(const std::string& text) {
  size_t i = 0;
  Spaces(text, i);
  int a = 0, b = 0, c = 0, year = 0, month = 0, day = 0;
  // Up to four digits, since this may be a year or a month; the separator after it decides which.
  if (!Number(text, i, 4, a)) return std::nullopt;
  if (Expect(text, i, '-')) {  // year-month-day
    if (!Number(text, i, 2, b) || !Expect(text, i, '-') || !Number(text, i, 2, c)) return std::nullopt;
    year = a, month = b, day = c;
    if (i < text.size() && text[i] == 'T') ++i;
  } else if (Expect(text, i, '/')) {  // month/day/year
    if (!Number(text, i, 2, b) || !Expect(text, i, '/') || !Number(text, i, 4, c)) return std::nullopt;
    month = a, day = b, year = c;
  } else {
    return std::nullopt;
  }
  int hour = 0, minute = 0, second = 0;
  Spaces(text, i);
  if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    if (!Number(text, i, 2, hour) || !Expect(text, i, ':') || !Number(text, i, 2, minute)) return std::nullopt;
    // Seconds may be left out, but a second colon must be followed by digits.
    if (Expect(text, i, ':') && !Number(text, i, 2, second)) return std::nullopt;
    Spaces(text, i);
    if (i + 1 < text.size() && (text[i + 1] == 'M' || text[i + 1] == 'm')) {
      char h = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
      if ((h != 'A' && h != 'P') || hour < 1 || hour > 12) return std::nullopt;
      // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
      // 12, 7 PM gives 19.
      hour = hour % 12 + (h == 'P' ? 12 : 0);
      i += 2;
    }
  }
  Spaces(text, i);
  // Leftover text makes the whole date invalid.
  if (i != text.size()) return std::nullopt;
  // The month is tested before DaysIn uses it as an array index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  return LocalDateTime::ToUnix(year, month, day, hour, minute, second, 0);
}

int64_t WallSeconds(const LocalDateTime& now) {
  return LocalDateTime::ToUnix(now.year, now.month, now.day, now.hour, now.minute, now.second, 0);
}

std::string Format(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return buf;
}

bool HasStarted(const std::optional<std::string>& text, const LocalDateTime& now) {
  if (!text) return true;
  std::optional<int64_t> at = Parse(*text);
  // The comparison is strict: in the very second of the start moment the entry has not started
  // yet.
  return at && WallSeconds(now) > *at;
}

}  // namespace PromoDate
