// Primitive shapes and shape helpers that every model of the game is built from.
// All meshes are closed where the shape is closed, carry smooth normals (flat on caps and box
// faces), vertex colours, and triangles wound so that Cross(b - a, c - a) points outward.
#pragma once

#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace MeshBuilder {

// Axis-aligned box centred on the origin.
Mesh Box(const Vec3& size, const Color& color);
// Cylinder along +Y from y = 0 to y = height, with caps.
Mesh Cylinder(float radius, float height, int segments, const Color& color);
// Cone along +Y, base radius at y = 0 to a point at y = height, with a base cap.
Mesh Cone(float radius, float height, int segments, const Color& color);
// Sphere centred on the origin.
Mesh Sphere(float radius, int segments, int rings, const Color& color);
// Capsule along +Y centred on the origin; height includes both caps, each of capRings rings.
Mesh Capsule(float radius, float height, int segments, const Color& color, int capRings = 6);
// Ring around +Y (major radius R in the XZ plane, tube radius r).
Mesh Torus(float majorRadius, float minorRadius, int segments, int sides, const Color& color);

// Surface of revolution about +Y. Each profile point is (radius, y), from bottom to top;
// an end with radius 0 closes to a pole, otherwise a flat cap closes it.
// colorAt(u, v) gives a vertex colour from the height fraction v and the angle fraction u.
Mesh Lathe(const std::vector<Vec2>& profile, int segments, const Color& color,
           const std::function<Color(float u, float v)>& colorAt = nullptr);
// Flat outline in the XY plane (any simple polygon, either winding) extruded along Z, centred
// on z = 0, with side walls.
Mesh Extrude(const std::vector<Vec2>& outline, float depth, const Color& color);
// A round tube following a path of points, closed with caps at both ends.
Mesh Tube(const std::vector<Vec3>& path, float radius, int sides, const Color& color, float endRadius = -1.0f);

// A closed surface through rings of points around an axis that runs from the first ring to the
// last; every ring has the same count and runs counter-clockwise seen from the last ring's
// side. A ring of one point is a pole; otherwise the ends get flat caps. Smooth normals.
Mesh Loft(const std::vector<std::vector<Vec3>>& rings, const std::vector<std::vector<Color>>& colors);

// Transform helpers.
Mat4 Translate(const Vec3& t);
Mat4 TRS(const Vec3& t, const Vec3& eulerDegrees, const Vec3& scale = Vec3::one());
// Multiplies vertex colours of a mesh by f(position) (for patterns painted after building).
void Paint(Mesh& mesh, const std::function<Color(const Vec3& position, const Color& current)>& f);
// Recomputes bounds and bumps the version; call when done.
void Finish(Mesh& mesh);
std::shared_ptr<Mesh> Share(Mesh mesh, const char* name);
// A square one unit across in the XY plane, facing -Z, uv (0,0) at its lower left: a picture
// on a quad.
std::shared_ptr<Mesh> FacingQuad();

}  // namespace MeshBuilder
