#include <gtest/gtest.h>

#include "platform/mesh_lod.h"

namespace {

// A flat square of n x n cells over `size` metres, every vertex its own colour along x.
Mesh Grid(int n, float size) {
  Mesh m;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      Vertex v;
      v.position = {size * x / n, 0, size * z / n};
      v.color = Color(static_cast<float>(x) / n, 0.5f, 0, 1);
      m.vertices.push_back(v);
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      uint32_t a = static_cast<uint32_t>(z * (n + 1) + x), b = a + 1, c = a + n + 1, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
    }
  m.RecalculateBounds();
  return m;
}

TEST(MeshLod, GathersVerticesIntoCellsAndDropsCollapsedTriangles) {
  const struct {
    int cells;
    float size, gather;
    bool fewer;
  } cases[] = {
      {40, 4.0f, 0.5f, true},   // 0.1 m cells gathered into 0.5 m: far fewer triangles
      {4, 4.0f, 0.5f, false},   // already coarser than the gathering: every triangle stays
      {40, 4.0f, 10.0f, true},  // everything in a few cells: what is left is still valid
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    const Mesh fine = Grid(c.cells, c.size);
    MeshPtr far = MeshLod::Simplify(fine, c.gather);
    ASSERT_TRUE(far);
    if (c.fewer)
      EXPECT_LT(far->indices.size(), fine.indices.size() / 4);
    else
      EXPECT_EQ(far->indices.size(), fine.indices.size());
    for (size_t t = 0; t + 2 < far->indices.size(); t += 3) {
      const uint32_t a = far->indices[t], b = far->indices[t + 1], d = far->indices[t + 2];
      ASSERT_LT(std::max({a, b, d}), far->vertices.size());
      EXPECT_TRUE(a != b && b != d && a != d) << "no triangle with a collapsed corner";
    }
    for (const Vertex& v : far->vertices) {
      EXPECT_GE(v.position.x, fine.boundsMin.x - 1e-4f);
      EXPECT_LE(v.position.x, fine.boundsMax.x + 1e-4f);
      EXPECT_GE(v.color.r, 0.0f);
      EXPECT_LE(v.color.r, 1.0f);
      EXPECT_NEAR(v.color.g, 0.5f, 1e-5f) << "colours are averaged, not lost";
    }
  }
}

}  // namespace
