// Shore decoration merged per ground cell, and the hour's light over a weather.
#include <gtest/gtest.h>

#include "art/foliage_batch.h"
#include "art/foliage_builder.h"
#include "art/weather_look.h"

namespace {
float Grey(const Color& c) { return (c.r + c.g + c.b) / 3; }
}  // namespace

TEST(FoliageBatch, MergesByCellAndKeepsEveryTriangleAndTheFoliageSwitch) {
  Engine engine;
  FoliageBatch batch(10.0f);
  const Model tree = FoliageBuilder::LeafyTree(1), rock = FoliageBuilder::Rock(2);
  size_t treeTris = 0, rockTris = 0;
  for (const ModelPart& p : tree.parts) treeTris += p.mesh->indices.size() / 3;
  for (const ModelPart& p : rock.parts) rockTris += p.mesh->indices.size() / 3;
  // Three trees in one cell, one in the next, and a rock beside them that is not foliage.
  for (float x : {1.0f, 4.0f, 8.0f, 12.0f}) batch.Add(tree, Mat4::TRS({x, 0, 2}, Quat::identity(), Vec3::one()));
  batch.Add(rock, Mat4::TRS({3, 0, 3}, Quat::identity(), Vec3::one()), Color(0.5f, 0.5f, 0.5f), false);
  EXPECT_EQ(batch.triangles(), static_cast<int>(4 * treeTris + rockTris));
  GameObject* root = engine.CreateGameObject("Decoration");
  // Two cells of trunks and crowns (two materials each) and one of the rock.
  EXPECT_EQ(batch.Build(engine, &root->transform, "Foliage", 40.0f), 5);
  int foliage = 0, solid = 0;
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    (r->isFoliage ? foliage : solid)++;
    EXPECT_FLOAT_EQ(r->maxDrawDistance, 40.0f);
    // Vertices are placed in the world: the second cell's mesh lies beyond x = 10.
    EXPECT_TRUE(r->mesh->boundsMax.x < 14.5f && (r->mesh->boundsMax.x < 10.5f + 4 || r->mesh->boundsMin.x > 9.0f));
  }
  EXPECT_EQ(foliage, 4);
  EXPECT_EQ(solid, 1);
  EXPECT_EQ(batch.triangles(), 0);  // built once
}

TEST(DayLight, NoonKeepsTheWeatherAndNightStaysPlayable) {
  for (int type = 0; type < WeatherLooks::kTypes; ++type) {
    SCOPED_TRACE(type);
    const WeatherLook& w = WeatherLooks::For(type);
    Engine engine;
    Light* sun = engine.CreateGameObject("Sun")->AddComponent<Light>();
    sun->intensity = w.sunIntensity;
    RenderSettings& rs = engine.System<RenderSettings>();
    WeatherLooks::ApplyHour(12, type, w.sky, rs, sun);
    EXPECT_TRUE(rs.sky.top == w.sky.top);
    EXPECT_TRUE(rs.ambientLight == w.ambient);
    EXPECT_FLOAT_EQ(sun->intensity, w.sunIntensity);  // the weather's own strength is left alone
    WeatherLooks::ApplyHour(23, type, w.sky, rs, sun);
    EXPECT_FLOAT_EQ(sun->intensity, w.sunIntensity);
    // Darker and bluer than the day, but the shore and the float can still be seen.
    EXPECT_LT(rs.ambientLight.r, w.ambient.r);
    EXPECT_GT(rs.ambientLight.b, rs.ambientLight.r);
    EXPECT_GT(Grey(rs.ambientLight), 0.25f);
    EXPECT_LT(Grey(rs.sky.top), Grey(w.sky.top));
  }
  // Dawn and dusk light comes in low and warm.
  for (float hour : {6.0f, 19.5f}) {
    WeatherLooks::DayLight d = WeatherLooks::ForHour(hour);
    EXPECT_LT(d.sunPitch, 15.0f);
    EXPECT_GT(d.sun.r, d.sun.b);
  }
  // Round the clock the light changes smoothly.
  for (float h = 0; h < 24; h += 0.25f)
    EXPECT_NEAR(WeatherLooks::ForHour(h).sunScale, WeatherLooks::ForHour(h + 0.25f).sunScale, 0.12f) << h;
}
