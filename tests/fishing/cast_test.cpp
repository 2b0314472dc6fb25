// Aiming, the cast, the float's flight and landing, and what a landed cast uses up.
#include <gtest/gtest.h>

#include "fishing_location.h"

using fishing_test::Location;

namespace {

// A point on the water `distance` metres from the angler, `degrees` to the right of ahead.
Vec3 WaterPoint(float distance, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  return {std::sin(r) * distance, 0, std::cos(r) * distance};
}

}  // namespace

TEST(FishingCast, ShortCastsGoLeftOrRightAndLongOnesOverhead) {
  struct Case {
    float distance, degrees;
    FishingMode mode;
    float bend;
  } cases[] = {
      {9.9f, 30, FishingMode::ThrowingRight, 20},
      {9.9f, -30, FishingMode::ThrowingLeft, 20},
      {10.0f, 30, FishingMode::Throwing, 30},
      {15.0f, -20, FishingMode::Throwing, 30},
  };
  for (const Case& c : cases) {
    Location loc;
    loc.Frame(5);
    ASSERT_TRUE(loc.AimAndCast(WaterPoint(c.distance, c.degrees))) << c.distance << " " << c.degrees;
    EXPECT_EQ(loc.fishing->Mode, c.mode) << c.distance << " " << c.degrees;
    EXPECT_FLOAT_EQ(loc.fishing->rod_bend_by_throw, c.bend);
    float x = loc.angler->transform.InverseTransformPoint(loc.fishing->throwPoint).x;
    EXPECT_NEAR(loc.fishing->rod_bend_by_throw_dir, x * (c.bend == 20 ? 5 : 2), 1e-4f);
  }
}

TEST(FishingCast, AimingNeedsWaterWithinRange) {
  Location loc;
  loc.Frame(5);
  loc.fishing->throwMaxRange = 20;
  // The shore in front of the angler is not water: no cursor, no cast button.
  Vec3 shore{0, 0.05f, 1.5f};
  Vec3 s = loc.camera->WorldToScreenPoint(shore);
  loc.events().PointerDown(0, {s.x, s.y});
  loc.Frame();
  EXPECT_FALSE(loc.fishing->currentThrowUiCurrsor);
  EXPECT_EQ(loc.fishing->throwPoint, Vec3());
  loc.events().PointerUp(0, {s.x, s.y});
  loc.Frame();
  // Water beyond the aiming range is not picked either.
  Vec3 far{0, 0, 35};
  s = loc.camera->WorldToScreenPoint(far);
  loc.events().PointerDown(0, {s.x, s.y});
  loc.Frame();
  EXPECT_EQ(loc.fishing->throwPoint, Vec3());
}

TEST(FishingCast, FloatFliesLevelUntilFourMetresOutThenLands) {
  Location loc;
  loc.equipment->currentLineId = 3;  // a bought line, used up by casting
  loc.Frame(5);
  Vec3 target{0.3f, 0, 30};
  ASSERT_TRUE(loc.AimAndCast(target));
  // Wait for the flight to start.
  for (int i = 0; i < 200 && !loc.fishing->isTrowFly; ++i) loc.Frame();
  ASSERT_TRUE(loc.fishing->isTrowFly);
  loc.Frame();  // the first step of the flight takes the float from the physics
  EXPECT_TRUE(loc.floatPoint->GetComponent<Rigidbody>()->isKinematic);
  float startY = loc.floatPoint->transform.position().y;
  bool descended = false;
  int frames = 0;
  while (loc.fishing->isTrowFly && frames++ < 2000) {
    loc.Frame();
    Vec3 p = loc.floatPoint->transform.position();
    float d = std::hypot(p.x - loc.fishing->throwPoint.x, p.z - loc.fishing->throwPoint.z);
    if (d > 4) {
      ASSERT_EQ(p.y, startY) << "left its height " << d << " m out";
    } else if (p.y < startY) {
      descended = true;
    }
  }
  EXPECT_TRUE(descended);
  ASSERT_FALSE(loc.fishing->isTrowFly);
  EXPECT_TRUE(loc.fishing->isFishingMode);
  EXPECT_EQ(loc.floatPoint->transform.position(), loc.fishing->throwPoint);
  EXPECT_EQ(loc.equipment->usedUp["Line"], 1);
  float expected = Vec3::Distance(loc.fishing->linePoint->transform.position(), loc.floatPoint->transform.position());
  EXPECT_NEAR(loc.fishing->virtual_rope_lenght, expected, 1e-3f);
  // The line then hangs 0.2 m slack from the rod while the float rests.
  EXPECT_NEAR(loc.rope->section1Length, expected + 0.2f, 1e-3f);
  // Later frames do not use up more line.
  loc.Seconds(2);
  EXPECT_EQ(loc.equipment->usedUp["Line"], 1);
}

TEST(FishingCast, TheBasicLineIsNeverUsedUp) {
  Location loc;
  loc.Frame(5);
  ASSERT_TRUE(loc.CastAndLand({0.3f, 0, 14}));
  EXPECT_EQ(loc.equipment->usedUp["Line"], 0);
}

TEST(FishingCast, WindingShortensTheLineOnlyWhileItIsNotFarTooTaut) {
  for (float diff : {6.5f, 6.0f}) {
    Location loc;
    loc.Frame(5);
    ASSERT_TRUE(loc.CastAndLand({0.3f, 0, 20}));
    float angle = 0;
    for (int i = 0; i < 20; ++i) {
      loc.WheelTurn(angle, 20);
      loc.Frame();
    }
    ASSERT_GT(loc.wheel->velocity, 0);
    float dist = Vec3::Distance(loc.floatPoint->transform.position(), loc.tip->transform.position());
    loc.fishing->virtual_rope_lenght = dist - diff;
    float before = loc.fishing->virtual_rope_lenght;
    loc.WheelTurn(angle, 20);
    loc.Frame();
    if (diff > 6) EXPECT_FLOAT_EQ(loc.fishing->virtual_rope_lenght, before) << diff;
    else EXPECT_LT(loc.fishing->virtual_rope_lenght, before) << diff;
  }
}

TEST(FishingCast, FloatWoundInCloseIsLiftedOutAndTheAnglerGoesIdle) {
  Location loc;
  loc.drag->SetValue(1);
  loc.Frame(5);
  ASSERT_TRUE(loc.CastAndLand({0.3f, 0, 8}));
  float angle = 0;
  int frames = 0;
  while (loc.fishing->isFishingMode && frames++ < 60 * 30) {
    loc.WheelTurn(angle, 20);
    loc.Frame();
  }
  ASSERT_FALSE(loc.fishing->isFishingMode);
  EXPECT_LT(loc.FloatDistance(), 1.2f);
  EXPECT_FALSE(loc.floatPoint->GetComponent<Rigidbody>()->isKinematic);
  loc.WheelRelease();
  loc.Seconds(1.2f);
  EXPECT_EQ(loc.fishing->Mode, FishingMode::Idle);
  EXPECT_EQ(loc.fishing->virtual_rope_lenght, 0);
}
