// The controls on real widgets: side changes and the engine's pointer events.
#include <gtest/gtest.h>

#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {

// Puts a joystick and a wheel on one canvas, in opposite lower corners. The screen is fixed at
// 1280x720 because the tests compare screen pixels, and one frame runs after the build before any
// test reads startPosition or wheelCenter.
struct ControlsFixture : ::testing::Test {
  Engine e;
  GameObject* canvas = nullptr;
  Joystick* stick = nullptr;
  SteeringWheel* wheel = nullptr;
  CanvasGroup* wheelGroup = nullptr;
  void SetUp() override {
    e.device().SetScreen(1280, 720, 96);
    e.System<UiSystem>();
    e.System<EventSystem>();
    e.BeginBuild();
    canvas = CreateCanvas(e);
    GameObject* knob = CreateUiObject(e, "Knob", &canvas->transform);
    knob->AddComponent<Image>();
    // With both anchors on one corner the anchored position is an offset from that corner, so the
    // knob sits 200 right of the lower left. The wheel below uses the lower right, where x must be
    // negative to stay on screen: 1280 - 200 = 1080.
    GetRect(knob)->anchorMin = GetRect(knob)->anchorMax = Vec2(0, 0);
    GetRect(knob)->SetAnchoredPosition(Vec2(200, 160));
    stick = knob->AddComponent<Joystick>();
    stick->joystickZone = 100;
    GameObject* pic = CreateUiObject(e, "Wheel", &canvas->transform);
    pic->AddComponent<Image>();
    GetRect(pic)->sizeDelta = Vec2(200, 200);
    GetRect(pic)->anchorMin = GetRect(pic)->anchorMax = Vec2(1, 0);
    GetRect(pic)->SetAnchoredPosition(Vec2(-200, 160));
    wheelGroup = pic->AddComponent<CanvasGroup>();
    wheel = pic->AddComponent<SteeringWheel>();
    e.EndBuild();
    e.Frame(0.02f);
  }
  EventSystem& events() { return e.System<EventSystem>(); }
};

TEST_F(ControlsFixture, SideChangesAnchorToTheLowerCornersAndResetTheRest) {
  stick->SetObjectPosition("Right");
  EXPECT_EQ(GetRect(stick->gameObject())->anchorMin, Vec2(1, 0));
  EXPECT_EQ(GetRect(stick->gameObject())->anchoredPosition(), Vec2(-150, 160));
  // The rest point is in screen pixels, not anchored units: 1280 - 150 = 1130. It has to move with
  // the widget, because the axes are measured from it.
  EXPECT_NEAR(stick->startPosition.x, 1280 - 150, 0.5f);
  wheel->SetObjectPosition("Left");
  EXPECT_EQ(GetRect(wheel->gameObject())->anchoredPosition(), Vec2(150, 160));
  EXPECT_NEAR(wheel->wheelCenter.x, 150, 0.5f);
  stick->SetObjectPosition("Middle");  // changes nothing
  EXPECT_EQ(GetRect(stick->gameObject())->anchoredPosition(), Vec2(-150, 160));
}

TEST_F(ControlsFixture, PointerEventsDriveTheJoystick) {
  Vec2 start = stick->startPosition;
  events().PointerDown(0, start);
  e.Frame(0.02f);
  EXPECT_TRUE(stick->isPointer);
  // The finger goes three times the zone of 100, so the axis stops at 1 instead of reaching 3.
  events().PointerMove(0, start + Vec2(300, 0));
  e.Frame(0.02f);
  EXPECT_EQ(stick->virtualAxes, Vec2(1, 0));
  events().PointerUp(0, start + Vec2(300, 0));
  e.Frame(0.02f);
  EXPECT_FALSE(stick->isPointer);
  EXPECT_EQ(stick->virtualAxes, Vec2(0, 0));
}

TEST_F(ControlsFixture, PointerEventsTurnTheWheelAndShowItsTransparency) {
  EXPECT_FLOAT_EQ(wheelGroup->alpha, 0.5f);
  Vec2 c = wheel->wheelCenter;
  // Straight up from the centre is angle 0, so the later move to the right-hand side reads as 90
  // degrees. At 80 pixels out, both points lie on the 200 by 200 picture.
  events().PointerDown(1, c + Vec2(0, 80));
  e.Frame(0.02f);
  EXPECT_TRUE(wheel->isHold);
  events().PointerMove(1, c + Vec2(80, 0));  // a quarter turn clockwise
  e.Frame(0.02f);
  e.Frame(0.02f);
  EXPECT_NEAR(wheel->wheelAngle, 90.0f, 0.5f);
  EXPECT_FLOAT_EQ(wheelGroup->alpha, 1.0f);
  events().PointerUp(1, c + Vec2(80, 0));
  e.Frame(0.02f);
  EXPECT_FALSE(wheel->isHold);
  EXPECT_FLOAT_EQ(wheelGroup->alpha, 0.5f);
}

}  // namespace
