// The world part of a location: ground, water, snags, fish zones, sun, sky, rain, decoration,
// decorative fish on their paths, boat places, and the effect and cursor templates.
#include <cmath>
#include <map>

#include "fishing/fish.h"
#include "fishing/fish_scene.h"
#include "fishing/fish_water_fx.h"
#include "fishing/fish_zone.h"
#include "fishing/fishing_types.h"
#include "fishing/water_fish_effect.h"
#include "fishing/water_fx_wave.h"
#include "art/art_library.h"
#include "art/foliage_batch.h"
#include "art/foliage_builder.h"
#include "art/mesh_builder.h"
#include "art/terrain_builder.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "scenes/day_light_cycle.h"
#include "scenes/ground_lod.h"
#include "scenes/lake_life.h"
#include "scenes/location_meshes.h"
#include "scenes/location_parts.h"

namespace LocationParts {
namespace {

// Decoration draws from its own generator so it never shifts the run's random sequence.
struct DecorRng {
  // The state must not be zero, since shifts and xors of zero stay zero; the added 1 turns seed 0
  // into state 1.
  uint64_t s;
  explicit DecorRng(int seed) : s(static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull + 1) {}
  // Takes the top 24 bits of the state, as many as a float holds exactly, so the result runs from
  // 0 up to but not including 1. A caller's Next() * 8 cut to an int is therefore 0 to 7.
  float Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<float>(s >> 40) / static_cast<float>(1ull << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

GameObject* Child(Engine& e, const std::string& name, Transform* parent, Vec3 localPos) {
  GameObject* go = e.CreateGameObject(name, parent);
  go->transform.localPosition = localPos;
  return go;
}

// Where a plant stands: turned, sized and leaning a little, so repeats of a variant differ.
Mat4 Stand(DecorRng& rng, Vec3 p, float minScale, float maxScale, float lean) {
  // k sizes the whole plant and stretch only its height: 1.2 with 1.1 gives a width of 1.2 and a
  // height of 1.32.
  float k = rng.Range(minScale, maxScale);
  float stretch = rng.Range(0.9f, 1.12f);
  return Mat4::TRS(p, Quat::Euler(rng.Range(-lean, lean), rng.Range(0, 360), rng.Range(-lean, lean)), {k, k * stretch, k});
}

// A tint near white: greens a little warmer, cooler or darker from plant to plant.
Color Tint(DecorRng& rng, float amount) {
  // Red and blue move against each other around green. With amount 0.1, a warm of 0.1 and a dark
  // of 0.9 give red 0.99, green 0.9 and blue 0.81.
  float warm = rng.Range(-amount, amount), dark = rng.Range(1 - amount, 1.0f);
  return Color((1 + warm) * dark, dark, (1 - warm) * dark, 1);
}

// Trees, bushes, reeds, lilies, rocks and grass, merged per ground cell into a few meshes.
void Decorate(Engine& e, const LocationDescription& d, const LocationGround& g) {
  // Trees, bushes, reeds and rocks share one generator and are drawn in turn, so changing the
  // number of trees also moves the bushes, reeds and rocks that follow.
  GameObject* root = e.CreateGameObject("Decoration");
  FoliageBatch batch(24.0f);
  FoliageBatch small(12.0f);  // grass, reeds and lilies: drawn near the angler only
  DecorRng rng(d.decor.seed);
  const float s = g.size();
  const Vec2 angler = d.anglerPosition;
  auto farFromAngler = [&](float x, float z, float r) { return Vec2::Distance({x, z}, angler) > r; };
  const std::string& kind = d.decor.treeKind;
  // Each variant is built once and placed many times.
  std::map<std::pair<Model (*)(int), int>, Model> made;
  // References into a std::map stay valid when more entries are added, so a returned model is not
  // lost when later variants are made.
  auto model = [&made](Model (*make)(int), int variant) -> const Model& {
    auto it = made.find({make, variant});
    if (it == made.end()) it = made.emplace(std::make_pair(make, variant), make(variant)).first;
    return it->second;
  };
  // Draws in a fixed order (a call's arguments are evaluated in no fixed order).
  auto plant = [&](FoliageBatch& into, Model (*make)(int), DecorRng& r, Vec3 p, float minScale, float maxScale, float lean, float tint) {
    const int variant = static_cast<int>(r.Next() * 8);
    const Mat4 place = Stand(r, p, minScale, maxScale, lean);
    const Color c = Tint(r, tint);
    into.Add(model(make, variant), place, c);
  };
  // i counts trees that found a place and tries counts attempts, which end the loop when there is
  // too little room: 30 trees get at most 600 attempts, and fewer may stand. The loops below work
  // the same way.
  for (int i = 0, tries = 0; i < d.decor.trees && tries < d.decor.trees * 20; ++tries) {
    float x = rng.Range(2, s - 2), z = rng.Range(2, s - 2);
    // EdgeDistance is positive on land and negative in water. A tree stands at least 4 inland and
    // more than 6 from the angler's place.
    if (g.EdgeDistance(x, z) < 4 || !farFromAngler(x, z, 6)) continue;
    // One draw picks the species through rising limits. For pine, below 0.85 is a pine, from there
    // to 0.95 a birch and the rest leafy trees; for birch the shares are 0.1 pine, 0.65 birch and
    // 0.25 leafy.
    float pick = rng.Next();
    Vec3 at{x, g.HeightAt(x, z) - 0.1f, z};
    // Each kind of wood has a few of the others among it.
    if (kind == "willow" && pick < 0.7f)
      plant(batch, FoliageBuilder::Willow, rng, at, 0.85f, 1.3f, 4, 0.1f);
    else if (kind == "pine" ? pick < 0.85f : kind == "mixed" ? pick < 0.45f : kind == "birch" ? pick < 0.1f : pick < 0.08f)
      plant(batch, FoliageBuilder::Pine, rng, at, 0.8f, 1.6f, 2, 0.08f);
    else if (kind == "birch" ? pick < 0.75f : pick < (kind == "pine" ? 0.95f : 0.3f))
      plant(batch, FoliageBuilder::Birch, rng, at, 0.8f, 1.3f, 3, 0.1f);
    else
      plant(batch, FoliageBuilder::LeafyTree, rng, at, 0.8f, 1.5f, 4, 0.12f);
    ++i;
  }
  // A negative number takes half the trees, rounded down, so 15 trees bring 7 bushes; 0 really
  // means none.
  const int bushes = d.decor.bushes >= 0 ? d.decor.bushes : d.decor.trees / 2;
  for (int i = 0, tries = 0; i < bushes && tries < bushes * 20; ++tries) {
    float x = rng.Range(2, s - 2), z = rng.Range(2, s - 2);
    if (g.EdgeDistance(x, z) < 2 || !farFromAngler(x, z, 4)) continue;
    plant(batch, FoliageBuilder::Bush, rng, {x, g.HeightAt(x, z) - 0.1f, z}, 0.6f, 1.5f, 3, 0.15f);
    ++i;
  }
  for (int i = 0, tries = 0; i < d.decor.reeds && tries < d.decor.reeds * 30; ++tries) {
    float x = rng.Range(2, s - 2), z = rng.Range(2, s - 2);
    float edge = g.EdgeDistance(x, z);
    // Reeds keep to a strip from 2.5 out in the water to 0.5 up the bank. Few random points hit
    // it, hence 30 attempts for each reed instead of 20.
    if (edge < -2.5f || edge > 0.5f || !farFromAngler(x, z, 4)) continue;
    plant(small, FoliageBuilder::Reeds, rng, {x, g.HeightAt(x, z), z}, 0.8f, 1.2f, 5, 0.1f);
    ++i;
  }
  // A generator of their own lets the lilies change in number without moving the rocks, whose
  // draws come after them.
  DecorRng lily(d.decor.seed + 29);
  for (int i = 0, tries = 0; i < d.decor.lilies && tries < d.decor.lilies * 30; ++tries) {
    float x = lily.Range(2, s - 2), z = lily.Range(2, s - 2);
    float edge = g.EdgeDistance(x, z);
    if (edge > -2 || edge < -9 || !farFromAngler(x, z, 3)) continue;
    const int variant = static_cast<int>(lily.Next() * 8) + (d.decor.lotus ? FoliageBuilder::kLotusVariants : 0);
    const float yaw = lily.Range(0, 360), size = lily.Range(0.8f, 1.6f);
    // Pads lie flat at the water level, not on the bed; the 0.01 keeps them out of the water's own
    // plane, where the two would flicker.
    small.Add(model(FoliageBuilder::LilyPads, variant), Mat4::TRS({x, d.waterLevel + 0.01f, z}, Quat::Euler(0, yaw, 0), Vec3::one() * size));
    ++i;
  }
  for (int i = 0, tries = 0; i < d.decor.rocks && tries < d.decor.rocks * 20; ++tries) {
    float x = rng.Range(2, s - 2), z = rng.Range(2, s - 2);
    if (g.EdgeDistance(x, z) < -1 || !farFromAngler(x, z, 3)) continue;
    float r = rng.Range(0.4f, 1.6f);
    const int variant = static_cast<int>(rng.Next() * 8);
    const float yaw = rng.Range(0, 360), squash = rng.Range(0.7f, 1.2f);
    const Color tint = Tint(rng, 0.06f);
    batch.Add(model(FoliageBuilder::Rock, variant),
              Mat4::TRS({x, g.HeightAt(x, z) - r * 0.1f, z}, Quat::Euler(0, yaw, 0), {r, r * squash, r}), tint, false);
    ++i;
  }
  // Grass tufts on the dry shore, thickest near the water.
  DecorRng grass(d.decor.seed + 13);
  // Three tufts are asked for per reed and tree, but the 600 attempts also cap the number: 40
  // reeds and 30 trees ask for 210, while 200 and 100 ask for 900 and can get 600 at most.
  for (int i = 0, tries = 0; i < 3 * (d.decor.reeds + d.decor.trees) && tries < 600; ++tries) {
    float x = grass.Range(2, s - 2), z = grass.Range(2, s - 2);
    float edge = g.EdgeDistance(x, z);
    if (edge < 0.8f || edge > 12 || !farFromAngler(x, z, 1.5f)) continue;
    plant(small, FoliageBuilder::Grass, grass, {x, g.HeightAt(x, z), z}, 0.8f, 1.6f, 8, 0.12f);
    ++i;
  }
  // The far horizon, from the ground's border out; its ridges stand over the angler's eye.
  const Vec3 centre{s * 0.5f, d.waterLevel, s * 0.5f};
  const Vec3 eye{angler.x, d.waterLevel + 2.2f, angler.y};
  // Finds where a line from the centre in direction dir meets the square border, and the ground's
  // height there. For a size of 100, dir (1, 0, 0) gives a reach of 49.95 and the point x 99.95, z
  // 50; the factor 0.999 keeps it just inside the ground. The result is 0.3 below the ground, so
  // the join is covered. A vertical dir would divide by zero.
  auto edgeAt = [&g, s](Vec3 dir) {
    const float reach = s * 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.z)) * 0.999f;
    const float x = s * 0.5f + dir.x * reach, z = s * 0.5f + dir.z * reach;
    return Vec3{x, g.HeightAt(x, z) - 0.3f, z};
  };
  GameObject* horizon = e.CreateGameObject("Horizon", &root->transform);
  LocationMeshes::Draw(horizon, MeshBuilder::Share(TerrainBuilder::BuildHorizon(d.decor.horizon, centre, s * 0.5f + 45.0f, eye, edgeAt, d.decor.seed), "Horizon"),
                       ArtMaterials::Lit());
  // Landmarks is given the batch to add to, so it has to run before batch.Build merges the parts.
  Landmarks(e, d, g, &root->transform, batch);
  batch.Build(e, &root->transform, "Foliage");
  small.Build(e, &root->transform, "Foliage", 45.0f);
}

// One lap of a closed path of points at normalized time t.
Vec3 PathPoint(const std::vector<Vec3>& pts, float t) {
  // Each stretch between two points takes an equal share of the lap whatever its length. With 4
  // points, t 0.6 gives f 2.4, so the result is 0.4 of the way from point 2 to point 3; the last
  // point leads back to point 0. The list must not be empty.
  const size_t n = pts.size();
  float f = Mathf::Repeat(t, 1.0f) * static_cast<float>(n);
  size_t i = static_cast<size_t>(f) % n;
  return Vec3::Lerp(pts[i], pts[(i + 1) % n], f - std::floor(f));
}

// Each fish is two nested objects with an animator each: the outer one is carried along the path,
// the inner one wags. On a single object they would overwrite each other's rotation.
void FishPaths(Engine& e, const LocationDescription& d) {
  for (size_t i = 0; i < d.fishPaths.size(); ++i) {
    const LocationFishPath& fp = d.fishPaths[i];
    std::vector<Vec3> pts;
    for (Vec2 p : fp.points) pts.push_back({p.x, d.waterLevel - fp.depth, p.y});
    GameObject* path = e.CreateGameObject("FishPath_" + std::to_string(i));
    path->transform.SetPosition(pts[0]);
    auto* pathAnim = path->AddComponent<Animator>();
    GameObject* body = Child(e, "DecorFish", &path->transform, {});
    // Species follow the fish table in turn, path 4 with a table of 3 taking entry 1. The check
    // for an empty table avoids a remainder by zero and falls back to species 0.
    const int kind = d.normalFish.empty() ? 0 : d.normalFish[i % d.normalFish.size()].fishID;
    GameObject* look = SpawnModel(e, ArtLibrary::FishModel(kind), &body->transform);
    // Only the look is scaled, so the collider on the body keeps its full radius of 0.25.
    look->transform.localScale = {0.35f, 0.35f, 0.35f};
    auto* swimAnim = body->AddComponent<Animator>();
    auto* fish = body->AddComponent<Fish>();
    fish->reverse = fp.reverse;
    fish->pathAnimator = pathAnim;
    fish->fishAnimator = swimAnim;
    // Tackle passing through nudges the fish up and away.
    auto* scare = body->AddComponent<SphereCollider>();
    scare->isTrigger = true;
    scare->radius = 0.25f;
    body->AddComponent<FishScene>();
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Reversed", AnimatorParameterType::Bool);
    // The points are copied into the clip, which lives on after this function's list is gone. The
    // clip is 1 long and the state's speed sets the real time: a lap of 20 seconds plays at 0.05.
    auto lap = [pts](bool backwards) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = backwards ? "PathBack" : "Path";
      clip->length = 1.0f;
      clip->sample = [pts, backwards](GameObject& go, float t, float) {
        float u = backwards ? 1.0f - t : t;
        Vec3 p = PathPoint(pts, u), q = PathPoint(pts, u + 0.01f);
        go.transform.SetPosition(p);
        // Where both points coincide there is no direction to look in, so the last rotation stays.
        if ((q - p).sqrMagnitude() > 1e-8f) go.transform.SetRotation(Quat::LookRotation(q - p));
      };
      return AnimationClipPtr(clip);
    };
    ctrl->AddState("Path", lap(false), 1.0f / fp.seconds);
    ctrl->AddState("PathBack", lap(true), 1.0f / fp.seconds);
    ctrl->AddTransition("Path", "PathBack").If("Reversed");
    pathAnim->SetController(ctrl);
    auto swim = std::make_shared<AnimatorController>();
    auto wag = std::make_shared<AnimationClip>();
    wag->name = "Swim";
    // One full sine per unit of t swings the body 12 degrees to either side and ends at 0, where
    // it began, so repeats join smoothly. Only the local rotation is set, which leaves the path's
    // heading alone.
    wag->sample = [](GameObject& go, float t, float) {
      go.transform.SetLocalEulerAngles({0, 12.0f * std::sin(t * 6.2831853f), 0});
    };
    swim->AddState("Swim", wag);
    swimAnim->SetController(swim);
  }
}

}  // namespace

// The tables are read by one shared index and must stay equally long. Entry 0 is the sky
// BuildWorld starts with; the whole list goes to the level manager.
std::vector<SkyMaterial> WeatherSkies() {
  std::vector<SkyMaterial> out(5);
  const Color tops[5] = {{0.22f, 0.45f, 0.88f}, {0.35f, 0.52f, 0.8f}, {0.5f, 0.55f, 0.6f}, {0.38f, 0.42f, 0.48f}, {0.2f, 0.22f, 0.28f}};
  const Color horizons[5] = {{0.72f, 0.84f, 0.96f}, {0.75f, 0.82f, 0.9f}, {0.7f, 0.72f, 0.75f}, {0.55f, 0.58f, 0.62f}, {0.35f, 0.36f, 0.4f}};
  const float clouds[5] = {0.1f, 0.45f, 0.85f, 0.95f, 1.0f};
  for (int i = 0; i < 5; ++i) {
    out[static_cast<size_t>(i)].top = tops[i];
    out[static_cast<size_t>(i)].horizon = horizons[i];
    out[static_cast<size_t>(i)].cloudCover = clouds[i];
    out[static_cast<size_t>(i)].cloudColor = i >= 3 ? Color(0.5f, 0.52f, 0.55f) : Color(1, 1, 1);
    out[static_cast<size_t>(i)].sunSize = i <= 1 ? 0.04f : 0.0f;
  }
  return out;
}

// Returns the objects that the rest of the location links to: the rain, the sun and the fish zones
// go on to BuildLevelManager, the water to the fish manager. Collider, mesh, snags and plants all
// take their heights from g, so they agree.
World BuildWorld(Engine& e, const LocationDescription& d, const LocationGround& g) {
  World w;
  const float s = g.size();
  const float wl = d.waterLevel;

  w.terrain = e.CreateGameObject(FishingTags::TerrainName);
  w.terrain->tag = FishingTags::Terrain;
  auto* tc = w.terrain->AddComponent<TerrainCollider>();
  std::vector<float> heights = g.heights();
  tc->SetHeights(g.resolution(), g.resolution(), {s, s}, std::move(heights));
  {
    MeshPtr ground = LocationMeshes::Ground(g, d.decor.ground);
    LocationMeshes::Draw(w.terrain, ground, LocationMeshes::Material(ShaderKind::Lit));
    auto* lod = w.terrain->AddComponent<GroundLod>();
    lod->Setup(ground, ground->vertices, g.resolution(), GroundLod::UnderSolidWater(g, *ground));
    lod->BuildFor({d.anglerPosition.x, wl + 2.0f, d.anglerPosition.y});
  }
  w.terrain->AddComponent<Terrain>();

  // The surface the aiming ray finds and fish splash into.
  w.water = e.CreateGameObject("Water");
  w.water->tag = FishingTags::Water;
  w.water->transform.SetPosition({0, wl, 0});
  auto* surface = w.water->AddComponent<BoxCollider>();
  surface->isTrigger = true;
  surface->size = {s, 0.2f, s};
  // With the object at the corner, the centre moves the box over the whole square. Its middle is
  // 0.1 down and it is 0.2 thick, so its top is exactly the water level: at level 5 it runs from
  // 4.8 to 5.
  surface->center = {s * 0.5f, -0.1f, s * 0.5f};
  LocationMeshes::Draw(w.water, LocationMeshes::LakeSurface(g, false, d.decor.water), LocationMeshes::Material(ShaderKind::Water, Color::white(), true));
  LocationMeshes::Draw(Child(e, "DeepWater", &w.water->transform, {}), LocationMeshes::LakeSurface(g, true, d.decor.water),
                       LocationMeshes::Material(ShaderKind::Water, Color::white(), false));
  // Below the surface a wall the angler walks into (and is drawn back from); the tackle's
  // layer passes through it.
  GameObject* wall = e.CreateGameObject("WaterEdge");
  wall->tag = FishingTags::Water;
  wall->layer = LocationScene::kWaterWallLayer;
  // The wall covers the whole square but only sticks out where the ground lies lower than its top,
  // so water up to 0.35 deep stays open to the angler. With a level of 5 and the lowest ground at
  // 1 it runs from 0 to 4.65.
  float bottom = g.minHeight() - 1.0f, top = wl - 0.35f;
  wall->transform.SetPosition({s * 0.5f, (top + bottom) * 0.5f, s * 0.5f});
  wall->AddComponent<BoxCollider>()->size = {s, top - bottom, s};

  for (size_t i = 0; i < d.snagAreas.size(); ++i) {
    const LocationSnagArea& sa = d.snagAreas[i];
    float ground = g.HeightAt(sa.center.x, sa.center.y);
    float topY = wl + sa.top;
    // The box reaches from sa.top, counted from the water level, to 0.3 inside the bed. Level 5,
    // top -0.5 and bed 3 give topY 4.5 and h 1.8, so it runs from 2.7 to 4.5. The minimum of 0.2
    // keeps it a real box when the top lies under the bed.
    float h = std::max(0.2f, topY - ground + 0.3f);
    GameObject* snag = e.CreateGameObject("Snag_" + std::to_string(i));
    snag->tag = FishingTags::Terrain;
    snag->transform.SetPosition({sa.center.x, topY - h * 0.5f, sa.center.y});
    snag->transform.SetEulerAngles({0, sa.yaw, 0});
    snag->AddComponent<BoxCollider>()->size = {sa.size.x, h, sa.size.y};
    // What the snag looks like: a sunken log, a boulder, or a weed bed rising to the top.
    GameObject* look = e.CreateGameObject("Look", &snag->transform);
    look->transform.localPosition = {0, -h * 0.5f, 0};
    if (sa.kind == "rock") {
      GameObject* rock = SpawnModel(e, FoliageBuilder::Rock(static_cast<int>(i)), &look->transform);
      float r = std::max(sa.size.x, sa.size.y) * 0.6f;
      rock->transform.localScale = {r, std::max(0.3f, h), r};
    } else if (sa.kind == "weeds") {
      // Six tufts in one mesh, one draw.
      auto bed = std::make_shared<Mesh>();
      MeshRenderer* r = nullptr;
      for (int k = 0; k < 6; ++k) {
        const Model tuft = FoliageBuilder::Grass(k);
        const Mat4 at = Mat4::TRS({sa.size.x * (0.15f * (k % 3) - 0.15f), 0, sa.size.y * (k < 3 ? -0.2f : 0.2f)}, Quat::identity(),
                                  {1.5f, std::max(0.3f, h) * 1.6f, 1.5f});
        for (const ModelPart& part : tuft.parts) {
          if (!part.mesh) continue;
          bed->Append(*part.mesh, at * part.local);
          // The first part that has a mesh makes the one renderer and sets the material for the
          // whole bed. The mesh is shared, so parts appended later belong to it too, and the
          // bounds are worked out only after the last.
          if (!r) r = LocationMeshes::Draw(Child(e, "Weeds", &look->transform, {}), bed, part.material), r->isFoliage = part.foliage;
        }
      }
      bed->RecalculateBounds();
    } else {
      GameObject* log = e.CreateGameObject("Log", &look->transform);
      log->transform.localPosition = {-sa.size.x * 0.5f, 0.2f, 0};
      log->transform.SetLocalEulerAngles({0, 0, -90});
      auto* r = log->AddComponent<MeshRenderer>();
      r->mesh = MeshBuilder::Share(MeshBuilder::Cylinder(0.18f, sa.size.x, 10, Color(0.32f, 0.23f, 0.15f)), "Log");
      r->material = ArtMaterials::Lit();
    }
  }

  for (size_t i = 0; i < d.fishZones.size(); ++i) {
    const LocationFishZone& z = d.fishZones[i];
    GameObject* zone = e.CreateGameObject("FishZone_" + std::to_string(i));
    zone->transform.SetPosition({z.position.x, wl, z.position.y});
    zone->transform.localScale = {z.radius, 1, z.radius};  // the zone reads its radius from here
    zone->AddComponent<FishZone>();
    w.zones.push_back(zone);
  }

  w.sun = e.CreateGameObject("Directional Light");
  w.sun->transform.SetEulerAngles(d.weather.sunEuler);
  auto* sun = w.sun->AddComponent<Light>();
  auto* cycle = w.sun->AddComponent<DayLightCycle>();
  cycle->midnightSun = d.weather.midnightSun;
  cycle->morningMist = d.weather.morningMist;
  sun->color = Color(1.0f, 0.96f, 0.88f);
  sun->intensity = 1.2f;
  RenderSettings& rs = e.System<RenderSettings>();
  rs.sun = sun;
  rs.sky = WeatherSkies()[0];
  rs.fog = d.weather.fog;
  rs.fogDensity = d.weather.fogDensity;

  // Rain: streaks in a box around the angler, shown in wet weather.
  w.rain = e.CreateGameObject("Rain");
  w.rain->transform.SetPosition({d.anglerPosition.x, wl, d.anglerPosition.y});
  {
    auto mesh = std::make_shared<Mesh>();
    DecorRng rng(d.decor.seed + 7);
    const float a = d.weather.rainArea;
    // A streak is two crossed quads (seen from any side, a quarter of a box's triangles).
    Mesh streak;
    for (int k = 0; k < 2; ++k) {
      const Vec3 side = k == 0 ? Vec3(0.006f, 0, 0) : Vec3(0, 0, 0.006f);
      // b is the first vertex of the current quad, 0 and then 4, so the second quad's triangles do
      // not point at the first one's corners.
      const uint32_t b = static_cast<uint32_t>(streak.vertices.size());
      for (Vec3 p : {-side, side, side + Vec3(0, 0.5f, 0), -side + Vec3(0, 0.5f, 0)}) {
        Vertex v;
        v.position = p - Vec3(0, 0.25f, 0);
        v.color = Color(0.75f, 0.8f, 0.9f, 0.5f);
        streak.vertices.push_back(v);
      }
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) streak.indices.push_back(b + i);
    }
    for (int i = 0; i < 400; ++i)
      mesh->Append(streak, Mat4::TRS({rng.Range(-a / 2, a / 2), rng.Range(0, 12), rng.Range(-a / 2, a / 2)}, Quat::identity(), {1, 1, 1}));
    mesh->RecalculateBounds();
    MaterialPtr rainMat = LocationMeshes::Material(ShaderKind::Unlit, Color(1, 1, 1, 0.5f), true);
    rainMat->doubleSided = true;
    LocationMeshes::Draw(w.rain, mesh, rainMat);
  }
  w.rain->SetActive(false);

  // The wake of a fighting fish.
  GameObject* wake = e.CreateGameObject("WaterFishEffect");
  auto* wfe = wake->AddComponent<WaterFishEffect>();
  wfe->water = w.water;
  GameObject* wakeRing = Child(e, "Wake", &wake->transform, {0, 0.02f, 0});
  LocationMeshes::Draw(wakeRing, LocationMeshes::Disc(0.6f, Color(0.9f, 0.95f, 1.0f, 0.6f)),
                       LocationMeshes::Material(ShaderKind::Unlit, Color(1, 1, 1, 0.6f), true));
  wakeRing->transform.localScale = {0.6f, 1, 0.6f};
  wfe->wake = wakeRing;
  // The shadow lies at 0.012 and the wake ring at 0.02, so the two discs do not share a plane and
  // the ring stays on top.
  GameObject* shade = Child(e, "FishShadow", &wake->transform, {0, 0.012f, 0});
  LocationMeshes::Draw(shade, LocationMeshes::Disc(0, Color(1, 1, 1, 1), 20),
                       LocationMeshes::Material(ShaderKind::Unlit, Color(0.04f, 0.07f, 0.08f, 0.55f), true));
  wfe->shadow = shade;

  for (size_t i = 0; i < d.boatPlaces.size(); ++i) {
    GameObject* bp = e.CreateGameObject("BoatPlace_" + std::to_string(i));
    bp->tag = "BoatPlace";
    bp->transform.SetPosition({d.boatPlaces[i].position.x, wl, d.boatPlaces[i].position.y});
    bp->transform.SetEulerAngles({0, d.boatPlaces[i].heading, 0});
  }

  Decorate(e, d, g);
  FishPaths(e, d);
  auto* life = e.CreateGameObject("LakeLife")->AddComponent<LakeLife>();
  life->centre = {s * 0.5f, wl, s * 0.5f};
  life->span = s * 0.8f;
  life->seed = static_cast<uint64_t>(d.decor.seed);
  if (!d.normalFish.empty()) life->fishKind = d.normalFish[0].fishID;
  // The middle field carries the zone's radius, not a height.
  for (const LocationFishZone& z : d.fishZones) life->leapSpots.push_back({z.position.x, z.radius, z.position.y});
  return w;
}

}  // namespace LocationParts

namespace LocationScene {

void RegisterTemplates(Engine& engine) {
  // The first name stands for the whole set, which is registered in one go, so a build after the
  // first returns here. A template added above this check would be registered again with each
  // location.
  if (engine.HasTemplate(kWaterRing)) return;
  engine.RegisterTemplate(kWaterRing, [](Engine& e) {
    GameObject* go = e.CreateGameObject(kWaterRing);
    auto* wave = go->AddComponent<WaterFxWave>();
    GameObject* ring = e.CreateGameObject("Ring", &go->transform);
    LocationMeshes::Draw(ring, LocationMeshes::Disc(0.85f, Color(0.9f, 0.95f, 1.0f, 0.8f)),
                         LocationMeshes::Material(ShaderKind::Unlit, Color(1, 1, 1, 0.8f), true));
    wave->ring = ring;
    return go;
  });
  engine.RegisterTemplate(kFishSplash, [](Engine& e) {
    GameObject* go = e.CreateGameObject(kFishSplash);
    GameObject* drop = e.CreateGameObject("Splash", &go->transform);
    drop->transform.localScale = {0.01f, 0.01f, 0.01f};
    LocationMeshes::Draw(drop, LocationMeshes::Disc(0, Color(1, 1, 1, 0.8f)),
                         LocationMeshes::Material(ShaderKind::Unlit, Color(1, 1, 1, 0.8f), true));
    // The splash removes itself a second after it is made, so whoever creates it need not.
    e.Destroy(go, 1.0f);
    return go;
  });
  auto cursor = [](const char* name, Color c) {
    return [name, c](Engine& e) {
      GameObject* go = e.CreateGameObject(name);
      GameObject* ring = e.CreateGameObject("Ring", &go->transform);
      ring->transform.localPosition = {0, 0.02f, 0};
      ring->transform.localScale = {0.5f, 1, 0.5f};
      LocationMeshes::Draw(ring, LocationMeshes::Disc(0.7f, c), LocationMeshes::Material(ShaderKind::Unlit, c));
      return go;
    };
  };
  engine.RegisterTemplate(kThrowCursor, cursor(kThrowCursor, Color(1.0f, 0.85f, 0.2f)));
  engine.RegisterTemplate(kRollCursor, cursor(kRollCursor, Color(0.3f, 1.0f, 0.4f)));
  // Hooked fish: authored so that the catch's weight scale (the model's scale times the weight
  // plus 1.22) lands on a real size: 0.2 kg about 26 cm, 1 kg 40 cm, 2 kg 58 cm.
  for (int id = 0; id < 25; ++id) {
    engine.RegisterTemplate(FishTemplateName(id), [id](Engine& e) {
      GameObject* go = e.CreateGameObject(FishTemplateName(id));
      // On the tackle layer a hooked fish passes through the underwater wall that stops the
      // angler.
      go->layer = kTackleLayer;
      go->transform.localScale = {0.012f, 0.012f, 0.012f};
      // The art kit's fish is one unit long: fifteen times this makes 18 cm before the weight.
      GameObject* body = SpawnModel(e, ArtLibrary::FishModel(id), &go->transform);
      body->name = "Body";
      body->transform.localScale = {15, 15, 15};
      auto* c = go->AddComponent<SphereCollider>();
      c->isTrigger = true;
      c->radius = 5.0f;
      go->AddComponent<FishWaterFX>();
      return go;
    });
  }
}

}  // namespace LocationScene
