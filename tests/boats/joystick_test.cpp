// The joystick's travel, axes and flick speed, the touch pad, and the keyboard helpers.
#include <gtest/gtest.h>

#include "boats/control_joystick.h"
#include "boats/control_keys.h"
#include "boats/joystick.h"
#include "boats/touch_pad.h"
#include "platform/engine.h"

namespace {

constexpr float kStep = 0.02f;  // one frame = one physics step

struct JoystickFixture : ::testing::Test {
  Engine e;
  Joystick* stick = nullptr;
  void Make(JoystickType type, int zone = 100) {
    e.BeginBuild();
    GameObject* knob = e.CreateGameObject("Knob");
    knob->transform.localPosition = Vec3(200, 150, 0);
    stick = knob->AddComponent<Joystick>();
    stick->JoystickZoneType = type;
    stick->joystickZone = zone;
    e.EndBuild();
    e.Frame(kStep);
  }
  Vec2 Knob() const {
    Vec3 p = stick->transform().position();
    return Vec2(p.x, p.y);
  }
};

TEST_F(JoystickFixture, CircleKeepsTheKnobOnItsZone) {
  Make(JoystickType::circle);
  EXPECT_EQ(stick->startPosition, Vec2(200, 150));
  stick->PointerDown();
  EXPECT_TRUE(stick->isPointer);
  stick->Drag(Vec2(500, 150));  // 300 px right
  EXPECT_EQ(Knob(), Vec2(300, 150));
  EXPECT_EQ(stick->virtualAxes, Vec2(1, 0));
  stick->Drag(Vec2(200 + 300, 150 + 400));  // 500 px away on a 3-4-5 line
  EXPECT_NEAR(stick->virtualAxes.x, 0.6f, 1e-5f);
  EXPECT_NEAR(stick->virtualAxes.y, 0.8f, 1e-5f);
  stick->Drag(Vec2(230.5f, 140));  // inside the zone the knob follows exactly
  EXPECT_NEAR(stick->virtualAxes.x, 0.305f, 1e-5f);
  EXPECT_NEAR(stick->virtualAxes.y, -0.1f, 1e-5f);
  stick->PointerUp();
  EXPECT_FALSE(stick->isPointer);
  EXPECT_EQ(stick->virtualAxes, Vec2(0, 0));
  EXPECT_EQ(Knob(), Vec2(200, 150));
}

TEST_F(JoystickFixture, SquareClampsEachAxisToWholePixels) {
  Make(JoystickType::square);
  stick->PointerDown();
  stick->Drag(Vec2(200 + 300, 150 + 50));
  EXPECT_EQ(stick->virtualAxes, Vec2(1, 0.5f));
  EXPECT_EQ(Knob(), Vec2(300, 200));
  stick->Drag(Vec2(200 + 300, 150 - 300));  // the corner: both axes at full travel
  EXPECT_EQ(stick->virtualAxes, Vec2(1, -1));
  stick->Drag(Vec2(200 + 30.9f, 150 - 20.9f));  // cut toward zero
  EXPECT_EQ(Knob(), Vec2(230, 130));
  EXPECT_EQ(stick->virtualAxes, Vec2(0.3f, -0.2f));
}

TEST_F(JoystickFixture, FlickSpeedIsTheChangeOfTheAxesPerStep) {
  Make(JoystickType::circle);
  stick->PointerDown();
  stick->Drag(Vec2(300, 150));  // (0, 0) to (1, 0) within one step
  e.Frame(kStep);
  EXPECT_EQ(stick->velocity, Vec2(1, 0));
  e.Frame(kStep);  // held still
  EXPECT_EQ(stick->velocity, Vec2(0, 0));
  stick->Drag(Vec2(100, 150));  // right to left: a change of 2
  e.Frame(kStep);
  EXPECT_EQ(stick->velocity, Vec2(2, 0));
  EXPECT_FLOAT_EQ(stick->xDegreesPerSecond, 2.0f);
  stick->PointerUp();
  e.Frame(kStep);
  EXPECT_EQ(stick->velocity, Vec2(1, 0));
  EXPECT_EQ(stick->previousPosition, Vec2(0, 0));
}

TEST_F(JoystickFixture, KeysDriveTheSameAxesAndFlick) {
  Make(JoystickType::circle);
  auto* keysDriver = e.CreateGameObject("Keys")->AddComponent<KeyboardControls>();
  keysDriver->joystick = stick;
  ControlKeys keys;
  keys.w = true;  // a quick press up strikes like a finger flick
  FeedControlKeys(e, keys);
  e.Frame(kStep);  // the keys land in Update, after this frame's physics step
  EXPECT_EQ(stick->virtualAxes, Vec2(0, 1));
  e.Frame(kStep);
  EXPECT_EQ(stick->velocity, Vec2(0, 1));
  e.Frame(kStep);
  EXPECT_EQ(stick->velocity, Vec2(0, 0));
  keys = {};
  keys.right = true;
  keys.up = true;  // a diagonal stays inside the circle
  FeedControlKeys(e, keys);
  e.Frame(kStep);
  EXPECT_NEAR(stick->virtualAxes.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(stick->virtualAxes.x, 0.70710678f, 1e-5f);
  FeedControlKeys(e, ControlKeys{});
  e.Frame(kStep);
  EXPECT_EQ(stick->virtualAxes, Vec2(0, 0));
  EXPECT_EQ(Knob(), Vec2(200, 150));
  // A finger on the knob wins over the keys.
  stick->PointerDown();
  stick->Drag(Vec2(150, 150));
  keys = {};
  keys.d = true;
  FeedControlKeys(e, keys);
  e.Frame(kStep);
  EXPECT_EQ(stick->virtualAxes, Vec2(-0.5f, 0));
  EXPECT_EQ(AxesFromKeys(ControlKeys{true, true, false, false, false, false, true, false, false}), Vec2(0, 1));
}

TEST(TouchPadTest, AxesAreTheWholePixelOffsetOverHalfThePad) {
  Engine e;
  GameObject* go = e.CreateGameObject("Pad");
  go->transform.localPosition = Vec3(400, 300, 0);
  auto* pad = go->AddComponent<TouchPad>();
  pad->imagePad = Vec2(200, 100);
  pad->Drag(Vec2(400 + 50.8f, 300 - 500));
  EXPECT_EQ(pad->virtualAxes, Vec2(0.5f, -1));
  EXPECT_EQ(pad->imageColor.a, 1.0f);
  pad->PointerUp();
  EXPECT_EQ(pad->virtualAxes, Vec2(0, 0));
  EXPECT_FLOAT_EQ(pad->imageColor.a, 0.15f);
}

TEST(ControlJoystickTest, MovesAlongItsUpAxisAndTurnsAgainstTheRightStick) {
  Engine e;
  auto* left = e.CreateGameObject("L")->AddComponent<Joystick>();
  auto* right = e.CreateGameObject("R")->AddComponent<Joystick>();
  auto* ctl = e.CreateGameObject("Mover")->AddComponent<ControlJoystick>();
  ctl->leftJoystick = left;
  ctl->rightJoystick = right;
  e.Frame(0.02f);
  left->virtualAxes = Vec2(0, 1);
  for (int i = 0; i < 10; ++i) e.Frame(0.1f);  // one second straight ahead
  EXPECT_NEAR(ctl->transform().position().y, 5.0f, 1e-3f);
  left->virtualAxes = Vec2(0, 0);
  right->virtualAxes = Vec2(0.5f, 0);
  for (int i = 0; i < 10; ++i) e.Frame(0.1f);  // one second of turning on the spot
  EXPECT_NEAR(ctl->transform().localEulerAngles().z, 360.0f - 75.0f, 0.05f);
  EXPECT_NEAR(ctl->transform().position().y, 5.0f, 1e-3f);
}

}  // namespace
