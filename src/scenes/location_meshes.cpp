/*
 * Builds the meshes of a location in code and hangs them on objects: simple shapes from separate
 * quads, and the land and water as grids that share vertices and sample a LocationGround. Colour
 * is baked into the vertices, for the land from height and slope, for the lake from depth. The
 * mesh functions keep no state between calls and return a new mesh with its bounds computed, which
 * Draw attaches to an object together with a material.
 */
#include "scenes/location_meshes.h"

#include <cmath>
#include <string>
#include <vector>

namespace LocationMeshes {

namespace {
// Corners go round the face so that (b - a) x (c - a) points along n; another order would turn the
// face away from its normal. Each face has four vertices of its own, which keeps a box's edges
// sharp.
void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color col) {
  // Taken before the corners are added, so the indices stay right in a mesh that already holds
  // faces: a box's second face starts at 4.
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (const Vec3& p : {a, b, c, d}) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.color = col;
    m.vertices.push_back(v);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}
}  // namespace

MeshPtr Box(Vec3 s, Color col) {
  auto m = std::make_shared<Mesh>();
  m->name = "box";
  Vec3 h = s * 0.5f;
  Quad(*m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1}, col);
  Quad(*m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1}, col);
  Quad(*m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0}, col);
  Quad(*m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0}, col);
  Quad(*m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0}, col);
  Quad(*m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0}, col);
  m->RecalculateBounds();
  return m;
}

// Lies flat with an outer radius of 1, to be sized by the object's scale; inner is the radius of
// the hole. At 0 the inner corners meet in the centre and one triangle of each quad has no area.
MeshPtr Disc(float inner, Color col, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = inner > 0 ? "ring" : "disc";
  for (int i = 0; i < segments; ++i) {
    float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
    Vec3 o0(std::cos(a0), 0, std::sin(a0)), o1(std::cos(a1), 0, std::sin(a1));
    Quad(*m, o0 * inner, o1 * inner, o1, o0, {0, 1, 0}, col);
  }
  m->RecalculateBounds();
  return m;
}

MeshPtr Ground(const LocationGround& g, const std::string& kind) {
  auto m = std::make_shared<Mesh>();
  m->name = "ground";
  const int n = g.resolution();
  // The samples span n - 1 cells, so 101 samples over 100 metres are 1 metre apart. Fewer than two
  // a side would divide by zero.
  const float cell = g.size() / static_cast<float>(n - 1);
  const float w = g.waterLevel();
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      float x = ix * cell, z = iz * cell;
      float h = g.heights()[static_cast<size_t>(iz * n + ix)];
      Vertex v;
      v.position = {x, h, z};
      // The differences reach over two cells, hence 2 * cell in the normal: with 1 metre cells, a
      // rise of 1 per metre along X gives (-2, 2, 0) before normalizing.
      float hx = g.HeightAt(x + cell, z) - g.HeightAt(x - cell, z);
      float hz = g.HeightAt(x, z + cell) - g.HeightAt(x, z - cell);
      v.normal = Vec3(-hx, 2 * cell, -hz).normalized();
      float steep = 1.0f - v.normal.y;
      Color sand(0.62f, 0.56f, 0.42f), wet(0.36f, 0.33f, 0.26f), grass(0.3f, 0.5f, 0.22f), rock(0.45f, 0.44f, 0.42f);
      // The land's character: red stone in a canyon, grey stone and heath in the north.
      if (kind == "rocky") grass = Color(0.34f, 0.42f, 0.26f), rock = Color(0.42f, 0.42f, 0.43f), sand = Color(0.5f, 0.49f, 0.46f);
      if (kind == "red") grass = Color(0.5f, 0.44f, 0.26f), rock = Color(0.62f, 0.4f, 0.28f), sand = Color(0.72f, 0.56f, 0.4f);
      if (kind == "marsh") grass = Color(0.32f, 0.46f, 0.2f), sand = Color(0.42f, 0.4f, 0.28f);
      // With the water at 10, ground below 9.8 is wet, up to 10.4 it is sand, and from there
      // grass, which the next line varies with noise.
      Color c = h < w - 0.2f ? wet : (h < w + 0.4f ? sand : grass);
      if (h >= w + 0.4f) c = Color::Lerp(grass, Color(0.25f, 0.42f, 0.2f), Mathf::PerlinNoise(x * 0.1f, z * 0.1f));
      const float rockFrom = kind == "rocky" || kind == "red" ? 0.12f : 0.25f;
      // A 45 degree slope has a steepness of about 0.29: some 17% rock at the usual threshold, 69%
      // in rocky or red land.
      if (steep > rockFrom) c = Color::Lerp(c, rock, Mathf::Clamp01((steep - rockFrom) * 4));
      // Canyon walls show their layers: bands of darker and paler stone by height.
      if (kind == "red" && h > w + 1.0f) c = c * (0.8f + 0.2f * std::sin(h * 1.7f) + 0.08f * std::sin(h * 5.3f + x * 0.05f));
      v.color = c;
      v.uv = {x / g.size(), z / g.size()};
      m->vertices.push_back(v);
    }
  for (int iz = 0; iz + 1 < n; ++iz)
    for (int ix = 0; ix + 1 < n; ++ix) {
      uint32_t a = static_cast<uint32_t>(iz * n + ix), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
      for (uint32_t i : {a, c, d, a, d, b}) m->indices.push_back(i);
    }
  m->RecalculateBounds();
  return m;
}

// Called once for each value of deepPart, it splits the wet cells into two meshes without overlap.
// Vertices lie at y 0, so the object must stand at the water level.
MeshPtr LakeSurface(const LocationGround& g, bool deepPart, const std::string& water, int cells) {
  auto m = std::make_shared<Mesh>();
  m->name = "water";
  const float size = g.size(), w = g.waterLevel();
  // Shallow water is clear and sandy green, deep water dark and opaque; at the shore line the
  // surface fades out, so the bank meets the lake softly.
  Color shallow(0.42f, 0.55f, 0.45f, 0.0f), mid(0.22f, 0.42f, 0.45f, 0.7f), deepColor(0.1f, 0.24f, 0.3f, 0.92f);
  // The water's own colour: weedy green, peaty dark, glacial turquoise, a muddy river's brown.
  if (water == "green") mid = Color(0.24f, 0.42f, 0.28f, 0.7f), deepColor = Color(0.12f, 0.27f, 0.16f, 0.92f);
  if (water == "dark") mid = Color(0.15f, 0.25f, 0.3f, 0.7f), deepColor = Color(0.05f, 0.12f, 0.16f, 0.92f);
  if (water == "turquoise") mid = Color(0.14f, 0.46f, 0.5f, 0.7f), deepColor = Color(0.05f, 0.27f, 0.35f, 0.92f);
  if (water == "brown") shallow = Color(0.5f, 0.45f, 0.32f, 0.0f), mid = Color(0.38f, 0.35f, 0.24f, 0.7f), deepColor = Color(0.24f, 0.22f, 0.15f, 0.92f);
  for (int iz = 0; iz <= cells; ++iz)
    for (int ix = 0; ix <= cells; ++ix) {
      float x = size * ix / cells, z = size * iz / cells;
      float depth = w - g.HeightAt(x, z);
      Vertex v;
      v.position = {x, 0, z};
      // Both ramps meet at mid, 0.6 metres down, so no seam shows; dry ground has a negative depth
      // and clamps to shallow.
      v.color = depth < 0.6f ? Color::Lerp(shallow, mid, Mathf::Clamp01(depth / 0.6f))
                             : Color::Lerp(mid, deepColor, Mathf::Clamp01((depth - 0.6f) / 2.5f));
      m->vertices.push_back(v);
    }
  // Cells wholly on dry land are left out: they would only be blended in, invisible, under the ground.
  std::vector<bool> wet(m->vertices.size());
  for (size_t i = 0; i < wet.size(); ++i) {
    const Vec3& p = m->vertices[i].position;
    // The margin keeps cells whose corners stand just above the water, where the ground may dip
    // between them.
    wet[i] = g.HeightAt(p.x, p.z) < w + 0.3f;
  }
  for (int iz = 0; iz < cells; ++iz)
    for (int ix = 0; ix < cells; ++ix) {
      uint32_t a = static_cast<uint32_t>(iz * (cells + 1) + ix), b = a + 1, c = a + static_cast<uint32_t>(cells + 1), d = c + 1;
      if (!wet[a] && !wet[b] && !wet[c] && !wet[d]) continue;
      // Deep cells (every corner past the fade) are drawn solid; the rest blends into the shore.
      const bool isDeep = m->vertices[a].color.a > 0.85f && m->vertices[b].color.a > 0.85f && m->vertices[c].color.a > 0.85f &&
                          m->vertices[d].color.a > 0.85f;
      // Alpha passes 0.85 at a depth of about 2.3 metres. The colour sets share their alphas, so
      // this holds for each; a new one should keep them.
      if (isDeep != deepPart) continue;
      for (uint32_t i : {a, c, d, a, d, b}) m->indices.push_back(i);
    }
  m->RecalculateBounds();
  return m;
}

// Unlike LakeSurface, the height is baked into the vertices.
MeshPtr WaterPlane(float size, float y) {
  auto m = std::make_shared<Mesh>();
  m->name = "water";
  Quad(*m, {0, y, 0}, {0, y, size}, {size, y, size}, {size, y, 0}, {0, 1, 0}, Color(0.2f, 0.38f, 0.45f, 0.8f));
  m->RecalculateBounds();
  return m;
}

// Each call makes a new material, so a caller can change it afterwards, as the moon does with
// fogged, without touching others.
MaterialPtr Material(ShaderKind shader, Color color, bool transparent) {
  // The leading :: is needed because this function's name hides the type inside the namespace.
  auto m = std::make_shared<::Material>();
  m->shader = shader;
  m->color = color;
  m->transparent = transparent;
  return m;
}

MeshRenderer* Draw(GameObject* go, MeshPtr mesh, MaterialPtr material) {
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return r;
}

}  // namespace LocationMeshes
