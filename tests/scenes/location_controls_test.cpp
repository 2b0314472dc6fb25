// The fishing controls of a built location: every control exists, shows a real picture, is
// shown exactly when the game needs it, fits landscape and portrait screens, and is really
// drawn over the 3D view. With LOCATION_SHOTS_DIR set the drawn frames are written as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "boats/control_keys.h"
#include "core/game_manager.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "platform/physics.h"
#include "platform/desktop/egl_headless.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "scenes/location_description.h"
#include "scenes/location_scene.h"
#include "location_fixture.h"

namespace {

using namespace LocationTest;

const char* const kControls[] = {"JoystickArea",           "JoystickArea/Joystick",         "ThrowButton",
                                 "RealUI/ReelHandle",      "RealUI/ReelHandle/Crank",       "RealUI/BreakSlider",
                                 "RealUI/BreakSlider/Fill", "RealUI/BreakSlider/Handle",    "RealUI/CutLineButton",
                                 "DistancePlate",          "LineTensonBar",                 "FloatCameraFrame",
                                 "LureCameraFrame",        "FishInfoUI"};

}  // namespace

TEST(LocationControls, EveryControlHasAPictureThatShows) {
  Location l;
  ASSERT_NE(l.o.canvas, nullptr);
  ASSERT_NE(l.o.canvas->GetComponent<Canvas>(), nullptr) << "controls need a canvas to be drawn";
  for (const char* path : kControls) {
    GameObject* go = l.Ui(path);
    ASSERT_NE(go, nullptr) << path;
    EXPECT_NE(go->GetComponent<RectTransform>(), nullptr) << path;
    Image* img = go->GetComponent<Image>();
    ASSERT_NE(img, nullptr) << path;
    EXPECT_TRUE(HasOpaquePixels(img->sprite)) << path << " has no picture";
    EXPECT_GT(img->color.a, 0.5f) << path;
  }
  // Every tension level has its own gauge picture.
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(HasOpaquePixels(FindSprite("tension_" + std::to_string(i)))) << i;
  // Labels are readable: opaque and of a real size.
  for (const char* path : {"ThrowButton/Text", "RealUI/CutLineButton/Text"}) {
    Text* t = l.Ui(path) ? l.Ui(path)->GetComponent<Text>() : nullptr;
    ASSERT_NE(t, nullptr) << path;
    EXPECT_FALSE(t->text.empty()) << path;
    EXPECT_GT(t->color.a, 0.5f) << path;
  }
}

TEST(LocationControls, ShownWhileTheyAreOfUse) {
  Location l;
  l.Frames(5);
  // Walking about: only the joystick.
  EXPECT_TRUE(l.Shown("JoystickArea/Joystick"));
  EXPECT_FALSE(l.Shown("ThrowButton"));
  EXPECT_FALSE(l.Shown("RealUI"));
  EXPECT_FALSE(l.Shown("LineTensonBar"));
  EXPECT_FALSE(l.Ui("FloatCameraFrame")->GetComponent<Image>()->enabled());
  EXPECT_FALSE(l.Ui("DistancePlate")->GetComponent<Image>()->enabled()) << "an empty distance plate shows";

  // Aiming at the water brings the cast button over the aimed point.
  ASSERT_TRUE(l.Cast()) << "the cast did not land";
  l.Frames(3);
  EXPECT_FALSE(l.Shown("ThrowButton"));
  EXPECT_TRUE(l.Shown("RealUI"));
  EXPECT_TRUE(l.Shown("RealUI/ReelHandle"));
  EXPECT_TRUE(l.Shown("RealUI/BreakSlider"));
  EXPECT_TRUE(l.Shown("RealUI/CutLineButton"));
  EXPECT_TRUE(l.Ui("DistancePlate")->GetComponent<Image>()->enabled());
  EXPECT_FALSE(l.Ui("DistancePlate/DistanceText")->GetComponent<Text>()->text.empty());
  EXPECT_TRUE(l.Ui("FloatCameraFrame")->GetComponent<Image>()->enabled());

  // The cut-line button ends the cast and hides the reel controls again.
  l.Tap(GetRect(l.Ui("RealUI/CutLineButton"))->screenPosition());
  l.Frames(40);
  EXPECT_FALSE(l.o.fishing->isFishingMode);
  EXPECT_FALSE(l.Shown("RealUI"));
  // With the tackle back in hand there is no distance to show.
  EXPECT_EQ(l.o.fishing->Mode, FishingMode::Idle);
  EXPECT_TRUE(l.Ui("DistancePlate/DistanceText")->GetComponent<Text>()->text.empty());
  EXPECT_FALSE(l.Ui("DistancePlate")->GetComponent<Image>()->enabled());
}

TEST(LocationControls, FitLandscapeAndPortraitScreens) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {1920, 1080}, {390, 844}, {844, 390}};
  for (const Case& c : cases) {
    Location l(c.w, c.h);
    l.Frames(2);
    l.Ui("RealUI")->SetActive(true);
    l.Frames(1);
    const Rect screen(0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
    Rect joy = GetRect(l.Ui("JoystickArea"))->screenRect();
    Rect reel = GetRect(l.Ui("RealUI/ReelHandle"))->screenRect();
    Rect drag = GetRect(l.Ui("RealUI/BreakSlider"))->screenRect();
    for (const Rect& r : {joy, reel, drag}) {
      EXPECT_GE(r.x, -0.5f) << c.w << "x" << c.h;
      EXPECT_LE(r.x + r.width, screen.width + 0.5f) << c.w << "x" << c.h;
      EXPECT_GE(r.y, -0.5f) << c.w << "x" << c.h;
    }
    // Thumb-sized on every screen, and the two thumbs' controls apart.
    EXPECT_GE(joy.width, 0.25f * std::min(c.w, c.h)) << c.w << "x" << c.h;
    EXPECT_LE(joy.x + joy.width, reel.x) << c.w << "x" << c.h;
  }
}

TEST(LocationControls, EitherHandKeepsTheThumbsControlsApartOnEveryScreen) {
  struct Case {
    int w, h;
  } cases[] = {{390, 844}, {844, 390}, {1280, 720}, {2532, 1170}, {1170, 2532}, {2560, 1080}};
  // The thumbs' controls, and the float's close-up in the upper left corner.
  const char* const controls[] = {"JoystickArea", "RealUI/ReelHandle", "RealUI/BreakSlider", "RealUI/CutLineButton",
                                  "FloatCameraFrame"};
  const size_t thumbs = 4;
  for (const Case& c : cases) {
    for (int side : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", joystick side " << side);
      Location l(c.w, c.h);
      l.Frames(1);  // the profile is read on the first frame
      GameManager::Instance()->PlayerData_.joystick_side = side;
      l.Frames(5);  // the control side is applied a tenth of a second in
      l.Ui("RealUI")->SetActive(true);
      l.Frames(1);
      l.engine->System<UiSystem>().UpdateLayout();
      std::vector<Rect> rects;
      for (const char* path : controls) rects.push_back(GetRect(l.Ui(path))->screenRect());
      for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= c.w + 0.5f && r.y + r.height <= c.h + 0.5f) << controls[i];
        for (size_t j = i + 1; j < rects.size(); ++j) {
          const Rect& o = rects[j];
          bool overlap = r.x + 0.5f < o.x + o.width && o.x + 0.5f < r.x + r.width && r.y + 0.5f < o.y + o.height &&
                         o.y + 0.5f < r.y + r.height;
          EXPECT_FALSE(overlap) << controls[i] << " over " << controls[j];
        }
      }
      // The joystick is on the side the player chose, the reel's controls on the other.
      const Rect& joy = rects[0];
      const float mid = c.w * 0.5f;
      EXPECT_EQ(joy.x + joy.width * 0.5f > mid, side == 1);
      for (size_t i = 1; i < thumbs; ++i) EXPECT_EQ(rects[i].x + rects[i].width * 0.5f > mid, side == 0) << controls[i];
    }
  }
}

// A new player's first hint on a wide screen sits low, clear of the far water it talks about,
// and covers neither the joystick nor a tackle button, on either hand.
TEST(LocationControls, TheFirstCastHintInLandscapeKeepsOffTheLakeAndTheButtons) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {1920, 1080}, {844, 390}, {2560, 1080}, {1024, 768}};
  for (const Case& c : cases) {
    for (int side : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", joystick side " << side);
      Location l(c.w, c.h);
      l.Frames(1);
      GameManager::Instance()->PlayerData_.joystick_side = side;
      l.Frames(5);
      l.engine->System<UiSystem>().UpdateLayout();
      ASSERT_TRUE(l.Shown("FirstCastHint"));
      const Rect hint = GetRect(l.Ui("FirstCastHint"))->screenRect();
      EXPECT_TRUE(hint.x >= -0.5f && hint.y >= -0.5f && hint.x + hint.width <= c.w + 0.5f);
      EXPECT_LE(hint.y + hint.height, 0.4f * c.h) << "low, under the far shore";
      int buttons = 0;
      for (Image* img : l.engine->FindObjectsOfType<Image>()) {
        const std::string& name = img->gameObject()->name;
        const bool control = name == "JoystickArea" || (name.size() > 3 && name.compare(name.size() - 3, 3, "Btn") == 0);
        // The tackle drawer's close button waits unseen until the drawer opens (which hides the hint).
        if (!control || !img->gameObject()->activeInHierarchy() || img->drawColor().a <= 0) continue;
        ++buttons;
        const Rect o = img->rectTransform()->screenRect();
        bool overlap = hint.x + 0.5f < o.x + o.width && o.x + 0.5f < hint.x + hint.width && hint.y + 0.5f < o.y + o.height &&
                       o.y + 0.5f < hint.y + hint.height;
        EXPECT_FALSE(overlap) << "the hint covers " << name;
      }
      EXPECT_GE(buttons, 7) << "the joystick and the tackle buttons were looked at";
    }
  }
}

TEST(LocationControls, TheJoystickSwingsTheRodArmFarInAFight) {
  Location l;
  l.Frames(5);
  ASSERT_TRUE(l.Cast());
  l.Frames(5);
  auto& ev = l.engine->System<EventSystem>();
  Vec2 knob = GetRect(l.Ui("JoystickArea/Joystick"))->screenPosition();
  struct Push {
    Vec2 dir;
    float rightLeft, upDown;
  } pushes[] = {{{1, 0}, -40, 0}, {{-1, 0}, 40, 0}, {{0, 1}, 0, -30}, {{0, -1}, 0, 40}};
  for (const Push& p : pushes) {
    SCOPED_TRACE(testing::Message() << p.dir.x << "," << p.dir.y);
    ev.PointerDown(2, knob);
    l.Frames(1);
    ev.PointerMove(2, knob + p.dir * 300.0f);
    l.Frames(2);
    EXPECT_NEAR(l.o.fishing->rightLeftAngle, p.rightLeft, 0.5f);
    EXPECT_NEAR(l.o.fishing->upDownAngle, p.upDown, 0.5f);
    Vec3 arm = l.o.fishing->upperarmBone->transform.localEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(arm.z, p.rightLeft), 0, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(arm.y, p.upDown), 0, 0.5f);
    ev.PointerUp(2, knob);
    l.Frames(30);  // back to rest at 120 degrees a second
    EXPECT_EQ(l.o.fishing->rightLeftAngle, 0);
    EXPECT_EQ(l.o.fishing->upDownAngle, 0);
  }
}

TEST(LocationControls, SpaceCastsAndStrikes) {
  Location l;
  l.Frames(5);
  auto press = [&l](bool space) {
    ControlKeys keys;
    keys.action = space;
    FeedControlKeys(*l.engine, keys);
  };
  // Space does nothing before the aim.
  press(true);
  l.Frames(1);
  press(false);
  l.Frames(5);
  EXPECT_EQ(l.o.fishing->Mode, FishingMode::Idle);
  // Aimed with the mouse, cast with Space.
  ASSERT_TRUE(l.Aim());
  press(true);
  l.Frames(1);
  press(false);
  for (int i = 0; i < 200 && !l.o.fishing->isFishingMode; ++i) l.Frames(1);
  ASSERT_TRUE(l.o.fishing->isFishingMode) << "Space did not cast";
  // Space at every bite: a nibble just ends, a real bite hooks the fish.
  int bites = 0;
  for (int i = 0; i < 6000 && !FishManager::isCatch; ++i) {
    l.Frames(1);
    if (!FishManager::isTake) continue;
    ++bites;
    press(true);
    l.Frames(1);
    press(false);
    l.Frames(8);
    EXPECT_FALSE(FishManager::isTake) << "the strike missed the bite";
  }
  EXPECT_GT(bites, 0);
  EXPECT_TRUE(FishManager::isCatch) << "no fish hooked by Space";
}

TEST(LocationControls, DrawnOverTheView) {
  std::string error;
  auto context = EglHeadless::Create(&error);
  std::unique_ptr<GlRenderer> renderer = context ? GlRenderer::Create(&error) : nullptr;
  if (!renderer) GTEST_SKIP() << "no GL: " << error;
  const char* dir = std::getenv("LOCATION_SHOTS_DIR");
  auto shoot = [&](Location& l, const std::string& name, RenderImage& img) {
    ASSERT_TRUE(renderer->RenderToImage(*l.engine, l.w, l.h, img)) << renderer->lastError();
    if (dir) WritePng(std::string(dir) + "/" + name + ".png", img.width, img.height, img.rgba, nullptr);
  };
  for (auto size : {std::pair<int, int>{1280, 720}, {390, 844}}) {
    Location l(size.first, size.second);
    l.Frames(5);
    const std::string tag = std::to_string(size.first) + "x" + std::to_string(size.second);
    RenderImage with, without;
    shoot(l, "idle_" + tag, with);
    l.o.canvas->SetActive(false);
    shoot(l, "idle_" + tag + "_bare", without);
    l.o.canvas->SetActive(true);
    // The joystick knob's centre, from the top-left.
    Vec2 knob = GetRect(l.Ui("JoystickArea/Joystick"))->screenPosition();
    int x = static_cast<int>(knob.x), y = l.h - 1 - static_cast<int>(knob.y);
    Color a = with.At(x, y), b = without.At(x, y);
    EXPECT_GT(std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b), 0.3f) << tag << " joystick not drawn";

    ASSERT_TRUE(l.Cast()) << tag;
    l.Frames(20);
    shoot(l, "cast_" + tag, with);
    // A fish on: the fight shows the tension bar and the rod bends.
    for (int i = 0; i < 3000 && !FishManager::isCatch; ++i) {
      l.Frames(1);
      if (!FishManager::isTake) continue;
      // The strike: the joystick pulled up hard while the fish takes.
      auto& ev = l.engine->System<EventSystem>();
      Vec2 knob = GetRect(l.Ui("JoystickArea/Joystick"))->screenPosition();
      ev.PointerDown(2, knob);
      l.Frames(1);
      for (int k = 1; k <= 4; ++k) {
        ev.PointerMove(2, knob + Vec2(0, 40.0f * k));
        l.Frames(1);
      }
      ev.PointerUp(2, knob + Vec2(0, 160));
      l.Frames(1);
    }
    if (!FishManager::isCatch) continue;
    auto& ev = l.engine->System<EventSystem>();
    Vec2 wheel = GetRect(l.Ui("RealUI/ReelHandle"))->screenPosition();
    Rect wr = GetRect(l.Ui("RealUI/ReelHandle"))->screenRect();
    ev.PointerDown(1, wheel + Vec2(0, wr.height * 0.4f));
    for (int i = 0; i < 30; ++i) {
      float a2 = i * 0.3f;
      ev.PointerMove(1, wheel + Vec2(std::sin(a2), std::cos(a2)) * (wr.height * 0.4f));
      l.Frames(1);
    }
    shoot(l, "fight_" + tag, with);
    ev.PointerUp(1, wheel);
  }
}
