// Colliders: the shapes the physics world collides, triggers and ray-casts against.
// Box, sphere and capsule follow their object's position, rotation and scale; the terrain
// collider is a height grid laid out from its object's position along +X and +Z.
#pragma once

#include <vector>

#include "platform/object.h"

class Rigidbody;
class PhysicsWorld;
struct RaycastHit;
struct Ray;

enum class ShapeKind { Sphere, Capsule, Box, HeightField };

class TerrainCollider;

// A collider's shape in world space at one moment; rebuilt from the transform when needed.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 a, b;          // sphere: a is the centre; capsule: the core segment a-b
  float radius = 0;   // sphere and capsule
  Vec3 center;        // box centre
  Vec3 axis[3];       // box axes (unit)
  Vec3 half;          // box half extents along its axes
  const TerrainCollider* terrain = nullptr;
  Vec3 origin;        // terrain corner in world space
  Vec3 aabbMin, aabbMax;
};

// Base of every collider. A collider is a Behaviour so that it has an enabled switch and
// joins the world while its object is active.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vec3 center;  // offset in the object's local space (not used by the terrain)

  // The rigid body this collider moves with: on its object or on an ancestor.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds of the shape now.
  void GetBounds(Vec3& min, Vec3& max) const;
  // Ray against this collider alone; false when it misses within maxDistance.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The shape in world space, from the current transform.
  virtual WorldShape ComputeShape() const = 0;
  int layerBit() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  bool registered_ = false;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  WorldShape ComputeShape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  WorldShape ComputeShape() const override;
};

// direction: 0 = X, 1 = Y, 2 = Z axis of the object; height includes both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  WorldShape ComputeShape() const override;
};

// Terrain from a grid of heights (metres above the object's y). Sample (ix, iz) sits at
// object position + (ix * size.x / (resolutionX - 1), h, iz * size.y / (resolutionZ - 1)).
// Each cell is two triangles split along its (0,0)-(1,1) diagonal. The object's rotation and
// scale are not applied: terrains lie level.
class TerrainCollider : public Collider {
 public:
  // Replaces the grid; heights are row by row along X, rows along Z (resX * resZ values).
  // False (grid unchanged) when the counts do not match or are under 2.
  bool SetHeights(int resX, int resZ, Vec2 size, std::vector<float> heights);
  int resolutionX() const { return resX_; }
  int resolutionZ() const { return resZ_; }
  Vec2 size() const { return size_; }
  float GetHeight(int ix, int iz) const { return heights_[static_cast<size_t>(iz * resX_ + ix)]; }
  float minHeight() const { return minH_; }
  float maxHeight() const { return maxH_; }

  // World height of the surface under a world point (clamped to the grid's edge).
  float SampleHeight(const Vec3& worldPos) const;
  // Surface normal under a world point.
  Vec3 SampleNormal(const Vec3& worldPos) const;
  // Height and normal in the grid's own space (x, z measured from the corner).
  void SampleLocal(float x, float z, float& h, Vec3& n) const;
  bool ContainsLocal(float x, float z) const { return x >= 0 && z >= 0 && x <= size_.x && z <= size_.y; }

  WorldShape ComputeShape() const override;

 private:
  int resX_ = 0, resZ_ = 0;
  Vec2 size_;
  std::vector<float> heights_;
  float minH_ = 0, maxH_ = 0;
};
