// Fish choice, bite rolls, the strike and what cancels a bite.
#include <gtest/gtest.h>

#include "fishing_location.h"

using fishing_test::Location;

namespace {

// Runs up to `seconds`, returning true as soon as pred() holds.
template <class Pred>
bool RunUntil(Location& loc, float seconds, Pred pred) {
  for (int i = 0; i < static_cast<int>(seconds / fishing_test::kFrame); ++i) {
    loc.Frame();
    if (pred()) return true;
  }
  return false;
}

// Casts straight ahead of the rod tip so that the float lands `distance` metres from it.
bool CastFromTip(Location& loc, float distance) {
  Vec3 tip = loc.tip->transform.position();
  return loc.CastAndLand({tip.x, 0, tip.z + distance});
}

}  // namespace

TEST(FishBite, NoRollSucceedsCloserThanTwoMetresFromTheRodTip) {
  struct Case {
    float distance;
    bool bites;
  } cases[] = {{1.99f, false}, {2.01f, true}};
  for (const Case& c : cases) {
    Location loc;
    loc.Frame(5);
    ASSERT_TRUE(CastFromTip(loc, c.distance));
    ASSERT_NEAR(loc.FloatDistance(), c.distance, 3e-3f);  // as near as a touch aims
    bool bit = RunUntil(loc, 40, [&] { return FishManager::isTake; });
    EXPECT_EQ(bit, c.bites) << c.distance;
    if (!c.bites) {
      EXPECT_EQ(loc.fish->time_to_cast, 0);
    }
  }
}

TEST(FishBite, MatchingBaitBitesAndAnUpwardFlickHooksTheFish) {
  Location loc(11);
  loc.equipment->currentBaitId = 1;
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 12));
  // Nibbles come and go; wait for a bite that can be hooked.
  ASSERT_TRUE(RunUntil(loc, 120, [&] { return FishManager::isTake && loc.fish->random_cast == 2; }));
  Animator* floatAnim = loc.fish->floatContainer->GetComponent<Animator>();
  EXPECT_EQ(floatAnim->GetInteger("FloatBehaviour"), 2);
  loc.JoystickPush(0, 100);
  loc.Frame();
  EXPECT_TRUE(FishManager::isCatch);
  EXPECT_FALSE(FishManager::isTake);
  EXPECT_EQ(loc.fish->fishState, FishState::OnWater);
  ASSERT_TRUE(loc.fish->currentCastFish);
  EXPECT_EQ(loc.fish->max_fish_stenght, loc.fish->fish_weight * 4 + 1);
  EXPECT_TRUE(loc.fishing->isCast);
  EXPECT_EQ(loc.equipment->usedUp["Bait"], 1);  // the hooked fish took the bait
  loc.JoystickRelease();
  loc.Seconds(1.6f);
  EXPECT_FALSE(loc.fishing->isCast);
}

TEST(FishBite, AFlickDuringANibbleHooksNothing) {
  Location loc(5);
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 12));
  ASSERT_TRUE(RunUntil(loc, 120, [&] { return FishManager::isTake && loc.fish->random_cast == 1; }));
  loc.JoystickPush(0, 100);
  loc.Frame();
  EXPECT_FALSE(FishManager::isCatch);
  EXPECT_FALSE(FishManager::isTake);
  EXPECT_FALSE(loc.fish->currentCastFish);
  EXPECT_EQ(loc.equipment->usedUp["Bait"], 0);
}

TEST(FishBite, BaitThatTakesNoFishHereNeverBites) {
  Location loc;
  loc.equipment->currentBaitId = 2;
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 12));
  EXPECT_FALSE(RunUntil(loc, 60, [&] { return FishManager::isTake; }));
  EXPECT_EQ(loc.fish->floatContainer->GetComponent<Animator>()->GetInteger("FloatBehaviour"), 0);
}

TEST(FishBite, WindingDuringABiteCancelsItAndPostponesTheNext) {
  Location loc(3);
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 15));
  ASSERT_TRUE(RunUntil(loc, 120, [&] { return FishManager::isTake; }));
  float angle = 0;
  ASSERT_TRUE(RunUntil(loc, 2, [&] {
    loc.WheelTurn(angle, 20);
    return loc.wheel->velocity > 0;
  }));
  loc.WheelRelease();
  EXPECT_FALSE(FishManager::isTake);
  EXPECT_FLOAT_EQ(loc.fish->next_take_time, 5);
  // The handle runs down for a moment; the next roll comes 5 s after the last turn.
  int framesToRest = 0;
  while (loc.wheel->velocity > 0 && framesToRest++ < 600) loc.Frame();
  EXPECT_FALSE(RunUntil(loc, 4.8f, [&] { return FishManager::isTake || loc.fish->next_take_time == 0; }));
  EXPECT_TRUE(RunUntil(loc, 40, [&] { return FishManager::isTake; }))
      << loc.fishing->isFishingMode << " " << loc.fish->next_take_time << " " << loc.FloatDistance();
}

TEST(FishBite, WeightRuleRoundsHalvesToEven) {
  EXPECT_FLOAT_EQ(FishManager::RoundWeight(2.125f), 2.12f);
  EXPECT_FLOAT_EQ(FishManager::RoundWeight(2.375f), 2.38f);
  EXPECT_FLOAT_EQ(FishManager::RoundWeight(3.3049f), 3.30f);
}

TEST(FishChoice, ZonesAddTheirFishOnlyAroundTheHook) {
  Location loc;
  loc.Frame(2);
  GameObject* zone = loc.engine->CreateGameObject("Zone");
  zone->transform.localPosition = {0, 0, 30};
  zone->transform.localScale = {5, 1, 5};
  zone->AddComponent<FishZone>();
  loc.level->normalFish = {};
  loc.level->fishZones = {{zone, {{1, {0, 0.3f}}}}};
  loc.Frame();
  // Hook far from the zone, no fish everywhere: no candidate.
  EXPECT_FALSE(loc.level->RandomFish());
  // Hook inside the zone: the zone's fish, weight within [0.1, 0.3].
  loc.fishing->lurePointContainer->transform.SetPosition({1, -1, 31});
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(loc.level->RandomFish());
    EXPECT_EQ(loc.level->fishTake.fishID, 1);
    EXPECT_GE(loc.level->fishTake.weight, 0.1f - 1e-6f);
    EXPECT_LE(loc.level->fishTake.weight, 0.3f + 1e-6f);
  }
}
