// Terrain and water: a height grid from layered noise around a lake, meshed with vertex
// colours by height and slope (wet sand under water, beach at the waterline, grass, rock on
// steep slopes), and a flat water surface.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render.h"

struct HeightGrid {
  int width = 0, depth = 0;  // samples along x and z
  float cellSize = 1.0f;     // metres between samples
  std::vector<float> heights;
  float At(int x, int z) const { return heights[static_cast<size_t>(z) * width + x]; }
  // Bilinear height at a local position (x, z in metres from the grid's corner).
  float Sample(float x, float z) const;
};

struct TerrainShape {
  int samples = 65;
  float size = 120.0f;       // metres per side
  float waterLevel = 0.0f;
  float lakeRadius = 0.32f;  // fraction of the size
  float hills = 6.0f;        // height of the surrounding hills
  int noiseSeed = 1;
};

namespace TerrainBuilder {
HeightGrid Generate(const TerrainShape& shape);
// Vertices at (x, height, z) with the grid's corner at the origin.
Mesh BuildMesh(const HeightGrid& grid, float waterLevel);
// A water plane covering size x size at height y, corner at the origin.
Mesh BuildWater(float size, float y, int cells = 16);
// The far horizon as a ring around centre, facing it: land from the ground's border (edgeAt
// gives its point in a direction from the centre) out to radius, then a silhouette of the kind
// ("hills", "forest", "mountains", "cliffs", "town", or "fjord": mountains open to the sea
// toward +Z) whose crest stands so many degrees over the eye, hazed toward the sky's blue.
// seed varies the outline.
Mesh BuildHorizon(const std::string& kind, Vec3 centre, float radius, Vec3 eye, const std::function<Vec3(Vec3)>& edgeAt, int seed);
}  // namespace TerrainBuilder
