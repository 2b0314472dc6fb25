/*
 * Keeps the lucky spin's state in the store alone, so each LuckySpinDay made over the same store
 * sees the same spins and prize. Dates become running day numbers, which TakeSpin compares and
 * saves; it uses the free spin first and an earned one after that. StorePending writes a landed
 * prize as text, and PayPending reads it back and hands it to SpinGifts::Pay.
 */
#include "rewards/lucky_spin_day.h"

#include <cstdio>
#include <cstdlib>

#include "core/player_data.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "rewards/spin_gifts.h"

// The year is counted from March, so the leap day falls at its end and one formula gives the month
// offsets. For 1970-01-01: y 1969, era 4, yoe 369, mp 10, doy 306, doe 135080, and 4 * 146097 +
// 135080 - 719468 = 0.
int32_t LuckySpinDay::DayNumber(int year, int month, int day) {
  // Days from 1970-01-01 in the proleptic Gregorian calendar.
  const int y = year - (month <= 2 ? 1 : 0);
  // Integer division truncates towards zero, so a negative year is lowered by 399 first to land in
  // the right 400-year era.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int32_t LuckySpinDay::DayNumber(const LocalDateTime& t) { return DayNumber(t.year, t.month, t.day); }

bool LuckySpinDay::FreeSpinReady(const LocalDateTime& now) const {
  if (!store_.HasKey(kLastFreeDayKey)) return true;
  return DayNumber(now) > store_.GetInt(kLastFreeDayKey, 0);
}

int32_t LuckySpinDay::extraSpins() const {
  const int32_t n = store_.GetInt(kExtraSpinsKey, 0);
  return n > 0 ? n : 0;
}

bool LuckySpinDay::TakeSpin(const LocalDateTime& now) {
  if (FreeSpinReady(now)) {
    store_.SetInt(kLastFreeDayKey, DayNumber(now));
    return true;
  }
  const int32_t extra = extraSpins();
  if (extra <= 0) return false;
  store_.SetInt(kExtraSpinsKey, extra - 1);
  return true;
}

void LuckySpinDay::AddExtraSpin() { store_.SetInt(kExtraSpinsKey, extraSpins() + 1); }

int64_t LuckySpinDay::SecondsToNextFreeSpin(const LocalDateTime& now) const {
  if (FreeSpinReady(now)) return 0;
  const int64_t nextDay = static_cast<int64_t>(store_.GetInt(kLastFreeDayKey, 0)) + 1;
  const int64_t nowSeconds = static_cast<int64_t>(DayNumber(now)) * 86400 + now.hour * 3600 + now.minute * 60 + now.second;
  // With the last free spin taken today and the clock at 22:30:00, this leaves 5400 seconds.
  const int64_t left = nextDay * 86400 - nowSeconds;
  return left > 0 ? left : 0;
}

std::string LuckySpinDay::FormatCountdown(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

void LuckySpinDay::StorePending(const std::string& kind, int32_t id, int32_t units) {
  store_.SetString(kPendingPrizeKey, kind + ";" + std::to_string(id) + ";" + std::to_string(units));
}

bool LuckySpinDay::HasPending() const { return !store_.GetString(kPendingPrizeKey, "").empty(); }

void LuckySpinDay::ClearPending() { store_.DeleteKey(kPendingPrizeKey); }

bool LuckySpinDay::PayPending(PlayerData& player) {
  const std::string text = store_.GetString(kPendingPrizeKey, "");
  if (text.empty()) return false;
  // Cleared before it is parsed, so a stored prize is paid once at most and damaged text does not
  // come back on the next call.
  ClearPending();
  const size_t a = text.find(';');
  const size_t b = a == std::string::npos ? a : text.find(';', a + 1);
  if (b == std::string::npos) return false;
  const std::string kind = text.substr(0, a);
  char* end = nullptr;
  const std::string idText = text.substr(a + 1, b - a - 1), unitsText = text.substr(b + 1);
  const long id = std::strtol(idText.c_str(), &end, 10);
  if (idText.empty() || *end != '\0') return false;
  const long units = std::strtol(unitsText.c_str(), &end, 10);
  if (unitsText.empty() || *end != '\0' || units <= 0 || units > 1000000 || id < 0 || id > 1000000) return false;
  return SpinGifts::Pay(player, kind, static_cast<int32_t>(id), static_cast<int32_t>(units));
}
