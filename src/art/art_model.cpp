/*
 * Collects mesh parts into a model, supplies the materials they are drawn with, and turns a
 * finished model into scene objects. Builders call Add for each part. SpawnModel then makes a root
 * and hands it to AttachModelParts, which creates one child per part and shares the part's mesh
 * and material with it instead of copying them.
 */
#include "art/art_model.h"

#include <cfloat>

void Model::Add(const std::string& partName, MeshPtr mesh, MaterialPtr material, const Mat4& local) {
  ModelPart p;
  p.name = partName;
  p.mesh = std::move(mesh);
  p.material = std::move(material);
  p.local = local;
  // Taken from the shader at the moment of adding, so a later change of the part's material does
  // not update it. A null material counts as not foliage.
  p.foliage = p.material && p.material->shader == ShaderKind::Foliage;
  parts.push_back(std::move(p));
}

void Model::Bounds(Vec3& outMin, Vec3& outMax) const {
  // Starts inside out so that the first vertex sets both corners. Every part needs a mesh here,
  // since it is followed without a check.
  outMin = {FLT_MAX, FLT_MAX, FLT_MAX};
  outMax = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (const ModelPart& p : parts)
    for (const Vertex& v : p.mesh->vertices) {
      Vec3 w = p.local.MultiplyPoint(v.position);
      outMin = Vec3::Min(outMin, w);
      outMax = Vec3::Max(outMax, w);
    }
  // Still inside out means no vertex was seen, so an empty model gets a zero box at the origin.
  if (outMin.x > outMax.x) outMin = outMax = Vec3::zero();
}

namespace ArtMaterials {
namespace {
MaterialPtr Make(const char* name, ShaderKind kind, float shininess, bool transparent, bool doubleSided) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shader = kind;
  m->shininess = shininess;
  m->transparent = transparent;
  m->doubleSided = doubleSided;
  return m;
}
}  // namespace

MaterialPtr Lit() {
  // One instance serves every caller, so changing its fields changes all parts that use it. Copy
  // it first for a variation, as the wheel boat's windshield does.
  static MaterialPtr m = Make("ArtLit", ShaderKind::Lit, 0.0f, false, false);
  return m;
}
MaterialPtr Glossy() {
  static MaterialPtr m = Make("ArtGlossy", ShaderKind::Lit, 24.0f, false, false);
  return m;
}
MaterialPtr Foliage() {
  static MaterialPtr m = Make("ArtFoliage", ShaderKind::Foliage, 0.0f, false, true);
  return m;
}
MaterialPtr Water() {
  static MaterialPtr m = [] {
    auto w = Make("ArtWater", ShaderKind::Water, 48.0f, true, false);
    w->color = Color{0.22f, 0.42f, 0.5f, 0.72f};
    return w;
  }();
  return m;
}
MaterialPtr Netting() {
  static MaterialPtr m = [] {
    auto n = Make("ArtNetting", ShaderKind::Lit, 0.0f, true, true);
    n->color = Color{1, 1, 1, 0.35f};
    return n;
  }();
  return m;
}
MaterialPtr Unlit(const TexturePtr& texture) {
  // Made anew on each call because the texture differs per icon.
  auto m = Make("ArtIcon", ShaderKind::Unlit, 0.0f, true, true);
  m->texture = texture;
  m->useVertexColor = false;
  return m;
}
}  // namespace ArtMaterials

std::vector<GameObject*> AttachModelParts(Engine& engine, const Model& model, Transform& root) {
  std::vector<GameObject*> out;
  for (const ModelPart& p : model.parts) {
    GameObject* go = engine.CreateGameObject(p.name, &root);
    // Parts are placed by a matrix; split it back into position, rotation and scale.
    const Mat4& m = p.local;
    Vec3 col0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, col1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        col2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    // The column lengths are the scale: a part placed with scale 1.6 has three columns of length
    // 1.6. Lengths are never negative, so a mirrored placement can't be carried over.
    Vec3 s{col0.magnitude(), col1.magnitude(), col2.magnitude()};
    go->transform.localPosition = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    go->transform.localScale = s;
    // A flattened axis has no direction to divide out, so such a part keeps its default rotation.
    // Otherwise the Z and Y columns, brought to unit length, serve as forward and up.
    if (s.x > 1e-6f && s.y > 1e-6f && s.z > 1e-6f)
      go->transform.localRotation = Quat::LookRotation(col2 / s.z, col1 / s.y);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = p.mesh;
    r->material = p.material;
    r->isFoliage = p.foliage;
    out.push_back(go);
  }
  return out;
}

GameObject* SpawnModel(Engine& engine, const Model& model, Transform* parent) {
  GameObject* root = engine.CreateGameObject(model.name, parent);
  AttachModelParts(engine, model, root->transform);
  return root;
}
