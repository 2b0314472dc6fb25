// Every location builds from its description into a complete, playable scene.
#include "fishing/active_equpment.h"
#include "fishing/float_camera.h"
#include "fishing/lure.h"
#include "fishing/lure_camera.h"
#include "fishing/raciczki_script.h"
#include "fishing/weather_manager.h"
#include "platform/character_controller.h"
#include "platform/physics.h"
#include "world_fixture.h"

using world_test::World;

// Checks built locations from three sides: that a description yields a wired scene which runs
// without logged errors, that the catalog agrees with the descriptions, and that the inset cameras
// and their frame behave on screen. Tests build a World from a scene, step it with Frame where
// behaviour over time matters, and then inspect it through its o references and engine lookups.
TEST(WorldScene, EveryLocationBuildsAndRuns) {
  std::vector<std::string> errors;
  // The patterns leave out the first letter so that "Error" and "error", "Unknown" and "unknown"
  // all match. Matching lines are only collected here and become failures after the loop.
  Debug::SetSink([&](const std::string& line) {
    if (line.find("rror") != std::string::npos || line.find("nknown") != std::string::npos) errors.push_back(line);
  });
  for (const LocationDescription& d : world_test::AllDescriptions()) {
    SCOPED_TRACE(d.SceneName);
    World w(d.SceneName);
    w.Frame(30);
    // ASSERT guards the pointers that are dereferenced further down; the EXPECT checks let the
    // remaining ones still report.
    ASSERT_NE(w.o.angler, nullptr);
    ASSERT_NE(w.o.fishing, nullptr);
    EXPECT_NE(w.o.fishManager, nullptr);
    EXPECT_NE(w.o.sound, nullptr);
    EXPECT_NE(w.o.angler->GetComponent<ActiveEqupment>(), nullptr);
    EXPECT_NE(w.engine->FindObjectOfType<RaciczkiScript>(), nullptr);
    EXPECT_NE(w.engine->FindObjectOfType<WeatherManager>(true), nullptr);
    ASSERT_NE(w.o.levelManager, nullptr);
    EXPECT_EQ(w.o.levelManager->normalFish.size(), d.normalFish.size());
    EXPECT_EQ(w.o.levelManager->fishZones.size(), d.fishZones.size());
    EXPECT_EQ(w.o.levelManager->WeatherSkyboxes.size(), 5u);
    // The angler stands on the shore, above the water, and the mover keeps him there.
    Vec3 p = w.o.angler->transform.position();
    EXPECT_GT(p.y, d.waterLevel);
    EXPECT_LT(Vec2::Distance({p.x, p.z}, d.anglerPosition), 0.5f);
    // The fishing references the angler needs are all wired.
    FishingScript* f = w.o.fishing;
    EXPECT_TRUE(f->joystic && f->realUI && f->breakSlider && f->upperarmBone && f->floatPointRope &&
                f->lurePointContainer && f->linePoint && f->lineRodAttach && f->throwButton && f->floatContainer &&
                f->DistanceObject && f->lineBar && f->lineRope && f->steeringWheel);
    EXPECT_TRUE(w.engine->HasTemplate(f->waterWaveFx) && w.engine->HasTemplate(f->waterFishFx) &&
                w.engine->HasTemplate(f->ThrowCurrsor) && w.engine->HasTemplate(f->RollCurrsor));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_NE(w.engine->FindWithTag("FloatCamera"), nullptr);
    EXPECT_NE(w.engine->FindWithTag("LureCamera"), nullptr);
    // Aiming: straight ahead of the angler the view meets water within the cast range.
    RaycastHit hit;
    Vec3 from = w.o.angler->transform.position() + Vec3(0, 1.7f, 0);
    Vec3 ahead = w.o.angler->transform.forward() * 10.0f + Vec3(0, -1.7f, 0);
    // The ray starts 1.7 above the angler's origin and drops 1.7 over 10 ahead. With a level
    // forward, a length of 20 takes it about 3.35 down, or 1.65 below his origin, so water lying
    // lower than his feet can still be reached.
    ASSERT_TRUE(w.engine->System<PhysicsWorld>().Raycast(from, ahead.normalized(), hit, 20.0f));
    EXPECT_EQ(hit.gameObject()->tag, "Water");
  }
  // The sink captures the local errors vector by reference, so it has to be removed before the
  // vector goes out of scope.
  Debug::SetSink(nullptr);
  for (auto& e : errors) ADD_FAILURE() << e;
}

TEST(WorldScene, EveryLocationSceneIsRegisteredUnderItsCatalogName) {
  Engine engine;
  std::vector<std::string> faults = LocationScene::RegisterAll(engine);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(world_test::AllDescriptions().size(), 12u);
  // Every catalog location has its scene, with the same fish table.
  World w;
  ASSERT_EQ(GameManager::Instance()->locations.size(), 12u);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  for (const LocationDescription& d : world_test::AllDescriptions()) {
    const GameLocation* loc = gm->FindLocation(d.id);
    ASSERT_NE(loc, nullptr) << d.SceneName;
    EXPECT_EQ(loc->SceneName, d.SceneName);
    EXPECT_TRUE(engine.scenes().Has(loc->SceneName)) << loc->SceneName;
    // Equal sizes are required first because the loop uses one index for both tables; it compares
    // them position by position, so order matters too.
    ASSERT_EQ(loc->normalFish.size(), d.normalFish.size()) << d.SceneName;
    for (size_t i = 0; i < d.normalFish.size(); ++i) {
      EXPECT_EQ(loc->normalFish[i].fishID, d.normalFish[i].fishID) << d.SceneName;
      EXPECT_FLOAT_EQ(loc->normalFish[i].weight.y, d.normalFish[i].weight.y) << d.SceneName;
    }
  }
}

TEST(WorldScene, InsetCamerasAreSquareOnScreen) {
  // Landscape, portrait and square; the square screen counts as not tall because the comparison
  // below is strict.
  for (auto size : {std::pair<int, int>{1280, 720}, {720, 1280}, {1000, 1000}}) {
    World w("WillowPond", 3, size.first, size.second);
    w.Frame(2);
    for (const char* tag : {"FloatCamera", "LureCamera"}) {
      Camera* inset = w.engine->FindWithTag(tag)->GetComponent<Camera>();
      Rect px = inset->pixelRect();
      EXPECT_NEAR(px.width, px.height, 1.0f) << tag << " at " << size.first << "x" << size.second;
      // A small corner of a tall screen; a third of the height otherwise.
      const bool tall = size.second > size.first;
      EXPECT_FLOAT_EQ(inset->rect.height, tall ? 0.15f : 0.3f);
      // At 1280x720 the inset is 0.3 x 720 = 216 pixels high against a width limit of 384; at
      // 720x1280 it is 0.15 x 1280 = 192 against 259.2.
      EXPECT_LE(px.width, Camera::screenWidth() * (tall ? 0.36f : 0.3f));
      EXPECT_FLOAT_EQ(inset->rect.x, tall ? 0.03f : 0.02f);
    }
  }
}

TEST(WorldScene, InsetFrameShowsExactlyWhileItsCameraIsOn) {
  World w;
  w.Frame(2);
  auto* fc = w.engine->FindWithTag("FloatCamera")->GetComponent<FloatCamera>();
  ASSERT_TRUE(fc->imgFrame);
  EXPECT_FALSE(fc->imgFrame->enabled());
  fc->floatCam->SetEnabled(true);
  // The frame image is checked after a step, since it follows the camera's state during a frame
  // rather than at the SetEnabled call.
  w.Frame(1);
  EXPECT_TRUE(fc->imgFrame->enabled());
  fc->floatCam->SetEnabled(false);
  w.Frame(1);
  EXPECT_FALSE(fc->imgFrame->enabled());
}
