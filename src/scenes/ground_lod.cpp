#include "scenes/ground_lod.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scenes/location_meshes.h"

namespace {

// Whether a block stays within its tolerance against the full grid: every sample measured
// against the two triangles across the block's corners and against their bilinear blend (a
// block beside finer neighbours is drawn as a fan from its centre, which lies between them).
bool Fits(const std::vector<Vertex>& v, int n, int x0, int z0, int size, const GroundLod::Tolerance& tol) {
  auto at = [&](int x, int z) -> const Vertex& { return v[static_cast<size_t>(z * n + x)]; };
  const Vertex &a = at(x0, z0), &b = at(x0 + size, z0), &c = at(x0, z0 + size), &d = at(x0 + size, z0 + size);
  for (int j = 0; j <= size; ++j)
    for (int i = 0; i <= size; ++i) {
      const float u = static_cast<float>(i) / size, t = static_cast<float>(j) / size;
      // The diagonal runs from a to d: below it (u > t) the triangle a, d, b; above it a, c, d.
      const float wa = u > t ? 1 - u : 1 - t, wd = u > t ? t : u, wb = u > t ? u - t : 0, wc = u > t ? 0 : t - u;
      const Vertex& s = at(x0 + i, z0 + j);
      const float flat = a.position.y * wa + b.position.y * wb + c.position.y * wc + d.position.y * wd;
      const float bilinear = (a.position.y * (1 - u) + b.position.y * u) * (1 - t) + (c.position.y * (1 - u) + d.position.y * u) * t;
      if (std::fabs(s.position.y - flat) > tol.height || std::fabs(s.position.y - bilinear) > tol.height) return false;
      const Color col = a.color * wa + b.color * wb + c.color * wc + d.color * wd;
      if (std::fabs(s.color.r - col.r) > tol.color || std::fabs(s.color.g - col.g) > tol.color || std::fabs(s.color.b - col.b) > tol.color)
        return false;
      if (Vec3::Dot(s.normal, a.normal) < tol.normalDot || Vec3::Dot(s.normal, d.normal) < tol.normalDot) return false;
    }
  return true;
}

}  // namespace

GroundLod::Tolerance GroundLod::At(float distance) {
  // Near the camera a block must be as good as flat; further away the allowance grows with the
  // distance, so what is lost stays about two pixels on a phone screen.
  const float d = std::max(0.0f, distance - kRebuildDistance);
  Tolerance t;
  t.height = 0.03f + 0.005f * d;
  t.color = 0.02f + 0.003f * d;
  t.normalDot = 1.0f - std::min(0.03f, 0.002f + 0.001f * d);
  return t;
}

Mesh GroundLod::Simplify(const std::vector<Vertex>& v, int n, const std::vector<bool>& hidden, Vec3 eye) {
  const int cells = n - 1;
  // block[z * cells + x]: the side of the block whose lowest corner cell is (x, z), 0 inside one.
  std::vector<int> block(static_cast<size_t>(cells * cells), 1);
  auto at = [cells](int x, int z) { return static_cast<size_t>(z * cells + x); };
  const float cell = n > 1 ? v[1].position.x - v[0].position.x : 1.0f;
  const float originX = v[0].position.x, originZ = v[0].position.z;
  // The solid deep water hides the bed: any shape under it will do.
  Tolerance underWater;
  underWater.height = 1.0f, underWater.color = 2.0f, underWater.normalDot = -2.0f;
  for (int size = 2; size <= kMaxBlock; size *= 2)
    for (int z0 = 0; z0 + size <= cells; z0 += size)
      for (int x0 = 0; x0 + size <= cells; x0 += size) {
        const int half = size / 2;
        // Only four merged halves merge again, so blocks always nest.
        if (block[at(x0, z0)] != half || block[at(x0 + half, z0)] != half || block[at(x0, z0 + half)] != half ||
            block[at(x0 + half, z0 + half)] != half)
          continue;
        bool allHidden = true;
        for (int j = 0; j <= size && allHidden; ++j)
          for (int i = 0; i <= size && allHidden; ++i) allHidden = hidden[static_cast<size_t>((z0 + j) * n + x0 + i)];
        const float minX = originX + x0 * cell, minZ = originZ + z0 * cell, span = size * cell;
        const float dx = std::max({minX - eye.x, 0.0f, eye.x - minX - span}), dz = std::max({minZ - eye.z, 0.0f, eye.z - minZ - span});
        if (!Fits(v, n, x0, z0, size, allHidden ? underWater : At(std::sqrt(dx * dx + dz * dz)))) continue;
        for (int j = 0; j < size; ++j)
          for (int i = 0; i < size; ++i) block[at(x0 + i, z0 + j)] = 0;
        block[at(x0, z0)] = size;
      }
  // Every block corner is a vertex; a block keeps the ones on its sides, so its edges meet its
  // finer neighbours' exactly (no cracks, no T-junctions).
  std::vector<bool> corner(static_cast<size_t>(n * n), false);
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x)
      if (const int s = block[at(x, z)])
        for (int k : {z * n + x, z * n + x + s, (z + s) * n + x, (z + s) * n + x + s}) corner[static_cast<size_t>(k)] = true;
  Mesh m;
  std::vector<uint32_t> remap(v.size(), UINT32_MAX);
  auto index = [&](int x, int z) {
    const size_t k = static_cast<size_t>(z * n + x);
    if (remap[k] == UINT32_MAX) remap[k] = static_cast<uint32_t>(m.vertices.size()), m.vertices.push_back(v[k]);
    return remap[k];
  };
  std::vector<std::pair<int, int>> ring;
  for (int z0 = 0; z0 < cells; ++z0)
    for (int x0 = 0; x0 < cells; ++x0) {
      const int s = block[at(x0, z0)];
      if (s == 0) continue;
      // The block's outline: up its x0 side, along z0 + s, down x0 + s, back along z0.
      ring.clear();
      for (int k = 0; k < s; ++k) ring.push_back({x0, z0 + k});
      for (int k = 0; k < s; ++k) ring.push_back({x0 + k, z0 + s});
      for (int k = s; k > 0; --k) ring.push_back({x0 + s, z0 + k});
      for (int k = s; k > 0; --k) ring.push_back({x0 + k, z0});
      ring.erase(std::remove_if(ring.begin(), ring.end(),
                                [&](const std::pair<int, int>& p) { return !corner[static_cast<size_t>(p.second * n + p.first)]; }),
                 ring.end());
      if (ring.size() == 4) {
        // Wound as the full grid's cells: a, c, d and a, d, b.
        const uint32_t a = index(x0, z0), b = index(x0 + s, z0), c = index(x0, z0 + s), d = index(x0 + s, z0 + s);
        m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        continue;
      }
      const uint32_t mid = index(x0 + s / 2, z0 + s / 2);
      for (size_t k = 0; k < ring.size(); ++k) {
        const auto& p = ring[k];
        const auto& q = ring[(k + 1) % ring.size()];
        m.indices.insert(m.indices.end(), {mid, index(p.first, p.second), index(q.first, q.second)});
      }
    }
  return m;
}

std::vector<bool> GroundLod::UnderSolidWater(const LocationGround& g, const Mesh& grid) {
  const float s = g.size(), wl = g.waterLevel();
  const float reach = s / static_cast<float>(LocationMeshes::kLakeCells) + s / static_cast<float>(g.resolution() - 1);
  std::vector<bool> hidden(grid.vertices.size());
  for (size_t i = 0; i < hidden.size(); ++i) {
    const Vec3& p = grid.vertices[i].position;
    bool deep = wl - p.y > 2.6f;
    for (int k = 0; k < 9 && deep; ++k)
      deep = wl - g.HeightAt(p.x + reach * static_cast<float>(k % 3 - 1), p.z + reach * static_cast<float>(k / 3 - 1)) > LocationMeshes::kSolidDepth;
    hidden[i] = deep;
  }
  return hidden;
}

void GroundLod::Setup(MeshPtr mesh, std::vector<Vertex> grid, int n, std::vector<bool> hidden) {
  mesh_ = std::move(mesh);
  grid_ = std::move(grid);
  hidden_ = std::move(hidden);
  n_ = n;
  built_ = false;
}

void GroundLod::BuildFor(Vec3 eye) {
  if (!mesh_ || n_ < 2) return;
  Mesh m = Simplify(grid_, n_, hidden_, eye);
  mesh_->vertices = std::move(m.vertices);
  mesh_->indices = std::move(m.indices);
  mesh_->RecalculateBounds();
  mesh_->MarkChanged();
  builtFor_ = eye;
  built_ = true;
}

void GroundLod::LateUpdate() {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Vec3 eye = transform().InverseTransformPoint(cam->transform().position());
  if (!built_ || Vec3::Distance(Vec3(eye.x, 0, eye.z), Vec3(builtFor_.x, 0, builtFor_.z)) > kRebuildDistance) BuildFor(eye);
}
