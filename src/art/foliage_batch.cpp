#include "art/foliage_batch.h"

#include <cmath>

#include "platform/mesh_lod.h"

void FoliageBatch::Add(const Model& model, const Mat4& place, const Color& tint, bool foliage) {
  const Vec3 at = place.MultiplyPoint(Vec3::zero());
  const int cx = static_cast<int>(std::floor(at.x / cell_)), cz = static_cast<int>(std::floor(at.z / cell_));
  for (const ModelPart& p : model.parts) {
    if (!p.mesh) continue;
    Cell& c = cells_[{cx, cz, p.material.get(), foliage}];
    c.material = p.material;
    c.foliage = foliage;
    // Appended without Mesh::Append's bounds pass per call; bounds are taken once in Build.
    const Mat4 m = place * p.local;
    const uint32_t base = static_cast<uint32_t>(c.mesh.vertices.size());
    for (Vertex v : p.mesh->vertices) {
      v.position = m.MultiplyPoint(v.position);
      v.normal = m.MultiplyVector(v.normal).normalized();
      v.color = v.color * tint;
      c.mesh.vertices.push_back(v);
    }
    for (uint32_t i : p.mesh->indices) c.mesh.indices.push_back(base + i);
  }
}

int FoliageBatch::Build(Engine& engine, Transform* parent, const std::string& name, float reach) {
  int n = 0;
  for (auto& [key, c] : cells_) {
    if (c.mesh.indices.empty()) continue;
    GameObject* go = engine.CreateGameObject(name, parent);
    auto mesh = std::make_shared<Mesh>(std::move(c.mesh));
    mesh->name = name;
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = c.material;
    r->isFoliage = c.foliage;
    r->maxDrawDistance = reach;
    // Far away a cell of trees and bushes is drawn with its vertices gathered on a coarse grid:
    // a fraction of the triangles, the same outline at that size.
    if (c.foliage && reach == 0 && r->mesh->indices.size() > 3 * 200) {
      r->farMesh = MeshLod::Simplify(*r->mesh, kFarCell);
      r->farDistance = kFarDistance;
    }
    ++n;
  }
  cells_.clear();
  return n;
}

int FoliageBatch::triangles() const {
  size_t t = 0;
  for (const auto& [key, c] : cells_) t += c.mesh.indices.size() / 3;
  return static_cast<int>(t);
}
