// Lower-detail versions of meshes for drawing far away: vertices that fall into the same cell
// of a grid become one (at their average position, normal, colour and texture place), and
// triangles that lose a corner that way are dropped. Works on any static mesh, such as a
// ground cell's merged trees and bushes, without knowing what it shows.
#pragma once

#include "platform/render.h"

namespace MeshLod {

// The mesh with its vertices gathered into cubes of the given size (metres, in the mesh's own
// space). Bounds are recalculated; the name gets " far".
MeshPtr Simplify(const Mesh& mesh, float cellSize);

}  // namespace MeshLod
