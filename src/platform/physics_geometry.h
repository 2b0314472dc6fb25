// Shape-against-shape and ray-against-shape tests over WorldShape.
#pragma once

#include "platform/physics_collider.h"

namespace PhysicsGeometry {

struct ShapeContact {
  Vec3 normal;  // push the first shape along this to separate
  float depth = 0;
  Vec3 point;   // a point of the contact, on the second shape's surface
};

// Closest points of segments p1-q1 and p2-q2.
void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2);
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p);

bool AabbOverlap(const WorldShape& a, const WorldShape& b);
// True (with the contact) when the shapes overlap by more than nothing.
bool Penetrate(const WorldShape& a, const WorldShape& b, ShapeContact& out);
// Nearest hit of a ray (unit dir) within maxDist; t is the distance.
bool RayShape(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDist, float& t, Vec3& normal);
// Recomputes the bounds of a shape from its other fields.
void UpdateBounds(WorldShape& s);

}  // namespace PhysicsGeometry
