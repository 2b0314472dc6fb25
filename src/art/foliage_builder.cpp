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
  ArtRng rng(seed);
  float a = rng.Range(0, 6), b = rng.Range(0, 6), c = rng.Range(0, 6);
  for (Vertex& v : m.vertices) {
    const Vec3& p = v.position;
    float n = std::sin(p.x * 5 + a) * std::sin(p.y * 6 + b) * std::sin(p.z * 5.5f + c);
    v.position += v.normal * (n * amount);
  }
  m.RecalculateNormals();
}
}  // namespace

Model Pine(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 300);
  float h = rng.Range(5.0f, 8.0f);
  Model m;
  m.name = "Pine";
  m.Add("Trunk", Share(MeshBuilder::Cylinder(0.18f, h * 0.4f, 8, kBark), "Trunk"), ArtMaterials::Lit());
  Mesh crown;
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    float f = static_cast<float>(i) / tiers;
    float r = (1.0f - f * 0.75f) * h * 0.22f;
    Color c = Color::Lerp(Color{0.16f, 0.32f, 0.2f, 1}, Color{0.24f, 0.44f, 0.26f, 1}, f);
    crown.Append(MeshBuilder::Cone(r, h * 0.34f, 10, c), Translate({0, h * (0.25f + f * 0.55f), 0}));
  }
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
  for (int i = 0; i < 5; ++i) {
    float a = i * 2.4f + rng.Range(0, 1);
    float r = h * rng.Range(0.16f, 0.24f);
    Vec3 at{std::cos(a) * h * 0.14f, h * rng.Range(0.62f, 0.8f), std::sin(a) * h * 0.14f};
    Color c = Color::Lerp(Color{0.3f, 0.5f, 0.22f, 1}, Color{0.42f, 0.6f, 0.26f, 1}, rng.Value());
    crown.Append(MeshBuilder::Sphere(r, 12, 8, c), Translate(at));
  }
  Lumpy(crown, 0.15f, static_cast<uint64_t>(variant));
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
    m.Append(MeshBuilder::Tube({base, base + Vec3{0, h * 0.5f, 0} + lean * 0.3f, base + Vec3{0, h, 0} + lean}, 0.014f, 4, c, 0.004f));
    if (i % 3 == 0)  // cattail heads
      m.Append(MeshBuilder::Capsule(0.03f, 0.2f, 6, Color{0.38f, 0.24f, 0.14f, 1}), Translate(base + Vec3{0, h * 0.82f, 0} + lean * 0.8f));
  }
  MeshBuilder::Finish(m);
  Model model;
  model.name = "Reeds";
  model.Add("Reeds", Share(std::move(m), "Reeds"), ArtMaterials::Foliage());
  return model;
}

Model Rock(int variant) {
  ArtRng rng(static_cast<uint64_t>(variant) + 600);
  float s = rng.Range(0.4f, 1.2f);
  Mesh m = MeshBuilder::Sphere(s, 12, 8, Color{0.52f, 0.5f, 0.47f, 1});
  for (Vertex& v : m.vertices) v.position.y *= 0.6f;
  Lumpy(m, s * 0.18f, static_cast<uint64_t>(variant) + 7);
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
    m.Append(MeshBuilder::Tube({base, (base + tip) * 0.5f + Vec3{0, h * 0.1f, 0}, tip}, 0.012f, 3, c, 0.002f));
  }
  MeshBuilder::Finish(m);
  Model model;
  model.name = "Grass";
  model.Add("Grass", Share(std::move(m), "Grass"), ArtMaterials::Foliage());
  return model;
}

}  // namespace FoliageBuilder
