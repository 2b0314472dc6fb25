// GPU copies of meshes, keyed by the Mesh and uploaded again when its version changes.
// Entries of meshes that no one holds any more are freed by Collect().
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/gl/gl_api.h"
#include "platform/render.h"

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // With closedFirst, the triangles of closed shells come first and take closedCount indices
  // (see ClosedShells); back faces of those may be culled whatever the material.
  GLsizei closedCount = 0;
  bool closedFirst = false;
  uint64_t version = 0;
  Vec3 boundsMin, boundsMax;  // measured at upload, so a mesh without bounds still culls right
  std::weak_ptr<Mesh> owner;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The uploaded copy of mesh, or nullptr for an empty mesh. With closedFirst, a mesh that
  // stayed the same since its last upload gets its closed shells sorted to the front (a mesh
  // changed every frame is not worth the look).
  const GlMesh* Get(const MeshPtr& mesh, bool closedFirst = false);
  // Frees the copies of meshes that were destroyed.
  void Collect();
  size_t size() const { return meshes_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  static void Release(GlMesh& m);
  std::unordered_map<const Mesh*, GlMesh> meshes_;
  uint64_t uploads_ = 0;
};
