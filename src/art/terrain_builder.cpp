/*
 * Generates a lake landscape as a grid of heights and builds the meshes to draw it. Generate fills
 * the HeightGrid, row by row along x, BuildMesh turns it into coloured ground, and Sample reads
 * heights between grid points. Ground and water start at the origin and extend toward +X and +Z,
 * so they line up when given the same size. BuildHorizon adds a ring of distant scenery around
 * them, joined to the ground through the edgeAt callback.
 */
#include "art/terrain_builder.h"

#include <cmath>

#include "art/art_rng.h"
#include "art/mesh_builder.h"

float HeightGrid::Sample(float x, float z) const {
  if (width < 2 || depth < 2) return 0;
  // Stopping just short of the last point keeps ix + 1 and iz + 1 in the grid: with width 33, fx
  // ends at 31.999 and ix at 31. Positions outside get the height at the border.
  float fx = Mathf::Clamp(x / cellSize, 0.0f, width - 1.001f), fz = Mathf::Clamp(z / cellSize, 0.0f, depth - 1.001f);
  int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = fx - ix, tz = fz - iz;
  float a = At(ix, iz), b = At(ix + 1, iz), c = At(ix, iz + 1), d = At(ix + 1, iz + 1);
  // Blends all four corners, while the drawn cell is two flat triangles, so on uneven ground the
  // result can differ slightly from the visible surface.
  return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

namespace TerrainBuilder {

HeightGrid Generate(const TerrainShape& s) {
  HeightGrid g;
  // At least two points a side, as the steps below divide by width - 1.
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
      // The shore wobbles between 0.74 and 1.26 of lakeRadius, which is a fraction of the
      // terrain's side. The factors 3 and 7 must be whole numbers for the shoreline to close where
      // atan2 jumps.
      float shore = s.lakeRadius * (1.0f + 0.18f * std::sin(ang * 3.0f + 0.7f) + 0.08f * std::sin(ang * 7.0f));
      float r = std::sqrt(u * u + v * v) / shore;
      // Deepest at the centre with -3.5 and 0 at the shore, so it joins the land without a step;
      // halfway out, r = 0.5 gives -2.6.
      float bowl = r < 1.0f ? -3.5f * (1.0f - r * r) : 0.0f;
      float rise = Mathf::SmoothStep(0, 1, (r - 1.0f) / 1.2f);
      float n = 0, amp = 1, freq = 3.0f;
      for (int o = 0; o < 4; ++o) {
        n += (Mathf::PerlinNoise(ox + u * freq, oz + v * freq) - 0.5f) * amp;
        amp *= 0.5f;
        freq *= 2.1f;
      }
      // Hills come in from r = 1 to r = 2.2, so they leave the lake alone. The last noise term
      // acts everywhere: at the shore n = -0.5 gives 0.35 - 0.4, just under water, so the real
      // waterline strays from the ideal one.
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
      // The height difference across two cells gives the slope. With cells of 1, hl = 1 and hr = 3
      // the normal is (-1, 1, 0) before scaling, so slope is 0.29 and the ground below turns 57%
      // rock.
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
      // Applied after the height bands, so steep ground shows rock at whatever height it lies.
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
      // The texture coordinates reach 8 across the whole sheet, so the number of cells does not
      // change the pattern's scale.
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

Mesh BuildHorizon(const std::string& kind, Vec3 centre, float radius, Vec3 eye, const std::function<Vec3(Vec3)>& edgeAt, int seed) {
  Mesh m;
  const int n = 160;
  // Seeds 97 apart share a phase. The town also uses the seed itself for its house heights.
  const float phase = static_cast<float>(seed % 97) * 0.37f;
  const Color haze(0.56f, 0.64f, 0.74f), sea(0.3f, 0.42f, 0.5f);
  Color land(0.24f, 0.38f, 0.22f), top(0.2f, 0.34f, 0.2f);
  const bool fjord = kind == "fjord";
  // Dark enough that the distance fog leaves a silhouette against the sky.
  if (kind == "mountains" || fjord) land = Color(0.24f, 0.28f, 0.3f), top = Color(0.86f, 0.88f, 0.92f);
  if (kind == "cliffs") land = Color(0.5f, 0.3f, 0.2f), top = Color(0.58f, 0.38f, 0.26f);
  if (kind == "forest") land = top = Color(0.1f, 0.22f, 0.13f);
  if (kind == "town") land = Color(0.26f, 0.36f, 0.22f), top = Color(0.46f, 0.4f, 0.38f);
  // The outline as degrees over the eye, so a ridge stands above the ground's own hills.
  auto outline = [&](float a) {
    float u = a * 6.2831853f;
    // The weights add up to 1, so wave stays within -1 and 1. Whole-number frequencies make the
    // end of the ring meet its start.
    float wave = std::sin(u * 3 + phase) * 0.5f + std::sin(u * 7 + phase * 2) * 0.3f + std::sin(u * 17 + phase * 3) * 0.2f;
    if (kind == "mountains" || fjord) return (38 + 30 * std::fabs(std::sin(u * 5 + phase)) + 14 * wave + 8 * std::fabs(std::sin(u * 23))) / 7.0f;
    if (kind == "cliffs") return (36 + 6 * wave + (std::sin(u * 4 + phase) > 0.2f ? 14.0f : 0.0f)) / 6.0f;
    if (kind == "forest") return (10 + 3 * wave + 3.5f * std::fabs(std::sin(u * 140 + phase))) / 5.0f;  // tree tops
    if (kind == "town") {
      // Roofs of houses in a few clusters, a tower here and there.
      float cluster = std::sin(u * 3 + phase);
      if (cluster < 0.3f) return (7 + 4 * wave) / 5.0f;
      int house = static_cast<int>(a * 260);
      float h = 9 + static_cast<float>((house * 37 + seed) % 7) * 2.2f;
      return (house % 23 == 0 ? h + 16 : h) / 5.0f;
    }
    return (14 + 10 * wave) / 6.0f;  // hills
  };
  // One column more than n: the last repeats the first direction, so the triangles need no
  // wrap-around.
  for (int i = 0; i <= n; ++i) {
    float a = static_cast<float>(i) / n;
    Vec3 dir{std::cos(a * 6.2831853f), 0, std::sin(a * 6.2831853f)};
    float elev = outline(a);
    // A fjord opens to the sea straight ahead (+Z): the mountains fall away to a flat line.
    float open = fjord ? Mathf::Clamp01((dir.z - 0.9f) / 0.06f) : 0.0f;
    elev *= 1.0f - open;
    const Vec3 edge = edgeAt(dir);
    const Vec3 foot = centre + dir * radius;
    const Vec3 crest = centre + dir * (radius + elev * 6.0f);
    const Vec3 flat{crest.x - eye.x, 0, crest.z - eye.z};
    // The height that puts the crest elev degrees above the eye at this distance: 5 degrees at 400
    // gives 35. Measuring from the eye rather than the centre keeps the outline right when the two
    // differ.
    const float rise = std::tan(elev * Mathf::Deg2Rad) * flat.magnitude();
    const float footY = std::max(edge.y, centre.y) + (1.0f - open) * 1.0f;
    // Inner edge at the ground's border, the foot of the ridge, its crest: all facing the centre.
    const Vec3 ps[3] = {edge, {foot.x, footY, foot.z}, {crest.x, std::max(footY + 2.0f * (1 - open), eye.y + rise), crest.z}};
    const float hz[3] = {0.05f, 0.2f, 0.3f};
    const Color apron = Color::Lerp(land, sea, open);
    // On mountains and fjords only crests from 55 / 7 = 7.9 degrees up get the pale top colour;
    // lower ones keep a lighter land colour.
    const Color cs[3] = {apron, apron, (kind == "mountains" || fjord) && elev < 55.0f / 7 ? Color::Lerp(land * 1.1f, sea, open) : top};
    for (int k = 0; k < 3; ++k) {
      Vertex v;
      v.position = ps[k];
      v.normal = (Vec3::up() * 1.2f - dir).normalized();
      v.color = Color::Lerp(cs[k], haze, hz[k]);
      m.vertices.push_back(v);
    }
  }
  for (int i = 0; i < n; ++i) {
    // A column has three vertices, so b and c are the same row in neighbouring columns, and k
    // picks the apron or the ridge face.
    uint32_t b = static_cast<uint32_t>(i * 3), c = b + 3;
    // Wound so Cross(b - a, c - a) points up and in, toward the viewer at the centre.
    for (uint32_t k = 0; k < 2; ++k) m.indices.insert(m.indices.end(), {b + k, c + k + 1, b + k + 1, b + k, c + k, c + k + 1});
  }
  MeshBuilder::Finish(m);
  return m;
}

}  // namespace TerrainBuilder
