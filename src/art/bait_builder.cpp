/*
 * Builds each bait as a single mesh from simple shapes coloured per vertex, then wraps it as a
 * one-part model. KindFor turns a catalog id into a kind, and Bait picks the shape for it, adds a
 * plain hook where one is needed, and chooses the material. The lure functions bring their own
 * treble hooks. Painting works on whatever the mesh holds at that moment, so the order of Paint
 * and Append decides which pieces keep their own colour.
 */
#include "art/bait_builder.h"

#include <cmath>

#include "art/mesh_builder.h"
#include "art/tackle_builder.h"

namespace BaitBuilder {
namespace {

using MeshBuilder::Translate;
using MeshBuilder::TRS;

const Color kSilver{0.82f, 0.84f, 0.88f, 1};
const Color kGold{0.9f, 0.72f, 0.3f, 1};
const Color kHookMetal{0.6f, 0.62f, 0.66f, 1};

// The variant picks the metal by its remainder by 2 and the stripe by its remainder by 3, so the
// looks repeat after six: variant 4 is silver with the second stripe.
Mesh Spoon(int variant) {
  // A teardrop plate, dished by bending its surface.
  std::vector<Vec2> outline;
  for (int i = 0; i < 24; ++i) {
    float a = 6.28318f * i / 24;
    // Scales the half-width between 0.008 and 0.02 along the plate. At i = 6 the angle is a
    // quarter turn, r is 0.5 and the half-width is 0.014 at y = 0.
    float r = 0.5f + 0.5f * std::cos(a);  // wider at the tail
    outline.push_back({std::sin(a) * (0.008f + 0.012f * r), std::cos(a) * 0.032f});
  }
  Mesh m = MeshBuilder::Extrude(outline, 0.0025f, variant % 2 ? kGold : kSilver);
  // The bend grows with the square of the distance from the middle line: 0.014 out, the plate
  // rises by about 0.0018. The normals still describe the flat plate after this, so they are
  // recalculated.
  for (Vertex& v : m.vertices) v.position.z += 9.0f * v.position.x * v.position.x;
  m.RecalculateNormals();
  static const Color stripes[] = {{0.85f, 0.15f, 0.12f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.15f, 0.45f, 0.85f, 1}};
  Color stripe = stripes[variant % 3];
  // Colours the band from y = -0.010 to -0.002 and keeps the metal elsewhere. It runs before the
  // ring and hook are added, so they are not touched.
  MeshBuilder::Paint(m, [&](const Vec3& p, const Color& c) { return std::fabs(p.y + 0.006f) < 0.004f ? stripe : c; });
  m.Append(MeshBuilder::Torus(0.003f, 0.0008f, 8, 4, kSilver), TRS({0, 0.034f, 0}, {0, 0, 90}));
  m.Append(TackleBuilder::TrebleHookMesh(0.014f, kHookMetal), TRS({0, -0.034f, 0}, {180, 0, 0}));
  return m;
}

Mesh Spinner(int variant) {
  Mesh m;
  m.Append(MeshBuilder::Tube({{0, 0.05f, 0}, {0, -0.02f, 0}}, 0.0007f, 4, kSilver));
  static const Color bodies[] = {{0.9f, 0.2f, 0.15f, 1}, {0.95f, 0.85f, 0.2f, 1}, {0.2f, 0.2f, 0.22f, 1}};
  Color body = bodies[variant % 3];
  // The pieces are stacked along the shaft: the body spans y = -0.008 to 0.016, the bead starts at
  // 0.017, and the blade is centred at 0.034.
  m.Append(MeshBuilder::Lathe({{0, 0}, {0.0035f, 0.004f}, {0.0045f, 0.014f}, {0.003f, 0.022f}, {0, 0.024f}}, 10, body),
           Translate({0, -0.008f, 0}));
  m.Append(MeshBuilder::Sphere(0.003f, 8, 5, body * 0.8f), Translate({0, 0.02f, 0}));
  // The blade: an oval leaf turned off the shaft.
  std::vector<Vec2> leaf;
  for (int i = 0; i < 16; ++i) {
    float a = 6.28318f * i / 16;
    leaf.push_back({std::sin(a) * 0.009f, std::cos(a) * 0.016f});
  }
  Mesh blade = MeshBuilder::Extrude(leaf, 0.0012f, variant % 2 ? kGold : kSilver);
  // Bent in the blade's own axes, before it is tilted into place. At its edge, 0.009 out, the rise
  // is about 0.0024.
  for (Vertex& v : blade.vertices) v.position.z += 30.0f * v.position.x * v.position.x;
  blade.RecalculateNormals();
  m.Append(blade, TRS({0.006f, 0.034f, 0}, {0, 35, 12}));
  m.Append(TackleBuilder::TrebleHookMesh(0.012f, kHookMetal), TRS({0, -0.021f, 0}, {180, 0, 0}));
  return m;
}

Mesh Wobbler(int variant) {
  static const Color backs[] = {{0.15f, 0.45f, 0.2f, 1}, {0.2f, 0.3f, 0.6f, 1}, {0.85f, 0.3f, 0.1f, 1}};
  Color back = backs[variant % 3];
  // A small fish body lying along +Z, painted dark back, pale belly, with a clear lip.
  Mesh body = MeshBuilder::Lathe({{0, 0}, {0.004f, 0.005f}, {0.008f, 0.02f}, {0.0085f, 0.035f}, {0.0065f, 0.05f}, {0, 0.058f}},
                                 14, back);
  Mesh m;
  // The profile is 0.058 long, so moving it back by 0.029 centres the body on the origin. The 1.35
  // acts on the axis that ends up vertical, which makes the body deeper than it is wide.
  m.Append(body, TRS({0, 0, -0.029f}, {90, 0, 0}, {1.0f, 1.0f, 1.35f}));
  // Ignores the old colour and works from position alone, so the eyes, lip and hooks must be added
  // after it or they would be painted over.
  MeshBuilder::Paint(m, [&](const Vec3& p, const Color&) {
    // Height -0.008 gives 0 and 0.008 gives 1. Squaring keeps the sides pale: halfway up, only a
    // quarter of the back colour is mixed in.
    float t = Mathf::Clamp01((p.y + 0.008f) / 0.016f);
    Color belly{0.95f, 0.92f, 0.85f, 1};
    Color c = Color::Lerp(belly, back, t * t);
    if (p.y < -0.003f && p.z > 0.0f) c = Color{0.95f, 0.35f, 0.25f, 1};  // red throat
    return c;
  });
  m.Append(MeshBuilder::Sphere(0.0022f, 8, 5, Color{0.95f, 0.85f, 0.2f, 1}), Translate({0.0062f, 0.002f, 0.02f}));
  m.Append(MeshBuilder::Sphere(0.0022f, 8, 5, Color{0.95f, 0.85f, 0.2f, 1}), Translate({-0.0062f, 0.002f, 0.02f}));
  m.Append(MeshBuilder::Box({0.011f, 0.0012f, 0.014f}, Color{0.85f, 0.88f, 0.92f, 1}), TRS({0, -0.004f, 0.034f}, {30, 0, 0}));
  m.Append(TackleBuilder::TrebleHookMesh(0.01f, kHookMetal), TRS({0, -0.009f, 0.008f}, {180, 0, 0}));
  m.Append(TackleBuilder::TrebleHookMesh(0.01f, kHookMetal), TRS({0, -0.003f, -0.033f}, {180, 0, 0}));
  return m;
}

// Sways and rings are set as fractions of the length, so the long worm and the short bloodworm get
// the same shape and the same number of rings.
Mesh Worm(const Color& c, float length, float radius) {
  std::vector<Vec3> path;
  for (int i = 0; i <= 16; ++i) {
    float f = i / 16.0f;
    path.push_back({std::sin(f * 7.0f) * length * 0.18f, std::cos(f * 5.0f) * length * 0.1f, (f - 0.5f) * length});
  }
  Mesh m = MeshBuilder::Tube(path, radius, 8, c, radius * 0.7f);
  // Segment rings.
  MeshBuilder::Paint(m, [&](const Vec3& p, const Color& col) {
    // The angle runs over 90 radians from end to end, which makes about 14 rings. The darkest
    // point is halfway to the 0.8 shade, so 0.9 of the base colour.
    float k = 0.5f + 0.5f * std::sin(p.z / length * 90.0f);
    return Color::Lerp(col, col * 0.8f, k * 0.5f);
  });
  return m;
}

}  // namespace

bool IsLure(BaitKind k) { return k == BaitKind::Spoon || k == BaitKind::Spinner || k == BaitKind::Wobbler; }

BaitKind KindFor(int baitId, bool isSpinningMethod) {
  int id = baitId < 0 ? 0 : baitId;
  // Relies on the enum order: eight natural baits first, then the three lures together. Spinning
  // id 5 gives Spoon + 2, a wobbler; the same id otherwise gives Dough. A new kind means changing
  // the 3 or the 8.
  if (isSpinningMethod) return static_cast<BaitKind>(static_cast<int>(BaitKind::Spoon) + id % 3);
  return static_cast<BaitKind>(id % 8);
}

Model Bait(BaitKind kind, int variant) {
  Mesh m;
  switch (kind) {
    case BaitKind::Worm:
      m = Worm(Color{0.72f, 0.36f, 0.38f, 1}, 0.08f, 0.0028f);
      break;
    case BaitKind::Bloodworm:
      m = Worm(Color{0.75f, 0.1f, 0.1f, 1}, 0.035f, 0.0011f);
      break;
    case BaitKind::Maggots:
      for (int i = 0; i < 5; ++i) {
        // The maggots climb in a spiral, 1.3 radians and 0.0025 of height apart. The 57 below
        // turns radians roughly into degrees, so each one also faces its own way round.
        float a = i * 1.3f;
        m.Append(MeshBuilder::Capsule(0.0018f, 0.011f, 8, Color{0.95f, 0.9f, 0.75f, 1}),
                 TRS({std::cos(a) * 0.004f, i * 0.0025f, std::sin(a) * 0.004f}, {70, a * 57.0f, 20}));
      }
      break;
    case BaitKind::Corn:
      for (int i = 0; i < 3; ++i)
        m.Append(MeshBuilder::Sphere(0.004f, 10, 6, Color{0.98f, 0.82f, 0.15f, 1}),
                 TRS({i * 0.006f - 0.006f, (i % 2) * 0.003f, 0}, {0, 0, 20}, {1.0f, 0.8f, 0.75f}));
      break;
    case BaitKind::Bread: {
      m = MeshBuilder::Box({0.014f, 0.012f, 0.012f}, Color{0.96f, 0.93f, 0.84f, 1});
      // The crust is 0.001 wider and deeper than the crumb, so their side faces don't fall in the
      // same plane and flicker.
      m.Append(MeshBuilder::Box({0.015f, 0.003f, 0.013f}, Color{0.75f, 0.52f, 0.28f, 1}), Translate({0, 0.0065f, 0}));
      break;
    }
    case BaitKind::Boilie: {
      static const Color c[] = {{0.9f, 0.55f, 0.2f, 1}, {0.85f, 0.2f, 0.3f, 1}, {0.95f, 0.9f, 0.5f, 1}};
      m = MeshBuilder::Sphere(0.008f, 14, 9, c[variant % 3]);
      break;
    }
    case BaitKind::Dough:
      m = MeshBuilder::Sphere(0.007f, 12, 8, Color{0.92f, 0.85f, 0.6f, 1});
      break;
    case BaitKind::Pea:
      m = MeshBuilder::Sphere(0.0045f, 12, 8, Color{0.45f, 0.7f, 0.25f, 1});
      break;
    case BaitKind::Spoon:
      m = Spoon(variant);
      break;
    case BaitKind::Spinner:
      m = Spinner(variant);
      break;
    case BaitKind::Wobbler:
      m = Wobbler(variant);
      break;
  }
  // Lures already carry trebles, and both worms are left without a hook.
  if (!IsLure(kind) && kind != BaitKind::Worm && kind != BaitKind::Bloodworm)
    m.Append(TackleBuilder::HookMesh(0.016f, kHookMetal), Translate({0.0f, -0.006f, 0.0f}));
  MeshBuilder::Finish(m);
  Model model;
  // Indexed by the enum value, so the order must match BaitKind exactly.
  static const char* names[] = {"Worm", "Maggots", "Corn", "Bread", "Boilie", "Dough", "Bloodworm", "Pea", "Spoon", "Spinner", "Wobbler"};
  model.name = names[static_cast<int>(kind)];
  auto mat = IsLure(kind) ? ArtMaterials::Glossy() : ArtMaterials::Lit();
  model.Add(model.name, MeshBuilder::Share(std::move(m), names[static_cast<int>(kind)]), mat);
  return model;
}

}  // namespace BaitBuilder
