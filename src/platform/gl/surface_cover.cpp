#include "platform/gl/surface_cover.h"

#include <algorithm>
#include <cmath>

void SurfaceCover::Build(const Mesh& mesh, int resolution) {
  covered_.clear();
  nx_ = nz_ = 0;
  if (mesh.vertices.empty() || mesh.indices.size() < 3 || resolution < 1) return;
  float maxX = -1e30f, maxZ = -1e30f;
  minX_ = minZ_ = 1e30f;
  low_ = 1e30f;
  high_ = -1e30f;
  for (const Vertex& v : mesh.vertices) {
    minX_ = std::min(minX_, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minZ_ = std::min(minZ_, v.position.z);
    maxZ = std::max(maxZ, v.position.z);
    low_ = std::min(low_, v.position.y);
    high_ = std::max(high_, v.position.y);
  }
  if (high_ - low_ > kMaxRise || maxX - minX_ <= 0 || maxZ - minZ_ <= 0) return;
  nx_ = nz_ = resolution;
  cellX_ = (maxX - minX_) / static_cast<float>(nx_);
  cellZ_ = (maxZ - minZ_) / static_cast<float>(nz_);
  // Which sample points lie on a triangle: the cells' corners (on a grid of nx+1 by nz+1) and
  // their middles (nx by nz).
  const int cornersX = nx_ + 1, cornersZ = nz_ + 1;
  std::vector<uint8_t> corner(static_cast<size_t>(cornersX) * cornersZ), middle(static_cast<size_t>(nx_) * nz_);
  auto mark = [](std::vector<uint8_t>& points, int width, int height, float x0, float z0, float dx, float dz, Vec2 a, Vec2 b, Vec2 c) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-12f) return;
    // Points on an edge count as inside (shared edges of neighbouring triangles leave no seam).
    const float eps = -1e-4f * std::fabs(area);
    const int ix0 = std::max(0, static_cast<int>(std::floor((std::min({a.x, b.x, c.x}) - x0) / dx)));
    const int ix1 = std::min(width - 1, static_cast<int>(std::ceil((std::max({a.x, b.x, c.x}) - x0) / dx)));
    const int iz0 = std::max(0, static_cast<int>(std::floor((std::min({a.y, b.y, c.y}) - z0) / dz)));
    const int iz1 = std::min(height - 1, static_cast<int>(std::ceil((std::max({a.y, b.y, c.y}) - z0) / dz)));
    const float s = area > 0 ? 1.0f : -1.0f;
    for (int iz = iz0; iz <= iz1; ++iz)
      for (int ix = ix0; ix <= ix1; ++ix) {
        const Vec2 p(x0 + dx * static_cast<float>(ix), z0 + dz * static_cast<float>(iz));
        const float w0 = s * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
        const float w1 = s * ((c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x));
        const float w2 = s * ((a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x));
        if (w0 >= eps && w1 >= eps && w2 >= eps) points[static_cast<size_t>(iz) * width + ix] = 1;
      }
  };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
    if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) continue;
    const Vec3 &pa = mesh.vertices[ia].position, &pb = mesh.vertices[ib].position, &pc = mesh.vertices[ic].position;
    const Vec2 a(pa.x, pa.z), b(pb.x, pb.z), c(pc.x, pc.z);
    mark(corner, cornersX, cornersZ, minX_, minZ_, cellX_, cellZ_, a, b, c);
    mark(middle, nx_, nz_, minX_ + cellX_ * 0.5f, minZ_ + cellZ_ * 0.5f, cellX_, cellZ_, a, b, c);
  }
  covered_.assign(static_cast<size_t>(nx_) * nz_, 0);
  for (int z = 0; z < nz_; ++z)
    for (int x = 0; x < nx_; ++x) {
      auto at = [&](int cx, int cz) { return corner[static_cast<size_t>(cz) * cornersX + cx] != 0; };
      covered_[static_cast<size_t>(z) * nx_ + x] =
          middle[static_cast<size_t>(z) * nx_ + x] && at(x, z) && at(x + 1, z) && at(x, z + 1) && at(x + 1, z + 1);
    }
}

bool SurfaceCover::Hides(const Vec3& eye, const Vec3& centre, float radius, float waves) const {
  if (covered_.empty()) return false;
  const float top = high_ + waves, bottom = low_ - waves;
  if (eye.y <= top || centre.y + radius >= bottom) return false;
  // A line from the eye to a point p of the sphere meets a surface at height h where it has
  // gone t = (eye.y - h) / (eye.y - p.y) of the way; t is least for the highest surface and
  // the lowest point, most for the lowest surface and the highest point.
  const float tLeast = (eye.y - top) / (eye.y - (centre.y - radius));
  const float tMost = (eye.y - bottom) / (eye.y - (centre.y + radius));
  auto span = [&](float e, float c, float& lo, float& hi) {
    const float ends[4] = {e + (c - radius - e) * tLeast, e + (c - radius - e) * tMost, e + (c + radius - e) * tLeast,
                           e + (c + radius - e) * tMost};
    lo = *std::min_element(ends, ends + 4);
    hi = *std::max_element(ends, ends + 4);
  };
  float x0, x1, z0, z1;
  span(eye.x, centre.x, x0, x1);
  span(eye.z, centre.z, z0, z1);
  // Every cell the crossings can touch, and one more all round, must be covered.
  const int cx0 = static_cast<int>(std::floor((x0 - minX_) / cellX_)) - 1, cx1 = static_cast<int>(std::floor((x1 - minX_) / cellX_)) + 1;
  const int cz0 = static_cast<int>(std::floor((z0 - minZ_) / cellZ_)) - 1, cz1 = static_cast<int>(std::floor((z1 - minZ_) / cellZ_)) + 1;
  if (cx0 < 0 || cz0 < 0 || cx1 >= nx_ || cz1 >= nz_) return false;
  for (int z = cz0; z <= cz1; ++z)
    for (int x = cx0; x <= cx1; ++x)
      if (!CellCovered(x, z)) return false;
  return true;
}
