// The reel handle: turning by finger, winding speed, the dead zone, release and GetInput.
#include <gtest/gtest.h>

#include <cmath>

#include "boats/control_keys.h"
#include "boats/steering_wheel.h"
#include "platform/engine.h"

namespace {

constexpr float kFrame = 1.0f / 50.0f;

struct WheelFixture : ::testing::Test {
  Engine e;
  SteeringWheel* wheel = nullptr;
  GameObject* hand = nullptr;
  const Vec2 center{600, 200};
  void SetUp() override {
    e.BeginBuild();
    GameObject* go = e.CreateGameObject("Wheel");
    go->transform.localPosition = Vec3(center.x, center.y, 0);
    wheel = go->AddComponent<SteeringWheel>();
    hand = e.CreateGameObject("LeftHand");
    wheel->leftHandObject = hand;
    e.EndBuild();
    e.Frame(kFrame);
  }
  // A point on a circle of radius r around the centre, `deg` degrees clockwise from up.
  Vec2 OnCircle(float deg, float r = 80) const {
    float a = deg * Mathf::Deg2Rad;
    return center + Vec2(std::sin(a) * r, std::cos(a) * r);
  }
  float DrawnZ() const { return wheel->transform().localEulerAngles().z; }
};

TEST_F(WheelFixture, FollowsTheFingerAroundTheCentre) {
  EXPECT_EQ(wheel->wheelCenter, center);
  EXPECT_FLOAT_EQ(wheel->alpha, 0.5f);
  wheel->PointerDown(OnCircle(10));
  EXPECT_NEAR(wheel->wheelTempAngle, 10.0f, 1e-3f);
  wheel->Drag(OnCircle(40));
  e.Frame(kFrame);
  EXPECT_NEAR(wheel->wheelAngle, 30.0f, 1e-3f);  // right of the centre, clockwise adds
  EXPECT_NEAR(DrawnZ(), 330.0f, 1e-2f);
  EXPECT_FLOAT_EQ(wheel->alpha, 1.0f);
  EXPECT_TRUE(wheel->isPressed());
  EXPECT_TRUE(hand->activeSelf());
  // Up the left side the unsigned angle shrinks while the wheel keeps turning clockwise.
  wheel->PointerUp();
  wheel->PointerDown(OnCircle(200));
  wheel->wheelAngle = 0;
  wheel->Drag(OnCircle(250));
  e.Frame(kFrame);
  EXPECT_NEAR(wheel->wheelAngle, 50.0f, 1e-2f);
  wheel->Drag(OnCircle(230));  // and back anticlockwise
  e.Frame(kFrame);
  EXPECT_NEAR(wheel->wheelAngle, 30.0f, 1e-2f);
}

TEST_F(WheelFixture, AFingerInsideTheDeadZoneDoesNotTurnIt) {
  wheel->PointerDown(center + Vec2(3, 3));
  wheel->Drag(center + Vec2(-3, 3.5f));
  e.Frame(kFrame);
  EXPECT_EQ(wheel->wheelAngle, 0.0f);
  // The reference angle still moves, so leaving the zone does not jump.
  EXPECT_NEAR(wheel->wheelTempAngle, Vec2::Angle(Vec2(0, 1), Vec2(-3, 3.5f)), 1e-3f);
  wheel->Drag(center + Vec2(5, 0));  // exactly on the radius: still inside
  e.Frame(kFrame);
  EXPECT_EQ(wheel->wheelAngle, 0.0f);
}

TEST_F(WheelFixture, SteadyTurningGivesWindingSpeedThenItRunsDown) {
  float deg = 5;
  wheel->PointerDown(OnCircle(deg));
  for (int i = 0; i < 40; ++i) {
    deg += 3;  // 3 degrees a frame
    wheel->Drag(OnCircle(deg));
    e.Frame(kFrame);
  }
  EXPECT_NEAR(wheel->velocity, 0.02f, 1e-4f);
  EXPECT_NEAR(wheel->yDegreesPerSecond, 3.0f, 1e-2f);
  wheel->PointerUp();
  EXPECT_FALSE(wheel->isHold);
  e.Frame(0.01f);
  EXPECT_NEAR(wheel->velocity, 0.015f, 1e-5f);  // 0.5 per second
  EXPECT_FALSE(hand->activeSelf());
  for (int i = 0; i < 4; ++i) e.Frame(0.01f);
  EXPECT_EQ(wheel->velocity, 0.0f);  // stops exactly at 0
}

TEST_F(WheelFixture, CrossingZeroOnTheDrawnAngleGivesOneSmallBump) {
  wheel->PointerDown(OnCircle(10));
  wheel->Drag(OnCircle(13));
  e.Frame(kFrame);  // drawn z goes from 0 to 357 now; the next frame reads a 357 turn
  e.Frame(kFrame);
  EXPECT_NEAR(wheel->yDegreesPerSecond, 357.0f, 1e-2f);
  EXPECT_NEAR(wheel->velocity, 0.5f * kFrame, 1e-6f);  // capped by 0.5 per second
}

TEST_F(WheelFixture, ReleasedWheelReturnsByTenAFrameThenSnapsToZero) {
  wheel->wheelAngle = 25;
  e.Frame(kFrame);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 15);
  e.Frame(kFrame);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 5);
  EXPECT_NEAR(DrawnZ(), 355.0f, 1e-2f);
  e.Frame(kFrame);
  EXPECT_EQ(wheel->wheelAngle, 0.0f);
  EXPECT_NEAR(DrawnZ(), 355.0f, 1e-2f);  // the picture follows on the next frame
  e.Frame(kFrame);
  EXPECT_NEAR(std::fmod(DrawnZ(), 360.0f), 0.0f, 1e-2f);
  wheel->wheelAngle = -12;  // the other way round too
  e.Frame(kFrame);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, -2);
}

TEST_F(WheelFixture, QueriesRoundTheAngle) {
  const std::pair<float, float> input[] = {{250, 0.5f}, {62.5f, 0.12f}, {187.5f, 0.38f}, {-250, -0.5f}, {1000, 2.0f}, {0, 0}};
  for (auto [angle, expected] : input) {
    wheel->wheelAngle = angle;
    EXPECT_FLOAT_EQ(wheel->GetInput(), expected) << angle;
  }
  const std::pair<float, int> whole[] = {{3.9f, 3}, {-0.5f, -1}, {720.0f, 720}};
  for (auto [angle, expected] : whole) {
    wheel->wheelAngle = angle;
    EXPECT_EQ(wheel->GetAngle(), expected) << angle;
  }
}

TEST_F(WheelFixture, HiddenWheelLetsGoAndTheHandStaysOffAfterAStrike) {
  bool struck = true;
  wheel->anglerJustStruck = [&] { return struck; };
  wheel->PointerDown(OnCircle(10));
  e.Frame(kFrame);
  EXPECT_FALSE(hand->activeSelf());
  struck = false;
  e.Frame(kFrame);
  EXPECT_TRUE(hand->activeSelf());
  wheel->Interactable = false;  // held but not interactable: no turning
  wheel->Drag(OnCircle(90));
  e.Frame(kFrame);
  EXPECT_EQ(wheel->wheelAngle, 0.0f);
}

TEST_F(WheelFixture, HidingTheHandleWhileHeldReleasesIt) {
  wheel->PointerDown(OnCircle(10));
  e.Frame(kFrame);
  ASSERT_TRUE(wheel->isHold);
  wheel->gameObject()->SetActive(false);  // the reel controls hide under the finger
  EXPECT_FALSE(wheel->isHold);
  wheel->gameObject()->SetActive(true);
  e.Frame(kFrame);
  EXPECT_FALSE(wheel->isHold);
}

TEST_F(WheelFixture, AHeldReelKeyWindsLikeAFinger) {
  auto* keysDriver = e.CreateGameObject("Keys")->AddComponent<KeyboardControls>();
  keysDriver->wheel = wheel;
  keysDriver->reelDegreesPerSecond = 150;  // 3 degrees per 1/50 s frame
  ControlKeys keys;
  keys.reel = true;
  FeedControlKeys(e, keys);
  for (int i = 0; i < 40; ++i) e.Frame(kFrame);
  EXPECT_TRUE(wheel->isHold);
  EXPECT_NEAR(wheel->velocity, 0.02f, 1e-4f);
  FeedControlKeys(e, ControlKeys{});
  e.Frame(kFrame);
  EXPECT_FALSE(wheel->isHold);
}

}  // namespace
