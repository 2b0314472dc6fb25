// The ground drawn in merged blocks: a closed surface over the whole grid (no cracks, no
// T-junction pinholes, no overlaps), at full detail next to the camera, within its tolerance
// further out, and the bed under the deep water kept under the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "location_fixture.h"
#include "scenes/ground_lod.h"
#include "scenes/location_description.h"
#include "scenes/location_ground.h"
#include "scenes/location_meshes.h"

namespace {

using LocationTest::Shipped;

float Cross2(Vec3 a, Vec3 b, Vec3 c) { return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x); }

// Height of the drawn surface over (x, z): the triangle whose xz outline holds the point.
bool DrawnHeight(const Mesh& m, float x, float z, float& y) {
  const Vec3 p{x, 0, z};
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vec3 &a = m.vertices[m.indices[t]].position, &b = m.vertices[m.indices[t + 1]].position, &c = m.vertices[m.indices[t + 2]].position;
    const float area = Cross2(a, b, c);
    const float u = Cross2(p, b, c) / area, v = Cross2(a, p, c) / area, w = 1 - u - v;
    if (u < -1e-4f || v < -1e-4f || w < -1e-4f) continue;
    y = a.y * u + b.y * v + c.y * w;
    return true;
  }
  return false;
}

TEST(GroundLod, EveryPlaceStaysClosedNearAndWithinToleranceFar) {
  for (const LocationDescription& d : Shipped()) {
    LocationGround g(d);
    MeshPtr full = LocationMeshes::Ground(g, d.decor.ground);
    const int n = g.resolution();
    const std::vector<bool> hidden = GroundLod::UnderSolidWater(g, *full);
    const float s = g.size(), cell = s / static_cast<float>(n - 1);
    // From the fishing spot and from a corner of the ground.
    for (Vec3 eye : {Vec3{d.anglerPosition.x, d.waterLevel + 2, d.anglerPosition.y}, Vec3{s * 0.1f, 0, s * 0.9f}}) {
      SCOPED_TRACE(d.SceneName + " eye " + std::to_string(eye.x) + "," + std::to_string(eye.z));
      const Mesh m = GroundLod::Simplify(full->vertices, n, hidden, eye);
      ASSERT_LT(m.indices.size(), full->indices.size());
      // Closed: every side is shared by exactly two triangles wound opposite ways, except
      // the ground's own border; all triangles face up and together cover the grid once.
      std::map<std::pair<uint32_t, uint32_t>, int> sides;
      double area = 0;
      for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t k[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        const float a = Cross2(m.vertices[k[0]].position, m.vertices[k[1]].position, m.vertices[k[2]].position);
        ASSERT_LT(a, 0.0f) << "triangle " << t / 3 << " is flipped or flat";
        area -= a * 0.5;
        for (int e = 0; e < 3; ++e) ++sides[{k[e], k[(e + 1) % 3]}];
      }
      EXPECT_NEAR(area, static_cast<double>(s) * s, s * s * 1e-4);
      auto onBorder = [&](const Vec3& p) { return p.x < 1e-3f || p.z < 1e-3f || p.x > s - 1e-3f || p.z > s - 1e-3f; };
      for (const auto& [side, count] : sides) {
        ASSERT_EQ(count, 1);
        const Vec3 &a = m.vertices[side.first].position, &b = m.vertices[side.second].position;
        if (sides.count({side.second, side.first})) continue;
        const bool alongBorder = onBorder(a) && onBorder(b) && (std::fabs(a.x - b.x) < 1e-3f || std::fabs(a.z - b.z) < 1e-3f);
        ASSERT_TRUE(alongBorder) << "open side at " << a.x << "," << a.z << " - " << b.x << "," << b.z;
      }
      // Each sample of the full grid: as drawn within the tolerance of its distance (at full
      // detail close by), and under the water where the deep water hides it.
      int nearSamples = 0;
      for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
          const Vertex& v = full->vertices[static_cast<size_t>(iz * n + ix)];
          float y = 0;
          ASSERT_TRUE(DrawnHeight(m, v.position.x, v.position.z, y)) << "hole at " << ix << "," << iz;
          if (hidden[static_cast<size_t>(iz * n + ix)]) {
            EXPECT_LT(y, d.waterLevel - 1.0f);
            continue;
          }
          const float dist = std::hypot(v.position.x - eye.x, v.position.z - eye.z);
          // A block drawn as a fan from its centre (beside finer neighbours) may stray a few
          // millimetres past the two ways of splitting it that the choice measures.
          EXPECT_LE(std::fabs(y - v.position.y), GroundLod::At(std::max(0.0f, dist - cell * 1.5f)).height * 1.05f + 0.005f) << ix << "," << iz;
          if (dist < GroundLod::kRebuildDistance) {
            ++nearSamples;
            EXPECT_LE(std::fabs(y - v.position.y), 0.031f);
          }
        }
      EXPECT_GT(nearSamples, 0);
    }
  }
}

// Walking off to where the ground was drawn coarse (seen from the fishing spot), the blocks are
// chosen again and the ground under the camera is back at full detail.
TEST(GroundLod, TheCameraTakesFullDetailWithIt) {
  LocationTest::Location loc;
  LocationDescription d;
  for (const LocationDescription& x : Shipped())
    if (x.SceneName == "WillowPond") d = x;
  LocationGround g(d);
  MeshPtr full = LocationMeshes::Ground(g, d.decor.ground);
  GameObject* terrain = loc.engine->Find("Terrain");
  ASSERT_TRUE(terrain);
  auto* lod = terrain->GetComponent<GroundLod>();
  auto* drawn = terrain->GetComponent<MeshRenderer>();
  ASSERT_TRUE(lod && drawn && Camera::main());
  // The grid sample drawn furthest off its height.
  Vec3 worst;
  float worstError = 0, y = 0;
  for (const Vertex& v : full->vertices)
    if (DrawnHeight(*drawn->mesh, v.position.x, v.position.z, y) && std::fabs(y - v.position.y) > worstError && v.position.y > d.waterLevel)
      worstError = std::fabs(y - v.position.y), worst = v.position;
  ASSERT_GT(worstError, 0.05f);
  Camera::main()->transform().SetPosition(worst + Vec3{0, 1.8f, 0});
  lod->LateUpdate();
  ASSERT_TRUE(DrawnHeight(*drawn->mesh, worst.x, worst.z, y));
  EXPECT_LE(std::fabs(y - worst.y), 0.031f);
}

}  // namespace
