// The shapes that make each location its own: land ahead of the angler that leaves the far
// horizon in view, a dam that holds the reservoir's water, landmarks named in the data, and
// the lantern's hours, and the free hand at the reel.
#include <gtest/gtest.h>

#include <cmath>

#include "location_fixture.h"
#include "scenes/angler_poser.h"
#include "scenes/day_light_cycle.h"
#include "scenes/location_description.h"
#include "scenes/location_ground.h"
#include "scenes/night_lights.h"

namespace {

using LocationTest::Shipped;

TEST(LocationShape, LandAheadStaysUnderTheViewToTheHorizon) {
  for (const LocationDescription& d : Shipped()) {
    LocationGround g(d);
    const Vec3 ahead = Quat::Euler(0, d.anglerHeading, 0) * Vec3::forward();
    const float slope = std::tan(d.terrain.viewCap * Mathf::Deg2Rad);
    for (float far = 5; far < d.terrain.size; far += 2) {
      const float x = d.anglerPosition.x + ahead.x * far, z = d.anglerPosition.y + ahead.z * far;
      if (x < 0 || z < 0 || x > g.size() || z > g.size()) break;
      // A sample grid between exact points may stand a little over the smooth cap.
      EXPECT_LE(g.HeightAt(x, z), d.waterLevel + 2.2f + slope * far + 0.6f) << d.SceneName << " at " << far << " m";
    }
  }
}

TEST(LocationShape, TheDamHoldsTheReservoirsWater) {
  for (const LocationDescription& d : Shipped()) {
    if (d.terrain.dam <= 0) continue;
    LocationGround g(d);
    bool waterBefore = false;
    for (float x = 0; x <= g.size(); x += 4) {
      EXPECT_FALSE(g.InWater(x, d.terrain.dam + 2)) << d.SceneName << " x " << x;
      waterBefore = waterBefore || g.InWater(x, d.terrain.dam - 4);
    }
    EXPECT_TRUE(waterBefore) << d.SceneName << ": the water reaches the dam";
  }
}

TEST(LocationShape, LandmarksAreReadAndAnUnknownOneIsNamed) {
  const std::string base = R"({"id": 3, "SceneName": "T", "angler": {"position": [10, 10]},
    "normalFish": [{"fishID": 0, "weight": [0.1, 1]}], "decor": {"landmarks": [)";
  LocationDescription d;
  std::string error;
  ASSERT_TRUE(LocationDescriptions::Parse(base + R"({"kind": "jetty", "position": [4, 5], "size": 6}]}})", d, error)) << error;
  ASSERT_EQ(d.decor.landmarks.size(), 1u);
  EXPECT_EQ(d.decor.landmarks[0].kind, "jetty");
  EXPECT_FLOAT_EQ(d.decor.landmarks[0].size, 6);
  EXPECT_FALSE(LocationDescriptions::Parse(base + R"({"kind": "castle", "position": [4, 5]}]}})", d, error));
  EXPECT_NE(error.find("landmarks[0].kind"), std::string::npos) << error;
  EXPECT_FALSE(LocationDescriptions::Parse(base + R"({"kind": "jetty", "position": [4, 5], "size": 0}]}})", d, error));
  EXPECT_NE(error.find("size"), std::string::npos) << error;
}

TEST(LocationShape, HoursOfTheLanternTheMidnightSunAndTheMorningMist) {
  const struct {
    float hour;
    bool night;
  } cases[] = {{12, false}, {20.5f, false}, {20.75f, true}, {23, true}, {0, true}, {5.4f, true}, {5.5f, false}, {6, false}};
  for (const auto& c : cases) EXPECT_EQ(NightLights::IsNight(c.hour), c.night) << c.hour;
  // Under the midnight sun the night keeps the evening's glow; the day is the day.
  EXPECT_FLOAT_EQ(DayLightCycle::LightHour(23, true), 19.5f);
  EXPECT_FLOAT_EQ(DayLightCycle::LightHour(1, true), 19.5f);
  EXPECT_FLOAT_EQ(DayLightCycle::LightHour(4, true), 6.0f);
  EXPECT_FLOAT_EQ(DayLightCycle::LightHour(12, true), 12.0f);
  EXPECT_FLOAT_EQ(DayLightCycle::LightHour(23, false), 23.0f);
  // The morning mist: thickest at half past six, gone by ten and before half past three.
  EXPECT_FLOAT_EQ(DayLightCycle::MistAt(6.5f), 3.0f);
  EXPECT_FLOAT_EQ(DayLightCycle::MistAt(10.0f), 1.0f);
  EXPECT_FLOAT_EQ(DayLightCycle::MistAt(3.0f), 1.0f);
  EXPECT_GT(DayLightCycle::MistAt(8.0f), 1.5f);
}

}  // namespace


namespace {

// The moon stands wholly inside the view's far limit at every level but the lowest: past it,
// the limit cut it ragged or left it out.
TEST(LocationShape, TheMoonIsWithinTheViewAtTheMiddleAndHighQualityLevels) {
  for (const char* scene : {"WillowPond", "MistyLake", "ColdFjord"}) {
    SCOPED_TRACE(scene);
    LocationTest::Location loc(1280, 720, scene);
    loc.Frames(5);
    auto* lights = loc.engine->FindObjectOfType<NightLights>();
    Camera* cam = Camera::main();
    ASSERT_TRUE(lights && lights->moon && cam);
    GameObject* moon = lights->moon.get();
    auto* look = moon->GetComponent<MeshRenderer>();
    ASSERT_TRUE(look && look->material);
    EXPECT_FALSE(look->material->fogged) << "the haze would fade and tint it";
    const float reach = Vec3::Distance(cam->transform().position(), moon->transform.position()) + moon->transform.localScale.x;
    for (int level = 1; level < QualitySettings::kLevels; ++level) {
      loc.engine->System<QualitySettings>().SetQualityLevel(level);
      EXPECT_LT(reach, cam->farClipPlane * loc.engine->System<QualitySettings>().drawDistanceScale()) << "level " << level;
    }
  }
}

// Once the float is out the free hand goes to the reel's crank knob; before, it hangs away.
TEST(AnglerPoserTest, TheFreeHandHoldsTheReelWhileFishing) {
  LocationTest::Location loc;
  loc.Frames(10);
  Transform* hand = loc.o.angler->transform.Find("AnglerModel/Hips/Spine/Chest/UpperArm_L/ForeArm_L/Hand_L");
  auto* poser = loc.engine->FindObjectOfType<AnglerPoser>();
  ASSERT_TRUE(hand && poser && poser->knob);
  Transform* knob = &poser->knob->transform;
  auto gap = [&] { return Vec3::Distance(hand->TransformPoint({0, -0.06f, 0}), knob->position()); };
  EXPECT_GT(gap(), 0.2f);
  ASSERT_TRUE(loc.Cast());
  loc.Frames(30);
  EXPECT_LT(gap(), 0.1f);
}

}  // namespace
