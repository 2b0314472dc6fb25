/*
 * Finds how far two world-space shapes overlap and where a ray first meets one. Penetrate drops
 * pairs whose bounds are apart, then picks a pair test; the contact's normal pushes the first
 * shape out of the second, so a test run with its arguments swapped has its normal flipped.
 * Spheres and capsules share code as a segment with a radius. RayShape picks the ray test by kind.
 * Bounds are read as stored, so UpdateBounds has to run after a shape's other fields change and
 * before Penetrate.
 */
#include "platform/physics_geometry.h"

#include <cmath>
#include <limits>

namespace PhysicsGeometry {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Dot products with the axes undo the box's rotation, which needs them to be unit length and
// perpendicular; FromBox is the inverse under the same condition.
Vec3 ToBox(const WorldShape& box, const Vec3& p) {
  Vec3 d = p - box.center;
  return {Vec3::Dot(d, box.axis[0]), Vec3::Dot(d, box.axis[1]), Vec3::Dot(d, box.axis[2])};
}
Vec3 FromBox(const WorldShape& box, const Vec3& l) {
  return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}
Vec3 ClampLocal(const WorldShape& box, const Vec3& l) {
  return {Mathf::Clamp(l.x, -box.half.x, box.half.x), Mathf::Clamp(l.y, -box.half.y, box.half.y),
          Mathf::Clamp(l.z, -box.half.z, box.half.z)};
}

// The core of a round shape: a segment (a point for a sphere) and a radius.
void Core(const WorldShape& s, Vec3& p, Vec3& q, float& r) {
  p = s.a;
  // A sphere becomes a segment of zero length, which the segment routines accept.
  q = s.kind == ShapeKind::Capsule ? s.b : s.a;
  r = s.radius;
}

// Compares the gap between the closest points of the two cores with the summed radii. With radii
// 0.5 and 0.5 and cores 0.8 apart, depth is 0.2; an exact touch is no contact.
bool SegmentSegment(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
  Vec3 p1, q1, p2, q2;
  float r1, r2;
  Core(a, p1, q1, r1);
  Core(b, p2, q2, r2);
  Vec3 c1, c2;
  ClosestSegmentSegment(p1, q1, p2, q2, c1, c2);
  Vec3 d = c1 - c2;
  float dist = d.magnitude();
  float rr = r1 + r2;
  if (dist >= rr) return false;
  // Cores that meet give no direction to divide out, so up is used.
  out.normal = dist > 1e-6f ? d / dist : Vec3::up();
  out.depth = rr - dist;
  out.point = c2 + out.normal * r2;
  return true;
}

// Round shape a against box b.
bool SegmentBox(const WorldShape& a, const WorldShape& box, ShapeContact& out) {
  Vec3 p, q;
  float r;
  Core(a, p, q, r);
  Vec3 lp = ToBox(box, p), lq = ToBox(box, q);
  auto distSq = [&](float t) {
    Vec3 l = Vec3::LerpUnclamped(lp, lq, t);
    return (l - ClampLocal(box, l)).sqrMagnitude();
  };
  // The distance from a segment to a box is convex along the segment: narrow it down.
  float lo = 0, hi = 1;
  if ((lq - lp).sqrMagnitude() > 1e-12f) {
    // Each pass drops an outer third that the minimum does not need, so 28 passes leave about
    // 0.00001 of the core's length.
    for (int i = 0; i < 28; ++i) {
      float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (distSq(m1) <= distSq(m2)) hi = m2; else lo = m1;
    }
  }
  float t = (lo + hi) * 0.5f;
  Vec3 l = Vec3::LerpUnclamped(lp, lq, t);
  Vec3 lc = ClampLocal(box, l);
  Vec3 d = l - lc;
  float dist = d.magnitude();
  if (dist > 1e-6f) {
    if (dist >= r) return false;
    Vec3 nl = d / dist;
    out.normal = (box.axis[0] * nl.x + box.axis[1] * nl.y + box.axis[2] * nl.z).normalized();
    out.depth = r - dist;
    out.point = FromBox(box, lc);
    return true;
  }
  // The core is inside the box: leave by the nearest face.
  int best = 0;
  float bestPen = kInf;
  for (int k = 0; k < 3; ++k) {
    float pen = box.half[k] - std::fabs(l[k]);
    if (pen < bestPen) {
      bestPen = pen;
      best = k;
    }
  }
  float sign = l[best] >= 0 ? 1.0f : -1.0f;
  out.normal = box.axis[best] * sign;
  // The core must first reach the face and then clear it by the radius: 0.3 inside with radius 0.5
  // gives 0.8.
  out.depth = bestPen + r;
  Vec3 face = l;
  face[best] = box.half[best] * sign;
  out.point = FromBox(box, face);
  return true;
}

// Separating axis test: the boxes are apart if their projections fail to overlap on a face axis of
// either box or on a cross product of their edges. The axis with the lowest score gives the
// normal. out.depth may already have been written when a later axis returns false.
bool BoxBox(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
  Vec3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = a.axis[i];
  for (int i = 0; i < 3; ++i) axes[n++] = b.axis[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[n++] = Vec3::Cross(a.axis[i], b.axis[j]);
  Vec3 centres = b.center - a.center;
  float bestOverlap = kInf;
  Vec3 bestAxis;
  for (int k = 0; k < n; ++k) {
    Vec3 L = axes[k];
    float len = L.magnitude();
    if (len < 1e-4f) continue;  // parallel edges: covered by the face axes
    L = L / len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(Vec3::Dot(a.axis[i], L));
      rb += b.half[i] * std::fabs(Vec3::Dot(b.axis[i], L));
    }
    float dist = Vec3::Dot(centres, L);
    float overlap = ra + rb - std::fabs(dist);
    if (overlap <= 0) return false;
    // Prefer face axes a little: their contacts are steadier.
    float score = k < 6 ? overlap : overlap * 1.05f + 1e-4f;
    // An edge axis must win by about 5%: an overlap of 0.097 scores 0.10195 and loses to a face
    // overlap of 0.1. The depth keeps the unweighted overlap.
    if (score < bestOverlap) {
      bestOverlap = score;
      bestAxis = dist > 0 ? -L : L;
      out.depth = overlap;
    }
  }
  out.normal = bestAxis;
  // The corner of a that reaches deepest into b.
  Vec3 corner = a.center;
  for (int i = 0; i < 3; ++i) corner += a.axis[i] * (a.half[i] * (Vec3::Dot(a.axis[i], bestAxis) > 0 ? -1.0f : 1.0f));
  out.point = ClosestPointOnBox(b, corner);
  return true;
}

// Shape a against the terrain t, sampled at a few points of a's core.
bool ShapeTerrain(const WorldShape& a, const WorldShape& t, ShapeContact& out) {
  const TerrainCollider& tc = *t.terrain;
  Vec3 samples[10];
  int n = 0;
  float r = 0;
  if (a.kind == ShapeKind::Sphere) {
    samples[n++] = a.a;
    r = a.radius;
  } else if (a.kind == ShapeKind::Capsule) {
    r = a.radius;
    float len = (a.b - a.a).magnitude();
    // Samples lie at most a radius apart until the cap of eight: length 1 with radius 0.5 gives
    // three. The minimum of two keeps count - 1 from being zero.
    int count = Mathf::Clamp(static_cast<int>(std::ceil(len / std::max(r, 1e-3f))) + 1, 2, 8);
    for (int i = 0; i < count; ++i) samples[n++] = Vec3::LerpUnclamped(a.a, a.b, static_cast<float>(i) / (count - 1));
  } else if (a.kind == ShapeKind::Box) {
    for (int i = 0; i < 8; ++i) {
      Vec3 c = a.center;
      c += a.axis[0] * (i & 1 ? a.half.x : -a.half.x);
      c += a.axis[1] * (i & 2 ? a.half.y : -a.half.y);
      c += a.axis[2] * (i & 4 ? a.half.z : -a.half.z);
      samples[n++] = c;
    }
    samples[n++] = a.center;
  } else {
    return false;
  }
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const Vec3& s = samples[i];
    float lx = s.x - t.origin.x, lz = s.z - t.origin.z;
    if (!tc.ContainsLocal(lx, lz)) continue;
    float h;
    Vec3 nrm;
    tc.SampleLocal(lx, lz, h, nrm);
    float hw = t.origin.y + h;
    // The ground is solid below its surface, so a point under it is pushed out, not through.
    float d = (s.y - hw) * nrm.y;
    // Scaling the vertical gap by nrm.y gives the distance to the slope's plane: 1 above ground
    // with nrm.y 0.5 is 0.5. Below ground d is negative, so 2 under flat ground with radius 0.5
    // gives depth 2.5.
    if (d >= r) continue;
    float depth = r - d;
    if (!any || depth > out.depth) {
      any = true;
      out.depth = depth;
      out.normal = nrm;
      out.point = {s.x, hw, s.z};
    }
  }
  return any;
}

// Solves the quadratic for a unit d and takes the nearer root: a centre 5 straight ahead with
// radius 1 gives b = -5, cc = 24 and t = 4. With the start outside, b > 0 means the ray faces
// away.
bool RaySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float& t) {
  Vec3 m = o - c;
  float b = Vec3::Dot(m, d);
  float cc = Vec3::Dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

// Takes the nearer of two kinds of hit: the side, tested as an endless cylinder and kept only
// between the ends, and the spheres at both ends. A start inside or on the surface is a miss, as
// in RaySphere.
bool RayCapsule(const WorldShape& s, const Vec3& o, const Vec3& d, float& t, Vec3& normal) {
  Vec3 ab = s.b - s.a;
  float len = ab.magnitude();
  if (len < 1e-6f) {
    if (!RaySphere(s.a, s.radius, o, d, t)) return false;
    normal = (o + d * t - s.a).normalized();
    return true;
  }
  if ((o - ClosestPointOnSegment(s.a, s.b, o)).sqrMagnitude() <= s.radius * s.radius) return false;
  Vec3 u = ab / len;
  Vec3 m = o - s.a;
  // Removing the part along the axis turns the side into a circle test. A ray along the axis
  // leaves qa near zero and can only hit a cap.
  Vec3 mp = m - u * Vec3::Dot(m, u);
  Vec3 dp = d - u * Vec3::Dot(d, u);
  float best = kInf;
  float qa = Vec3::Dot(dp, dp), qb = 2 * Vec3::Dot(mp, dp), qc = Vec3::Dot(mp, mp) - s.radius * s.radius;
  if (qa > 1e-12f) {
    float disc = qb * qb - 4 * qa * qc;
    if (disc >= 0) {
      float tc = (-qb - std::sqrt(disc)) / (2 * qa);
      float axial = Vec3::Dot(m + d * tc, u);
      if (tc >= 0 && axial >= 0 && axial <= len) {
        best = tc;
        normal = (mp + dp * tc).normalized();
      }
    }
  }
  for (const Vec3& c : {s.a, s.b}) {
    float ts;
    if (RaySphere(c, s.radius, o, d, ts) && ts < best) {
      Vec3 hp = o + d * ts;
      float axial = Vec3::Dot(hp - s.a, u);
      if (axial <= 0 || axial >= len) {  // the caps only; the side is the cylinder's
        best = ts;
        normal = (hp - c).normalized();
      }
    }
  }
  if (best == kInf) return false;
  t = best;
  return true;
}

// Cuts the ray by each pair of opposite faces in box space; it hits when the latest entry is no
// later than the earliest exit. From -3 along an axis with half extent 1, entry is 2, exit is 4
// and the normal is the negative axis.
bool RayBox(const WorldShape& b, const Vec3& o, const Vec3& d, float& t, Vec3& normal) {
  Vec3 lo = ToBox(b, o);
  Vec3 ld{Vec3::Dot(d, b.axis[0]), Vec3::Dot(d, b.axis[1]), Vec3::Dot(d, b.axis[2])};
  float tmin = -kInf, tmax = kInf;
  int enterAxis = -1;
  float enterSign = 1;
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(ld[k]) < 1e-12f) {
      if (lo[k] < -b.half[k] || lo[k] > b.half[k]) return false;
      continue;
    }
    float inv = 1.0f / ld[k];
    float t1 = (-b.half[k] - lo[k]) * inv, t2 = (b.half[k] - lo[k]) * inv;
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      enterAxis = k;
      enterSign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmin < 0 || enterAxis < 0) return false;  // starts inside or behind
  t = tmin;
  normal = b.axis[enterAxis] * enterSign;
  return true;
}

// Solves for the hit's weights u and v along two edges, then for the distance. The small slack
// keeps a ray on a shared edge from slipping between triangles. Both sides count as hits, so
// RayTerrain checks the facing first.
bool RayTriangle(const Vec3& o, const Vec3& d, const Vec3& v0, const Vec3& v1, const Vec3& v2, float& t) {
  Vec3 e1 = v1 - v0, e2 = v2 - v0;
  Vec3 p = Vec3::Cross(d, e2);
  float det = Vec3::Dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  Vec3 s = o - v0;
  float u = Vec3::Dot(s, p) * inv;
  if (u < -1e-6f || u > 1 + 1e-6f) return false;
  Vec3 q = Vec3::Cross(s, e1);
  float v = Vec3::Dot(d, q) * inv;
  if (v < -1e-6f || u + v > 1 + 1e-6f) return false;
  t = Vec3::Dot(e2, q) * inv;
  return t >= 0;
}

// Clips the ray to the grid's box, then walks the cells in the order the ray crosses them, so the
// first accepted hit is the nearest. Moving the origin into grid space leaves t values unchanged.
bool RayTerrain(const WorldShape& s, const Vec3& origin, const Vec3& d, float maxDist, float& tOut, Vec3& normal) {
  const TerrainCollider& tc = *s.terrain;
  if (tc.resolutionX() < 2 || tc.resolutionZ() < 2) return false;
  Vec3 o = origin - s.origin;
  const float sx = tc.size().x, sz = tc.size().y;
  // Clip to the grid's box.
  float t0 = 0, t1 = maxDist;
  const float lo[3] = {0, tc.minHeight() - 1e-3f, 0}, hi[3] = {sx, tc.maxHeight() + 1e-3f, sz};
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(d[k]) < 1e-12f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  const int nx = tc.resolutionX() - 1, nz = tc.resolutionZ() - 1;
  const float cx = sx / nx, cz = sz / nz;
  Vec3 p = o + d * t0;
  int ix = Mathf::Clamp(static_cast<int>(std::floor(p.x / cx)), 0, nx - 1);
  int iz = Mathf::Clamp(static_cast<int>(std::floor(p.z / cz)), 0, nz - 1);
  int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
  // tMaxX is the distance to the next cell border in x, tDeltaX the distance between borders. With
  // cx = 2, ix = 1, o.x = 2.5 and d.x = 0.5 they are 3 and 4. Infinity keeps a ray with no x
  // movement from stepping in x.
  float tMaxX = std::fabs(d.x) > 1e-12f ? ((ix + (d.x > 0 ? 1 : 0)) * cx - o.x) / d.x : kInf;
  float tMaxZ = std::fabs(d.z) > 1e-12f ? ((iz + (d.z > 0 ? 1 : 0)) * cz - o.z) / d.z : kInf;
  float tDeltaX = std::fabs(d.x) > 1e-12f ? cx / std::fabs(d.x) : kInf;
  float tDeltaZ = std::fabs(d.z) > 1e-12f ? cz / std::fabs(d.z) : kInf;
  for (int guard = 0; guard < (nx + nz + 4); ++guard) {
    Vec3 v00{ix * cx, tc.GetHeight(ix, iz), iz * cz};
    Vec3 v10{(ix + 1) * cx, tc.GetHeight(ix + 1, iz), iz * cz};
    Vec3 v01{ix * cx, tc.GetHeight(ix, iz + 1), (iz + 1) * cz};
    Vec3 v11{(ix + 1) * cx, tc.GetHeight(ix + 1, iz + 1), (iz + 1) * cz};
    float best = kInf, t;
    Vec3 bestN;
    // The order of the cross products makes both normals point up, which the facing tests below
    // rely on.
    Vec3 n1 = Vec3::Cross(v01 - v00, v10 - v00).normalized();
    Vec3 n2 = Vec3::Cross(v10 - v11, v01 - v11).normalized();
    // Only from above: the ground has no underside to hit.
    if (Vec3::Dot(d, n1) < 0 && RayTriangle(o, d, v00, v10, v01, t) && t < best) { best = t; bestN = n1; }
    if (Vec3::Dot(d, n2) < 0 && RayTriangle(o, d, v11, v01, v10, t) && t < best) { best = t; bestN = n2; }
    if (best <= t1 && best >= t0 - 1e-4f) {
      tOut = std::max(best, 0.0f);
      normal = bestN;
      return true;
    }
    if (tMaxX < tMaxZ) {
      if (tMaxX > t1) break;
      ix += stepX;
      tMaxX += tDeltaX;
    } else {
      if (tMaxZ > t1) break;
      iz += stepZ;
      tMaxZ += tDeltaZ;
    }
    if (ix < 0 || iz < 0 || ix >= nx || iz >= nz) break;
  }
  return false;
}

}  // namespace

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
  Vec3 ab = b - a;
  float l2 = ab.sqrMagnitude();
  if (l2 < 1e-12f) return a;
  return a + ab * Mathf::Clamp01(Vec3::Dot(p - a, ab) / l2);
}

// A point inside the box comes back unchanged, since clamping moves only what lies outside.
Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p) { return FromBox(box, ClampLocal(box, ToBox(box, p))); }

// Solves for the closest points of the endless lines, clamps s, derives t, and solves s again if t
// had to be clamped. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), s is 0.25 and t is -0.5; t becomes 0
// and the points are (1,0,0) and (1,1,0).
void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
  float s, t;
  if (a <= 1e-12f && e <= 1e-12f) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= 1e-12f) {
    s = 0;
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vec3::Dot(d1, r);
    if (e <= 1e-12f) {
      t = 0;
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vec3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single answer, so s starts at 0 and t follows from it.
      s = denom > 1e-12f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

bool AabbOverlap(const WorldShape& a, const WorldShape& b) {
  return a.aabbMin.x <= b.aabbMax.x && a.aabbMax.x >= b.aabbMin.x && a.aabbMin.y <= b.aabbMax.y &&
         a.aabbMax.y >= b.aabbMin.y && a.aabbMin.z <= b.aabbMax.z && a.aabbMax.z >= b.aabbMin.z;
}

bool Penetrate(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
  if (!AabbOverlap(a, b)) return false;
  const bool aTerrain = a.kind == ShapeKind::HeightField, bTerrain = b.kind == ShapeKind::HeightField;
  if (aTerrain && bTerrain) return false;
  if (bTerrain) return ShapeTerrain(a, b, out);
  if (aTerrain) {
    if (!ShapeTerrain(b, a, out)) return false;
    out.normal = -out.normal;
    return true;
  }
  const bool aBox = a.kind == ShapeKind::Box, bBox = b.kind == ShapeKind::Box;
  if (aBox && bBox) return BoxBox(a, b, out);
  if (bBox) return SegmentBox(a, b, out);
  if (aBox) {
    if (!SegmentBox(b, a, out)) return false;
    // SegmentBox put the point on a's face; going back by the depth reaches b's surface, so a face
    // at 1 with depth 0.2 gives 0.8. This needs the normal before it is flipped.
    out.point = out.point - out.normal * out.depth;  // onto b's side
    out.normal = -out.normal;
    return true;
  }
  return SegmentSegment(a, b, out);
}

bool RayShape(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDist, float& t, Vec3& normal) {
  bool hit = false;
  switch (s.kind) {
    case ShapeKind::Sphere:
      hit = RaySphere(s.a, s.radius, origin, dir, t);
      if (hit) normal = (origin + dir * t - s.a).normalized();
      break;
    case ShapeKind::Capsule: hit = RayCapsule(s, origin, dir, t, normal); break;
    case ShapeKind::Box: hit = RayBox(s, origin, dir, t, normal); break;
    case ShapeKind::HeightField: return RayTerrain(s, origin, dir, maxDist, t, normal);
  }
  return hit && t <= maxDist;
}

void UpdateBounds(WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      Vec3 r{s.radius, s.radius, s.radius};
      s.aabbMin = s.a - r;
      s.aabbMax = s.a + r;
      break;
    }
    case ShapeKind::Capsule: {
      Vec3 r{s.radius, s.radius, s.radius};
      s.aabbMin = Vec3::Min(s.a, s.b) - r;
      s.aabbMax = Vec3::Max(s.a, s.b) + r;
      break;
    }
    case ShapeKind::Box: {
      Vec3 e;
      // The box's reach along each world axis: a cube of half extent 1 turned 45 degrees about y
      // reaches 1.414 in x and z.
      for (int k = 0; k < 3; ++k)
        e[k] = std::fabs(s.axis[0][k]) * s.half.x + std::fabs(s.axis[1][k]) * s.half.y + std::fabs(s.axis[2][k]) * s.half.z;
      s.aabbMin = s.center - e;
      s.aabbMax = s.center + e;
      break;
    }
    case ShapeKind::HeightField: {
      // A shape wholly more than 1000 below the lowest height falls outside these bounds, so
      // Penetrate ignores it.
      const TerrainCollider& t = *s.terrain;
      // Solid below its surface: what sank under it still overlaps it and is pushed back up.
      s.aabbMin = s.origin + Vec3{0, t.minHeight() - 1000.0f, 0};
      s.aabbMax = s.origin + Vec3{t.size().x, t.maxHeight(), t.size().y};
      break;
    }
  }
}

}  // namespace PhysicsGeometry
