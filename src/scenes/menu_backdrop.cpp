/*
 * Builds the scenery behind a menu: first the sun and the camera, then one root that carries land,
 * water, plants, rocks and a boat. A single height grid shapes the land mesh and is sampled again
 * to stand each scattered model on the ground, so both agree. The sun and the camera are kept
 * outside the root, so turning it moves the scenery while light and viewpoint stay put.
 */
#include "scenes/menu_backdrop.h"

#include <cmath>
#include <vector>

#include "art/art_library.h"
#include "art/art_model.h"
#include "art/foliage_builder.h"
#include "art/mesh_builder.h"
#include "art/terrain_builder.h"
#include "art/weather_look.h"
#include "platform/render.h"

namespace {

// A small deterministic generator, so the backdrop does not use up the run's random numbers.
struct Scatter {
  uint32_t s;
  // Steps a linear congruential generator that wraps at 32 bits. The low 8 bits are dropped
  // because they repeat soonest, and the 24 left fit a float exactly, so the result reaches 0 but
  // stays below 1.
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xffffff) / static_cast<float>(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

void Place(Engine& e, const Model& m, Transform* parent, const Vec3& at, float yaw, float scale) {
  GameObject* go = SpawnModel(e, m, parent);
  go->transform.localPosition = at;
  go->transform.localRotation = Quat::Euler(0, yaw, 0);
  go->transform.localScale = {scale, scale, scale};
}

}  // namespace

MenuBackdrop BuildMenuBackdrop(Engine& e, int variant, float cameraHeight) {
  MenuBackdrop out;
  RenderSettings& rs = e.System<RenderSettings>();
  GameObject* sunGo = e.CreateGameObject("Sun");
  auto* sun = sunGo->AddComponent<Light>();
  rs.sun = sun;
  WeatherLooks::Apply(0, rs, sun);

  GameObject* camGo = e.CreateGameObject("Main Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 600;
  camGo->transform.localPosition = {0, cameraHeight, -6};
  camGo->transform.LookAt(Vec3{0, cameraHeight * 0.7f, 60});
  out.camera = camGo;

  GameObject* root = e.CreateGameObject("MenuWorld");
  out.root = root;

  TerrainShape shape;
  shape.size = 220;
  shape.samples = 89;
  shape.lakeRadius = 0.3f;
  shape.hills = 16;
  shape.noiseSeed = 7 + variant;
  HeightGrid grid = TerrainBuilder::Generate(shape);
  const float half = shape.size * 0.5f;
  GameObject* land = e.CreateGameObject("Terrain", &root->transform);
  // The mesh starts at its corner, so moving it back by half its size (110) puts the lake's centre
  // on the root's turning axis; heightAt adds the same half back before sampling.
  land->transform.localPosition = {-half, 0, -half};
  auto* lr = land->AddComponent<MeshRenderer>();
  lr->mesh = MeshBuilder::Share(TerrainBuilder::BuildMesh(grid, shape.waterLevel), "MenuTerrain");
  lr->material = ArtMaterials::Lit();
  // The trees stand far out on the banks: no foliage is dropped by distance here.
  auto* terrain = land->AddComponent<Terrain>();
  terrain->detailObjectDistance = terrain->treeDistance = terrain->treeBillboardDistance = 1000;
  GameObject* water = e.CreateGameObject("Water", &land->transform);
  water->tag = "Water";
  auto* wr = water->AddComponent<MeshRenderer>();
  wr->mesh = MeshBuilder::Share(TerrainBuilder::BuildWater(shape.size, shape.waterLevel, 24), "MenuWater");
  wr->material = ArtMaterials::Water();

  // Shore decoration: trees on the banks, reeds and rocks at the waterline.
  const Model pines[] = {FoliageBuilder::Pine(1), FoliageBuilder::Pine(2), FoliageBuilder::Pine(3)};
  const Model leafy[] = {FoliageBuilder::LeafyTree(1), FoliageBuilder::LeafyTree(2)};
  const Model reeds[] = {FoliageBuilder::Reeds(1), FoliageBuilder::Reeds(2)};
  const Model rocks[] = {FoliageBuilder::Rock(1), FoliageBuilder::Rock(2)};
  GameObject* shore = e.CreateGameObject("Shore", &root->transform);
  // Each variant starts from its own seed (variant 2 gives 12499). Every draw advances the shared
  // state, so adding or removing one shifts everything placed after it.
  Scatter rng{static_cast<uint32_t>(12345 + variant * 77)};
  const float lake = shape.lakeRadius * shape.size;
  auto heightAt = [&](float x, float z) { return grid.Sample(x + half, z + half); };
  for (int i = 0; i < 140; ++i) {
    float a = rng.Range(0, 6.2831853f);
    float r = lake * rng.Range(1.02f, 1.9f);
    float x = std::cos(a) * r, z = std::sin(a) * r;
    float y = heightAt(x, z);
    // Spots too low for a tree are skipped, not retried, so 140 is an upper limit.
    if (y < shape.waterLevel + 0.4f) continue;
    bool pine = rng.Next() < 0.6f;
    const Model& m = pine ? pines[i % 3] : leafy[i % 2];
    Place(e, m, &shore->transform, {x, y - 0.1f, z}, rng.Range(0, 360), rng.Range(0.9f, 1.5f));
  }
  for (int i = 0; i < 70; ++i) {
    float a = rng.Range(0, 6.2831853f);
    float r = lake * rng.Range(0.9f, 1.05f);
    float x = std::cos(a) * r, z = std::sin(a) * r;
    float y = heightAt(x, z);
    // Keeps only ground within 0.8 of the water level, which holds this ring to the shoreline.
    if (y < shape.waterLevel - 0.8f || y > shape.waterLevel + 0.8f) continue;
    bool reed = rng.Next() < 0.75f;
    // Ground deeper than 0.3 is raised to that depth so the model still shows: a bed 0.7 under the
    // surface places it 0.3 under.
    Place(e, reed ? reeds[i % 2] : rocks[i % 2], &shore->transform, {x, std::max(y, shape.waterLevel - 0.3f), z},
          rng.Range(0, 360), rng.Range(0.8f, 1.4f));
  }

  // A rowing boat resting on the water in front of the camera.
  {
    GameObject* boat = SpawnModel(e, ArtLibrary::ItemModel("Boat", 0), &root->transform);
    boat->transform.localPosition = {7, shape.waterLevel + 0.05f, -14};
    boat->transform.localRotation = Quat::Euler(0, 35, 0);
  }
  return out;
}
