// Turns polylines into camera-facing ribbons of triangles (fishing lines, rope).
#pragma once

#include <vector>

#include "platform/render.h"

// Appends the ribbon of points to mesh. Each segment is widened across the direction to
// the eye; minWidthPerMeter keeps a far line at least about a pixel wide.
void AppendLineRibbon(Mesh& mesh, const std::vector<Vec3>& points, float width, const Color& color,
                      const Vec3& eye, float minWidthPerMeter);
