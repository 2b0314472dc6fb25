// The left-handed layout: a location built with the setting on shows every control where the
// right-handed one shows it seen in a mirror, on a wide and on a tall screen, and the close-up
// camera's picture goes along with its frame.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "boats/joystick.h"
#include "core/pref_keys.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/handed_layout.h"
#include "location_fixture.h"

namespace {

using namespace LocationTest;

// By name, shown or not (a panel that waits for its moment is placed all the same).
GameObject* Named(Engine& e, const std::string& name) {
  for (RectTransform* rt : e.FindObjectsOfType<RectTransform>(true))
    if (rt->gameObject()->name == name) return rt->gameObject();
  return nullptr;
}

struct Shown {
  std::map<std::string, Rect> rects;
  Rect closeUp;  // the float camera's viewport
};

// Everything a thumb or an eye looks for on the location's screen; found by name in the scene.
const char* const kControls[] = {"JoystickArea", "ReelHandle",  "BreakSlider", "CutLineButton",    "FloatCameraFrame",
                                 "PauseButton",  "FishNetButton", "RodBtn",    "BaitBtn",          "BoatBtn",
                                 "SonarBtn",     "InfoPanel",   "DownPanel",   "SonarScreenPanel", "LineTensonBar"};

Shown Build(int w, int h, bool leftHanded) {
  Location l(w, h, "WillowPond", [leftHanded](Engine& e) { e.prefs().SetInt(PrefKey::LeftHanded, leftHanded ? 1 : 0); });
  l.Frames(6);  // the profile is read on the first frame, the control side applied a tenth of a second in
  l.Ui("RealUI")->SetActive(true);
  l.Frames(1);
  l.engine->System<UiSystem>().UpdateLayout();
  Shown s;
  for (const char* name : kControls) {
    GameObject* go = Named(*l.engine, name);
    EXPECT_NE(go, nullptr) << name;
    if (go) s.rects[name] = GetRect(go)->screenRect();
  }
  if (l.o.floatCamera) s.closeUp = l.o.floatCamera->GetComponent<Camera>()->rect;
  return s;
}

}  // namespace

TEST(HandedLayout, TheLeftHandedLayoutMirrorsEveryControlOnWideAndTallScreens) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {390, 844}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Shown right = Build(c.w, c.h, false);
    const Shown left = Build(c.w, c.h, true);
    for (const char* name : kControls) {
      SCOPED_TRACE(name);
      const Rect& r = right.rects.at(name);
      const Rect& m = left.rects.at(name);
      EXPECT_NEAR(m.x + m.width * 0.5f, c.w - (r.x + r.width * 0.5f), 1.0f);
      EXPECT_NEAR(m.y, r.y, 1.0f);
      EXPECT_NEAR(m.width, r.width, 1.0f);
      EXPECT_NEAR(m.height, r.height, 1.0f);
    }
    // The thumbs really changed sides (the joystick stands on the right for the right hand).
    EXPECT_GT(right.rects.at("JoystickArea").x, c.w * 0.5f);
    EXPECT_LT(left.rects.at("JoystickArea").x, c.w * 0.5f);
    EXPECT_NEAR(left.closeUp.x + left.closeUp.width * 0.5f, 1 - (right.closeUp.x + right.closeUp.width * 0.5f), 1e-3);
    EXPECT_NEAR(left.closeUp.y, right.closeUp.y, 1e-4);
  }
}

TEST(HandedLayout, MirroringTwiceGivesTheLayoutBack) {
  Location l(390, 844);
  l.Frames(60);  // the drawer's panels have slid in
  l.engine->System<UiSystem>().UpdateLayout();
  auto where = [&](const char* name) { return GetRect(Named(*l.engine, name))->screenRect(); };
  const Rect pause = where("PauseButton"), rod = where("RodBtn");
  HandedLayout::ApplyAll(*l.engine, true);
  l.Frames(1);
  l.engine->System<UiSystem>().UpdateLayout();
  EXPECT_NEAR(where("PauseButton").x + pause.width, l.w - pause.x, 1.0f);
  HandedLayout::ApplyAll(*l.engine, true);  // already mirrored: nothing moves
  HandedLayout::ApplyAll(*l.engine, false);
  l.Frames(1);
  l.engine->System<UiSystem>().UpdateLayout();
  for (const auto& [was, now] : {std::make_pair(pause, where("PauseButton")), std::make_pair(rod, where("RodBtn"))}) {
    EXPECT_NEAR(now.x, was.x, 0.5f);
    EXPECT_NEAR(now.y, was.y, 0.5f);
  }
}

// Nothing lies over a thumb's control in either layout: a touch at its middle reaches it.
TEST(HandedLayout, ATouchOnEachThumbControlReachesIt) {
  for (bool leftHanded : {false, true}) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{390, 844}}) {
      SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << (leftHanded ? " left-handed" : ""));
      Location l(static_cast<int>(size.x), static_cast<int>(size.y), "WillowPond",
                 [leftHanded](Engine& e) { e.prefs().SetInt(PrefKey::LeftHanded, leftHanded ? 1 : 0); });
      l.Frames(60);
      l.Ui("RealUI")->SetActive(true);
      l.Frames(1);
      l.engine->System<UiSystem>().UpdateLayout();
      for (const char* name : {"Joystick", "ReelHandle", "BreakSlider", "CutLineButton"}) {
        GameObject* control = Named(*l.engine, name);
        ASSERT_NE(control, nullptr) << name;
        const Rect r = GetRect(control)->screenRect();
        Graphic* top = l.engine->System<UiSystem>().Raycast({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Transform* t = top ? &top->gameObject()->transform : nullptr;
        while (t && t->gameObject() != control) t = t->parent();
        EXPECT_NE(t, nullptr) << name << " is under " << (top ? top->gameObject()->name : std::string("nothing"));
      }
    }
  }
}

// The joystick's rest point follows it across: a push straight up from the knob walks the
// angler straight ahead in either layout, on either screen.
TEST(HandedLayout, APushStraightUpReadsStraightAheadInEitherLayout) {
  for (bool leftHanded : {false, true}) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{390, 844}}) {
      SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << (leftHanded ? " left-handed" : ""));
      Location l(static_cast<int>(size.x), static_cast<int>(size.y), "WillowPond",
                 [leftHanded](Engine& e) { e.prefs().SetInt(PrefKey::LeftHanded, leftHanded ? 1 : 0); });
      l.Frames(30);
      GameObject* knob = Named(*l.engine, "Joystick");
      ASSERT_NE(knob, nullptr);
      l.engine->System<UiSystem>().UpdateLayout();
      const Rect r = GetRect(knob)->screenRect();
      const Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      auto& ev = l.engine->System<EventSystem>();
      ev.PointerDown(3, c);
      l.Frames(1);
      ev.PointerMove(3, c + Vec2(0, 30));
      l.Frames(1);
      Joystick* stick = knob->GetComponent<Joystick>();
      ASSERT_NE(stick, nullptr);
      EXPECT_NEAR(stick->virtualAxes.x, 0, 0.05f);
      EXPECT_GT(stick->virtualAxes.y, 0.1f);
      ev.PointerUp(3, c + Vec2(0, 30));
      l.Frames(1);
    }
  }
}
