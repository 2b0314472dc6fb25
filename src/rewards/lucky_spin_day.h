// The lucky spin's allowance, kept in the store: one free spin per calendar day of the
// device's local clock, plus spins earned elsewhere (a rewarded video). A day counts only
// once it is later than the day of the last free spin, so turning the clock back never
// gives a spin: it only moves the next free spin further away. Every change is stored at
// once, before the spin it pays for runs. A prize that landed but was not collected yet is
// kept too, so closing the game mid-spin loses nothing.
#pragma once

#include <cstdint>
#include <string>

class PlayerData;
class PrefStore;
struct LocalDateTime;

class LuckySpinDay {
 public:
  // Local day number (days since 1970-01-01) of the last free spin taken.
  static constexpr const char* kLastFreeDayKey = "LUCKY_SPIN_DAY";
  // Spins earned and not used yet.
  static constexpr const char* kExtraSpinsKey = "LUCKY_SPIN_EXTRA";
  // A landed, uncollected prize: kind;id;units (units are coins for "Coin").
  static constexpr const char* kPendingPrizeKey = "LUCKY_SPIN_PRIZE";

  explicit LuckySpinDay(PrefStore& store) : store_(store) {}

  // The calendar day of a local date as a running day number.
  static int32_t DayNumber(int year, int month, int day);
  static int32_t DayNumber(const LocalDateTime& t);

  bool FreeSpinReady(const LocalDateTime& now) const;
  int32_t extraSpins() const;
  // A free or an earned spin can start now.
  bool CanSpin(const LocalDateTime& now) const { return FreeSpinReady(now) || extraSpins() > 0; }
  // Uses up the free spin of the day, or else an earned one; false when there is none.
  bool TakeSpin(const LocalDateTime& now);
  // One more earned spin.
  void AddExtraSpin();
  // Seconds until the next free spin (0 when it is ready): until local midnight after the
  // day of the last free spin, however far the clock was turned back.
  int64_t SecondsToNextFreeSpin(const LocalDateTime& now) const;
  // "HH:MM:SS" (hours past 24 kept, so the text needs no words).
  static std::string FormatCountdown(int64_t seconds);

  // ---- the landed prize
  void StorePending(const std::string& kind, int32_t id, int32_t units);
  bool HasPending() const;
  void ClearPending();
  // Pays a stored prize into the profile and clears it; false when none (or it was damaged,
  // in which case it is dropped).
  bool PayPending(PlayerData& player);

 private:
  PrefStore& store_;
};
