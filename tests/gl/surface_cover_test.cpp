// What open water hides: the renderer leaves out what lies wholly under its solid parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gl/surface_cover.h"

namespace {

// A level grid of n x n one-metre cells at height 0 with the cells in `holes` left out, wound
// like the lake surfaces.
Mesh Lake(int n, std::vector<std::pair<int, int>> holes = {}, float tilt = 0) {
  Mesh m;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      Vertex v;
      v.position = {static_cast<float>(x), tilt * static_cast<float>(x), static_cast<float>(z)};
      m.vertices.push_back(v);
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // A hole loses only its triangles. Its vertices stay, so the index arithmetic below holds
      // for the other cells.
      if (std::find(holes.begin(), holes.end(), std::make_pair(x, z)) != holes.end()) continue;
      // A row has n + 1 vertices: with n = 20, cell (14, 14) gets a = 308, b = 309, c = 329, d =
      // 330. Both triangles are wound so that their normals point up.
      uint32_t a = static_cast<uint32_t>(z * (n + 1) + x), b = a + 1, c = a + static_cast<uint32_t>(n + 1), d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
    }
  return m;
}

TEST(SurfaceCover, HidesOnlyWhatEveryLineOfSightReachesThroughSolidSurface) {
  const struct {
    const char* what;
    Vec3 eye, centre;
    float radius;
    bool hidden;
  } cases[] = {
      {"under the middle, seen from above", {10, 5, 2}, {10, -1, 10}, 0.3f, true},
      {"straight below the eye", {10, 5, 10}, {10, -0.5f, 10}, 0.3f, true},
      {"under the hole", {10, 5, 2}, {14.5f, -0.5f, 14.5f}, 0.2f, false},
      {"seen through the hole, though under solid water", {14.5f, 3, 11.5f}, {14.5f, -1.2f, 15.7f}, 0.2f, false},
      {"near the edge, seen from the bank past it", {10, 5, -3}, {10, -1, 0.5f}, 0.2f, false},
      {"further out, seen from the bank", {10, 5, -3}, {10, -1, 6}, 0.2f, true},
      {"eye under the surface", {10, -0.5f, 2}, {10, -1, 10}, 0.3f, false},
      {"reaching into the waves", {10, 5, 2}, {10, -0.35f, 10}, 0.3f, false},
  };
  // The hole spans 14 to 15 on x and z. The line from {14.5, 3, 11.5} to {14.5, -1.2, 15.7} meets
  // height 0 at z = 14.5, inside it.
  Mesh lake = Lake(20, {{14, 14}});
  SurfaceCover cover;
  cover.Build(lake);
  ASSERT_FALSE(cover.empty());
  for (const auto& c : cases) {
    // With 0.1 as the last argument, a top at -0.05 is too close to the surface to be hidden,
    // while one at -0.2 is hidden.
    EXPECT_EQ(cover.Hides(c.eye, c.centre, c.radius, 0.1f), c.hidden) << c.what;
  }
}

TEST(SurfaceCover, ASurfaceThatIsNotLevelHidesNothing) {
  SurfaceCover cover;
  // The tilt lifts the far side by 1 metre over 20 cells.
  cover.Build(Lake(20, {}, 0.05f));
  EXPECT_TRUE(cover.empty());
  // The level lake hides this same sphere from this same eye.
  EXPECT_FALSE(cover.Hides({10, 5, 2}, {10, -1, 10}, 0.3f, 0.1f));
  cover.Build(Mesh{});
  EXPECT_TRUE(cover.empty());
}

}  // namespace
