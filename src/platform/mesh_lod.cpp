/*
 * Vertex clustering in one pass: each vertex is hashed to a grid cell and added to that cell's
 * running sums, then the sums become averaged vertices and the triangles are re-indexed through
 * remap.
 */
#include "platform/mesh_lod.h"

#include <cmath>
#include <unordered_map>

namespace MeshLod {

MeshPtr Simplify(const Mesh& mesh, float cellSize) {
  auto out = std::make_shared<Mesh>();
  out->name = mesh.name + " far";
  struct Sum {
    Vec3 position, normal;
    Vec2 uv;
    float r = 0, g = 0, b = 0, a = 0;
    int n = 0;
  };
  std::unordered_map<uint64_t, uint32_t> cellOf;  // grid cell -> vertex of out
  std::vector<Sum> sums;
  std::vector<uint32_t> remap(mesh.vertices.size());
  // The lower limit keeps a zero or negative cell size from dividing by zero or flipping the grid.
  const float k = 1.0f / std::max(cellSize, 1e-4f);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    // Floor, not truncation, keeps the cells on both sides of zero equally wide: with cellSize 2,
    // x = -3 gives cell -2. The offset makes cells from -1048576 to 1048575 fit 21 unsigned bits,
    // so three axes pack into one key.
    auto q = [k](float c) { return static_cast<uint64_t>(static_cast<int64_t>(std::floor(c * k)) + (1 << 20)) & 0x1fffff; };
    const uint64_t key = q(v.position.x) | q(v.position.y) << 21 | q(v.position.z) << 42;
    auto [it, added] = cellOf.emplace(key, static_cast<uint32_t>(sums.size()));
    if (added) sums.emplace_back();
    Sum& s = sums[it->second];
    s.position += v.position;
    s.normal += v.normal;
    s.uv += v.uv;
    s.r += v.color.r, s.g += v.color.g, s.b += v.color.b, s.a += v.color.a;
    ++s.n;
    remap[i] = it->second;
  }
  out->vertices.reserve(sums.size());
  for (const Sum& s : sums) {
    const float w = 1.0f / static_cast<float>(s.n);
    Vertex v;
    v.position = s.position * w;
    // Opposite normals, as on two-sided leaves, can cancel to nearly nothing, which has no
    // direction to normalize.
    v.normal = s.normal.sqrMagnitude() > 1e-12f ? s.normal.normalized() : Vec3::up();
    v.uv = s.uv * w;
    v.color = Color(s.r * w, s.g * w, s.b * w, s.a * w);
    out->vertices.push_back(v);
  }
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
    if (a == b || b == c || a == c) continue;
    out->indices.insert(out->indices.end(), {a, b, c});
  }
  out->RecalculateBounds();
  out->MarkChanged();
  return out;
}

}  // namespace MeshLod
