// The sonar in hand on a real lake: taking it blocks casting, a touch on the water within
// its range from the camera starts a search with a cleared screen, the fish it shows come
// from the location's tables and the zones around the sonar, each labelled by the model;
// the screen's limits and sizes; putting it away.
#include <gtest/gtest.h>

#include <set>

#include "core/game_manager.h"
#include "core/weight_text.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_zone.h"
#include "fishing/sonar_display.h"
#include "fishing/sonar_fish.h"
#include "fishing/sonar_script.h"
#include "shell/language_manager.h"
#include "world_fingers.h"

namespace {

using world_test::Fingers;
using world_test::World;

constexpr int kNormalFish = 0, kZoneFish = 3;

struct SonarWorld : World {
  ActiveEqupment* eq = nullptr;
  SonarScript* sonar = nullptr;
  SonarDisplay* display = nullptr;
  Fingers hand{*this};

  SonarWorld() : World("OldMillLake") {
    eq = engine->FindObjectOfType<ActiveEqupment>();
    sonar = eq->sonarHand->GetComponent<SonarScript>();
    display = engine->FindObjectOfType<SonarDisplay>(true);
    // One species everywhere; zones are set by each test.
    o.levelManager->normalFish = {{kNormalFish, {0.1f, 2.0f}}};
    o.levelManager->fishZones.clear();
    Frame(3);
  }

  Vec3 Forward() const {
    Vec3 f = o.angler->transform.forward();
    f.y = 0;
    return f.normalized();
  }
  // A point of open water straight ahead of the angler, at least `from` metres out.
  Vec3 WaterAhead(float from) {
    const float water = o.water->transform.position().y;
    for (float d = from; d < from + 20; d += 0.5f) {
      Vec3 p = o.angler->transform.position() + Forward() * d;
      RaycastHit hit;
      if (engine->System<PhysicsWorld>().Raycast(Vec3(p.x, water + 30, p.z), Vec3::down(), hit, 60) &&
          hit.gameObject()->CompareTag("Water"))
        return Vec3(p.x, water, p.z);
    }
    ADD_FAILURE() << "no water ahead";
    return {};
  }
  void AddZone(const Vec3& at, float radius) {
    GameObject* z = engine->CreateGameObject("TestZone");
    z->transform.SetPosition(at);
    z->transform.localScale = {radius, 1, radius};
    LevelManager::FishZones zone;
    zone.zoneObject = z;
    zone.fish = {{kZoneFish, {0.1f, 3.0f}}, {kZoneFish, {0.1f, 3.0f}}};
    o.levelManager->fishZones.push_back(zone);
  }
  // The species the sonar shows over some seconds of searching.
  std::set<int> SpeciesSeen(float seconds) {
    std::set<int> seen;
    float lastWeight = display->fish_weight;
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      Frame();
      if (display->fish_weight != lastWeight) seen.insert(display->random_fish_id), lastWeight = display->fish_weight;
    }
    return seen;
  }
  std::vector<SonarFish*> ShownFish() const { return engine->FindObjectsOfType<SonarFish>(); }
};

TEST(Sonar, TakingItBlocksCastingAndPuttingItAwayFreesIt) {
  SonarWorld w;
  w.sonar->TakeSonar(1);
  w.Frame();
  EXPECT_TRUE(w.eq->sonarHand->activeSelf());
  EXPECT_TRUE(w.display->gameObject()->activeInHierarchy());
  EXPECT_TRUE(w.o.fishing->isBlockThrow);
  EXPECT_FALSE(w.sonar->blockSonarCurrsor);
  EXPECT_FLOAT_EQ(w.sonar->findMaxRange, GameManager::Instance()->game_sonars[1].Range);
  // Touching the water does not bring up the cast button while the sonar is held.
  w.hand.TouchWater(w.WaterAhead(6));
  EXPECT_FALSE(w.o.fishing->currentThrowUiCurrsor);
  EXPECT_TRUE(w.sonar->searching());

  ASSERT_TRUE(w.hand.Tap("SonarScreenPanel"));  // touching the sonar puts it away
  EXPECT_TRUE(w.sonar->blockSonarCurrsor);
  EXPECT_TRUE(w.eq->sonarHand->activeSelf()) << "the hand goes down first";
  w.Seconds(0.8f);
  EXPECT_FALSE(w.eq->sonarHand->activeSelf());
  EXPECT_FALSE(w.display->gameObject()->activeInHierarchy());
  EXPECT_FALSE(w.o.fishing->isBlockThrow);
  EXPECT_FALSE(w.sonar->searching());
}

TEST(Sonar, ATouchOnTheWaterClearsTheScreenAndShowsTheSearchingCaption) {
  SonarWorld w;
  w.sonar->TakeSonar(1);
  w.Frame();
  EXPECT_FALSE(w.display->searchingLabel->activeInHierarchy()) << "asks for a touch first";
  EXPECT_TRUE(w.display->hintLabel->activeInHierarchy());
  w.hand.TouchWater(w.WaterAhead(6));
  EXPECT_TRUE(w.display->searchingLabel->activeInHierarchy());
  for (int i = 0; i < 30 * 20 && w.ShownFish().empty(); ++i) w.Frame();
  ASSERT_FALSE(w.ShownFish().empty());
  EXPECT_FALSE(w.display->searchText->activeSelf()) << "a fish on the screen replaces the caption";
  w.hand.TouchWater(w.WaterAhead(8));
  w.Frame();
  EXPECT_TRUE(w.ShownFish().empty());
  EXPECT_EQ(w.display->amountFishOnDisplay, 0);
  EXPECT_TRUE(w.display->searchText->activeSelf());
}

TEST(Sonar, HearsTheZonesAroundTheSonarNotAlongTheSearch) {
  struct Case {
    const char* name;
    float along, side;  // zone centre from the sonar: metres toward the searched spot and to its right
    bool seen;
  } cases[] = {
      {"around the sonar", 1, 0, true},
      {"beside it, inside the zone's radius", 0, -1.8f, true},
      {"just outside the zone's radius", 0, 2.3f, false},
      {"on the searched spot", 10, 0, false},
      {"along the search, within the range", 6, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SonarWorld w;
    w.sonar->TakeSonar(0);
    w.Frame();
    const Vec3 spot = w.WaterAhead(10);
    const Vec3 origin = w.sonar->origin();
    Vec3 axis = Vec3(spot.x - origin.x, 0, spot.z - origin.z).normalized();
    Vec3 right = Vec3::Cross(Vec3::up(), axis);
    // At the sonar's own height, so the distance is the one across the ground.
    w.AddZone(origin + axis * c.along + right * c.side, 2);
    EXPECT_TRUE(w.SpeciesSeen(3).empty()) << "no search, no echo";
    w.hand.TouchWater(spot);
    ASSERT_TRUE(w.sonar->searching());
    std::set<int> seen = w.SpeciesSeen(30);
    EXPECT_TRUE(seen.count(kNormalFish)) << "the location's fish show everywhere";
    EXPECT_EQ(seen.count(kZoneFish) == 1, c.seen);
    // The bite roll asks the same question while the sonar is held.
    int zoneBites = 0;
    for (int i = 0; i < 200; ++i)
      if (w.o.levelManager->RandomFish() && w.o.levelManager->fishTake.fishID == kZoneFish) ++zoneBites;
    EXPECT_EQ(zoneBites > 0, c.seen);
  }
}

TEST(Sonar, TheAimReachesTheRangeFromTheCameraAndAMissChangesNothing) {
  struct Case {
    const char* name;
    float beyond;  // metres past the range, counted from the camera (negative: within it)
    bool restarts;
  } cases[] = {
      {"within the range from the camera", -1.0f, true},
      {"past the range from the camera", 0.5f, false},
      {"far out on the water", 12.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SonarWorld w;
    w.sonar->TakeSonar(0);
    w.Frame();
    const Vec3 first = w.WaterAhead(6);
    w.hand.TouchWater(first);
    ASSERT_TRUE(w.sonar->searching());
    w.display->fish_weight = 1.5f;
    w.display->DrawFish();
    w.Frame();
    ASSERT_EQ(w.ShownFish().size(), 1u);

    // A spot of water straight out whose distance from the camera is range + beyond.
    const Vec3 cam = Camera::main()->transform().position();
    Vec3 target;
    bool found = false;
    for (float d = 2; d < 60 && !found; d += 0.05f) {
      Vec3 p = w.WaterAhead(d);
      if (Vec3::Distance(cam, p) >= w.sonar->findMaxRange + c.beyond) target = p, found = true;
    }
    ASSERT_TRUE(found);
    GameObject* cursor = w.sonar->currentSonarCurrsor.get();
    w.hand.TouchWater(target);
    w.Frame();
    ASSERT_TRUE(w.sonar->searching()) << "a miss does not stop the search";
    if (c.restarts) {
      EXPECT_NE(w.sonar->currentSonarCurrsor.get(), cursor);
      EXPECT_TRUE(w.ShownFish().empty()) << "a new search starts on a clear screen";
    } else {
      EXPECT_EQ(w.sonar->currentSonarCurrsor.get(), cursor);
      EXPECT_LT(Vec3::Distance(w.sonar->currentSonarCurrsor->transform.position(), first), 0.01f);
      EXPECT_EQ(w.ShownFish().size(), 1u) << "the screen keeps its fish";
    }
  }
}

TEST(Sonar, ScreenLimitsByModel) {
  struct Case {
    int sonarId, most;
  } cases[] = {{0, 3}, {1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sonarId);
    SonarWorld w;
    w.sonar->TakeSonar(c.sonarId);
    w.Frame();
    w.display->fish_weight = 1.5f;
    for (int i = 0; i < c.most + 2; ++i) w.display->DrawFish();
    EXPECT_EQ(w.display->amountFishOnDisplay, c.most);
    w.Frame();
    EXPECT_EQ(static_cast<int>(w.ShownFish().size()), c.most);
  }
  SonarWorld w;
  w.sonar->TakeSonar(2);
  w.Frame();
  for (int i = 0; i < 12; ++i) w.display->DrawFish();
  EXPECT_EQ(w.display->amountFishOnDisplay, 12) << "the side-scan sonar has no limit";
}

TEST(Sonar, SmallFishAreDrawnSmallerAndSwimOffTheScreen) {
  struct Case {
    float kg, scale;
  } cases[] = {{1.19f, 0.7f}, {1.2f, 1.0f}};
  for (const Case& c : cases) {
    SonarWorld w;
    w.sonar->TakeSonar(0);
    w.Frame();
    w.display->fish_weight = c.kg;
    w.display->DrawFish();
    std::vector<SonarFish*> fish = w.ShownFish();
    ASSERT_EQ(fish.size(), 1u);
    Vec3 s = fish[0]->fishObject->transform.localScale;
    EXPECT_FLOAT_EQ(std::fabs(s.x), c.scale) << c.kg;
    EXPECT_FLOAT_EQ(s.y, c.scale);
    // Mirrored when it comes from the right, so it faces where it swims.
    EXPECT_EQ(s.x < 0, fish[0]->swimTo.x < fish[0]->localPosition.x);
    EXPECT_FLOAT_EQ(std::fabs(fish[0]->localPosition.x), 0.6f);
    EXPECT_LE(std::fabs(fish[0]->swimTo.y - fish[0]->localPosition.y), 0.5f + 1e-5f) << "never steep";
    w.Seconds(1.2f / fish[0]->velocity + 1);
    EXPECT_TRUE(w.ShownFish().empty());
    EXPECT_EQ(w.display->amountFishOnDisplay, 0);
  }
}

TEST(Sonar, LabelsByModelInThePlayersUnit) {
  struct Case {
    int unit, sonarId;
    const char* shown;  // the label of a 2.5 kg fish; the name follows where it ends in "\n"
  } cases[] = {
      {0, 0, "2.50 <i>kg</i>"},
      {1, 0, "5.51 <i>lb</i>"},
      {1, 1, "5.51 <i>lb</i>\n"},
      {0, 2, ""},  // a model past the table's rows has no label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sonarId);
    SonarWorld w;
    GameManager::Instance()->PlayerData_.weight_unit = c.unit;
    w.sonar->TakeSonar(c.sonarId);
    w.Frame();
    w.display->fish_weight = 2.5f;
    w.display->random_fish_id = kZoneFish;
    w.display->DrawFish();
    std::vector<SonarFish*> fish = w.ShownFish();
    ASSERT_EQ(fish.size(), 1u);
    const std::string label = fish[0]->fishText->text;
    const std::string shown = c.shown;
    if (!shown.empty() && shown.back() == '\n')
      EXPECT_EQ(label, shown + LanguageManager::GetText(GameManager::Instance()->game_fish[kZoneFish].Language_key_name));
    else
      EXPECT_EQ(label, shown);
  }
}

}  // namespace
