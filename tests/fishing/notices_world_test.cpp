// The pop-up box of a real location: a fish that tears the line off tells the player it got
// away, a snag that costs tackle tells the line broke, each in the player's language, on
// screen, readable for a while and then gone.
#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "shell/info_box_ui.h"
#include "shell/language_manager.h"
#include "world_fingers.h"

using world_test::Fingers;
using world_test::World;

namespace {

// What the box shows now: the pop-up's name and its line, or empty.
struct Shown {
  std::string name, text;
  float alpha = 0;
  Rect rect;
};

Shown InBox(World& w) {
  Shown s;
  auto* box = w.engine->FindObjectOfType<InfoBoxUI>();
  if (!box || !box->current_info) return s;
  GameObject* pop = box->current_info.get();
  s.name = pop->name;
  if (Transform* t = pop->transform.Find("InfoText")) s.text = t->gameObject()->GetComponent<Text>()->text;
  if (auto* img = pop->GetComponent<Image>()) s.alpha = img->GetAlpha();
  w.engine->System<UiSystem>().UpdateLayout();
  s.rect = pop->GetComponent<RectTransform>()->screenRect();
  return s;
}

bool OnScreen(const Rect& r, int width, int height) {
  return r.width > 100 && r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Frames until the pop-up on screen has faded in, then until it has gone; false on a timeout.
void ExpectReadThenGone(World& w, const std::string& name) {
  float shownFor = 0;
  for (int i = 0; i < 30 * 6 && InBox(w).name == name; ++i) {
    if (InBox(w).alpha > 0.99f) shownFor += world_test::kFrame;
    w.Frame();
  }
  EXPECT_TRUE(InBox(w).name.empty()) << name << " never goes";
  EXPECT_GT(shownFor, 1.5f) << name << " is not shown long enough to read";
}

}  // namespace

TEST(LocationNotices, ATornLineTellsTheFishGotAwayAndACostlySnagTellsTheLineBroke) {
  World w("OldMillLake", 5);
  w.Frame(5);
  FishingScript* f = w.o.fishing;
  FishManager* fm = w.o.fishManager;
  auto* eq = w.engine->FindObjectOfType<ActiveEqupment>();
  ASSERT_NE(w.engine->FindObjectOfType<InfoBoxUI>(), nullptr) << "no pop-up box in the location";
  Fingers hand(w);

  // A strong fish wound in hard with the drag locked tears the starter line.
  ASSERT_TRUE(world_test::CastFarOut(w, hand));
  fm->fish_weight = 2.5f;
  fm->CreateFish(6);
  FishManager::isCatch = true;
  hand.SetDrag(1.0f);
  for (int i = 0; i < 60 * 30 && fm->fishState == FishState::OnWater; ++i) {
    hand.Wind(40);
    w.Frame();
  }
  hand.Release();
  ASSERT_FALSE(FishManager::isCatch) << "the line held";
  Shown away = InBox(w);
  EXPECT_EQ(away.name, "FishOutInfo");
  EXPECT_EQ(away.text, LanguageManager::GetText("FISH_GOT_AWAY"));
  EXPECT_NE(away.text, "FISH_GOT_AWAY");
  EXPECT_FALSE(away.text.empty());
  w.Frame(15);
  EXPECT_TRUE(OnScreen(InBox(w).rect, 1280, 720));
  ExpectReadThenGone(w, "FishOutInfo");

  // Snags held at the top of the bar: the line breaks, with the box saying so, exactly when
  // tackle is lost; a snag that comes free says nothing. A bought line shows what each costs.
  ASSERT_TRUE(GameManager::Instance()->PlayerData_.AddSubItem(1, "Line", 50));
  eq->ChangeLine(1);
  int broke = 0, cameFree = 0;
  for (int round = 0; round < 12 && (broke == 0 || cameFree == 0); ++round) {
    for (int i = 0; i < 90 && f->Mode != FishingMode::Idle; ++i) w.Frame();
    ASSERT_TRUE(world_test::CastFarOut(w, hand)) << round;
    fm->next_take_time = 1000;  // no bite while snagged
    int linesBefore = eq->usedUp["Line"];
    FishingScript::isZaczep = true;
    hand.SetDrag(1.0f);
    for (int i = 0; i < 30 * 30 && FishingScript::isZaczep; ++i) {
      hand.Wind(40);
      w.Frame();
    }
    hand.Release();
    ASSERT_FALSE(FishingScript::isZaczep) << "the snag never resolved";
    w.Frame();
    bool lost = eq->usedUp["Line"] > linesBefore;
    Shown s = InBox(w);
    if (lost) {
      ++broke;
      EXPECT_EQ(s.name, "LineBrokenInfo") << round;
      EXPECT_EQ(s.text, LanguageManager::GetText("LINE_BROKEN"));
      EXPECT_NE(s.text, "LINE_BROKEN");
      ExpectReadThenGone(w, "LineBrokenInfo");
    } else {
      ++cameFree;
      EXPECT_TRUE(s.name.empty()) << round << ": " << s.name;
    }
  }
  EXPECT_GT(broke, 0);
  EXPECT_GT(cameFree, 0);
}

TEST(LocationNotices, EachPopUpFitsTheScreenAndGoesByItselfSoTheWaitingOneFollows) {
  struct Screen {
    int w, h;
  } screens[] = {{390, 844}, {844, 390}, {1280, 720}, {2532, 1170}};
  for (const Screen& sc : screens) {
    SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h);
    World w("WillowPond", 3, sc.w, sc.h);
    w.Frame(5);
    auto* box = w.engine->FindObjectOfType<InfoBoxUI>();
    ASSERT_NE(box, nullptr);
    box->ShowInfoBox(0);
    box->ShowInfoBox(1);
    for (const char* name : {"FishOutInfo", "LineBrokenInfo"}) {
      w.Frame(10);
      Shown s = InBox(w);
      EXPECT_EQ(s.name, name);
      EXPECT_TRUE(OnScreen(s.rect, sc.w, sc.h)) << name << " at " << s.rect.x << "," << s.rect.y << " " << s.rect.width;
      // The float's close-up and the buttons stay in view beside it.
      Transform* reel = w.o.canvas->transform.Find("RealUI");
      ASSERT_NE(reel, nullptr);
      reel->gameObject()->SetActive(true);  // the reel's controls, shown as after a cast
      w.Frame();
      for (const char* other : {"FloatCameraFrame", "LineBtn", "HookBtn", "FloatBtn", "BaitBtn", "FishNetButton",
                                "JoystickArea", "ReelHandle", "CutLineButton", "BreakSlider"}) {
        GameObject* go = w.engine->Find(other);
        ASSERT_TRUE(go && go->GetComponent<RectTransform>()) << other;
        EXPECT_FALSE(Overlap(s.rect, go->GetComponent<RectTransform>()->screenRect())) << name << " over " << other;
      }
      ExpectReadThenGone(w, name);
    }
    w.Frame(2);
    EXPECT_TRUE(InBox(w).name.empty());
  }
}
