/*
 * Uploads meshes into vertex and index buffers on first use and again when their version changes.
 * Get either returns the existing copy, rewrites only its index buffer in the requested triangle
 * order, or uploads everything. The frame counter advanced by BeginFrame decides when a mesh has
 * stayed the same long enough to be reordered. Entries are keyed by address and hold only a weak
 * reference to the mesh, so the cache does not keep it alive; Collect frees what expired. A GL
 * context must be current for uploads and for freeing, the destructor included.
 */
#include "platform/gl/gl_mesh_cache.h"

#include <algorithm>
#include <cstddef>

#include "platform/gl/closed_shells.h"
#include "platform/gl/gl_shaders.h"

GlMeshCache::~GlMeshCache() {
  for (auto& [key, m] : meshes_) Release(m);
}

void GlMeshCache::Release(GlMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  m.vao = m.vbo = m.ibo = 0;
}

namespace {

// The mesh's triangles, without those whose indices point past the vertices (they would read
// outside the buffer).
std::vector<uint32_t> CheckedIndices(const Mesh& mesh) {
  const uint32_t count = static_cast<uint32_t>(mesh.vertices.size());
  // Rounds down to whole triangles: 8 indices leave 6.
  const size_t whole = mesh.indices.size() / 3 * 3;
  std::vector<uint32_t> out;
  out.reserve(whole);
  for (size_t i = 0; i < whole; i += 3) {
    const uint32_t* t = &mesh.indices[i];
    if (t[0] < count && t[1] < count && t[2] < count) out.insert(out.end(), t, t + 3);
  }
  return out;
}

// Moves the triangles whose three corners have alpha 0 to the end, keeping the order of the
// rest; returns how many indices they take.
size_t ClearLast(const std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
  // Expects indices that were already checked, since they are used on vertices without a range
  // test. With triangles A, B, C where only B is clear, the result is A, C, B and the return value
  // 3.
  std::vector<uint32_t> clear;
  size_t kept = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t* t = &indices[i];
    if (vertices[t[0]].color.a <= 0 && vertices[t[1]].color.a <= 0 && vertices[t[2]].color.a <= 0) {
      clear.insert(clear.end(), t, t + 3);
    } else {
      // kept never gets ahead of i, so no triangle still to be read is overwritten.
      std::copy(t, t + 3, indices.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += 3;
    }
  }
  std::copy(clear.begin(), clear.end(), indices.begin() + static_cast<std::ptrdiff_t>(kept));
  return clear.size();
}

}  // namespace

const GlMesh* GlMeshCache::Get(const MeshPtr& mesh, GlMesh::Order order) {
  if (!mesh || mesh->vertices.empty() || mesh->indices.size() < 3) return nullptr;
  // A mesh seen for the first time gets an entry with vao 0, which leads to the full upload below.
  // The map does not move its elements when it grows, so returned pointers hold until Collect
  // erases the entry.
  GlMesh& m = meshes_[mesh.get()];
  // A different mesh that reuses a freed mesh's address must not inherit its buffers.
  bool sameOwner = m.owner.lock() == mesh;
  if (sameOwner && m.version == mesh->version() && m.vao) {
    // kAsGiven accepts whatever order the buffer has. A mesh uploaded in frame 5 can be reordered
    // from frame 6 on.
    if (order != GlMesh::Order::kAsGiven && order != m.order && m.uploadFrame != frame_) {
      // Starts from the mesh's own triangles, not from an earlier reordering, and filters them as
      // the upload did, so indexCount remains right.
      std::vector<uint32_t> indices = CheckedIndices(*mesh);
      m.closedCount = order == GlMesh::Order::kClosedFirst ? static_cast<GLsizei>(ClosedShells::MoveToFront(mesh->vertices, indices)) : 0;
      m.clearCount = order == GlMesh::Order::kClearLast ? static_cast<GLsizei>(ClearLast(mesh->vertices, indices)) : 0;
      m.order = order;
      // The index buffer binding is part of the vertex array, so this also selects m.ibo for the
      // upload.
      glBindVertexArray(m.vao);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
      glBindVertexArray(0);
    }
    return m.indexCount > 0 ? &m : nullptr;
  }

  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    // Must be bound before the index buffer and the attributes, because it records both.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const GLsizei stride = sizeof(Vertex);
    using namespace GlShaders;
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(kBones);
    // The integer variant passes the bone bytes on as integers instead of converting them to
    // float.
    glVertexAttribIPointer(kBones, 2, GL_UNSIGNED_BYTE, stride, (void*)offsetof(Vertex, bone));
    glEnableVertexAttribArray(kWeights);
    glVertexAttribPointer(kWeights, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, weight));
  } else {
    glBindVertexArray(m.vao);
    // The array buffer binding is not part of the vertex array, so it has to be set again by hand.
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  }
  // Indices that point past the vertices would read outside the buffer: drop those triangles.
  const uint32_t count = static_cast<uint32_t>(mesh->vertices.size());
  std::vector<uint32_t> checked;
  // Sound meshes are uploaded straight from their own list; a copy is made only when an index is
  // out of range or the last triangle is incomplete.
  const std::vector<uint32_t>* indices = &mesh->indices;
  size_t whole = mesh->indices.size() / 3 * 3;
  bool bad = whole != mesh->indices.size();
  for (size_t i = 0; i < whole && !bad; ++i) bad = mesh->indices[i] >= count;
  if (bad) {
    checked = CheckedIndices(*mesh);
    indices = &checked;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * sizeof(uint32_t)),
               indices->data(), GL_STATIC_DRAW);
  glBindVertexArray(0);

  m.indexCount = static_cast<GLsizei>(indices->size());
  // The new buffer is in the mesh's own order, so counts from an earlier reordering would point at
  // the wrong triangles.
  m.order = GlMesh::Order::kAsGiven;
  m.uploadFrame = frame_;
  m.closedCount = m.clearCount = 0;
  m.version = mesh->version();
  m.owner = mesh;
  m.boundsMin = m.boundsMax = mesh->vertices[0].position;
  for (const Vertex& v : mesh->vertices) {
    m.boundsMin = Vec3::Min(m.boundsMin, v.position);
    m.boundsMax = Vec3::Max(m.boundsMax, v.position);
  }
  ++uploads_;
  // If every triangle was dropped, the entry still records the version, so the mesh is not
  // uploaded again until it changes.
  return m.indexCount > 0 ? &m : nullptr;
}

void GlMeshCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}
