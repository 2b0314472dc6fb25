// What the drawer shows a player in a location: the line stays a thin line while float, bait
// or hook are looked at close up, the joystick goes with its ring while the list is open, and a
// greyed button answers a tap with the reason it is out of use.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "platform/render.h"
#include "platform/ui_widgets.h"
#include "scenes/location_drawer.h"
#include "scenes/menu_widgets.h"
#include "shell/language_manager.h"
#include "shell/toast.h"
#include "shop/equipment_bt_control.h"
#include "shop/equipment_drawer.h"
#include "location_fixture.h"

namespace {

using namespace LocationTest;

Vec2 Centre(Location& l, GameObject* go) {
  l.engine->System<UiSystem>().UpdateLayout();
  Rect r = GetRect(go)->screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The widest the line looks anywhere in view, in pixels across.
float WidestLinePixels(Location& l) {
  GameObject* line = l.engine->Find("FishingLine");
  auto* lr = line ? line->GetComponent<LineRenderer>() : nullptr;
  Camera* cam = Camera::main();
  if (!lr || !cam) return -1;
  float widest = 0;
  for (const Vec3& p : lr->points) {
    Vec3 s = cam->WorldToScreenPoint(p);
    if (s.z <= cam->nearClipPlane) continue;  // behind the eye: not drawn
    widest = std::max(widest, LocationDrawer::PixelsAcross(*cam, p, lr->width));
  }
  return widest;
}

TEST(LocationDrawerLook, TheLineStaysALineInTheCloseLook) {
  for (auto size : {std::pair<int, int>{1280, 720}, {390, 844}}) {
    Location l(size.first, size.second);
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    l.Frames(40);
    auto* drawer = l.engine->FindObjectOfType<EquipmentDrawer>();
    ASSERT_NE(drawer, nullptr);
    GameObject* ring = l.engine->Find("JoystickArea");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->GetComponent<Image>()->enabled()) << "the ring shows with the joystick";
    for (const char* cat : {"Float", "Bait", "Hook"}) {
      SCOPED_TRACE(cat);
      l.Tap(Centre(l, l.engine->Find(std::string(cat) + "Btn")));
      for (int i = 0; i < 90 && !drawer->isViewItemPosition; ++i) l.Frames(1);
      ASSERT_TRUE(drawer->isViewItemPosition) << "the tackle came to the look point";
      l.Frames(2);
      const float widest = WidestLinePixels(l);
      EXPECT_GT(widest, 0);
      EXPECT_LE(widest, LocationDrawer::kCloseLookLinePixels + 0.01f) << "a pole, not a line";
      EXPECT_FALSE(ring->GetComponent<Image>()->enabled()) << "no ring without its joystick under the list";
      drawer->DownPanelClose();
      l.Frames(30);
    }
    // Back to fishing the line has its everyday width again, and the joystick its ring.
    auto* lr = l.engine->Find("FishingLine")->GetComponent<LineRenderer>();
    EXPECT_FLOAT_EQ(lr->width, 0.004f);
    EXPECT_TRUE(ring->GetComponent<Image>()->enabled());
  }
}

TEST(LocationDrawerLook, AGreyedButtonSaysWhyItIsOutOfUse) {
  Location l;
  // The notice of the run, as the start screen makes it.
  GameObject* canvas = CreateCanvas(*l.engine, "Toast", 100);
  auto* toast = canvas->AddComponent<Toast>();
  Image* bg = MenuWidgets::Panel(*l.engine, "BgToast", &canvas->transform,
                                 RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}), MenuWidgets::DarkPanel(30));
  toast->bgToast = GetRect(bg->gameObject());
  toast->txtToast = MenuWidgets::Label(*l.engine, "TxtToast", &bg->gameObject()->transform,
                                       RectPose::Stretch({0, 0}, {1, 1}), "", 30, TextAnchor::MiddleCenter);
  l.Frames(40);
  auto* drawer = l.engine->FindObjectOfType<EquipmentDrawer>();
  ASSERT_NE(drawer, nullptr);
  struct Case {
    const char* category;
    const char* key;
  } cases[] = {{"Boat", "NO_BOAT_OWNED"}, {"Sonar", "NO_SONAR_OWNED"}, {"Groundbait", "NO_GROUNDBAIT_OWNED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    GameObject* button = l.engine->Find(std::string(c.category) + "Btn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetComponent<Button>()->interactable) << "nothing of the kind is owned";
    toast->txtToast->text.clear();
    l.Tap(Centre(l, button));
    EXPECT_FALSE(drawer->downPanelView) << "the list stays closed";
    EXPECT_EQ(toast->txtToast->text, LanguageManager::GetText(c.key));
    EXPECT_NE(toast->txtToast->text, c.key) << "the notice is in the language table";
    EXPECT_TRUE(toast->bgToast->gameObject()->activeSelf());
  }

  // Once one is owned the button opens its list and says nothing.
  ASSERT_TRUE(GameManager::Instance()->PlayerData_.AddSubItem(0, "Groundbait", 2));
  l.Frames(2);
  toast->txtToast->text.clear();
  l.Tap(Centre(l, l.engine->Find("GroundbaitBtn")));
  l.Frames(2);
  EXPECT_TRUE(drawer->downPanelView);
  EXPECT_TRUE(toast->txtToast->text.empty());
}

// Every language has the notices in its own words.
TEST(LocationDrawerLook, TheNoticesAreTranslated) {
  Location l;
  LanguageManager* lm = LanguageManager::Instance();
  ASSERT_NE(lm, nullptr);
  for (const char* key : {"NO_BOAT_OWNED", "NO_SONAR_OWNED", "NO_GROUNDBAIT_OWNED", "SPINNING_NEEDS_NO_FLOAT"}) {
    lm->currentLanguageID = 0;
    const std::string english = LanguageManager::GetText(key);
    for (int id = 1; id < 8; ++id) {
      lm->currentLanguageID = id;
      EXPECT_NE(LanguageManager::GetText(key), english) << key << " in language " << id;
    }
  }
  lm->currentLanguageID = 0;
}

}  // namespace

namespace {

// A record notice that arrives while the game is paused opens behind the pause menu.
TEST(LocationDrawerLook, ThePauseMenuStaysInFrontOfARecordNotice) {
  Location l;
  l.Frames(10);
  auto* eq = l.engine->FindObjectOfType<ActiveEqupment>(true);
  GameObject* pause = eq ? eq->pausePanel.get() : nullptr;
  ASSERT_TRUE(eq && pause);
  pause->SetActive(true);
  l.Frames(1);
  GameObject* notice = l.engine->Instantiate(eq->fishRecordPanelTemplate, pause->transform.parent());
  ASSERT_NE(notice, nullptr);
  l.Frames(1);
  Transform* canvas = pause->transform.parent();
  EXPECT_EQ(pause->transform.GetSiblingIndex(), canvas->childCount() - 1);
  EXPECT_LT(notice->transform.GetSiblingIndex(), pause->transform.GetSiblingIndex());
}

}  // namespace
