/*
 * Turns profiles, outlines, paths and rings of points into indexed triangle meshes. Cylinder,
 * cone, sphere and capsule are just profiles handed to Lathe, which lays out rows of vertices,
 * joins neighbouring rows with StitchRings and closes open ends with CapRing; Tube does the same
 * along a path. Extrude cuts its outline into triangles and adds walls, while Loft joins its rings
 * itself because they do not repeat their first point. Hard edges come from separate vertices at
 * one position with different normals, so merging vertices by position would round them off.
 */
#include "art/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace MeshBuilder {
namespace {

constexpr float kTau = 6.28318530718f;

uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Color& c, Vec2 uv = {}) {
  Vertex v;
  v.position = p;
  v.normal = n.normalized();
  v.color = c;
  v.uv = uv;
  m.vertices.push_back(v);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// Rings of (cols + 1) vertices laid out row after row; stitches row r to r + 1.
// Rows flagged as collapsed (a pole) skip their degenerate triangle.
void StitchRings(Mesh& m, uint32_t base, int rows, int cols, const std::vector<bool>& pole) {
  // With cols = 4 a row holds 5 vertices, the last lying on the first, so column c + 1 needs no
  // wrap-around. The winding faces outward only if rings run counter-clockwise seen from the last
  // row's side.
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      uint32_t a = base + r * (cols + 1) + c, b = a + 1;
      uint32_t d = base + (r + 1) * (cols + 1) + c, e = d + 1;
      // In a pole row a and b share one position, so this triangle would have no area; the same
      // goes for d and e in the next one.
      if (!pole[r]) AddTri(m, a, b, d);
      if (!pole[r + 1]) AddTri(m, b, e, d);
    }
  }
}

// Flat disc closing a ring of cols + 1 vertices; up = true faces the ring's +axis side.
void CapRing(Mesh& m, const std::vector<Vec3>& ring, const Vec3& centre, const Vec3& normal, const Color& c,
             bool facesPositive) {
  // The cap gets its own copies of the ring's vertices, because the side's vertices carry normals
  // pointing outward and sharing them would shade the edge as if it were round. The ring must end
  // with a repeat of its first point, or one wedge stays open.
  uint32_t mid = AddVertex(m, centre, normal, c, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (const Vec3& p : ring) AddVertex(m, p, normal, c);
  for (size_t j = 0; j + 1 < ring.size(); ++j) {
    uint32_t a = first + static_cast<uint32_t>(j), b = a + 1;
    if (facesPositive)
      AddTri(m, mid, a, b);
    else
      AddTri(m, mid, b, a);
  }
}

// Signed area by the shoelace sum: positive for a counter-clockwise outline, negative for a
// clockwise one. Extrude needs only the sign.
float PolygonArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// The point is inside when it lies on the same side of all three edges, whichever way the triangle
// winds. A point exactly on an edge gives a zero, which is neither sign, so it counts as inside
// and blocks an ear.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto side = [](Vec2 p1, Vec2 p2, Vec2 p3) { return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y); };
  float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Ear clipping of a counter-clockwise simple polygon; returns index triples.
std::vector<int> Triangulate(const std::vector<Vec2>& p) {
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  std::vector<int> out;
  int guard = 0;
  // Each pass cuts off one convex corner whose triangle holds no other remaining point, then
  // starts again on the smaller polygon. A simple polygon of n points thus gives n - 2 triangles:
  // a pentagon loses two ears and the last three points form the third.
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      if (cross <= 1e-9f) continue;  // reflex corner
      bool inside = false;
      for (int k : idx)
        if (k != ia && k != ib && k != ic && PointInTriangle(p[k], a, b, c)) {
          inside = true;
          break;
        }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: give up on the rest rather than loop forever
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace

// Each face has four vertices of its own, 24 in all, so that its normal stays flat up to the
// edges.
Mesh Box(const Vec3& size, const Color& color) {
  Mesh m;
  Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // u x v = n, so the corners below run counter-clockwise seen from outside.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 v = Vec3::Cross(n, u);
    // The dot products pick the half size along each face direction. Their absolute value is
    // needed because v can point down an axis, and a negative length would flip the face's
    // winding.
    Vec3 du = u * std::fabs(Vec3::Dot(u, h)), dv = v * std::fabs(Vec3::Dot(v, h));
    Vec3 c = Vec3::Scale(n, h);
    uint32_t a = AddVertex(m, c - du - dv, n, color, {0, 0});
    uint32_t b = AddVertex(m, c + du - dv, n, color, {1, 0});
    uint32_t d = AddVertex(m, c + du + dv, n, color, {1, 1});
    uint32_t e = AddVertex(m, c - du + dv, n, color, {0, 1});
    AddTri(m, a, b, d);
    AddTri(m, a, d, e);
  }
  Finish(m);
  return m;
}

// Fewer than two profile points or three segments give an empty mesh. The profile has to run from
// bottom to top, since both the normals and the winding follow its direction.
Mesh Lathe(const std::vector<Vec2>& profile, int segments, const Color& color,
           const std::function<Color(float, float)>& colorAt) {
  Mesh m;
  const int rows = static_cast<int>(profile.size());
  if (rows < 2 || segments < 3) return m;
  float ymin = profile.front().y, ymax = profile.front().y;
  for (const Vec2& p : profile) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  // A profile lying in one plane has no height, so a span of 1 avoids dividing by zero and v
  // becomes 0 throughout.
  float yspan = ymax - ymin > 1e-6f ? ymax - ymin : 1.0f;
  std::vector<bool> pole(rows);
  for (int r = 0; r < rows; ++r) {
    pole[r] = profile[r].x <= 1e-6f;
    // Tangent of the profile; a repeated point makes a crease (one-sided differences).
    int prev = r > 0 && !(profile[r - 1] == profile[r]) ? r - 1 : r;
    int next = r + 1 < rows && !(profile[r + 1] == profile[r]) ? r + 1 : r;
    if (prev == r && next == r) next = std::min(r + 1, rows - 1), prev = std::max(r - 1, 0);
    if (r > 0 && profile[r - 1] == profile[r]) prev = r;
    if (r + 1 < rows && profile[r + 1] == profile[r]) next = r;
    Vec2 t = profile[next] - profile[prev];
    // Turns the tangent a quarter turn clockwise, which points away from the axis on a rising
    // profile: a cylinder's tangent (0, 1) gives (1, 0). For the points (1, 0), (1, 1), (1, 1),
    // (0, 1) the first copy of (1, 1) faces sideways and the second straight up, which makes a
    // sharp rim.
    Vec2 n2 = Vec2{t.y, -t.x}.normalized();
    if (pole[r]) n2 = {0, r == 0 ? -1.0f : 1.0f};
    // The column at u = 1 repeats the one at u = 0, so that u runs up to 1 at the seam instead of
    // falling back to 0.
    for (int c = 0; c <= segments; ++c) {
      float u = static_cast<float>(c) / segments;
      float phi = u * kTau;
      float s = std::sin(phi), co = std::cos(phi);
      Vec3 p{profile[r].x * s, profile[r].y, profile[r].x * co};
      Vec3 n{n2.x * s, n2.y, n2.x * co};
      float v = (profile[r].y - ymin) / yspan;
      AddVertex(m, p, n, colorAt ? colorAt(u, v) : color, {u, v});
    }
  }
  StitchRings(m, 0, rows, segments, pole);
  // Returns copies, since CapRing appends to m.vertices while it reads the ring and could move the
  // storage under a reference.
  auto ringAt = [&](int r) {
    std::vector<Vec3> ring;
    for (int c = 0; c <= segments; ++c) ring.push_back(m.vertices[r * (segments + 1) + c].position);
    return ring;
  };
  if (!pole[0]) {
    Color c = colorAt ? colorAt(0, (profile[0].y - ymin) / yspan) : color;
    CapRing(m, ringAt(0), {0, profile[0].y, 0}, {0, -1, 0}, c, false);
  }
  if (!pole[rows - 1]) {
    Color c = colorAt ? colorAt(0, (profile[rows - 1].y - ymin) / yspan) : color;
    CapRing(m, ringAt(rows - 1), {0, profile[rows - 1].y, 0}, {0, 1, 0}, c, true);
  }
  Finish(m);
  return m;
}

Mesh Cylinder(float radius, float height, int segments, const Color& color) {
  return Lathe({{radius, 0}, {radius, height}}, segments, color);
}

Mesh Cone(float radius, float height, int segments, const Color& color) {
  return Lathe({{radius, 0}, {0, height}}, segments, color);
}

Mesh Sphere(float radius, int segments, int rings, const Color& color) {
  std::vector<Vec2> prof;
  rings = std::max(rings, 2);
  for (int i = 0; i <= rings; ++i) {
    float th = Mathf::PI * i / rings;
    prof.push_back({radius * std::sin(th), -radius * std::cos(th)});
  }
  // The sine of a rounded pi is not exactly 0, so the end radii are set by hand and Lathe closes
  // them as poles instead of adding tiny caps.
  prof.front().x = prof.back().x = 0;
  return Lathe(prof, segments, color);
}

Mesh Capsule(float radius, float height, int segments, const Color& color, int capRings) {
  std::vector<Vec2> prof;
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5, and the caps then
  // reach from -1 to 1. A height below twice the radius gives 0, so the result is a sphere taller
  // than asked for.
  float half = std::max(0.0f, height * 0.5f - radius);
  const int cap = std::max(1, capRings);
  for (int i = 0; i <= cap; ++i) {
    float th = Mathf::PI * 0.5f * i / cap;
    prof.push_back({radius * std::sin(th), -half - radius * std::cos(th)});
  }
  for (int i = 0; i <= cap; ++i) {
    float th = Mathf::PI * 0.5f * i / cap;
    prof.push_back({radius * std::cos(th), half + radius * std::sin(th)});
  }
  prof.front().x = prof.back().x = 0;
  return Lathe(prof, segments, color);
}

Mesh Torus(float majorRadius, float minorRadius, int segments, int sides, const Color& color) {
  Mesh m;
  for (int j = 0; j <= segments; ++j) {
    float phi = kTau * j / segments;
    for (int k = 0; k <= sides; ++k) {
      float psi = kTau * k / sides;
      Vec3 n{std::cos(psi) * std::sin(phi), std::sin(psi), std::cos(psi) * std::cos(phi)};
      Vec3 p{(majorRadius + minorRadius * std::cos(psi)) * std::sin(phi), minorRadius * std::sin(psi),
             (majorRadius + minorRadius * std::cos(psi)) * std::cos(phi)};
      AddVertex(m, p, n, color);
    }
  }
  // Rows are steps around the major circle; the minor angle runs within a row.
  for (int j = 0; j < segments; ++j)
    for (int k = 0; k < sides; ++k) {
      // Here a row runs around the tube, not around the Y axis as in Lathe, so the corners are
      // taken in another order to keep the triangles facing outward.
      uint32_t a = j * (sides + 1) + k;
      uint32_t b = (j + 1) * (sides + 1) + k;
      uint32_t c = a + 1, d = b + 1;
      AddTri(m, a, b, c);
      AddTri(m, b, d, c);
    }
  Finish(m);
  return m;
}

Mesh Extrude(const std::vector<Vec2>& outlineIn, float depth, const Color& color) {
  Mesh m;
  if (outlineIn.size() < 3) return m;
  std::vector<Vec2> p = outlineIn;
  // Triangulate accepts only counter-clockwise outlines, and the wall normals below rely on the
  // same direction.
  if (PolygonArea(p) < 0) std::reverse(p.begin(), p.end());
  const float hz = depth * 0.5f;
  std::vector<int> tris = Triangulate(p);
  uint32_t front = static_cast<uint32_t>(m.vertices.size());
  for (const Vec2& q : p) AddVertex(m, {q.x, q.y, hz}, {0, 0, 1}, color, q);
  uint32_t back = static_cast<uint32_t>(m.vertices.size());
  for (const Vec2& q : p) AddVertex(m, {q.x, q.y, -hz}, {0, 0, -1}, color, q);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    AddTri(m, front + tris[i], front + tris[i + 1], front + tris[i + 2]);
    // The back uses the same triangles with two corners swapped, so that they face -Z.
    AddTri(m, back + tris[i], back + tris[i + 2], back + tris[i + 1]);
  }
  for (size_t k = 0; k < p.size(); ++k) {
    Vec2 a = p[k], b = p[(k + 1) % p.size()];
    Vec2 e = b - a;
    // On a counter-clockwise outline the outside lies to the right of each edge: the bottom edge
    // (1, 0) gives (0, -1). Every wall has its own four vertices, which keeps the corners sharp.
    Vec3 n = Vec3{e.y, -e.x, 0}.normalized();
    uint32_t A = AddVertex(m, {a.x, a.y, -hz}, n, color);
    uint32_t B = AddVertex(m, {b.x, b.y, -hz}, n, color);
    uint32_t C = AddVertex(m, {b.x, b.y, hz}, n, color);
    uint32_t D = AddVertex(m, {a.x, a.y, hz}, n, color);
    AddTri(m, A, B, C);
    AddTri(m, A, C, D);
  }
  Finish(m);
  return m;
}

Mesh Tube(const std::vector<Vec3>& path, float radius, int sides, const Color& color, float endRadius) {
  Mesh m;
  if (path.size() < 2 || sides < 3) return m;
  if (endRadius < 0) endRadius = radius;
  const int rows = static_cast<int>(path.size());
  // Parallel-transported frames keep the tube from twisting.
  Vec3 t0 = (path[1] - path[0]).normalized();
  // Any direction across the tube will do for a start, but crossing with an axis nearly parallel
  // to the path would give almost zero, so a steep path uses the right axis instead of up.
  Vec3 n = Vec3::Cross(t0, std::fabs(t0.y) < 0.9f ? Vec3::up() : Vec3::right()).normalized();
  std::vector<Vec3> tangents(rows), normals(rows);
  for (int r = 0; r < rows; ++r) {
    Vec3 t = r == 0 ? t0
             : r == rows - 1 ? (path[r] - path[r - 1]).normalized()
                             : (path[r + 1] - path[r - 1]).normalized();
    // Takes the previous ring's normal and removes the part along the new tangent, so each frame
    // turns only as much as the path bends. The rings must therefore be worked out in path order.
    n = (n - t * Vec3::Dot(n, t)).normalized();
    tangents[r] = t;
    normals[r] = n;
  }
  std::vector<std::vector<Vec3>> rings(rows);
  for (int r = 0; r < rows; ++r) {
    // The radius changes by point number, not by distance: from 1 to 0.5 over three points it is
    // 1, 0.75 and 0.5, however unevenly they are spaced.
    float rad = Mathf::LerpUnclamped(radius, endRadius, static_cast<float>(r) / (rows - 1));
    Vec3 b = Vec3::Cross(tangents[r], normals[r]);
    for (int c = 0; c <= sides; ++c) {
      float phi = kTau * c / sides;
      Vec3 radial = normals[r] * std::cos(phi) + b * std::sin(phi);
      Vec3 p = path[r] + radial * rad;
      rings[r].push_back(p);
      AddVertex(m, p, radial, color);
    }
  }
  std::vector<bool> pole(rows, false);
  StitchRings(m, 0, rows, sides, pole);
  CapRing(m, rings.front(), path.front(), -tangents.front(), color, false);
  CapRing(m, rings.back(), path.back(), tangents.back(), color, true);
  Finish(m);
  return m;
}

// Rings may hold either one point or the common count, and colors must match them entry for entry,
// as both are read with the same indices.
Mesh Loft(const std::vector<std::vector<Vec3>>& rings, const std::vector<std::vector<Color>>& colors) {
  Mesh m;
  if (rings.size() < 2) return m;
  size_t cols = 0;
  for (const auto& r : rings) cols = std::max(cols, r.size());
  if (cols < 3) return m;
  std::vector<uint32_t> start;
  for (size_t r = 0; r < rings.size(); ++r) {
    start.push_back(static_cast<uint32_t>(m.vertices.size()));
    for (size_t c = 0; c < rings[r].size(); ++c) AddVertex(m, rings[r][c], Vec3::up(), colors[r][c]);
  }
  // Wraps the last column back to the first vertex, so the seam shares its vertices and is shaded
  // smoothly. A pole answers with its single vertex for any column.
  auto at = [&](size_t r, size_t c) { return rings[r].size() == 1 ? start[r] : start[r] + static_cast<uint32_t>(c % cols); };
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (size_t c = 0; c < cols; ++c) {
      uint32_t a = at(r, c), b = at(r, c + 1), d = at(r + 1, c), e = at(r + 1, c + 1);
      if (rings[r].size() > 1) AddTri(m, a, b, d);
      if (rings[r + 1].size() > 1) AddTri(m, b, e, d);
    }
  // Replaces the placeholder normals given above. It has to run before the caps are added, or
  // their flat normals would be recalculated too.
  m.RecalculateNormals();
  // Flat caps for open ends.
  auto cap = [&](size_t r, bool last) {
    if (rings[r].size() == 1) return;
    Vec3 centre;
    for (const Vec3& p : rings[r]) centre += p;
    centre /= static_cast<float>(cols);
    // The cap faces along the loft's axis (from the neighbouring ring's centre to this one).
    size_t nb = last ? r - 1 : 1;
    Vec3 other;
    for (const Vec3& p : rings[nb]) other += p;
    other /= static_cast<float>(rings[nb].size());
    Vec3 n = (last ? centre - other : other - centre).normalized();
    // When both centres coincide there is no axis to follow and the normal has no length, so a
    // fixed direction stands in.
    if (n.sqrMagnitude() < 0.5f) n = Vec3::forward();
    std::vector<Vec3> ring(rings[r].begin(), rings[r].end());
    // Loft's rings do not repeat their first point, but CapRing expects it.
    ring.push_back(rings[r][0]);
    CapRing(m, ring, centre, last ? n : -n, colors[r][0], last);
  };
  cap(0, false);
  cap(rings.size() - 1, true);
  Finish(m);
  return m;
}

Mat4 Translate(const Vec3& t) { return Mat4::TRS(t, Quat::identity(), Vec3::one()); }

Mat4 TRS(const Vec3& t, const Vec3& e, const Vec3& s) { return Mat4::TRS(t, Quat::Euler(e), s); }

// The colour f returns replaces the old one, so a function that means to tint has to multiply by
// the current colour itself.
void Paint(Mesh& mesh, const std::function<Color(const Vec3&, const Color&)>& f) {
  for (Vertex& v : mesh.vertices) v.color = f(v.position, v.color);
  mesh.MarkChanged();
}

void Finish(Mesh& mesh) {
  mesh.RecalculateBounds();
  mesh.MarkChanged();
}

std::shared_ptr<Mesh> Share(Mesh mesh, const char* name) {
  auto p = std::make_shared<Mesh>(std::move(mesh));
  p->name = name;
  return p;
}

// Built on the first call and then shared by all callers, so a change made through one pointer
// shows on each quad that uses it.
std::shared_ptr<Mesh> FacingQuad() {
  static std::shared_ptr<Mesh> quad = [] {
    Mesh m;
    const Vec3 p[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      Vertex v;
      v.position = p[i];
      v.normal = {0, 0, -1};
      v.uv = uv[i];
      m.vertices.push_back(v);
    }
    m.indices = {0, 1, 2, 0, 2, 3};
    m.RecalculateBounds();
    return Share(std::move(m), "FacingQuad");
  }();
  return quad;
}

}  // namespace MeshBuilder
