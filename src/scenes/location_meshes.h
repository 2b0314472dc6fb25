// Plain meshes the location builder draws with until a richer model exists for the part:
// boxes, flat discs and rings, and the ground's own mesh coloured by height.
#pragma once

#include <string>

#include "platform/render.h"
#include "scenes/location_ground.h"

namespace LocationMeshes {
MeshPtr Box(Vec3 size, Color color);
// A flat disc (y up) of radius 1 or, with inner > 0, a ring between inner and 1.
MeshPtr Disc(float inner, Color color, int segments = 24);
// The ground: wet sand under water, a beach at the waterline, grass, rock on steep slopes.
// kind: "meadow" (the default), "rocky", "red" (canyon stone) or "marsh".
MeshPtr Ground(const LocationGround& ground, const std::string& kind = "meadow");
MeshPtr WaterPlane(float size, float y);
// The lake's surface over the ground as a grid (its waves move the vertices), coloured and
// faded by the depth below each vertex: the deep cells (nearly opaque, to be drawn solid, which
// also hides the lake bed under them) or the shallow ones that blend into the shore.
// water: the colour kind ("clear", "green", "dark", "turquoise" or "brown").
// Cells per side of the lake's surface grid, and a depth (metres) past which its cells are deep.
inline constexpr int kLakeCells = 64;
inline constexpr float kSolidDepth = 2.35f;
MeshPtr LakeSurface(const LocationGround& ground, bool deep, const std::string& water = "clear", int cells = kLakeCells);
MaterialPtr Material(ShaderKind shader, Color color = Color::white(), bool transparent = false);
// Adds a renderer showing mesh with material to go.
MeshRenderer* Draw(GameObject* go, MeshPtr mesh, MaterialPtr material);
}  // namespace LocationMeshes
