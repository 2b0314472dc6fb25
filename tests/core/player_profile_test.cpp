// The profile record and its store: the new-player state, coins, totals, play days,
// registration, bans, the wheel's start date and the graphics settings.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/pref_keys.h"
#include "platform/game_services.h"
#include "platform/render.h"
#include "profile_fixture.h"

namespace {

// Checks that the profile record and the preference store agree after loads, gains, spends,
// registration and bans. Tests that need stored values usually seed the store first and then call
// Load, because loading copies the keys into the fields; a key changed after Load shows whether an
// action starts from the store or from the field. The fixture's clock returns its `today` member,
// noon on 10 March 2025, so changing that member moves the date the profile sees. The last tests
// leave the record itself and cover date parsing and the engine settings that follow from the
// graphics level.
TEST(PlayerProfile, EmptyStoreGivesTheNewPlayerState) {
  ProfileFixture f;
  f.Load();
  const PlayerData& p = f.player;
  EXPECT_EQ(p.PlayerID, -1);
  EXPECT_EQ(p.Name, "Angler");
  EXPECT_EQ(p.Country, "");
  EXPECT_EQ(p.Coins, 0);
  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.Awards, 0);
  EXPECT_EQ(p.TotalCastFish, 0);
  EXPECT_EQ(p.TotalCastFishWeight, 0.0f);
  EXPECT_EQ(p.Tutorial, 0);
  EXPECT_EQ(p.graphic_level, 2);
  EXPECT_EQ(p.sound_switch, 1);
  EXPECT_EQ(p.weight_unit, 0);
  EXPECT_EQ(p.vibration_swith, 1);
  EXPECT_EQ(p.joystick_side, 1);
  EXPECT_EQ(p.is_share, 0);
  EXPECT_EQ(p.is_rate, 0);
  EXPECT_EQ(p.is_banned, 0);
  EXPECT_EQ(p.avatar_url, "");
  for (const char* tag : {"Rod", "Reel", "Line", "Float", "Hook", "Bait"}) {
    SCOPED_TRACE(tag);
    // Item 0 with count -1 is the unlimited basic item, stored as "0;-1", so a new player has one
    // of each of these six kinds and can fish at once.
    EXPECT_EQ(*p.OwnedItems(tag), (std::vector<PlayerData::CItem>{{0, -1}}));
  }
  EXPECT_EQ(p.rods, "0;-1");
  EXPECT_TRUE(p.PlayerBoats.empty());
  EXPECT_TRUE(p.PlayerSonars.empty());
  EXPECT_TRUE(p.PlayerGroundbaits.empty());
  EXPECT_EQ(p.idcurrentNet, 0);
  EXPECT_TRUE(p.PlayerNets.Fishes.empty());
  EXPECT_EQ(p.idcurrentCatapult, -1);
  // Only the first of the twelve licences is held from the start; the parsed list below must match
  // this text entry by entry.
  EXPECT_EQ(p.licences, "1;0;0;0;0;0;0;0;0;0;0;0");
  ASSERT_EQ(p.PlayerLicence.size(), 12u);
  EXPECT_TRUE(p.PlayerLicence[0].isLicence);
  for (size_t i = 1; i < 12; ++i) EXPECT_FALSE(p.PlayerLicence[i].isLicence);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(p.GetIdQestTargetLocationIsNotReached(c, 0), 0);
  EXPECT_EQ(p.idCurrentRod, 0);
  EXPECT_EQ(p.idcurrentBait, 0);
  // Today (the 10th) is the first counted day.
  EXPECT_EQ(p.GameOld, 1);
  // Loading writes as well as reads: the counted day goes straight to the store, so a second start
  // on the 10th finds it and does not count again.
  EXPECT_EQ(f.store().GetInt("GAME_OLD"), 1);
  EXPECT_EQ(f.store().GetInt("LAST_DAY_GAME"), 10);
}

// A new day adds one to the stored count, 41 becoming 42, but a count already at INT32_MAX stays
// there, since one more would overflow a signed 32-bit integer.
TEST(PlayerProfile, ANewPlayDayCountsOnAndStopsAtTheTopOfTheRange) {
  struct Case {
    int32_t stored, counted;
  } cases[] = {{1, 2}, {41, 42}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, INT32_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ProfileFixture f;
    f.store().SetInt("GAME_OLD", c.stored);
    f.store().SetInt("LAST_DAY_GAME", 9);  // yesterday: today is a new play day
    f.Load();
    EXPECT_EQ(f.player.GameOld, c.counted);
    EXPECT_EQ(f.store().GetInt("GAME_OLD"), c.counted);
  }
}

// No engine is bound and nothing is loaded here, so these are the member initialisers. They differ
// from a loaded new player: idCurrentRod is -1 here and 0 after loading an empty store.
TEST(PlayerProfile, RunTimeDefaultsBeforeTheFirstLoad) {
  PlayerData p;
  EXPECT_EQ(p.GameOld, 1);
  EXPECT_EQ(p.LastDayGame, 1);
  EXPECT_EQ(p.idCurrentRod, -1);
  EXPECT_EQ(p.CurrentSceneId, -1);
  EXPECT_EQ(p.CurrentQuestLocationTargetID, 0);
  EXPECT_EQ(p.CurrentLocationType, LocationType::FreeFishing);
  // Pins the number behind the enumerator, so inserting or reordering location types before it
  // fails here.
  EXPECT_EQ(static_cast<int>(LocationType::Tournament), 2);
  EXPECT_EQ(p.PlayerNets.ID, 0);
  EXPECT_EQ(p.PlayerCatapult.ID, -1);
}

TEST(PlayerProfile, StoredValuesAreLoaded) {
  ProfileFixture f;
  PrefStore& s = f.store();
  s.SetString("NAME", "Kasia");
  s.SetInt("COINS", 1234);
  s.SetInt("LEVEL", 7);
  s.SetInt("PLAYER_ID", 55);
  s.SetString("COUNTRY", "PL");
  // 12.5 has an exact binary form, which is why the loaded total can be compared with plain
  // equality below.
  s.SetFloat("TOTAL_FISH_WEIGHT", 12.5f);
  s.SetInt("WEIGHT_UNIT", 1);
  s.SetInt("CurrentROD", 3);
  s.SetInt("BANNED", 1);
  f.Load();
  EXPECT_EQ(f.player.Name, "Kasia");
  EXPECT_EQ(f.player.Coins, 1234);
  EXPECT_EQ(f.player.Level, 7);
  EXPECT_EQ(f.player.PlayerID, 55);
  EXPECT_EQ(f.player.Country, "PL");
  EXPECT_EQ(f.player.TotalCastFishWeight, 12.5f);
  EXPECT_EQ(f.player.weight_unit, 1);
  EXPECT_EQ(f.player.idCurrentRod, 3);
  EXPECT_EQ(f.player.is_banned, 1);
}

// One call to AddSubCoins: the balance before it, the signed amount, and the expected answer and
// stored balance.
struct CoinCase {
  const char* what;
  int stored;  // -1 = key absent
  int value;
  bool result;
  int after;  // stored afterwards (-1 = still absent)
};

// The call succeeds only if the balance plus the amount is at least 1. So 100 - 100 = 0 is refused
// while 101 - 100 = 1 passes, and even an amount of zero is refused on an empty balance.
// 2147483000 + 2000 would pass INT32_MAX, so it is held at 2147483647 and still counts as a
// success.
TEST(AddSubCoins, ASpendMustLeaveAtLeastOneCoin) {
  const CoinCase cases[] = {
      {"spend all refused", 100, -100, false, 100},
      {"spend leaving one", 101, -100, true, 1},
      {"price 99 of 100", 100, -99, true, 1},
      {"zero on empty refused", -1, 0, false, -1},
      {"zero on balance", 50, 0, true, 50},
      {"earn from empty", -1, 25, true, 25},
      {"spend from empty refused", -1, -1, false, -1},
      {"no wrap on a huge prize", 2147483000, 2000, true, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    // A case with -1 leaves the key out altogether, so the check below can tell a refused call
    // that wrote nothing from one that stored a zero.
    if (c.stored >= 0) f.store().SetInt("COINS", c.stored);
    f.Load();
    EXPECT_EQ(f.player.AddSubCoins(c.value), c.result);
    if (c.after < 0) {
      EXPECT_FALSE(f.store().HasKey("COINS"));
    } else {
      EXPECT_EQ(f.store().GetInt("COINS"), c.after);
      // After a refusal the field must still hold the loaded balance: the refused spend of 100
      // leaves 100 in both the field and the store.
      EXPECT_EQ(f.player.Coins, c.result ? c.after : (c.stored < 0 ? 0 : c.stored));
    }
  }
}

TEST(AddSubCoins, StartsFromTheStoredBalance) {
  ProfileFixture f;
  f.store().SetInt("COINS", 10);
  f.Load();
  // The field still says 10 at this point. Working from it, a spend of 100 would be refused;
  // working from the stored 500 it leaves 400, which then replaces the stale field too.
  f.store().SetInt("COINS", 500);  // a server load changed it behind the field
  EXPECT_TRUE(f.player.AddSubCoins(-100));
  EXPECT_EQ(f.player.Coins, 400);
  EXPECT_EQ(f.store().GetInt("COINS"), 400);
}

// The first call pays 500 coins and sets TUTORIAL to 1; the second sees the flag and pays nothing,
// so the balance is 500 and not 1000.
TEST(PlayerProfile, TutorialRewardIsPaidOnce) {
  ProfileFixture f;
  f.Load();
  f.player.SetTutorialDone();
  f.player.SetTutorialDone();
  EXPECT_EQ(f.store().GetInt("COINS"), 500);
  EXPECT_EQ(f.store().GetInt("TUTORIAL"), 1);
  // Also after a restart.
  ProfileFixture g;
  // A separate fixture has its own empty store, so this flag alone stands for the earlier reward,
  // and a missing COINS key proves that no payment was made.
  g.store().SetInt("TUTORIAL", 1);
  g.Load();
  g.player.SetTutorialDone();
  EXPECT_FALSE(g.store().HasKey("COINS"));
}

TEST(PlayerProfile, AwardsLevelAndRateWriteThrough) {
  ProfileFixture f;
  f.Load();
  // Set after Load, so the field is still 0; reaching 5 shows that the award is added to the
  // stored value.
  f.store().SetInt("AWARDS", 4);
  EXPECT_TRUE(f.player.AddAwards());
  EXPECT_EQ(f.player.Awards, 5);
  EXPECT_EQ(f.store().GetInt("AWARDS"), 5);
  f.player.IncLevel();
  f.player.IncLevel();
  // An empty store loads as level 1, so two increments give 3.
  EXPECT_EQ(f.store().GetInt("LEVEL"), 3);
  f.player.SetRate(1);
  EXPECT_EQ(f.store().GetInt("RATE"), 1);
  EXPECT_EQ(f.player.is_rate, 1);
}

// Only isChangeName = 1 protects the player's own name; 0 and an absent key both let the server's
// name replace it. The id and country are taken from the server in each case.
TEST(PlayerProfile, RegistrationKeepsAChosenName) {
  struct Case {
    const char* what;
    int isChangeName;  // -1 = absent
    const char* expectedName;
  } cases[] = {{"no choice yet", -1, "Server7"}, {"not chosen", 0, "Server7"}, {"chosen", 1, "Kasia"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    f.store().SetString("NAME", "Kasia");
    if (c.isChangeName >= 0) f.store().SetInt("isChangeName", c.isChangeName);
    f.Load();
    f.player.RegisterToServer(77, "Server7", "DE");
    EXPECT_EQ(f.store().GetString("NAME"), c.expectedName);
    EXPECT_EQ(f.player.Name, c.expectedName);
    EXPECT_EQ(f.store().GetInt("PLAYER_ID"), 77);
    EXPECT_EQ(f.player.PlayerID, 77);
    EXPECT_EQ(f.store().GetString("COUNTRY"), "DE");
    EXPECT_EQ(f.player.Country, "DE");
  }
}

TEST(PlayerProfile, BanQuitsAndAnUnchangedBanWritesNothing) {
  ProfileFixture f;
  f.Load();
  // Equal to the loaded value 0, so the call must neither create the key nor ask the engine to
  // quit.
  f.player.SetBanned(0);
  EXPECT_FALSE(f.store().HasKey("BANNED"));
  EXPECT_FALSE(f.engine.quitRequested());
  f.player.SetBanned(1);
  EXPECT_EQ(f.store().GetInt("BANNED"), 1);
  EXPECT_TRUE(f.engine.quitRequested());
}

TEST(PlayerProfile, KeptFishTotalsAreStoredAndReported) {
  ProfileFixture f;
  LocalGameServices services;
  f.player.gameServices = &services;
  f.store().SetInt("TOTAL_FISH", 10);
  f.store().SetFloat("TOTAL_FISH_WEIGHT", 7.5f);
  f.Load();
  EXPECT_TRUE(f.player.AddTotalFish(2.9f));
  EXPECT_EQ(f.store().GetInt("TOTAL_FISH"), 11);
  // 7.5 + 2.9 is compared with a tolerance because 2.9 has no exact float form.
  EXPECT_FLOAT_EQ(f.store().GetFloat("TOTAL_FISH_WEIGHT"), 10.4f);
  EXPECT_EQ(f.player.TotalCastFish, 11);
  EXPECT_EQ(services.LastScore(f.player.leaderboardTotalFishId), 11);
  // The leaderboard takes whole kilograms, so a total of 10.4 is reported as 10.
  EXPECT_EQ(services.LastScore(f.player.leaderboardTotalWeightId), 10);
  // A failed sign-in does not stop the reports.
  EXPECT_FALSE(services.IsAuthenticated());
  EXPECT_EQ(services.reportCount(), 2);
}

// Play days: only the day of the month is compared with the last counted one.
TEST(PlayDays, CountedByDayOfMonth) {
  struct Start {
    int month, day;
  };
  struct Case {
    const char* what;
    std::vector<Start> starts;
    int gameOld;
    int wheelsOffered;
  } cases[] = {
      {"first start on the 10th", {{3, 10}}, 1, 1},
      {"first start on the 1st is not counted", {{3, 1}}, 0, 0},
      {"two starts the same day", {{3, 10}, {3, 10}}, 1, 1},
      {"next day", {{3, 10}, {3, 11}}, 2, 2},
      {"same day number a month later", {{3, 10}, {4, 10}}, 1, 1},
      {"across a month end", {{3, 31}, {4, 1}, {4, 2}}, 3, 3},
      {"back and forth", {{3, 5}, {3, 6}, {4, 5}}, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    int wheels = 0;
    for (const auto& s : c.starts) {
      f.today.month = s.month;
      f.today.day = s.day;
      // The record is new for each start but the engine stays, so the store carries the last
      // counted day from one start to the next.
      PlayerData p;  // a fresh run each start
      p.Bind(&f.engine, &f.catalog);
      // Must be set before the load below, because loading is what offers the wheel on a newly
      // counted day.
      p.onShowSpinn = [&] { ++wheels; };
      p.GetDataFromPrefs();
      // An unset last day counts as 1, so a first start on the 1st looks like a day already
      // counted. Any different number counts, even a smaller one: 31, 1, 2 gives three days, while
      // the 10th of March and then of April gives one.
      EXPECT_EQ(p.LastDayGame, s.day);
    }
    EXPECT_EQ(f.store().GetInt("GAME_OLD"), c.gameOld);
    EXPECT_EQ(wheels, c.wheelsOffered);
  }
}

TEST(PlayDays, WheelWaitsForItsStartDate) {
  ProfileFixture f;
  f.today = LocalDateTime{};
  f.today.year = 2024;
  f.today.month = 7;
  f.today.day = 14;
  f.today.hour = 22;
  int wheels = 0;
  f.player.onShowSpinn = [&] { ++wheels; };
  f.Load();
  EXPECT_EQ(f.player.GameOld, 1);
  EXPECT_EQ(wheels, 0);  // a new day, but before 23:00 of the start date
  // The clock reads `today` at each call, so moving the hour is enough. The day was already
  // counted by the load, so the wheel is asked for directly instead of by loading again.
  f.today.hour = 23;
  f.player.ShowSpinn();
  EXPECT_EQ(wheels, 1);
}

TEST(IsTimePassed, ParsesTheExactFormOnly) {
  // Minute and second keep their defaults; the first two cases rely on these being 0, one at that
  // very moment and one a second after it.
  LocalDateTime now;
  now.year = 2024;
  now.month = 7;
  now.day = 14;
  now.hour = 23;
  struct Case {
    const char* text;
    bool passed;
  } good[] = {
      {"07/14/2024 23:00:00", true},   // the same moment counts as passed
      {"07/14/2024 23:00:01", false},
      {"07/13/2024 23:59:59", true},
      {"12/31/2023 00:00:00", true},
      {"01/01/2025 00:00:00", false},
      {"02/29/2024 10:00:00", true},
  };
  for (const auto& c : good) EXPECT_EQ(PlayerData::IsTimePassed(c.text, now), c.passed) << c.text;
  // Covers missing leading zeros, a short year, wrong separators, a missing seconds part and a
  // trailing space, and also values out of range for the calendar: 29 February is refused in 2023
  // but accepted in 2024.
  const char* bad[] = {"7/14/2024 23:00:00", "07/14/24 23:00:00",  "07-14-2024 23:00:00", "13/14/2024 23:00:00",
                       "07/32/2024 23:00:00", "02/29/2023 10:00:00", "07/14/2024 24:00:00", "07/14/2024 23:00",
                       "",                    "07/14/2024 23:00:00 ", "ab/cd/efgh ij:kl:mn"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      PlayerData::IsTimePassed(text, now);
      // Reached only if the call returned normally, so a silently accepted text is recorded as a
      // failure and the loop goes on to the next one.
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      // The message is compared byte for byte, so its text and encoding must stay the same here
      // and in the code that throws it.
      EXPECT_STREQ(e.what(), "Lỗi định dạng thời gian");
    }
  }
}

// Fog comes on only at level 3, and foliage is off only at level 0. Distances grow in step with
// the level, by 10 for trees and 5 for the base map, so level 2 gives 20 and 10.
TEST(GraphicsQuality, LevelDrivesQualityTerrainAndFog) {
  struct Case {
    int level;
    bool fog;
    bool foliage;
    float treeDistance;
  } cases[] = {{0, false, false, 0}, {1, false, true, 10}, {2, false, true, 20}, {3, true, true, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ProfileFixture f;
    GameObject* ground = f.engine.CreateGameObject("Terrain");
    // The terrain has to exist before SetGraphicsQuality runs, since the call changes the terrain
    // it finds at that time.
    Terrain* terrain = ground->AddComponent<Terrain>();
    f.store().SetInt("GRAPHICS", c.level);
    f.Load();
    f.player.SetGraphicsQuality();
    auto& q = f.engine.System<QualitySettings>();
    EXPECT_EQ(q.GetQualityLevel(), c.level);
    EXPECT_EQ(q.vSyncCount, 0);
    EXPECT_EQ(q.targetFrameRate, 30);
    EXPECT_EQ(f.engine.System<RenderSettings>().fog, c.fog);
    EXPECT_EQ(terrain->drawTreesAndFoliage, c.foliage);
    EXPECT_FLOAT_EQ(terrain->treeDistance, c.treeDistance);
    EXPECT_FLOAT_EQ(terrain->basemapDistance, c.level * 5.0f);
  }
}

}  // namespace
