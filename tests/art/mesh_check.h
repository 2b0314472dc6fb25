// Shared checks of mesh sanity for the art tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "art/art_model.h"

// Indices in range, whole triangles, unit normals, finite positions.
inline void ExpectValidMesh(const Mesh& m, const std::string& what) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_FALSE(m.vertices.empty()) << what;
  ASSERT_FALSE(m.indices.empty()) << what;
  EXPECT_EQ(m.indices.size() % 3, 0u) << what;
  // Runs before any vertex is looked up through an index, which the other helpers here do without
  // checking.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
  for (const Vertex& v : m.vertices) {
    ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f) << what;
    ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z)) << what;
    // Applies to unskinned meshes too: their two bone weights must also add up to 1.
    ASSERT_NEAR(v.weight[0] + v.weight[1], 1.0f, 1e-4f) << what;
  }
  for (int k = 0; k < 3; ++k) EXPECT_LE(m.boundsMin[k], m.boundsMax[k]) << what;
}

// Every edge (with positions welded) is shared by exactly two triangles.
inline bool IsClosed(const Mesh& m) {
  // Welds positions to a grid of 0.0001, so vertices doubled for separate normals or colours count
  // as one corner: 0.50003 and 0.5 both become 5000.
  auto key = [](const Vec3& p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using K = decltype(key(Vec3{}));
  std::map<std::pair<K, K>, int> edges;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    K k[3] = {key(m.vertices[m.indices[i]].position), key(m.vertices[m.indices[i + 1]].position),
              key(m.vertices[m.indices[i + 2]].position)};
    // With two corners welded together, an edge would run from a point to itself and upset the
    // counts.
    if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) continue;  // degenerate sliver
    for (int e = 0; e < 3; ++e) {
      K a = k[e], b = k[(e + 1) % 3];
      // Putting the smaller key first makes both directions of an edge land in the same entry.
      edges[a < b ? std::make_pair(a, b) : std::make_pair(b, a)]++;
    }
  }
  for (const auto& [e, n] : edges)
    if (n != 2) return false;
  // A mesh with no usable triangle does not count as closed.
  return !edges.empty();
}

// Share of triangles whose winding faces away from the centre (0 for a convex closed shape).
inline float InwardShare(const Mesh& m) {
  // The middle of the bounding box serves as the inside point.
  Vec3 c = (m.boundsMin + m.boundsMax) * 0.5f;
  int inward = 0, total = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3& a = m.vertices[m.indices[i]].position;
    const Vec3& b = m.vertices[m.indices[i + 1]].position;
    const Vec3& d = m.vertices[m.indices[i + 2]].position;
    Vec3 n = Vec3::Cross(b - a, d - a);
    if (n.sqrMagnitude() < 1e-14f) continue;
    ++total;
    // Compares the face's direction with the line from the centre to the triangle's centroid; a
    // negative product means it faces inward.
    if (Vec3::Dot(n, (a + b + d) / 3.0f - c) < 0) ++inward;
  }
  // Returns the worst score when there was nothing to measure.
  return total ? static_cast<float>(inward) / total : 1.0f;
}

// Checks each part's pointers before using its mesh, and adds the part's name to the label so that
// a failure points to it.
inline void ExpectValidModel(const Model& model, const std::string& what) {
  ASSERT_FALSE(model.parts.empty()) << what;
  for (const ModelPart& p : model.parts) {
    ASSERT_TRUE(p.mesh) << what;
    ASSERT_TRUE(p.material) << what;
    ExpectValidMesh(*p.mesh, what + "/" + p.name);
  }
}
