// Closed shells of a mesh: groups of triangles that enclose a volume, every edge shared by
// exactly two of them wound opposite ways, and wound clockwise seen from outside. From
// outside, the first face a line of sight meets on such a shell faces the viewer, so its
// back faces can be culled even when its material is drawn two-sided (tree crowns, trunks
// and rocks merged with cards and blades that do need both sides): they would only be
// shaded to be painted over, or fail the depth test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace ClosedShells {
// Reorders the triangles of indices (into vertices) so that those of closed shells come first,
// each group keeping its order; returns the number of indices the closed ones take.
// Vertices at exactly the same place count as one, as faces of flat-shaded models have their
// own copies of their corners; corners that merely come close leave the shell open (a
// crack there would show what is behind once the back faces are gone).
size_t MoveToFront(const std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);
}  // namespace ClosedShells
