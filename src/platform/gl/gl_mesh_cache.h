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
  // How the triangles were ordered for the renderer (once the mesh stayed the same):
  // kClosedFirst puts those of closed shells first, closedCount indices (see ClosedShells),
  // whose back faces may be culled whatever the material; kClearLast puts those whose corners
  // are all of alpha 0 last, clearCount indices, which a blended draw may leave out.
  enum class Order { kAsGiven, kClosedFirst, kClearLast };
  Order order = Order::kAsGiven;
  uint64_t uploadFrame = 0;
  GLsizei closedCount = 0;
  GLsizei clearCount = 0;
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

  // The uploaded copy of mesh, or nullptr for an empty mesh. A mesh that stayed the same since
  // its last upload gets its triangles in the asked order (a mesh changed every frame is not
  // worth the look); a mesh asked for two orders by turns is uploaded again each time.
  const GlMesh* Get(const MeshPtr& mesh, GlMesh::Order order = GlMesh::Order::kAsGiven);
  // Marks the start of a frame: a mesh uploaded in an earlier one counts as staying the same.
  void BeginFrame() { ++frame_; }
  // Frees the copies of meshes that were destroyed.
  void Collect();
  size_t size() const { return meshes_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  static void Release(GlMesh& m);
  std::unordered_map<const Mesh*, GlMesh> meshes_;
  uint64_t uploads_ = 0;
  uint64_t frame_ = 0;
};
