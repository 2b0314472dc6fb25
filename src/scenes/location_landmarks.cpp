// The built places of a location (jetties, a dam, a mill, shore houses, a pavilion), its groups
// of drowned trees and standing boulders, the angler's lantern, the moon, and a river's flow.
#include <cmath>

#include "art/art_rng.h"
#include "art/foliage_batch.h"
#include "art/foliage_builder.h"
#include "art/landmark_builder.h"
#include "art/mesh_builder.h"
#include "scenes/location_meshes.h"
#include "scenes/location_parts.h"
#include "scenes/night_lights.h"
#include "scenes/river_current.h"

namespace LocationParts {
namespace {

// The shore near p: the nearest point a little above the waterline, and the heading (degrees,
// 0 = +Z) that looks from it straight out over the water.
Vec2 ShoreSpot(const LocationGround& g, Vec2 p, float above, float& yaw) {
  Vec2 best = p;
  float bestScore = 1e9f;
  for (float dz = -16; dz <= 16; dz += 1)
    for (float dx = -16; dx <= 16; dx += 1) {
      Vec2 q{p.x + dx, p.y + dz};
      if (q.x < 2 || q.y < 2 || q.x > g.size() - 2 || q.y > g.size() - 2) continue;
      float score = std::fabs(g.EdgeDistance(q.x, q.y) - above) * 4 + Vec2::Distance(p, q) * 0.2f;
      if (score < bestScore) bestScore = score, best = q;
    }
  const float gx = g.EdgeDistance(best.x + 1, best.y) - g.EdgeDistance(best.x - 1, best.y);
  const float gz = g.EdgeDistance(best.x, best.y + 1) - g.EdgeDistance(best.x, best.y - 1);
  yaw = std::atan2(-gx, -gz) * Mathf::Rad2Deg;
  return best;
}

Vec3 Ahead(float yaw) { return Quat::Euler(0, yaw, 0) * Vec3::forward(); }

// A flat disc of radius 1 whose light fades from its middle to nothing at the rim.
MeshPtr LightPool() {
  auto m = std::make_shared<Mesh>();
  m->name = "lightpool";
  Vertex centre;
  centre.normal = Vec3::up();
  m->vertices.push_back(centre);
  const int n = 20;
  for (int i = 0; i < n; ++i)
    for (float r : {0.45f, 1.0f}) {
      Vertex v;
      const float a = 6.2831853f * i / n;
      v.position = {std::cos(a) * r, 0, std::sin(a) * r};
      v.normal = Vec3::up();
      v.color = Color(1, 1, 1, r < 0.5f ? 0.6f : 0.0f);
      m->vertices.push_back(v);
    }
  for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
    const uint32_t a = 1 + 2 * i, b = 1 + 2 * ((i + 1) % n);
    for (uint32_t k : {0u, b, a, a, b, b + 1, a, b + 1, a + 1}) m->indices.push_back(k);
  }
  m->RecalculateBounds();
  return m;
}

}  // namespace

void Landmarks(Engine& e, const LocationDescription& d, const LocationGround& g, Transform* parent, FoliageBatch& batch) {
  const float wl = d.waterLevel;
  Mesh built;
  for (size_t i = 0; i < d.decor.landmarks.size(); ++i) {
    const LocationLandmark& l = d.decor.landmarks[i];
    float yaw = l.yaw;
    if (l.kind == "dam") {
      built.Append(LandmarkBuilder::Dam(l.size, 6.5f, d.terrain.depth + 2.0f), Mat4::TRS({l.position.x, wl, l.position.y}, Quat::Euler(0, yaw, 0), Vec3::one()));
    } else if (l.kind == "jetty" || l.kind == "pavilion") {
      Vec2 at = ShoreSpot(g, l.position, 0.6f, yaw);
      Vec3 start = Vec3{at.x, wl, at.y} - Ahead(yaw) * 1.5f;
      built.Append(LandmarkBuilder::Jetty(l.size + 1.5f, 1.4f, static_cast<int>(i)), Mat4::TRS(start, Quat::Euler(0, yaw, 0), Vec3::one()));
      if (l.kind == "pavilion")
        built.Append(LandmarkBuilder::Pavilion(), Mat4::TRS(start + Ahead(yaw) * (l.size + 3.2f), Quat::Euler(0, yaw, 0), Vec3::one()));
    } else if (l.kind == "mill") {
      Vec2 at = ShoreSpot(g, l.position, 6.5f, yaw);
      Vec3 house{at.x, g.HeightAt(at.x, at.y) - 0.4f, at.y};
      // A big old mill: it has to read from across the lake.
      built.Append(LandmarkBuilder::WaterMill(), Mat4::TRS(house, Quat::Euler(0, yaw - 90, 0), Vec3::one() * 1.7f));
    } else if (l.kind == "boathouse" || l.kind == "hut") {
      Vec2 at = ShoreSpot(g, l.position, l.kind == "hut" ? -0.5f : 0.0f, yaw);
      built.Append(LandmarkBuilder::ShoreHouse(l.kind == "boathouse"), Mat4::TRS({at.x, wl, at.y}, Quat::Euler(0, yaw, 0), Vec3::one()));
    } else {
      // Groups in the water: drowned trunks or rocks breaking the surface.
      ArtRng rng(static_cast<uint64_t>(d.decor.seed) * 31 + i);
      for (int k = 0, tries = 0; k < l.count && tries < l.count * 30; ++tries) {
        const float a = rng.Range(0, 6.28f), r = l.size * std::sqrt(rng.Value());
        const float x = l.position.x + std::cos(a) * r, z = l.position.y + std::sin(a) * r;
        const float depth = wl - g.HeightAt(x, z);
        if (depth < 0.4f || Vec2::Distance({x, z}, d.anglerPosition) < 6) continue;
        const int variant = static_cast<int>(rng.Value() * 8);
        if (l.kind == "deadTrees") {
          batch.Add(FoliageBuilder::DeadTree(variant), Mat4::TRS({x, wl, z}, Quat::Euler(rng.Signed() * 6, rng.Range(0, 360), rng.Signed() * 6), Vec3::one()),
                    Color::white(), false);
        } else {
          // Rounded tops just out of the water; the water hides how deep they go.
          const float size = rng.Range(0.8f, 1.6f);
          batch.Add(FoliageBuilder::Rock(variant), Mat4::TRS({x, wl - size * 0.12f, z}, Quat::Euler(0, rng.Range(0, 360), 0), {size, size * 0.8f, size}),
                    Color(0.85f, 0.86f, 0.9f), false);
        }
        ++k;
      }
    }
  }
  if (!built.vertices.empty()) {
    MeshBuilder::Finish(built);
    LocationMeshes::Draw(e.CreateGameObject("Landmarks", parent), MeshBuilder::Share(std::move(built), "Landmarks"), ArtMaterials::Lit());
  }

  // The lantern on a post by the angler's place, ahead on his left (on dry ground) where the
  // view over his shoulder keeps it in sight; its light pool and the moon wait for the night.
  const Vec3 ahead = Ahead(d.anglerHeading), left = Vec3::Cross(ahead, Vec3::up());
  const Vec3 foot{d.anglerPosition.x, 0, d.anglerPosition.y};
  Vec3 lamp = foot + left * 1.1f;
  for (float step = 2.6f; step >= 0; step -= 0.2f) {
    const Vec3 p = foot + left * 1.1f + ahead * step;
    if (g.HeightAt(p.x, p.z) > wl + 0.25f) {
      lamp = p;
      break;
    }
  }
  lamp.y = g.HeightAt(lamp.x, lamp.z);
  GameObject* lantern = e.CreateGameObject("Lantern", parent);
  lantern->transform.SetPosition(lamp);
  lantern->transform.SetEulerAngles({0, d.anglerHeading + 90, 0});
  Model lm = LandmarkBuilder::Lantern();
  auto* lights = lantern->AddComponent<NightLights>();
  lights->midnightSun = d.weather.midnightSun;
  for (const ModelPart& p : lm.parts) {
    GameObject* part = e.CreateGameObject(p.name, &lantern->transform);
    MaterialPtr mat = p.material;
    if (p.name == "Glass") {
      mat = std::make_shared<Material>(*p.material);
      lights->glass = mat;
    }
    auto* r = part->AddComponent<MeshRenderer>();
    r->mesh = p.mesh;
    r->material = mat;
    part->transform.localPosition = p.local.MultiplyPoint(Vec3::zero());
  }
  GameObject* pool = e.CreateGameObject("LanternLight", parent);
  pool->transform.SetPosition(lamp + Vec3(0, 0.04f, 0));
  pool->transform.localScale = {3.0f, 1, 3.0f};
  LocationMeshes::Draw(pool, LightPool(), LocationMeshes::Material(ShaderKind::Unlit, Color(1.0f, 0.75f, 0.4f, 0.3f), true));
  lights->pool = pool;
  // The moon: low ahead and a little to the left (in sight on a tall screen too), beyond the horizon's ridges but inside the
  // view's far limit at the middle quality levels (further out it was cut ragged by that limit, or not drawn), and clear of
  // the night's haze.
  const Vec3 toMoon = Quat::Euler(-10.5f, d.anglerHeading - 7, 0) * Vec3::forward();
  GameObject* moon = e.CreateGameObject("Moon", parent);
  moon->transform.SetPosition(Vec3{d.anglerPosition.x, wl + 2.2f, d.anglerPosition.y} + toMoon * 270.0f);
  moon->transform.SetRotation(Quat::LookRotation(Vec3::up(), -toMoon));
  moon->transform.localScale = {5.5f, 1, 5.5f};
  MaterialPtr moonLook = LocationMeshes::Material(ShaderKind::Unlit, Color(1.0f, 0.98f, 0.9f, 1));
  moonLook->fogged = false;
  LocationMeshes::Draw(moon, LocationMeshes::Disc(0, Color(1, 1, 1, 1), 24), moonLook);
  lights->moon = moon;

  if (d.decor.current > 0 && (d.terrain.shape == "river" || d.terrain.shape == "delta")) {
    GameObject* flow = e.CreateGameObject("Current", parent);
    flow->AddComponent<RiverCurrent>()->Setup(g, d.decor.current, d.terrain.waterSize * g.size() * 0.5f, 140, static_cast<uint64_t>(d.decor.seed));
  }
}

}  // namespace LocationParts
