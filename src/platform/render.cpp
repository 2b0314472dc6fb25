/*
 * Does the CPU-side work on meshes and cameras: normals, bounds and merging, and the mapping
 * between world, viewport and screen pixels. The camera methods share one screen size, set through
 * SetScreenSize; pixelRect() scales the viewport by it, and aspect(), the projection and the
 * screen conversions build on that. The lookups of the main camera and the terrain go through the
 * current engine and give nullptr without one.
 */
#include "platform/render.h"

#include <algorithm>

namespace {
int gScreenWidth = 1280;
int gScreenHeight = 720;
}  // namespace

// ---------------------------------------------------------------- Mesh

void Mesh::RecalculateNormals() {
  for (Vertex& v : vertices) v.normal = Vec3::zero();
  // Written as i + 2 < size so that an empty list does not underflow; one or two leftover indices
  // are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex& a = vertices[indices[i]];
    Vertex& b = vertices[indices[i + 1]];
    Vertex& c = vertices[indices[i + 2]];
    Vec3 n = Vec3::Cross(b.position - a.position, c.position - a.position);  // area-weighted
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (Vertex& v : vertices) {
    Vec3 n = v.normal.normalized();
    // A vertex that no triangle with area uses has no direction, so it points up.
    v.normal = n.sqrMagnitude() > 0 ? n : Vec3::up();
  }
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3::zero();
    return;
  }
  // Starts from a real vertex: starting from zero would stretch the box to the origin.
  boundsMin = boundsMax = vertices[0].position;
  for (const Vertex& v : vertices) {
    boundsMin = Vec3::Min(boundsMin, v.position);
    boundsMax = Vec3::Max(boundsMax, v.position);
  }
}

void Mesh::Append(const Mesh& other, const Mat4& m, const Color* tint) {
  // Taken before anything is added: with 24 vertices already here, index 2 of other becomes 26.
  // other must not be this mesh, as push_back would upset the loop over its vertices.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (Vertex v : other.vertices) {
    v.position = m.MultiplyPoint(v.position);
    v.normal = m.MultiplyVector(v.normal).normalized();
    if (tint) v.color = v.color * *tint;
    vertices.push_back(v);
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
  RecalculateBounds();
  MarkChanged();
}

// ---------------------------------------------------------------- Camera

void Camera::SetScreenSize(int width, int height) {
  // At least one pixel, so the size cannot be zero as a divisor.
  gScreenWidth = std::max(1, width);
  gScreenHeight = std::max(1, height);
}
int Camera::screenWidth() { return gScreenWidth; }
int Camera::screenHeight() { return gScreenHeight; }

Rect Camera::pixelRect() const {
  return {rect.x * gScreenWidth, rect.y * gScreenHeight, rect.width * gScreenWidth, rect.height * gScreenHeight};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::viewMatrix() const { return Mat4::View(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 local = transform().rotation().inverse() * (world - transform().position());
  // Local z grows forward, while the projection looks down negative z, hence the flip.
  Vec4 clip = projectionMatrix().Multiply(Vec4(local.x, local.y, -local.z, 1.0f));
  Rect r = pixelRect();
  if (clip.w == 0.0f) return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, local.z};
  float nx = clip.x / clip.w, ny = clip.y / clip.w;
  // z is the local depth, not a clip value, so a negative one marks a point behind the camera.
  return {r.x + (nx * 0.5f + 0.5f) * r.width, r.y + (ny * 0.5f + 0.5f) * r.height, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  Rect r = pixelRect();
  float nx = r.width > 0 ? ((p.x - r.x) / r.width) * 2.0f - 1.0f : 0.0f;
  float ny = r.height > 0 ? ((p.y - r.y) / r.height) * 2.0f - 1.0f : 0.0f;
  // Half the view's height at distance 1: about 0.577 for 60 degrees.
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vec3 dirLocal{nx * t * aspect(), ny * t, 1.0f};
  Ray ray;
  ray.origin = transform().position();
  ray.direction = (transform().rotation() * dirLocal).normalized();
  return ray;
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  Rect r = pixelRect();
  Ray ray = ScreenPointToRay({r.x + v.x * r.width, r.y + v.y * r.height});
  Vec3 fwd = transform().forward();
  float along = Vec3::Dot(ray.direction, fwd);
  // v.z is depth along the view, but the ray is slanted: depth 10 with a cosine of 0.8 lies 12.5
  // along it.
  return ray.origin + ray.direction * (along > 1e-6f ? v.z / along : v.z);
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  // The first object tagged "MainCamera" whose (first) camera is on, by the camera registry.
  for (const Engine::RegistryMember& m : Engine::Current().Registered<Camera>()) {
    auto* c = static_cast<Camera*>(m.cast);
    GameObject* go = c->gameObject();
    if (go->IsDestroyPending() || go->tag != "MainCamera" || !go->activeInHierarchy()) continue;
    // A second camera on the same object does not count, even when the first is off.
    if (go->FirstOfKind<Camera>(ComponentKind::Camera) != c) continue;
    if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

// ---------------------------------------------------------------- quality and terrain

void QualitySettings::SetQualityLevel(int level) { level_ = std::clamp(level, 0, kLevels - 1); }

float QualitySettings::drawDistanceScale() const {
  static const float scale[kLevels] = {0.4f, 0.6f, 0.8f, 1.0f};
  return scale[level_];
}

Terrain* Terrain::activeTerrain() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().FindObjectOfType<Terrain>();
}
