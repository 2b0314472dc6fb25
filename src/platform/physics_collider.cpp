/*
 * Turns collider components into the world space shapes that the physics code tests, and ties them
 * to the world through enabling and disabling. Shapes are rebuilt from the transform on each call
 * and not cached here, so moves and scale changes show up at the next call. The terrain collider
 * also owns a height grid, which must be set before it can touch anything or return real heights.
 */
#include "platform/physics_collider.h"

#include <cmath>

#include "platform/physics.h"
#include "platform/physics_geometry.h"

namespace {
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

// The nearest active body on this object or an ancestor wins. A disabled body is passed over and
// the search goes on upward.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::GetBounds(Vec3& min, Vec3& max) const {
  WorldShape s = ComputeShape();
  min = s.aabbMin;
  max = s.aabbMax;
}

// Tests this collider alone, with no regard to layers or the trigger flag, and leaves hit
// unchanged on a miss.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  float t;
  Vec3 n;
  if (!PhysicsGeometry::RayShape(ComputeShape(), ray.origin, ray.direction, maxDistance, t, n)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = n;
  return true;
}

int Collider::layerBit() const { return Physics::LayerBit(gameObject()->layer); }

void Collider::OnEnable() {
  // Remembered so that OnDisable leaves the same world; the world nulls it when it is destroyed
  // first.
  world_ = &engine().System<PhysicsWorld>();
  world_->Register(this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(this);
}

WorldShape BoxCollider::ComputeShape() const {
  WorldShape s;
  s.kind = ShapeKind::Box;
  const Transform& t = transform();
  Quat q = t.rotation();
  Vec3 sc = t.lossyScale();
  s.center = t.TransformPoint(center);
  s.axis[0] = q * Vec3::right();
  s.axis[1] = q * Vec3::up();
  s.axis[2] = q * Vec3::forward();
  // Absolute values keep mirrored scales valid: size 2 at scale -3 gives a half extent of 3.
  s.half = {std::fabs(size.x * sc.x) * 0.5f, std::fabs(size.y * sc.y) * 0.5f, std::fabs(size.z * sc.z) * 0.5f};
  PhysicsGeometry::UpdateBounds(s);
  return s;
}

WorldShape SphereCollider::ComputeShape() const {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  const Transform& t = transform();
  Vec3 sc = t.lossyScale();
  s.a = t.TransformPoint(center);
  // A sphere cannot stretch, so the largest axis scale applies: radius 0.5 at scale (1, 2, -3)
  // becomes 1.5.
  s.radius = radius * std::max(MaxAbs(sc.x, sc.y), std::fabs(sc.z));
  PhysicsGeometry::UpdateBounds(s);
  return s;
}

WorldShape CapsuleCollider::ComputeShape() const {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  const Transform& t = transform();
  Vec3 sc = t.lossyScale();
  int dir = Mathf::Clamp(direction, 0, 2);
  float along = std::fabs(sc[dir]);
  float across = dir == 0 ? MaxAbs(sc.y, sc.z) : (dir == 1 ? MaxAbs(sc.x, sc.z) : MaxAbs(sc.x, sc.y));
  s.radius = radius * across;
  // Height includes both round caps. Height 2 with radius 0.5 leaves a core of 0.5 each way; when
  // the caps use up the height, the core is zero and the capsule becomes a sphere.
  float halfCore = std::max(0.0f, height * along * 0.5f - s.radius);
  Vec3 axisLocal;
  axisLocal[dir] = 1;
  Vec3 axis = t.rotation() * axisLocal;
  Vec3 c = t.TransformPoint(center);
  s.a = c - axis * halfCore;
  s.b = c + axis * halfCore;
  PhysicsGeometry::UpdateBounds(s);
  return s;
}

// Everything is validated before the first assignment, so a rejected call keeps the old grid.
// size.y is the extent along z.
bool TerrainCollider::SetHeights(int resX, int resZ, Vec2 size, std::vector<float> heights) {
  if (resX < 2 || resZ < 2 || heights.size() != static_cast<size_t>(resX) * static_cast<size_t>(resZ) ||
      !(size.x > 0) || !(size.y > 0))
    return false;
  for (float h : heights)
    if (!std::isfinite(h)) return false;
  resX_ = resX;
  resZ_ = resZ;
  size_ = size;
  heights_ = std::move(heights);
  minH_ = maxH_ = heights_[0];
  for (float h : heights_) {
    minH_ = std::min(minH_, h);
    maxH_ = std::max(maxH_, h);
  }
  return true;
}

void TerrainCollider::SampleLocal(float x, float z, float& h, Vec3& n) const {
  if (resX_ < 2) {
    h = 0;
    n = Vec3::up();
    return;
  }
  const int nx = resX_ - 1, nz = resZ_ - 1;
  const float cx = size_.x / nx, cz = size_.y / nz;
  float fx = x / cx, fz = z / cz;
  // Clamped to the last cell so that ix + 1 stays on the grid. Points outside take the height of
  // the nearest edge.
  int ix = Mathf::Clamp(static_cast<int>(std::floor(fx)), 0, nx - 1);
  int iz = Mathf::Clamp(static_cast<int>(std::floor(fz)), 0, nz - 1);
  float tx = Mathf::Clamp01(fx - ix), tz = Mathf::Clamp01(fz - iz);
  float h00 = GetHeight(ix, iz), h10 = GetHeight(ix + 1, iz), h01 = GetHeight(ix, iz + 1);
  float h11 = GetHeight(ix + 1, iz + 1);
  float dx, dz;
  // Each cell is two triangles split along the h10 to h01 diagonal. With h00 = 0, h10 = 2, h01 = 4
  // and h11 = 10, the point (0.25, 0.25) gives 1.5 and (0.75, 0.75) gives 6.5. On the diagonal
  // both formulas agree, so the surface has no step.
  if (tx + tz <= 1) {
    h = h00 + (h10 - h00) * tx + (h01 - h00) * tz;
    dx = (h10 - h00) / cx;
    dz = (h01 - h00) / cz;
  } else {
    h = h11 + (h01 - h11) * (1 - tx) + (h10 - h11) * (1 - tz);
    dx = (h11 - h01) / cx;
    dz = (h11 - h10) / cz;
  }
  n = Vec3{-dx, 1, -dz}.normalized();
}

// Only the object's position is applied; its rotation and scale do not affect the terrain.
float TerrainCollider::SampleHeight(const Vec3& worldPos) const {
  Vec3 o = transform().position();
  float h;
  Vec3 n;
  SampleLocal(worldPos.x - o.x, worldPos.z - o.z, h, n);
  return o.y + h;
}

Vec3 TerrainCollider::SampleNormal(const Vec3& worldPos) const {
  Vec3 o = transform().position();
  float h;
  Vec3 n;
  SampleLocal(worldPos.x - o.x, worldPos.z - o.z, h, n);
  return n;
}

WorldShape TerrainCollider::ComputeShape() const {
  WorldShape s;
  s.kind = ShapeKind::HeightField;
  // The shape points back to this collider for its heights, so it must not outlive it.
  s.terrain = this;
  s.origin = transform().position();
  PhysicsGeometry::UpdateBounds(s);
  if (resX_ < 2) s.aabbMax = s.aabbMin - Vec3::one();  // no grid yet: overlaps nothing
  return s;
}
