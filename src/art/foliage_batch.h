// Many placed models merged into a few static meshes: one per square cell of the ground and
// material, so a shore of hundreds of plants costs a handful of draws and the renderer can
// still drop far cells by distance.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "art/art_model.h"

class FoliageBatch {
 public:
  explicit FoliageBatch(float cellSize) : cell_(cellSize) {}
  // Adds every part of the model placed by `place`, its vertex colours multiplied by tint.
  // Foliage follows the quality level's foliage switch and distance as a whole (a tree's
  // trunk goes with its crown); the rest (rocks) always stays.
  void Add(const Model& model, const Mat4& place, const Color& tint = Color::white(), bool foliage = true);
  // One object per filled cell and material under parent, named name; returns how many.
  // A reach above 0 is the distance beyond which the cells are not drawn (scaled by the
  // quality level's draw distance), for small plants that read as nothing far away.
  int Build(Engine& engine, Transform* parent, const std::string& name, float reach = 0);
  int triangles() const;
  // Cells of trees and bushes wholly this far away (scaled by the quality level's draw
  // distance) are drawn with their vertices gathered into cubes of kFarCell.
  static constexpr float kFarDistance = 22.0f, kFarCell = 0.45f;

 private:
  struct Cell {
    MaterialPtr material;
    bool foliage = false;
    Mesh mesh;
  };
  float cell_;
  std::map<std::tuple<int, int, const Material*, bool>, Cell> cells_;
};
