// The free spin of the day: calendar days of the local clock, a clock turned back or forward,
// earned spins, the countdown, and what survives a restart of the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/content_files.h"
#include "core/game_manager.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "rewards/lucky_spin_day.h"

namespace {

// Checks the free spin of the day, the count of earned spins and the prize still waiting to be
// paid, with times passed in as fixed LocalDateTime values. The rule tests run on a
// MemoryPrefStore, while the restart and damage tests open a SQLite file and add an Engine and
// game manager so that prizes land in real player data. LuckySpinDay works over whichever store it
// is given, so state written by one object can be picked up by another on the same file. At builds
// the times by way of Unix seconds, at noon unless told otherwise.
LocalDateTime At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
  return LocalDateTime::FromUnix(LocalDateTime::ToUnix(y, mo, d, h, mi, s));
}

TEST(SpinDay, DayNumbersRunOnAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(LuckySpinDay::DayNumber(1970, 1, 1), 0);
  // 2000 divides by 400, so it has a 29 February and the step from the 28th to 1 March is two
  // days; in 2025 it is one.
  EXPECT_EQ(LuckySpinDay::DayNumber(2000, 3, 1) - LuckySpinDay::DayNumber(2000, 2, 28), 2);
  EXPECT_EQ(LuckySpinDay::DayNumber(2025, 3, 1) - LuckySpinDay::DayNumber(2025, 2, 28), 1);
  EXPECT_EQ(LuckySpinDay::DayNumber(2025, 1, 1) - LuckySpinDay::DayNumber(2024, 12, 31), 1);
  // Ties day numbers to Unix time: the seconds at midnight divide by 86400 with nothing left over.
  EXPECT_EQ(LuckySpinDay::DayNumber(2025, 3, 10), LocalDateTime::ToUnix(2025, 3, 10, 0, 0, 0) / 86400);
}

TEST(SpinDay, OneFreeSpinPerCalendarDay) {
  // secondsLeft runs from later to the midnight that ends the day of spun. With a spin on 10 March
  // and the clock at 9 March 00:00, the next free one comes on 11 March 00:00, two full days or
  // 172800 seconds away.
  struct Case {
    LocalDateTime spun, later;
    bool ready;
    int64_t secondsLeft;
  } cases[] = {
      {At(2025, 3, 10, 12), At(2025, 3, 10, 23, 59, 59), false, 1},
      {At(2025, 3, 10, 12), At(2025, 3, 11, 0, 0, 0), true, 0},
      {At(2025, 3, 10, 0, 0, 0), At(2025, 3, 10, 0, 0, 1), false, 86399},
      {At(2025, 1, 31, 23, 59, 0), At(2025, 2, 1, 0, 0, 30), true, 0},
      // Same day of the month a month later is still a new day.
      {At(2025, 3, 10, 9), At(2025, 4, 10, 8), true, 0},
      {At(2024, 12, 31, 22), At(2025, 1, 1, 1), true, 0},
      // The clock turned back a day and a half: no spin, and the wait is the real one.
      {At(2025, 3, 10, 12), At(2025, 3, 9, 0, 0, 0), false, 2 * 86400},
      {At(2025, 3, 10, 12), At(2024, 3, 10, 12), false, 365 * 86400 + 12 * 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spun.year << "-" << c.spun.month << "-" << c.spun.day << " then "
                                    << c.later.year << "-" << c.later.month << "-" << c.later.day << " "
                                    << c.later.hour << ":" << c.later.minute << ":" << c.later.second);
    // Each case needs an empty store, or the day taken in the case before would refuse its first
    // spin.
    MemoryPrefStore store;
    LuckySpinDay day(store);
    EXPECT_TRUE(day.FreeSpinReady(c.spun)) << "a new player has a spin";
    ASSERT_TRUE(day.TakeSpin(c.spun));
    EXPECT_FALSE(day.FreeSpinReady(c.spun));
    // No spins were earned, so a second take on the same day has nothing to fall back on.
    EXPECT_FALSE(day.TakeSpin(c.spun));
    // Readiness and wait are read before the last TakeSpin, because a spin taken at later would
    // change both answers.
    EXPECT_EQ(day.FreeSpinReady(c.later), c.ready);
    EXPECT_EQ(day.SecondsToNextFreeSpin(c.later), c.secondsLeft);
    EXPECT_EQ(day.TakeSpin(c.later), c.ready);
  }
}

TEST(SpinDay, TurningTheClockBackAndForthGivesNoExtraSpins) {
  MemoryPrefStore store;
  LuckySpinDay day(store);
  ASSERT_TRUE(day.TakeSpin(At(2025, 3, 10)));
  // Forward two days: that day's spin is taken early.
  ASSERT_TRUE(day.TakeSpin(At(2025, 3, 12)));
  // Back to the real day and forward again: nothing until the day after the latest one.
  for (const LocalDateTime& t : {At(2025, 3, 10), At(2025, 3, 11), At(2025, 3, 12, 23, 59, 59), At(2025, 3, 10)})
    EXPECT_FALSE(day.TakeSpin(t));
  // The latest day taken is 12 March, so the wait ends on 13 March 00:00: 12 hours to the end of
  // the 10th plus two whole days.
  EXPECT_EQ(day.SecondsToNextFreeSpin(At(2025, 3, 10, 12)), 2 * 86400 + 12 * 3600);
  // The refused tries above must not move the stored day, or the 13th would be blocked too.
  EXPECT_TRUE(day.TakeSpin(At(2025, 3, 13)));
}

TEST(SpinDay, EarnedSpinsComeAfterTheFreeOne) {
  MemoryPrefStore store;
  LuckySpinDay day(store);
  const LocalDateTime t = At(2025, 3, 10);
  day.AddExtraSpin();
  day.AddExtraSpin();
  EXPECT_EQ(day.extraSpins(), 2);
  ASSERT_TRUE(day.TakeSpin(t));
  EXPECT_EQ(day.extraSpins(), 2) << "the free spin is used first";
  ASSERT_TRUE(day.TakeSpin(t));
  ASSERT_TRUE(day.TakeSpin(t));
  EXPECT_EQ(day.extraSpins(), 0);
  EXPECT_FALSE(day.TakeSpin(t));
  EXPECT_FALSE(day.CanSpin(t));
  store.SetInt(LuckySpinDay::kExtraSpinsKey, -4);  // damaged: counts as none
  EXPECT_EQ(day.extraSpins(), 0);
  // A check for a count that is merely not zero would let -4 through as a spin.
  EXPECT_FALSE(day.TakeSpin(t));
}

TEST(SpinDay, CountdownReadsAsHoursMinutesSeconds) {
  EXPECT_EQ(LuckySpinDay::FormatCountdown(0), "00:00:00");
  EXPECT_EQ(LuckySpinDay::FormatCountdown(59), "00:00:59");
  EXPECT_EQ(LuckySpinDay::FormatCountdown(3600 + 61), "01:01:01");
  EXPECT_EQ(LuckySpinDay::FormatCountdown(86399), "23:59:59");
  // Hours run past 23 instead of rolling into days, since a clock turned back can make the wait
  // longer than a day: 172805 seconds is 48 hours and 5 seconds.
  EXPECT_EQ(LuckySpinDay::FormatCountdown(2 * 86400 + 5), "48:00:05");
  EXPECT_EQ(LuckySpinDay::FormatCountdown(-3), "00:00:00");
}

struct StoredFixture : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    Debug::SetEnabled(false);
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    dir = std::filesystem::temp_directory_path() / ("fishing-spin-day-" + std::to_string(::getpid()));
    // The process id can come round again, and tests in one process share the folder name, so old
    // saves are cleared before each test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The test body's locals are gone by now, so the stores they held are closed before the folder
    // is deleted.
    std::filesystem::remove_all(dir);
    Debug::SetEnabled(true);
  }
  std::unique_ptr<PrefStore> Reopen() { return SqlitePrefStore::Open((dir / "prefs.sqlite").string()); }
};

TEST_F(StoredFixture, TheSpinTakenAndThePrizeWaitingSurviveARestart) {
  const LocalDateTime t = At(2025, 3, 10, 18);
  {
    // The inner block is the first run of the game. Its store closes at the brace, so the checks
    // after it can only see what reached the file.
    auto store = Reopen();
    LuckySpinDay day(*store);
    ASSERT_TRUE(day.TakeSpin(t));
    day.AddExtraSpin();
    day.StorePending("Hook", 3, 5);
  }
  Engine e;
  e.SetPrefs(Reopen());
  GameManager* gm = CreateGameManager(e);
  // Player data is loaded from the reopened store first, so the prize is added to the saved
  // holdings.
  gm->PlayerData_.GetDataFromPrefs();
  LuckySpinDay day(e.prefs());
  EXPECT_FALSE(day.FreeSpinReady(t));
  EXPECT_EQ(day.extraSpins(), 1);
  ASSERT_TRUE(day.HasPending());
  EXPECT_TRUE(day.PayPending(gm->PlayerData_));
  EXPECT_EQ(gm->PlayerData_.OwnedCount("Hook", 3), 5);
  EXPECT_FALSE(day.HasPending());
  EXPECT_FALSE(day.PayPending(gm->PlayerData_)) << "paid once";
  EXPECT_EQ(gm->PlayerData_.OwnedCount("Hook", 3), 5);
}

TEST_F(StoredFixture, DamagedWaitingPrizesAreDroppedNotPaid) {
  Engine e;
  e.SetPrefs(Reopen());
  GameManager* gm = CreateGameManager(e);
  gm->PlayerData_.GetDataFromPrefs();
  LuckySpinDay day(e.prefs());
  // The text should be kind, id and units split by semicolons. These have fields missing, empty,
  // not numeric or negative, or letters after the number.
  for (const char* text : {"Coin", "Coin;1", "Coin;1;", "Coin;x;300", "Coin;1;-300", "Coin;1;300abc", ";;"}) {
    e.prefs().SetString(LuckySpinDay::kPendingPrizeKey, text);
    EXPECT_FALSE(day.PayPending(gm->PlayerData_)) << text;
    // A refused prize must also be cleared, or it would stay waiting after every failed try.
    EXPECT_FALSE(day.HasPending()) << text;
  }
  // Catches a lenient parse, such as reading 300 out of "300abc".
  EXPECT_EQ(gm->PlayerData_.Coins, 0);
  // A good prize stored after the damaged ones is still paid, so a bad record does not block the
  // key.
  day.StorePending("Coin", 1, 300);
  EXPECT_TRUE(day.PayPending(gm->PlayerData_));
  EXPECT_EQ(gm->PlayerData_.Coins, 300);
}

}  // namespace
