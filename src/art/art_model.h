// A model: mesh parts with materials and local placements, made by the art builders and
// turned into scene objects (one MeshRenderer per part) or into icons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render.h"

struct ModelPart {
  std::string name;
  MeshPtr mesh;
  MaterialPtr material;
  Mat4 local;  // relative to the model's origin
  bool foliage = false;
};

struct Model {
  std::string name;
  std::vector<ModelPart> parts;
  void Add(const std::string& partName, MeshPtr mesh, MaterialPtr material, const Mat4& local = Mat4::Identity());
  // Bounds of all parts in model space.
  void Bounds(Vec3& outMin, Vec3& outMax) const;
};

// Shared materials: the models colour themselves with vertex colours, so a few suffice.
namespace ArtMaterials {
MaterialPtr Lit();          // matte, vertex colours
MaterialPtr Glossy();       // vertex colours with a highlight (metal, lacquer, wet fish)
MaterialPtr Foliage();      // leaves, reeds, grass
MaterialPtr Water();        // transparent lake surface
MaterialPtr Netting();      // see-through mesh of nets
MaterialPtr Unlit(const TexturePtr& texture);  // icons on quads
}  // namespace ArtMaterials

// Makes the model's scene objects: a root named after the model with one child per part.
GameObject* SpawnModel(Engine& engine, const Model& model, Transform* parent = nullptr);
// Adds a MeshRenderer for each part onto existing objects under root (parts placed as
// children of root); returns the created part objects.
std::vector<GameObject*> AttachModelParts(Engine& engine, const Model& model, Transform& root);
