// The ground drawn with fewer triangles where little is lost: square blocks of the height grid
// that are flat enough for their distance from the camera (in height, colour and light), or lie
// wholly under the deep water that is drawn solid, are drawn as one block. Rebuilt when the
// camera has moved a few metres from where the blocks were chosen.
#pragma once

#include <vector>

#include "platform/render.h"
#include "scenes/location_ground.h"

class GroundLod : public Behaviour {
 public:
  // How far the camera may move before the blocks are chosen again; the tolerances are taken
  // for a camera that much nearer, so the error seen never grows past them between rebuilds.
  static constexpr float kRebuildDistance = 4.0f;
  static constexpr int kMaxBlock = 16;  // cells per side of the largest block

  struct Tolerance {
    float height = 0;     // metres from the full grid's surface
    float color = 0;      // per channel
    float normalDot = 1;  // least cosine between a sample's normal and the block corner's
  };
  // What a block at this distance (metres, camera to its nearest point) may lose.
  static Tolerance At(float distance);

  // grid: n x n vertices, row by row along x, rows along z (as the ground mesh is built);
  // hidden: per vertex, lies under the solid deep water.
  void Setup(MeshPtr mesh, std::vector<Vertex> grid, int n, std::vector<bool> hidden);
  // Chooses the blocks for a camera at eye (local to the ground object) and rewrites the mesh.
  void BuildFor(Vec3 eye);
  // The triangles of the grid for a camera at eye: closed (neighbours share every vertex on a
  // common side), vertices the triangles do not use left out.
  static Mesh Simplify(const std::vector<Vertex>& grid, int n, const std::vector<bool>& hidden, Vec3 eye);

  // Per vertex of the ground's grid mesh: whether it lies under the lake's solid deep water,
  // with a margin of a water cell and a ground cell round it, so no view through the shallow
  // fringe reaches it.
  static std::vector<bool> UnderSolidWater(const LocationGround& ground, const Mesh& grid);

  void LateUpdate() override;

 private:
  MeshPtr mesh_;
  std::vector<Vertex> grid_;
  std::vector<bool> hidden_;
  int n_ = 0;
  Vec3 builtFor_;
  bool built_ = false;
};
