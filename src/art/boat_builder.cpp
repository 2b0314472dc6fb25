/*
 * Builds the boats from a lofted hull with boxes, tubes and cylinders added to it, and lists the
 * places where people sit and stand. Fixed pieces are appended to the hull mesh, while pieces that
 * move or need another material become parts of their own. Spawn joins the two halves: it makes
 * the scene objects from Boat and then hangs the Anchors under the same root. The anchor positions
 * are written out by hand to fit the seats and decks, so moving one of those means moving its
 * anchor as well.
 */
#include "art/boat_builder.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace BoatBuilder {
namespace {

using MeshBuilder::Share;
using MeshBuilder::Translate;
using MeshBuilder::TRS;

// Filled by position in Boat, so the order of the fields matters. The length is centred on the
// origin, which puts the stern at z = -length / 2.
struct HullLook {
  float length, beam, depth, bowRise;
  Color outside, inside, stripe;
};

// An open shell: each ring runs down the outside from the left gunwale, under the keel, up to
// the right gunwale, then back along the inside.
Mesh Hull(const HullLook& h) {
  const int rows = 20, half = 8;
  const float wall = 0.035f;
  std::vector<std::vector<Vec3>> rings;
  std::vector<std::vector<Color>> colors;
  for (int r = 0; r < rows; ++r) {
    float t = static_cast<float>(r) / (rows - 1);  // stern .. bow
    float z = (t - 0.5f) * h.length;
    // Half-width along the boat: it swells from 0.82 of the half beam at the stern to the full
    // half beam at t = 0.6, then follows an ellipse to 0.02 at the bow. Both formulas give 1 at
    // 0.6, so the side has no step. For a beam of 1.3 that is 0.533, 0.65 and 0.013.
    float w = h.beam * 0.5f * (t < 0.6f ? 0.82f + 0.18f * std::sin(t / 0.6f * Mathf::PI * 0.5f)
                                        : std::sqrt(std::max(0.0f, 1.0f - std::pow((t - 0.6f) / 0.4f, 2.0f))) * 0.98f + 0.02f);
    // The rim rises with the square of t, so most of the lift is near the bow. With depth 0.55 and
    // bowRise 0.12 it goes from about 0.30 to 0.42.
    float top = h.depth * 0.55f + h.bowRise * t * t;
    // Level up to t = 0.55, then curving up by a quarter of the depth: for depth 0.55 from about
    // -0.25 to -0.11, so the keel stays below the waterline at y = 0.
    float keel = -h.depth * 0.45f + h.depth * 0.25f * std::pow(std::max(0.0f, t - 0.55f) / 0.45f, 2.0f);
    std::vector<Vec3> ring;
    std::vector<Color> col;
    // At s = -1 and 1 the cosine is 0, which gives the rim; at s = 0 it gives the keel, raised by
    // shrink. The width is held at 0 because near the bow the wall is thicker than the half-width
    // (0.035 against 0.013), and the inner sides would otherwise cross over.
    auto section = [&](float s, float shrink) {
      // s in [-1, 1] from left to right gunwale; a round-bilged U.
      float a = s * Mathf::PI * 0.5f;
      float x = std::sin(a) * std::max(0.0f, w - shrink);
      float y = top - (top - (keel + shrink)) * std::cos(a);
      return Vec3{x, y, z};
    };
    // 17 points outside and 17 back along the inside, so every ring has 34 and point n of one ring
    // matches point n of the next.
    for (int i = 0; i <= 2 * half; ++i) {
      float s = -1.0f + static_cast<float>(i) / half;
      Vec3 p = section(s, 0);
      ring.push_back(p);
      col.push_back(p.y > top - 0.06f ? h.stripe : h.outside);
    }
    for (int i = 2 * half; i >= 0; --i) {
      float s = -1.0f + static_cast<float>(i) / half;
      Vec3 p = section(s, wall);
      // Holds the inner edge 0.005 below the outer one, so the rim slopes inward a little.
      p.y = std::min(p.y, top - 0.005f);
      ring.push_back(p);
      col.push_back(h.inside);
    }
    // The loft wants counter-clockwise rings seen from the bow.
    std::reverse(ring.begin(), ring.end());
    // Turned round together with the points, otherwise the outside colours would land on the
    // inside.
    std::reverse(col.begin(), col.end());
    rings.push_back(ring);
    colors.push_back(col);
  }
  return MeshBuilder::Loft(rings, colors);
}

Mesh Seat(float width, const Vec3& at, const Color& c) {
  return [&] {
    Mesh m;
    m.Append(MeshBuilder::Box({width, 0.04f, 0.25f}, c), Translate(at));
    return m;
  }();
}

Mesh Oar(float side) {
  Color wood{0.68f, 0.5f, 0.3f, 1};
  Mesh m = MeshBuilder::Cylinder(0.02f, 2.0f, 8, wood);
  m.Append(MeshBuilder::Box({0.16f, 0.5f, 0.015f}, wood * 0.9f), Translate({0, 1.85f, 0}));
  m.Append(MeshBuilder::Cylinder(0.024f, 0.2f, 8, Color{0.2f, 0.2f, 0.2f, 1}), Translate({0, 0, 0}));
  Mesh out;
  // The oar is built upright and then placed as a whole, with side (1 or -1) mirroring it. A tilt
  // of 105 degrees points it outward and 15 degrees below level, so the blade's middle, 1.85
  // along, dips to about y = -0.13, under the waterline.
  out.Append(m, TRS({side * 0.45f, 0.35f, -0.05f}, {0, -side * 10.0f, -side * 105.0f}));
  return out;
}

Mesh Outboard() {
  Mesh m;
  Color body{0.12f, 0.12f, 0.14f, 1}, accent{0.85f, 0.2f, 0.15f, 1};
  m.Append(MeshBuilder::Capsule(0.16f, 0.5f, 12, body), TRS({0, 0.42f, 0}, {90, 0, 0}, {1.0f, 1.0f, 0.8f}));
  m.Append(MeshBuilder::Box({0.3f, 0.05f, 0.34f}, accent), Translate({0, 0.42f, 0}));
  m.Append(MeshBuilder::Box({0.08f, 0.7f, 0.12f}, body), Translate({0, -0.05f, 0}));
  m.Append(MeshBuilder::Capsule(0.06f, 0.22f, 10, body), TRS({0, -0.38f, 0.0f}, {90, 0, 0}));
  for (int k = 0; k < 3; ++k)
    m.Append(MeshBuilder::Box({0.02f, 0.16f, 0.05f}, Color{0.7f, 0.7f, 0.72f, 1}), TRS({0, -0.38f, -0.12f}, {0, 0, 120.0f * k}, {1, 1, 1}));
  m.Append(MeshBuilder::Tube({{0, 0.45f, 0.18f}, {0, 0.42f, 0.45f}}, 0.02f, 6, body));
  return m;
}

Mesh Wheel() {
  Mesh m;
  Color c{0.18f, 0.18f, 0.2f, 1};
  // Stands the ring up to face along Z, with its centre at the origin, so turning the part about
  // its own Z axis spins the wheel in place.
  m.Append(MeshBuilder::Torus(0.17f, 0.018f, 24, 6, c), TRS({0, 0, 0}, {90, 0, 0}));
  // Each bar is 0.34 long, the ring's full diameter, so three bars 60 degrees apart look like six
  // spokes.
  for (int k = 0; k < 3; ++k)
    m.Append(MeshBuilder::Box({0.34f, 0.02f, 0.02f}, c), TRS({0, 0, 0}, {0, 0, 60.0f * k}));
  m.Append(MeshBuilder::Cylinder(0.035f, 0.06f, 10, Color{0.7f, 0.7f, 0.72f, 1}), TRS({0, 0, -0.03f}, {90, 0, 0}));
  return m;
}

Mesh Lever() {
  // The foot of the lever is at the origin, so turning the part tips it about its foot.
  Mesh m = MeshBuilder::Cylinder(0.012f, 0.2f, 8, Color{0.7f, 0.7f, 0.72f, 1});
  m.Append(MeshBuilder::Sphere(0.03f, 10, 6, Color{0.15f, 0.15f, 0.15f, 1}), Translate({0, 0.21f, 0}));
  return m;
}

}  // namespace

// Depends on the enum order. Id 6 gives 6 % 4 = 2, the wheel boat; negative ids give the rowing
// boat.
BoatModelKind KindFor(int boatId) { return static_cast<BoatModelKind>((boatId < 0 ? 0 : boatId) % 4); }

Model Boat(BoatModelKind kind) {
  Model model;
  Color wood{0.62f, 0.44f, 0.26f, 1};
  switch (kind) {
    case BoatModelKind::Rowing:
    case BoatModelKind::Motor: {
      HullLook h{3.2f, 1.3f, 0.55f, 0.12f, Color{0.28f, 0.46f, 0.32f, 1}, Color{0.7f, 0.55f, 0.36f, 1},
                 Color{0.92f, 0.9f, 0.84f, 1}};
      // Replaces the whole look, sizes included, before the hull is lofted. The seats below keep
      // the same places for both boats.
      if (kind == BoatModelKind::Motor) h = {3.6f, 1.45f, 0.6f, 0.18f, Color{0.9f, 0.9f, 0.88f, 1}, Color{0.55f, 0.6f, 0.65f, 1},
                                        Color{0.2f, 0.35f, 0.7f, 1}};
      Mesh hull = Hull(h);
      hull.Append(Seat(1.15f, {0, 0.12f, -0.1f}, wood));
      hull.Append(Seat(1.0f, {0, 0.12f, 0.9f}, wood));
      hull.Append(Seat(1.2f, {0, 0.12f, -1.2f}, wood));
      MeshBuilder::Finish(hull);
      model.name = kind == BoatModelKind::Rowing ? "BoatRowing" : "BoatMotor";
      model.Add("Hull", Share(std::move(hull), "Hull"), ArtMaterials::Glossy());
      if (kind == BoatModelKind::Rowing) {
        Mesh oars = Oar(1.0f);
        // Both oars share one mesh and one part, so turning "Oars" moves the pair together.
        oars.Append(Oar(-1.0f));
        MeshBuilder::Finish(oars);
        model.Add("Oars", Share(std::move(oars), "Oars"), ArtMaterials::Lit(), Translate({0, 0, -0.1f}));
      } else {
        // The stern is at z = -1.8 for a length of 3.6, so the motor hangs at -1.95, just behind
        // it.
        model.Add("Motor", Share(Outboard(), "Motor"), ArtMaterials::Glossy(), Translate({0, 0.25f, -h.length * 0.5f - 0.15f}));
      }
      break;
    }
    case BoatModelKind::WheelBoat: {
      HullLook h{4.4f, 1.8f, 0.75f, 0.25f, Color{0.85f, 0.3f, 0.2f, 1}, Color{0.85f, 0.84f, 0.8f, 1}, Color{0.95f, 0.95f, 0.95f, 1}};
      Mesh hull = Hull(h);
      hull.Append(MeshBuilder::Box({1.5f, 0.06f, 3.6f}, Color{0.78f, 0.76f, 0.72f, 1}), Translate({0, 0.05f, -0.1f}));
      hull.Append(MeshBuilder::Box({0.6f, 0.7f, 0.5f}, Color{0.92f, 0.92f, 0.9f, 1}), Translate({0.3f, 0.42f, 0.4f}));
      hull.Append(MeshBuilder::Box({0.7f, 0.45f, 0.5f}, Color{0.3f, 0.3f, 0.32f, 1}), Translate({0.3f, 0.3f, -0.5f}));
      // Here the outboard is merged into the hull, so this boat has no separate "Motor" part to
      // find or turn.
      hull.Append(Outboard(), Translate({0, 0.3f, -h.length * 0.5f - 0.12f}));
      MeshBuilder::Finish(hull);
      model.name = "BoatWheel";
      model.Add("Hull", Share(std::move(hull), "Hull"), ArtMaterials::Glossy());
      Mesh glass = MeshBuilder::Box({0.9f, 0.35f, 0.02f}, Color{0.6f, 0.8f, 0.9f, 1});
      // A copy, because ArtMaterials::Glossy() is shared: setting transparency on it directly
      // would turn every glossy part see-through.
      auto glassMat = std::make_shared<Material>(*ArtMaterials::Glossy());
      glassMat->transparent = true;
      glassMat->color = Color{1, 1, 1, 0.45f};
      model.Add("Windshield", Share(std::move(glass), "Windshield"), glassMat, TRS({0.3f, 0.95f, 0.68f}, {-20, 0, 0}));
      model.Add("Kierownica", Share(Wheel(), "Kierownica"), ArtMaterials::Glossy(), TRS({0.3f, 0.85f, 0.12f}, {-25, 0, 0}));
      model.Add("RaczkaGazu", Share(Lever(), "RaczkaGazu"), ArtMaterials::Glossy(), Translate({0.65f, 0.78f, 0.4f}));
      break;
    }
    case BoatModelKind::Yacht: {
      HullLook h{6.5f, 2.2f, 0.9f, 0.3f, Color{0.95f, 0.95f, 0.93f, 1}, Color{0.7f, 0.55f, 0.38f, 1}, Color{0.15f, 0.25f, 0.5f, 1}};
      Mesh hull = Hull(h);
      hull.Append(MeshBuilder::Box({1.9f, 0.06f, 5.6f}, Color{0.72f, 0.56f, 0.38f, 1}), Translate({0, 0.15f, -0.2f}));
      hull.Append(MeshBuilder::Box({1.3f, 0.55f, 2.2f}, Color{0.96f, 0.96f, 0.95f, 1}), Translate({0, 0.45f, 0.6f}));
      // The window bands are 1.32 wide on a 1.3 cabin, so they stand out 0.01 on each side instead
      // of lying in its walls. They sit at z = -0.1, 0.6 and 1.3, evenly about the cabin's middle.
      for (int i = 0; i < 3; ++i)
        hull.Append(MeshBuilder::Box({1.32f, 0.14f, 0.3f}, Color{0.2f, 0.3f, 0.4f, 1}), Translate({0, 0.55f, -0.1f + i * 0.7f}));
      hull.Append(MeshBuilder::Cylinder(0.05f, 7.0f, 8, Color{0.85f, 0.85f, 0.87f, 1}), Translate({0, 0.7f, 1.4f}));
      // Tipped from upright to point astern, so the boom runs from the mast at z = 1.4 back to
      // -1.6.
      hull.Append(MeshBuilder::Cylinder(0.04f, 3.0f, 8, Color{0.85f, 0.85f, 0.87f, 1}), TRS({0, 1.6f, 1.4f}, {-90, 0, 0}));
      hull.Append(MeshBuilder::Box({0.12f, 1.1f, 0.12f}, Color{0.8f, 0.8f, 0.8f, 1}), Translate({0, 1.1f, 3.7f}));
      MeshBuilder::Finish(hull);
      model.name = "BoatYacht";
      model.Add("Hull", Share(std::move(hull), "Hull"), ArtMaterials::Glossy());
      Mesh sail = MeshBuilder::Extrude({{0, 0}, {0, 6.4f}, {-2.9f, 0}}, 0.02f, Color{0.97f, 0.96f, 0.92f, 1});
      model.Add("Sail", Share(std::move(sail), "Sail"), ArtMaterials::Lit(), TRS({0, 1.65f, 1.35f}, {0, 90, 0}));
      Mesh jib = MeshBuilder::Extrude({{0, 0}, {0, 5.2f}, {2.0f, 0}}, 0.02f, Color{0.95f, 0.94f, 0.9f, 1});
      model.Add("Jib", Share(std::move(jib), "Jib"), ArtMaterials::Lit(), TRS({0, 1.3f, 1.55f}, {0, 90, 0}));
      // The same wheel enlarged 1.6 times, which makes its ring radius about 0.27.
      model.Add("Kierownica", Share(Wheel(), "Kierownica"), ArtMaterials::Glossy(), TRS({0, 0.75f, -2.3f}, {-10, 0, 0}, {1.6f, 1.6f, 1.6f}));
      model.Add("RaczkaGazu", Share(Lever(), "RaczkaGazu"), ArtMaterials::Glossy(), Translate({0.5f, 0.4f, -2.0f}));
      break;
    }
  }
  return model;
}

// The two smaller boats sit at y = 0.14, the top of a seat 0.04 thick centred at 0.12. Only they
// have "SitPointMotor", so code looking for it must cope with its absence on the others.
std::vector<std::pair<std::string, Vec3>> Anchors(BoatModelKind kind) {
  switch (kind) {
    case BoatModelKind::Rowing: return {{"SitPoint", {0, 0.14f, -0.1f}}, {"SitPointMotor", {0, 0.14f, -1.2f}}, {"StandPoint", {0, 0.0f, 0.5f}}};
    case BoatModelKind::Motor: return {{"SitPoint", {0, 0.14f, -0.1f}}, {"SitPointMotor", {0, 0.14f, -1.2f}}, {"StandPoint", {0, 0.0f, 0.5f}}};
    case BoatModelKind::WheelBoat: return {{"SitPoint", {0.3f, 0.55f, -0.5f}}, {"StandPoint", {-0.3f, 0.08f, 1.0f}}};
    case BoatModelKind::Yacht: return {{"SitPoint", {0, 0.5f, -2.8f}}, {"StandPoint", {0, 0.18f, 2.4f}}};
  }
  return {};
}

GameObject* Spawn(Engine& engine, BoatModelKind kind, Transform* parent) {
  GameObject* root = SpawnModel(engine, Boat(kind), parent);
  // Anchors become children of the root beside the model parts, so they follow the boat but not a
  // moving part such as the wheel.
  for (const auto& [name, pos] : Anchors(kind)) {
    GameObject* a = engine.CreateGameObject(name, &root->transform);
    a->transform.localPosition = pos;
  }
  return root;
}

}  // namespace BoatBuilder
