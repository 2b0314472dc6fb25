/*
 * Builds shore plants, rocks and dead trees as Model objects from primitives and seeded random
 * numbers. Each public builder seeds its own ArtRng from the variant, gathers shapes into a Mesh
 * and passes it through Share into a model part with a Lit or Foliage material, so stiff trunks
 * stay apart from swaying crowns. Order matters: Lumpy reshapes the gathered mesh, SwayWeights
 * records the resulting heights, Finish follows, and then the mesh is moved away. The sequence of
 * random draws is part of the result, so a draw inserted early changes every later size and colour
 * of that variant.
 */
#include "art/foliage_builder.h"

#include <cmath>

#include "art/art_rng.h"
#include "art/mesh_builder.h"

namespace FoliageBuilder {
namespace {
using MeshBuilder::Share;
using MeshBuilder::Translate;
using MeshBuilder::TRS;
const Color kBark{0.42f, 0.3f, 0.2f, 1};

// Pushes vertices along their normals by smooth noise (lumpy crowns and rocks).
void Lumpy(Mesh& m, float amount, uint64_t seed) {
  // A generator of its own keeps these three draws out of the caller's sequence.
  ArtRng rng(seed);
  float a = rng.Range(0, 6), b = rng.Range(0, 6), c = rng.Range(0, 6);
  for (Vertex& v : m.vertices) {
    const Vec3& p = v.position;
    // The product of three sines stays within -1 to 1, so with unit normals no vertex moves
    // further than amount. It depends on position alone, so vertices sharing a place and a normal
    // move together and no seam opens between them.
    float n = std::sin(p.x * 5 + a) * std::sin(p.y * 6 + b) * std::sin(p.z * 5.5f + c);
    v.position += v.normal * (n * amount);
  }
  m.RecalculateNormals();
}

// The wind's sway grows with the height above the model's base; the height is kept in uv.y
// so it survives merging many models into one mesh.
void SwayWeights(Mesh& m) {
  // Needs the final positions, since it stores the y found now and overwrites uv. Anything below
  // the base is clamped to 0. FoliageBatch::Add transforms positions but copies uv as it is, so
  // the height stays relative to the plant's own foot wherever it is placed.
  for (Vertex& v : m.vertices) v.uv = {0, std::max(v.position.y, 0.0f)};
}

// A flat, tapering blade from base through a bent middle to a point: four triangles, seen from
// both sides (foliage is drawn double-sided).
void Blade(Mesh& m, Vec3 base, Vec3 mid, Vec3 tip, float width, const Color& c) {
  Vec3 up = (tip - base).normalized();
  // A nearly upright blade is almost parallel to Vec3::up(), and their cross product would shrink
  // towards zero, so it is crossed with Vec3::right() instead. The tip must differ from the base,
  // or there is no direction to start from.
  Vec3 side = Vec3::Cross(up, std::fabs(up.y) < 0.9f ? Vec3::up() : Vec3::right()).normalized();
  // Blades face roughly sideways to their lean, so the sun lights them from either side.
  side = Vec3::Cross(up, Vec3::Cross(side, up)).normalized() * (width * 0.5f);
  Vec3 n = Vec3::Cross(side, up).normalized();
  if (n.y < 0) n = n * -1.0f;
  n = (n + Vec3::up() * 0.6f).normalized();
  uint32_t b = static_cast<uint32_t>(m.vertices.size());
  // The order is base pair, middle pair, tip, and the index list below relies on it: two triangles
  // fill base to middle, one closes the point. width is the full width at the base; the middle
  // keeps 0.6 of it.
  for (Vec3 p : {base - side, base + side, mid - side * 0.6f, mid + side * 0.6f, tip}) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.color = c;
    m.vertices.push_back(v);
  }
  for (uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u, 2u, 4u, 3u}) m.indices.push_back(b + i);
}

// A cattail head on its stem: a three-sided column with a top, its normals round, so it
// lights like a cylinder at a third of one's triangles (its foot sits on the stem, unseen).
void Cattail(Mesh& m, Vec3 foot, float radius, float height, const Color& c) {
  const uint32_t b = static_cast<uint32_t>(m.vertices.size());
  for (int k = 0; k < 3; ++k) {
    const float a = 2.0943951f * static_cast<float>(k);
    const Vec3 out{std::cos(a), 0, std::sin(a)};
    // Corner k adds its foot and then its top, so it owns b + 2k and b + 2k + 1, and the tip
    // pushed after the loop is b + 6.
    for (float y : {0.0f, height}) {
      Vertex v;
      v.position = foot + out * radius + Vec3{0, y, 0};
      v.normal = (out + Vec3{0, y > 0 ? 0.5f : 0.0f, 0}).normalized();
      v.color = c;
      m.vertices.push_back(v);
    }
  }
  Vertex tip;
  tip.position = foot + Vec3{0, height + radius * 0.4f, 0};
  tip.normal = Vec3::up();
  tip.color = c;
  m.vertices.push_back(tip);
  for (uint32_t k = 0; k < 3; ++k) {
    // The remainder joins the last side to the first corner: for k = 2, lo and hi are b + 4 and b
    // + 5, while lo2 and hi2 are b and b + 1. Each side gives two wall triangles and one rising to
    // the tip.
    const uint32_t lo = b + k * 2, hi = lo + 1, lo2 = b + ((k + 1) % 3) * 2, hi2 = lo2 + 1;
    for (uint32_t i : {lo, hi, lo2, lo2, hi, hi2, hi, b + 6, hi2}) m.indices.push_back(i);
  }
}

// Finishes the mesh itself, so callers hand it over unfinished and give it up with std::move.
Model Single(const char* name, Mesh mesh, MaterialPtr material) {
  MeshBuilder::Finish(mesh);
  Model model;
  model.name = name;
  model.Add(name, Share(std::move(mesh), name), std::move(material));
  return model;
}
}  // namespace

Model Pine(int variant) {
  // The builders' seeds start 100 apart, so for variants 0 to 99 no two kinds share a sequence.
  ArtRng rng(static_cast<uint64_t>(variant) + 300);
  float h = rng.Range(5.0f, 8.0f);
  Model m;
  m.name = "Pine";
  m.Add("Trunk", Share(MeshBuilder::Cylinder(0.18f, h * 0.4f, 8, kBark), "Trunk"), ArtMaterials::Lit());
  Mesh crown;
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    float f = static_cast<float>(i) / tiers;
    // Radii shrink from 0.22 h at the lowest tier to about 0.096 h at the top one (f = 0.75).
    // Tiers sit 0.1375 h apart but are 0.34 h tall, so they overlap without gaps.
    float r = (1.0f - f * 0.75f) * h * 0.22f;
    Color c = Color::Lerp(Color{0.16f, 0.32f, 0.2f, 1}, Color{0.24f, 0.44f, 0.26f, 1}, f);
    crown.Append(MeshBuilder::Cone(r, h * 0.34f, 10, c), Translate({0, h * (0.25f + f * 0.55f), 0}));
  }
  SwayWeights(crown);
  MeshBuilder::Finish(crown);
  m.Add("Crown", Share(std::move(crown), "PineCrown"), ArtMaterials::Foliage());
  return m;
}

Model LeafyTree(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 400);
  float h = rng.Range(4.0f, 6.5f);
  Model m;
  m.name = "Tree";
  Mesh trunk = MeshBuilder::Tube({{0, 0, 0}, {0.1f, h * 0.35f, 0}, {0, h * 0.6f, 0.1f}}, 0.22f, 8, kBark, 0.12f);
  m.Add("Trunk", Share(std::move(trunk), "Trunk"), ArtMaterials::Lit());
  Mesh crown;
  for (int i = 0; i < 4; ++i) {
    float a = i * 2.4f + rng.Range(0, 1);
    float r = h * rng.Range(0.18f, 0.27f);
    Vec3 at{std::cos(a) * h * 0.14f, h * rng.Range(0.62f, 0.8f), std::sin(a) * h * 0.14f};
    Color c = Color::Lerp(Color{0.3f, 0.5f, 0.22f, 1}, Color{0.42f, 0.6f, 0.26f, 1}, rng.Value());
    crown.Append(MeshBuilder::Sphere(r, 8, 5, c), Translate(at));
  }
  // Applied to the joined crown, so the noise runs on across the blobs instead of repeating in
  // each.
  Lumpy(crown, 0.15f, static_cast<uint64_t>(variant));
  SwayWeights(crown);
  MeshBuilder::Finish(crown);
  m.Add("Crown", Share(std::move(crown), "TreeCrown"), ArtMaterials::Foliage());
  return m;
}

Model Reeds(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 500);
  Mesh m;
  for (int i = 0; i < 14; ++i) {
    float a = rng.Range(0, 6.28f), d = rng.Range(0, 0.45f);
    Vec3 base{std::cos(a) * d, 0, std::sin(a) * d};
    float h = rng.Range(1.1f, 1.9f);
    Vec3 lean{rng.Signed() * 0.15f, 0, rng.Signed() * 0.15f};
    Color c = Color::Lerp(Color{0.38f, 0.52f, 0.24f, 1}, Color{0.55f, 0.6f, 0.3f, 1}, rng.Value());
    Blade(m, base, base + Vec3{0, h * 0.5f, 0} + lean * 0.3f, base + Vec3{0, h, 0} + lean, 0.06f, c);
    // Blades 0, 3, 6, 9 and 12 carry a head. On the shortest stem, h = 1.1, it spans about 0.81 to
    // 1.03, so the blade's point still shows above it.
    if (i % 3 == 0) Cattail(m, base + Vec3{0, h * 0.74f, 0} + lean * 0.8f, 0.036f, 0.2f, Color{0.38f, 0.24f, 0.14f, 1});
  }
  SwayWeights(m);
  return Single("Reeds", std::move(m), ArtMaterials::Foliage());
}

Model Rock(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 600);
  float s = rng.Range(0.4f, 1.2f);
  Mesh m = MeshBuilder::Sphere(s, 10, 6, Color{0.52f, 0.5f, 0.47f, 1});
  // Squashed before Lumpy, whose recalculated normals then fit the flattened shape.
  for (Vertex& v : m.vertices) v.position.y *= 0.6f;
  Lumpy(m, s * 0.18f, static_cast<uint64_t>(variant) + 7);
  // Flattening leaves the top near 0.6 s, so moss starts about halfway up, shifted a little by the
  // lumps.
  MeshBuilder::Paint(m, [&](const Vec3& p, const Color& c) {
    // Moss on top.
    return p.y > s * 0.3f ? Color::Lerp(c, Color{0.36f, 0.46f, 0.26f, 1}, 0.6f) : c;
  });
  MeshBuilder::Finish(m);
  Model model;
  model.name = "Rock";
  model.Add("Rock", Share(std::move(m), "Rock"), ArtMaterials::Lit());
  return model;
}

Model Grass(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 700);
  Mesh m;
  for (int i = 0; i < 9; ++i) {
    float a = rng.Range(0, 6.28f);
    float h = rng.Range(0.25f, 0.5f);
    Vec3 base{std::cos(a) * 0.08f, 0, std::sin(a) * 0.08f};
    Vec3 tip = base + Vec3{std::cos(a) * 0.12f, h, std::sin(a) * 0.12f};
    Color c = Color::Lerp(Color{0.36f, 0.56f, 0.24f, 1}, Color{0.52f, 0.66f, 0.3f, 1}, rng.Value());
    // The middle is lifted a tenth of h above the straight line, which arches the blade as it
    // leans outwards.
    Blade(m, base, (base + tip) * 0.5f + Vec3{0, h * 0.1f, 0}, tip, 0.03f, c);
  }
  SwayWeights(m);
  return Single("Grass", std::move(m), ArtMaterials::Foliage());
}

Model Birch(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 800);
  float h = rng.Range(5.0f, 7.5f);
  Model m;
  m.name = "Birch";
  Mesh trunk = MeshBuilder::Tube({{0, 0, 0}, {0.05f, h * 0.4f, 0}, {-0.04f, h * 0.85f, 0.05f}}, 0.12f, 6, Color{0.88f, 0.87f, 0.82f, 1}, 0.05f);
  // Dark bands on the white bark.
  MeshBuilder::Paint(trunk, [](const Vec3& p, const Color& c) {
    // The sine repeats every 0.7 units of height and exceeds 0.75 for a bit under a quarter of
    // that.
    return std::sin(p.y * 9.0f) > 0.75f ? Color{0.25f, 0.24f, 0.22f, 1} : c;
  });
  m.Add("Trunk", Share(std::move(trunk), "BirchTrunk"), ArtMaterials::Lit());
  Mesh crown;
  for (int i = 0; i < 4; ++i) {
    float a = i * 1.9f + rng.Range(0, 1);
    float r = h * rng.Range(0.1f, 0.15f);
    Vec3 at{std::cos(a) * h * 0.08f, h * rng.Range(0.6f, 0.9f), std::sin(a) * h * 0.08f};
    Color c = Color::Lerp(Color{0.45f, 0.62f, 0.25f, 1}, Color{0.6f, 0.7f, 0.3f, 1}, rng.Value());
    Mesh blob = MeshBuilder::Sphere(r, 8, 5, c);
    // Stretched while still centred on its own origin; after the translation this would also raise
    // the blob.
    for (Vertex& v : blob.vertices) v.position.y *= 1.5f;
    crown.Append(blob, Translate(at));
  }
  Lumpy(crown, 0.1f, static_cast<uint64_t>(variant) + 3);
  SwayWeights(crown);
  MeshBuilder::Finish(crown);
  m.Add("Crown", Share(std::move(crown), "BirchCrown"), ArtMaterials::Foliage());
  return m;
}

Model Bush(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 900);
  Mesh m;
  // Variants from 0 up give 3, 4 or 5 blobs; variant 4 gives 4.
  const int blobs = 3 + variant % 3;
  for (int i = 0; i < blobs; ++i) {
    float a = rng.Range(0, 6.28f);
    float r = rng.Range(0.35f, 0.6f);
    Color c = Color::Lerp(Color{0.22f, 0.4f, 0.18f, 1}, Color{0.36f, 0.5f, 0.22f, 1}, rng.Value());
    m.Append(MeshBuilder::Sphere(r, 7, 5, c), Translate({std::cos(a) * 0.4f, r * 0.7f, std::sin(a) * 0.4f}));
  }
  Lumpy(m, 0.08f, static_cast<uint64_t>(variant) + 11);
  SwayWeights(m);
  // Has to follow SwayWeights, which would overwrite the scaled value.
  for (Vertex& v : m.vertices) v.uv.y *= 0.3f;  // stiff: bushes hardly sway
  return Single("Bush", std::move(m), ArtMaterials::Foliage());
}

Model LilyPads(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 1000);
  const bool lotus = variant >= kLotusVariants;
  Mesh m;
  for (int i = 0; i < 6; ++i) {
    float a = rng.Range(0, 6.28f), d = rng.Range(0.1f, 0.9f), r = rng.Range(0.12f, 0.22f);
    Vec3 at{std::cos(a) * d, 0.01f, std::sin(a) * d};
    Color c = Color::Lerp(Color{0.2f, 0.42f, 0.16f, 1}, Color{0.32f, 0.5f, 0.2f, 1}, rng.Value());
    // A round leaf with its notch: a fan of seven triangles.
    uint32_t b = static_cast<uint32_t>(m.vertices.size());
    Vertex centre;
    centre.position = at;
    centre.color = c;
    m.vertices.push_back(centre);
    for (int k = 0; k <= 7; ++k) {
      // The rim covers 5.5 of 6.28 radians, leaving a notch of about 45 degrees. Starting at 0.4
      // past a centres the notch on a, so it points away from the middle of the group.
      float t = 0.4f + k / 7.0f * 5.5f + a;
      Vertex v;
      v.position = at + Vec3{std::cos(t) * r, 0, std::sin(t) * r};
      v.color = c;
      m.vertices.push_back(v);
    }
    // Seven triangles need eight rim points, hence the inclusive loop above; the last index is b +
    // 8.
    for (uint32_t k = 0; k < 7; ++k) m.indices.insert(m.indices.end(), {b, b + 1 + k, b + 2 + k});
    // Leaves 0, 2 and 4 bear a lotus, or leaves 0 and 3 a white flower.
    if (lotus && i % 2 == 0) {  // a pink lotus bloom held above the leaves
      m.Append(MeshBuilder::Cone(0.1f, 0.12f, 7, Color{0.95f, 0.55f, 0.7f, 1}), Translate(at + Vec3{r * 0.3f, 0.1f, 0}));
      m.Append(MeshBuilder::Cylinder(0.008f, 0.1f, 4, Color{0.3f, 0.45f, 0.2f, 1}), Translate(at + Vec3{r * 0.3f, 0.0f, 0}));
    } else if (!lotus && i % 3 == 0) {  // a white flower
      m.Append(MeshBuilder::Sphere(0.06f, 6, 3, Color{0.95f, 0.93f, 0.9f, 1}), Translate(at + Vec3{r * 0.3f, 0.03f, 0}));
    }
  }
  return Single("Lilies", std::move(m), ArtMaterials::Foliage());  // double-sided, still
}

Model Willow(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 1100);
  float h = rng.Range(5.0f, 7.0f);
  Model m;
  m.name = "Willow";
  // A thick, leaning old trunk that forks under a wide crown.
  Vec3 lean{rng.Signed() * 0.5f, 0, rng.Signed() * 0.5f};
  Mesh trunk = MeshBuilder::Tube({{0, 0, 0}, lean * 0.5f + Vec3{0, h * 0.3f, 0}, lean + Vec3{0, h * 0.55f, 0}}, 0.34f, 8, kBark * 0.9f, 0.2f);
  m.Add("Trunk", Share(std::move(trunk), "WillowTrunk"), ArtMaterials::Lit());
  Mesh crown;
  const Vec3 top = lean + Vec3{0, h * 0.75f, 0};
  const float r = h * 0.42f;
  Mesh dome = MeshBuilder::Sphere(r, 10, 6, Color{0.46f, 0.58f, 0.28f, 1});
  // The flattened dome reaches 0.231 h below top, to about 0.52 h, so the trunk's end at 0.55 h is
  // hidden inside it.
  for (Vertex& v : dome.vertices) v.position.y *= 0.55f;
  crown.Append(dome, Translate(top));
  // Hanging curtains of thin branches from the crown's rim nearly to the ground.
  for (int i = 0; i < 28; ++i) {
    // 28 steps of 0.224 make 6.27 radians, one full turn; the jitter keeps the spacing uneven.
    float a = i * 0.224f + rng.Range(0, 0.2f), d = r * rng.Range(0.75f, 1.0f);
    Vec3 base = top + Vec3{std::cos(a) * d, rng.Range(-0.3f, 0.2f), std::sin(a) * d};
    // With h = 5, the lowest start (3.45) and the longest drop (3.5) end at -0.05, just under the
    // base, where SwayWeights clamps to 0.
    float drop = h * rng.Range(0.45f, 0.7f);
    Vec3 out{std::cos(a) * 0.25f, 0, std::sin(a) * 0.25f};
    Color c = Color::Lerp(Color{0.5f, 0.62f, 0.3f, 1}, Color{0.62f, 0.7f, 0.36f, 1}, rng.Value());
    Blade(crown, base, base + out + Vec3{0, -drop * 0.5f, 0}, base + out * 1.3f + Vec3{0, -drop, 0}, 0.45f, c);
  }
  Lumpy(crown, 0.12f, static_cast<uint64_t>(variant) + 17);
  SwayWeights(crown);
  MeshBuilder::Finish(crown);
  m.Add("Crown", Share(std::move(crown), "WillowCrown"), ArtMaterials::Foliage());
  return m;
}

Model DeadTree(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 1200);
  float h = rng.Range(3.0f, 6.5f);
  const Color grey{0.55f, 0.52f, 0.47f, 1};
  Mesh m = MeshBuilder::Tube({{0, -2.0f, 0}, {rng.Signed() * 0.2f, h * 0.5f, rng.Signed() * 0.2f}, {rng.Signed() * 0.4f, h, rng.Signed() * 0.4f}},
                             rng.Range(0.14f, 0.24f), 6, grey, 0.03f);
  // A few bare branches, broken off short.
  const int branches = 2 + variant % 3;
  for (int i = 0; i < branches; ++i) {
    float y = h * rng.Range(0.4f, 0.85f), a = rng.Range(0, 6.28f), len = rng.Range(0.6f, 1.6f);
    // dir is not normalised: its horizontal part has length 1, so len is the sideways reach. With
    // len = 1 and a y of 0.5 the branch rises 0.5, plus the 0.2 added at its end.
    Vec3 base{0, y, 0}, dir{std::cos(a), rng.Range(0.4f, 1.0f), std::sin(a)};
    m.Append(MeshBuilder::Tube({base, base + dir * (len * 0.5f), base + dir * len + Vec3{0, 0.2f, 0}}, 0.06f, 5, grey * 0.95f, 0.015f));
  }
  // Branches start at 1.2 or higher (0.4 of the smallest h) and climb, so only the trunk is
  // darkened, including the part below the origin.
  MeshBuilder::Paint(m, [](const Vec3& p, const Color& c) { return p.y < 0.25f ? c * 0.6f : c; });  // wet where the water stood
  MeshBuilder::Finish(m);
  Model model;
  model.name = "DeadTree";
  model.Add("DeadTree", Share(std::move(m), "DeadTree"), ArtMaterials::Lit());
  return model;
}

}  // namespace FoliageBuilder
