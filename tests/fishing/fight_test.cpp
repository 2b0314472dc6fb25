// The hooked fish's fight, the tension bar, line breaks, snags and what they cost.
#include <gtest/gtest.h>

#include "fishing_location.h"
#include "fishing/float_point_collision.h"

using fishing_test::Location;

namespace {

// Measures the cast from the rod tip, not from the angler. The tip is 1 m ahead, so a distance of
// 15 aims at z = 16, and keeping the tip's x makes FloatDistance come out as the same 15 after
// landing.
bool CastFromTip(Location& loc, float distance) {
  Vec3 tip = loc.tip->transform.position();
  return loc.CastAndLand({tip.x, 0, tip.z + distance});
}

// Tackle that is used up (not the basic items).
void EquipBoughtTackle(Location& loc) {
  // Owned stock, so that using them up never falls back to the basic items.
  PlayerData& profile = loc.game->PlayerData_;
  profile.AddSubItem(3, "Line", 50);
  profile.AddSubItem(1, "Hook", 50);
  profile.AddSubItem(1, "Float", 50);
  profile.AddSubItem(1, "Bait", 50);
  // The ids are written straight into the fields and not through the Change calls, so the line's
  // tension value is not taken from the catalog here. A test that depends on tension sets it
  // itself.
  loc.equipment->currentLineId = 3;
  loc.equipment->currentHookId = 1;
  loc.equipment->currentFloatId = 1;
  loc.equipment->currentBaitId = 1;
}

}  // namespace

TEST(FishFight, AFishUnderFourHundredGramsNeverFights) {
  Location loc;
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 15));
  loc.Hook(0.39f);
  Animator* anim = loc.fish->fishContainer->GetComponent<Animator>();
  float stamina = loc.fish->max_fish_stenght;
  // Twenty seconds of game time, checked after each frame, with a weight just below the 0.4 kg
  // limit.
  for (int i = 0; i < 60 * 20; ++i) {
    loc.Frame();
    ASSERT_FALSE(loc.fish->isFishForce);
    ASSERT_EQ(loc.fish->fish_stenght, 0);
    ASSERT_EQ(loc.fishing->rod_bend_by_fish, 0);
    ASSERT_FALSE(anim->IsTriggerSet("Jumping") || anim->IsTriggerSet("OnWater") || anim->IsTriggerSet("OnNear"));
  }
  EXPECT_EQ(loc.fish->max_fish_stenght, stamina);
  EXPECT_EQ(loc.fish->fishState, FishState::OnWater);
}

TEST(FishFight, AFishOfOneAndAHalfKilosRunsUntilItsStaminaIsFive) {
  Location loc(21);
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 18));
  loc.Hook(1.5f);
  EXPECT_FLOAT_EQ(loc.fish->max_fish_stenght, 7);
  int runs = 0;
  bool wasRunning = false;
  float last = loc.fish->max_fish_stenght;
  for (int i = 0; i < 60 * 180 && loc.fish->fishState == FishState::OnWater; ++i) {
    loc.Frame();
    if (loc.fish->isFishForce && !wasRunning) ++runs;
    // Stamina only falls, and only while running.
    ASSERT_LE(loc.fish->max_fish_stenght, last);
    if (loc.fish->max_fish_stenght < last) {
      // Either frame may carry the flag, because a run can end in the same frame that takes its
      // last bit of stamina.
      ASSERT_TRUE(wasRunning || loc.fish->isFishForce);
    }
    wasRunning = loc.fish->isFishForce;
    last = loc.fish->max_fish_stenght;
    ASSERT_GE(loc.fish->fish_stenght, 1);
    ASSERT_LE(loc.fish->fish_stenght, 100);
  }
  EXPECT_GE(runs, 2);
  EXPECT_LE(loc.fish->max_fish_stenght, 5);
  // Together the two bounds put the final stamina above 4.98 and at most 5: the last drain may
  // pass the limit, but by less than 0.02.
  EXPECT_GT(loc.fish->max_fish_stenght, 4.98f);
  EXPECT_FALSE(loc.fish->isFishForce);
}

TEST(FishFight, PingPongStrengthRisesToItsTopAndFallsBack) {
  Location loc;
  loc.Frame();
  FishManager& fm = *loc.fish;
  float top = 0;
  bool fell = false;
  for (int i = 0; i < 200; ++i) {
    // No frame runs inside the loop, so each call uses the same frame time. The value climbs in
    // steps of 1 and may pass 5 by up to one step before it turns, which is why the limit below is
    // just over 6.
    float v = fm.PingPongStrenghtFish(60, 5);  // 1 per frame at 60 frames a second
    top = std::max(top, v);
    if (!fm.ping_pong_up && v < top) fell = true;
  }
  EXPECT_GE(top, 5);
  EXPECT_LT(top, 6.01f);
  EXPECT_TRUE(fell);
}

// Winding hard against a non-fighting fish with weak tackle keeps the bar high.
struct PullResult {
  int topLevel = 0;
  // True only if the fish went idle and exactly three line units are gone: one for the cast and
  // two for the break.
  bool broke = false;
  float secondsAtTopBeforeBreak = 0;
};

PullResult PullAgainstFish(float dragSetting) {
  Location loc;
  EquipBoughtTackle(loc);
  loc.Frame(5);
  // Set after the first frames, because equipping stored tackle at scene start can write the
  // line's tension too.
  loc.equipment->currentLineTenson = 0.025f;  // max_value 5: the top level is in reach of winding
  loc.equipment->currentRodTenson = 0.025f;
  loc.drag->SetValue(dragSetting);
  PullResult r;
  // A failed cast returns the empty result. Its top level of 0 matches neither 10 nor 9, so both
  // callers fail visibly.
  if (!CastFromTip(loc, 28)) return r;
  // At 0.39 kg the fish never fights, so the tension comes from winding alone.
  loc.Hook(0.39f);
  float angle = 0, topSince = -1;
  for (int i = 0; i < 60 * 12; ++i) {
    loc.WheelTurn(angle, 60);
    loc.Frame();
    if (!FishManager::isCatch) {
      r.broke = loc.fish->fishState == FishState::OnIdle && loc.equipment->usedUp["Line"] == 3;
      // If the top level never showed, topSince is still -1 and this number means nothing, so read
      // it only together with topLevel.
      r.secondsAtTopBeforeBreak = loc.engine->time().time - topSince;
      break;
    }
    if (loc.fish->fishState != FishState::OnWater) break;
    r.topLevel = std::max(r.topLevel, loc.bar->level());
    // Only the first frame at the top is kept, and a later dip does not reset it. A bar that left
    // the top and came back would stretch the measured time past the 2.1 s limit.
    if (loc.bar->level() == 10 && topSince < 0) topSince = static_cast<float>(loc.engine->time().time);
  }
  return r;
}

TEST(LineTension, FullDragReachesTheTopAndBreaksTheLineAfterTwoSeconds) {
  PullResult r = PullAgainstFish(1.0f);
  EXPECT_EQ(r.topLevel, 10);
  EXPECT_TRUE(r.broke);
  // Measured from the first frame that showed the top level, so up to a frame early.
  EXPECT_GT(r.secondsAtTopBeforeBreak, 2.0f - fishing_test::kFrame);
  EXPECT_LT(r.secondsAtTopBeforeBreak, 2.1f);
}

TEST(LineTension, DragBelowFullNeverBreaks) {
  // Reaching exactly 9 shows that the pull was strong enough to fill the bar up to the step below
  // the top, so the drag setting is what holds off the break.
  PullResult r = PullAgainstFish(0.95f);
  EXPECT_EQ(r.topLevel, 9);
  EXPECT_FALSE(r.broke);
}

TEST(LineTension, BrokenLineUnderAFishCostsTackleAndEndsTheFish) {
  Location loc;
  EquipBoughtTackle(loc);
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 12));
  loc.Hook(1.0f);
  // Casting or hooking may already have used bait, so only the difference made by the cut is
  // checked.
  int baitBefore = loc.equipment->usedUp["Bait"];
  loc.fishing->CutFishOut();
  EXPECT_FALSE(FishManager::isCatch);
  EXPECT_FALSE(loc.fish->currentCastFish);
  EXPECT_EQ(loc.fish->fishState, FishState::OnIdle);
  EXPECT_EQ(loc.equipment->usedUp["Bait"], baitBefore + 1);
  // One unit went with the cast and two go with the break.
  EXPECT_EQ(loc.equipment->usedUp["Line"], 1 + 2);
  EXPECT_EQ(loc.equipment->usedUp["Hook"], 1);
  // The float may or may not be lost, so 0 and 1 both pass.
  EXPECT_LE(loc.equipment->usedUp["Float"], 1);
  EXPECT_FALSE(loc.fishing->isFishingMode);
}

TEST(Snag, TackleLostBySnagOutcome) {
  struct Expect {
    bool lost;
    int bait, line, hook, flt;
  };
  // Indexed by the random draw: 0 loses nothing, 1 costs the bait, two units of line and the hook,
  // and 2 costs the float as well.
  const Expect byK[3] = {{false, 0, 0, 0, 0}, {true, 1, 2, 1, 0}, {true, 1, 2, 1, 1}};
  for (FishingMethod method : {FishingMethod::Float, FishingMethod::Spinning}) {
    bool seen[3] = {false, false, false};
    for (uint64_t seed = 1; seed < 40; ++seed) {
      // This draw only predicts the outcome, so that a seed whose outcome was already checked can
      // be skipped before a Location is built.
      Random::InitState(seed);
      int k = Random::Range(0, 3);
      if (seen[k]) continue;
      seen[k] = true;
      Location loc(seed);
      loc.fishing->Method = method;
      loc.equipment->currentLineId = loc.equipment->currentHookId = loc.equipment->currentFloatId = 2;
      loc.equipment->currentBaitId = 1;
      loc.Frame(2);
      FishingScript::isZaczep = true;
      // Building the location and running frames may draw random numbers, so the generator is
      // seeded again right before the call. The expected row holds only while the first draw in
      // ZaczepControler is the same Range(0, 3).
      Random::InitState(seed);
      bool lost = loc.fishing->ZaczepControler();
      const Expect& e = byK[k];
      bool spin = method == FishingMethod::Spinning;
      EXPECT_EQ(lost, e.lost) << k;
      EXPECT_FALSE(FishingScript::isZaczep);
      EXPECT_EQ(loc.equipment->usedUp["Bait"], e.bait) << k;
      EXPECT_EQ(loc.equipment->usedUp["Line"], e.line) << k;
      EXPECT_EQ(loc.equipment->usedUp["Hook"], spin ? 0 : e.hook) << k;
      EXPECT_EQ(loc.equipment->usedUp["Float"], spin ? 0 : e.flt) << k;
    }
    // Guards the loop itself: without it, a seed range that missed an outcome would pass
    // unnoticed.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  }
}

TEST(Snag, ACutLineInSpinningLosesBaitAndLineOnly) {
  Location loc;
  loc.fishing->Method = FishingMethod::Spinning;
  loc.equipment->currentLineId = loc.equipment->currentHookId = loc.equipment->currentFloatId = 2;
  loc.equipment->currentBaitId = 1;
  loc.Frame(2);
  loc.fishing->CutLineManual();
  EXPECT_EQ(loc.equipment->usedUp["Bait"], 1);
  // No cast was made, so both units are the cost of the cut alone.
  EXPECT_EQ(loc.equipment->usedUp["Line"], 2);
  EXPECT_EQ(loc.equipment->usedUp["Hook"], 0);
  EXPECT_EQ(loc.equipment->usedUp["Float"], 0);
}

TEST(Snag, BottomContactTenMetresOutSnagsAndTheTopOfTheBarResolvesIt) {
  Location loc(9);
  // Full drag is needed because the bar stops at 9 below it, and the snag is resolved only after
  // time spent at 10.
  loc.drag->SetValue(1.0f);
  loc.Frame(5);
  ASSERT_TRUE(CastFromTip(loc, 10.5f));
  // Added after landing, so the component sees nothing of the flight.
  loc.floatPoint->AddComponent<FloatPointCollision>();
  loc.Frame(10);  // the float settles in the water first
  ASSERT_FALSE(FishingScript::isZaczep);
  // The float point drops onto the bottom 10.5 m out.
  Vec3 p = loc.floatPoint->transform.position();
  // About 11.5 m from the angler the bottom is flat at -3, so the float goes to -2.99. Its trigger
  // box reaches 0.025 m down, more than the 0.01 m gap, so it overlaps the bottom at once.
  loc.floatPoint->transform.SetPosition({p.x, Location::Ground(p.z) + 0.01f, p.z});
  loc.Frame(2);
  ASSERT_TRUE(FishingScript::isZaczep);
  ASSERT_EQ(loc.fishing->Mode, FishingMode::Fishing);
  float angle = 0;
  int frames = 0;
  bool sawTop = false;
  while (FishingScript::isZaczep && frames++ < 60 * 10) {
    loc.WheelTurn(angle, 40);
    loc.Frame();
    sawTop = sawTop || loc.bar->level() == 10;
  }
  EXPECT_TRUE(sawTop);
  EXPECT_FALSE(FishingScript::isZaczep);
  EXPECT_FALSE(loc.fishing->isFishingMode);
  EXPECT_GT(frames, 120);  // held at the top for more than 2 s first
}

TEST(RodShape, OnlyTheInnerBonesBend) {
  Location loc;
  loc.Frame();
  loc.rodBend->angle_y = -40;
  loc.rodBend->angle_x = 100;  // clamped to 70
  loc.Frame();
  EXPECT_EQ(loc.rodBend->angle_x, 70);
  // The rod has four bones, so the first and last must stay straight while bones 1 and 2 carry the
  // curve.
  EXPECT_EQ(loc.rodBend->Bones.front()->transform.localRotation, Quat::identity());
  EXPECT_EQ(loc.rodBend->Bones.back()->transform.localRotation, Quat::identity());
  EXPECT_FALSE(loc.rodBend->Bones[1]->transform.localRotation == Quat::identity());
}

// A fixed-seed fight with fixed input: the fish's state, the line and the float come out the
// same on every run.
uint64_t FightHash() {
  Location loc(1234);
  loc.drag->SetValue(0.7f);
  loc.Frame(5);
  // 0 stands for a failed cast. The caller checks for it, since two failed casts would otherwise
  // compare as equal.
  if (!CastFromTip(loc, 20)) return 0;
  loc.Hook(2.4f);
  fishing_test::Hasher h;
  float angle = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    // Each phase lasts 90 frames, or 1.5 s, so the pattern repeats every 6 s, ten times in the
    // minute. Frame 200 gives 200 / 90 = 2, winding with the rod up.
    int phase = (i / 90) % 4;  // wind, rest, wind with the rod held up, rest
    if (phase == 0 || phase == 2) loc.WheelTurn(angle, 25);
    else loc.WheelRelease();
    if (phase == 2) loc.JoystickPush(0, 60);
    else loc.JoystickRelease();
    loc.Frame();
    h.I(static_cast<int>(loc.fish->fishState));
    h.F(loc.fish->fish_stenght);
    h.F(loc.fish->max_fish_stenght);
    h.F(loc.fishing->virtual_rope_lenght);
    h.F(loc.rope->section1Length);
    h.V(loc.floatPoint->transform.position());
  }
  return h.h;
}

TEST(FightGolden, SameFightSameHash) {
  uint64_t a = FightHash();
  // The second fight runs in the same process, so static state left over from the first would show
  // up as a different hash.
  uint64_t b = FightHash();
  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, b);
  std::printf("fight hash %016llx\n", static_cast<unsigned long long>(a));
}
