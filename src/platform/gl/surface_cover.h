// Where a flat mesh (a lake's open water) covers its own plane, on a grid, so the renderer can
// leave out what lies wholly under it where it is solid: fish swimming below opaque water
// would be shaded and then painted over.
//
// Everything is in the mesh's own space, in which the surface is level.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render.h"

class SurfaceCover {
 public:
  // Rasterises mesh's triangles seen from above onto a grid of about resolution cells on each
  // side. A cell counts as covered when its corners and its middle all lie on a triangle. A
  // mesh that is not level (more than kMaxRise between its lowest and highest vertex) covers
  // nothing.
  void Build(const Mesh& mesh, int resolution = 128);
  // True when every straight line from eye to a point of the sphere crosses the surface
  // where it is covered, with the surface anywhere within waves of its rest height; false
  // when the eye is not above the surface or the sphere not wholly below it.
  bool Hides(const Vec3& eye, const Vec3& centre, float radius, float waves) const;
  bool empty() const { return covered_.empty(); }

  static constexpr float kMaxRise = 0.05f;

 private:
  bool CellCovered(int x, int z) const { return covered_[static_cast<size_t>(z) * nx_ + x] != 0; }
  float minX_ = 0, minZ_ = 0, cellX_ = 1, cellZ_ = 1;
  float low_ = 0, high_ = 0;  // lowest and highest vertex
  int nx_ = 0, nz_ = 0;
  std::vector<uint8_t> covered_;
};
