#include "art/terrain_builder.h"

#include <cmath>

#include "art/art_rng.h"
#include "art/mesh_builder.h"

float HeightGrid::Sample(float x, float z) const {
  if (width < 2 || depth < 2) return 0;
  float fx = Mathf::Clamp(x / cellSize, 0.0f, width - 1.001f), fz = Mathf::Clamp(z / cellSize, 0.0f, depth - 1.001f);
  int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = fx - ix, tz = fz - iz;
  float a = At(ix, iz), b = At(ix + 1, iz), c = At(ix, iz + 1), d = At(ix + 1, iz + 1);
  return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

namespace TerrainBuilder {

HeightGrid Generate(const TerrainShape& s) {
  HeightGrid g;
  g.width = g.depth = std::max(2, s.samples);
  g.cellSize = s.size / (g.width - 1);
  g.heights.resize(static_cast<size_t>(g.width) * g.depth);
  ArtRng rng(static_cast<uint64_t>(s.noiseSeed));
  float ox = rng.Range(0, 100), oz = rng.Range(0, 100);
  for (int z = 0; z < g.depth; ++z)
    for (int x = 0; x < g.width; ++x) {
      float u = static_cast<float>(x) / (g.width - 1) - 0.5f, v = static_cast<float>(z) / (g.depth - 1) - 0.5f;
      // The lake: a bowl with a wobbly shore.
      float ang = std::atan2(v, u);
      float shore = s.lakeRadius * (1.0f + 0.18f * std::sin(ang * 3.0f + 0.7f) + 0.08f * std::sin(ang * 7.0f));
      float r = std::sqrt(u * u + v * v) / shore;
      float bowl = r < 1.0f ? -3.5f * (1.0f - r * r) : 0.0f;
      float rise = Mathf::SmoothStep(0, 1, (r - 1.0f) / 1.2f);
      float n = 0, amp = 1, freq = 3.0f;
      for (int o = 0; o < 4; ++o) {
        n += (Mathf::PerlinNoise(ox + u * freq, oz + v * freq) - 0.5f) * amp;
        amp *= 0.5f;
        freq *= 2.1f;
      }
      float h = s.waterLevel + 0.35f + bowl + rise * s.hills * (0.6f + n * 1.4f) + n * 0.8f;
      g.heights[static_cast<size_t>(z) * g.width + x] = h;
    }
  return g;
}

Mesh BuildMesh(const HeightGrid& g, float waterLevel) {
  Mesh m;
  const Color mud{0.36f, 0.33f, 0.26f, 1}, sand{0.83f, 0.76f, 0.58f, 1}, grass{0.4f, 0.58f, 0.28f, 1},
      meadow{0.5f, 0.64f, 0.3f, 1}, forest{0.28f, 0.43f, 0.22f, 1}, rock{0.52f, 0.5f, 0.47f, 1};
  for (int z = 0; z < g.depth; ++z)
    for (int x = 0; x < g.width; ++x) {
      float h = g.At(x, z);
      float hl = g.At(std::max(0, x - 1), z), hr = g.At(std::min(g.width - 1, x + 1), z);
      float hd = g.At(x, std::max(0, z - 1)), hu = g.At(x, std::min(g.depth - 1, z + 1));
      Vec3 n = Vec3{(hl - hr) / (2 * g.cellSize), 1.0f, (hd - hu) / (2 * g.cellSize)}.normalized();
      float slope = 1.0f - n.y;  // 0 flat .. 1 vertical
      float above = h - waterLevel;
      Color c;
      if (above < -0.3f) c = Color::Lerp(sand * 0.85f, mud, Mathf::Clamp01(-above / 2.5f));
      else if (above < 0.45f) c = sand;
      else if (above < 0.9f) c = Color::Lerp(sand, grass, (above - 0.45f) / 0.45f);
      else {
        float var = Mathf::PerlinNoise(x * 0.21f, z * 0.21f);
        c = Color::Lerp(Color::Lerp(grass, meadow, var), forest, Mathf::Clamp01((above - 3.0f) / 4.0f));
      }
      c = Color::Lerp(c, rock, Mathf::Clamp01((slope - 0.18f) / 0.2f));
      Vertex v;
      v.position = {x * g.cellSize, h, z * g.cellSize};
      v.normal = n;
      v.uv = {static_cast<float>(x) / (g.width - 1), static_cast<float>(z) / (g.depth - 1)};
      v.color = c;
      m.vertices.push_back(v);
    }
  for (int z = 0; z + 1 < g.depth; ++z)
    for (int x = 0; x + 1 < g.width; ++x) {
      uint32_t a = z * g.width + x, b = a + 1, c = a + g.width, d = c + 1;
      // Up-facing: Cross(b - a, c - a) must point to +Y.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  MeshBuilder::Finish(m);
  return m;
}

Mesh BuildWater(float size, float y, int cells) {
  Mesh m;
  cells = std::max(1, cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      Vertex v;
      v.position = {size * x / cells, y, size * z / cells};
      v.normal = Vec3::up();
      v.uv = {static_cast<float>(x) / cells * 8, static_cast<float>(z) / cells * 8};
      v.color = Color::white();
      m.vertices.push_back(v);
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  MeshBuilder::Finish(m);
  return m;
}

}  // namespace TerrainBuilder
