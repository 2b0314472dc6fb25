// Aiming in a real location: the reach counts from the view along the ray through the finger,
// a quick tap aims like a held finger, a touch on water out of reach is answered at the limit,
// the cast button stands clear of the aimed point; and a new player's first hint.
#include <filesystem>

#include "fishing/aim_reach.h"
#include "fishing/first_cast_hint.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "world_fingers.h"

using world_test::Fingers;
using world_test::World;

namespace {

// A point on the water straight ahead of the view, `fromEye` metres from the camera.
Vec3 WaterAhead(World& w, float fromEye) {
  Vec3 eye = w.o.mainCamera->transform.position();
  Vec3 ahead = w.o.mainCamera->transform.forward();
  ahead.y = 0;
  ahead = ahead.normalized();
  float waterY = w.o.water->transform.position().y;
  float h = eye.y - waterY;
  float r = std::sqrt(std::max(0.0f, fromEye * fromEye - h * h));
  return Vec3(eye.x + ahead.x * r, waterY, eye.z + ahead.z * r);
}

// A press and release that both arrive before the next frame.
void QuickTap(World& w, const Vec3& at) {
  Vec3 s = Camera::main()->WorldToScreenPoint(at);
  EventSystem& ev = w.engine->System<EventSystem>();
  ev.PointerDown(0, {s.x, s.y});
  ev.PointerUp(0, {s.x, s.y});
  w.Frame();
}

}  // namespace

TEST(WorldAim, TheReachCountsFromTheViewAndATapOutOfReachIsAnsweredAtTheLimit) {
  for (auto screen : {std::pair<int, int>{1280, 720}, {390, 844}}) {
    SCOPED_TRACE(std::to_string(screen.first) + "x" + std::to_string(screen.second));
    struct Case {
      float offset;  // metres beyond the reach (negative: inside it)
      bool aims;
    } cases[] = {{-0.3f, true}, {-2.0f, true}, {0.3f, false}, {3.0f, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.offset);
      World w("WillowPond", 3, screen.first, screen.second);
      w.Frame(5);
      FishingScript* f = w.o.fishing;
      AimReach* reach = f->aimReach.get();
      ASSERT_TRUE(reach);
      const Vec3 target = WaterAhead(w, f->throwMaxRange + c.offset);
      QuickTap(w, target);
      EXPECT_EQ(static_cast<bool>(f->currentThrowUiCurrsor), c.aims);
      EXPECT_EQ(f->throwButton->activeSelf(), c.aims);
      EXPECT_TRUE(reach->ringShown()) << "the reach is shown while aiming";
      EXPECT_EQ(reach->beyondShown(), !c.aims);
      if (c.aims) {
        EXPECT_LT(Vec3::Distance(f->throwPoint, target), 0.05f);
        // The cast button stands beside the aimed point, not over it.
        Vec3 s = Camera::main()->WorldToScreenPoint(target);
        Fingers hand(w);
        Rect button = hand.RectOf("ThrowButton");
        EXPECT_FALSE(button.Contains({s.x, s.y}));
        EXPECT_GT(button.x + button.width, 0);
        EXPECT_LT(button.y, static_cast<float>(screen.second));
      } else {
        EXPECT_EQ(f->throwPoint, Vec3()) << "nothing is aimed";
        // The red marker stands on the water at the limit, in the finger's line.
        Vec3 mark = reach->limitMark->transform.position();
        float fromEye = Vec3::Distance(w.o.mainCamera->transform.position(), mark);
        EXPECT_NEAR(fromEye, f->throwMaxRange, 0.3f);
        EXPECT_LT(Vec3::Distance(mark, WaterAhead(w, fromEye)), 0.3f);
      }
      // The answer fades once the finger is gone.
      w.Seconds(2);
      EXPECT_FALSE(reach->ringShown());
      EXPECT_FALSE(reach->beyondShown());
    }
  }
}

TEST(WorldAim, TheFirstHintShowsOnTheFirstVisitOnlyEvenAfterARestart) {
  auto path = std::filesystem::temp_directory_path() / ("fishing-hint-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  auto visit = [&](bool& shownAtStart) {
    Random::InitState(3);
    Debug::SetEnabled(false);
    Camera::SetScreenSize(1280, 720);
    auto engine = std::make_unique<Engine>();
    engine->SetPrefs(SqlitePrefStore::Open(path.string()));
    for (const LocationDescription& d : world_test::AllDescriptions())
      if (d.SceneName == "WillowPond") LocationScene::Build(*engine, d);
    for (int i = 0; i < 3; ++i) engine->Frame(world_test::kFrame);
    auto* hint = engine->FindObjectOfType<FirstCastHint>(true);
    ASSERT_TRUE(hint);
    shownAtStart = hint->shown();
    EXPECT_EQ(engine->prefs().GetInt(FirstCastHint::kKey), 1);
    // It goes once the player casts.
    if (shownAtStart) {
      engine->FindObjectOfType<FishingScript>()->Mode = FishingMode::Throwing;
      engine->Frame(world_test::kFrame);
      EXPECT_FALSE(hint->shown());
    }
    FishManager::isCatch = FishManager::isTake = false;
  };
  bool first = false, second = true;
  visit(first);
  visit(second);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  std::filesystem::remove(path);
}
