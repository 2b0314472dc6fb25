/*
 * Assembles fishing gear from simple solids: tubes, lathed profiles, boxes, rings and spheres. The
 * model functions that take an id count a negative one as 0 and wrap it over small tables of
 * colours and proportions, so a large id still gives a variant. Parts are placed with Translate or
 * TRS and appended to one mesh, which is then moved into Share and added to the Model with a
 * material. Netting is added as a part of its own because it needs a different material from the
 * frame. HookMesh returns a bare mesh, from which both the treble hook and the Hook model are
 * made.
 */
#include "art/tackle_builder.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace TackleBuilder {
namespace {

using MeshBuilder::Share;
using MeshBuilder::Translate;
using MeshBuilder::TRS;

const Color kMetal{0.72f, 0.74f, 0.78f, 1};
const Color kDark{0.14f, 0.14f, 0.16f, 1};

// Wraps the id over the list: id 7 of 6 gives entry 1, and a negative id gives entry 0. n must be
// the list's true length, as nothing here checks it.
Color Pick(const Color* list, int n, int id) { return list[(id < 0 ? 0 : id) % n]; }

}  // namespace

Mesh HookMesh(float s, const Color& color) {
  std::vector<Vec3> path;
  // Shank down, bend round, point back up.
  path.push_back({0, 0.9f * s, 0});
  // A half circle from the shank at x = 0 to the point's side at x = -0.44 s. It is lowest at i =
  // 5, where y is 0, so the hook rests on its own origin.
  for (int i = 0; i <= 10; ++i) {
    float a = Mathf::PI * i / 10.0f;
    path.push_back({-0.22f * s + std::cos(a) * 0.22f * s - 0.0f, 0.22f * s - std::sin(a) * 0.22f * s, 0});
  }
  path.push_back({-0.44f * s, 0.5f * s, 0});
  Mesh m = MeshBuilder::Tube(path, 0.025f * s, 6, color, 0.012f * s);
  // Barb and eye.
  m.Append(MeshBuilder::Cone(0.04f * s, 0.12f * s, 5, color), TRS({-0.44f * s, 0.42f * s, 0}, {0, 0, -25}));
  // The ring is turned into the hook's plane. Centred at 0.95 s with radius 0.05 s, it just meets
  // the shank's top at 0.9 s.
  m.Append(MeshBuilder::Torus(0.05f * s, 0.016f * s, 10, 5, color), TRS({0, 0.95f * s, 0}, {90, 0, 0}));
  MeshBuilder::Finish(m);
  return m;
}

Mesh TrebleHookMesh(float s, const Color& color) {
  Mesh m;
  // The shank lies on the Y axis, so the three turned copies share it and only the bends fan out,
  // at 0, 120 and 240 degrees.
  for (int k = 0; k < 3; ++k) m.Append(HookMesh(s, color), TRS({0, 0, 0}, {0, 120.0f * k, 0}));
  MeshBuilder::Finish(m);
  return m;
}

Model Reel(int reelId) {
  // A fixed-spool reel seen from its side: the foot on the rod and its leg, the round gear
  // housing with a side cover, the rotor and the spool of line in front under the bail wire,
  // and the handle's crank and knob. Each reel has its own colours, size and knob.
  struct Look {
    Color body, cover, line, knob;
    float size;
    bool tBar;  // a T-shaped knob rather than a round one
  };
  static const Look looks[] = {
      {{0.22f, 0.24f, 0.28f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.85f, 0.88f, 0.9f, 1}, kDark, 0.9f, false},
      {{0.62f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.35f, 0.75f, 0.4f, 1}, {0.62f, 0.1f, 0.1f, 1}, 0.95f, false},
      {{0.78f, 0.62f, 0.24f, 1}, {0.3f, 0.22f, 0.12f, 1}, {0.95f, 0.55f, 0.15f, 1}, {0.45f, 0.28f, 0.14f, 1}, 1.0f, true},
      {{0.14f, 0.36f, 0.56f, 1}, {0.8f, 0.82f, 0.86f, 1}, {0.92f, 0.9f, 0.35f, 1}, kDark, 1.05f, false},
      {{0.82f, 0.83f, 0.86f, 1}, {0.16f, 0.3f, 0.6f, 1}, {0.3f, 0.5f, 0.85f, 1}, {0.16f, 0.3f, 0.6f, 1}, 1.1f, true},
      {{0.1f, 0.1f, 0.11f, 1}, {0.85f, 0.7f, 0.25f, 1}, {0.8f, 0.25f, 0.25f, 1}, {0.85f, 0.7f, 0.25f, 1}, 1.15f, true}};
  // The 6 must match the number of rows above: a smaller number hides rows, a larger one reads
  // past the table.
  const Look& k = looks[(reelId < 0 ? 0 : reelId) % 6];
  const float s = k.size;
  Mesh m;
  // Foot and leg up to the rod's seat (the foot stays where the rod holds it).
  m.Append(MeshBuilder::Box({0.014f, 0.006f, 0.08f}, kMetal), Translate({0, 0.09f, 0}));
  // Not scaled by the reel's size. Its lower end, near y = 0.03, is buried in the housing, whose
  // top lies at about 0.052 on the smallest reel and 0.057 on the largest.
  m.Append(MeshBuilder::Box({0.012f, 0.06f, 0.016f}, k.body), TRS({0, 0.062f, -0.004f}, {-12, 0, 0}));
  // Gear housing: a round box across the rod, a lighter cover on the handle's side.
  const float hr = 0.032f * s, hw = 0.028f * s;
  // The centre drops a little as the reel grows, from y = 0.023 at size 0.9 to 0.0205 at 1.15, so
  // part of the larger housing's growth goes away from the rod.
  const Vec3 hub{0, 0.022f - 0.01f * (s - 1), -0.014f};
  // Closed discs turned about the housing's axis (+Y of the profile turns to -X).
  m.Append(MeshBuilder::Lathe({{0, 0}, {hr * 0.96f, 0}, {hr, 0.003f}, {hr, hw - 0.003f}, {hr * 0.96f, hw}, {0, hw}}, 22, k.body),
           TRS(hub + Vec3{hw * 0.5f, 0, 0}, {0, 0, 90}));
  // Starts 0.005 further out, which is the cover's own thickness, so its inner side lies flat
  // against the housing.
  m.Append(MeshBuilder::Lathe({{0, 0}, {hr * 0.8f, 0}, {hr * 0.76f, 0.004f}, {0, 0.005f}}, 22, k.cover),
           TRS(hub + Vec3{hw * 0.5f + 0.005f, 0, 0}, {0, 0, 90}));
  // Rotor and spool forward of the housing, along +Z.
  const float sr = 0.024f * s;
  m.Append(MeshBuilder::Lathe({{0.012f * s, 0}, {sr * 1.08f, 0.012f * s}, {sr * 1.08f, 0.02f * s}, {sr * 0.7f, 0.024f * s}}, 18,
                              k.body),
           TRS(hub + Vec3{0, 0, hr * 0.55f}, {90, 0, 0}));
  // The rotor is 0.024 s long and the spool begins 0.022 s along it; the overlap of 0.002 s closes
  // the joint.
  const float z0 = hub.z + hr * 0.55f + 0.022f * s;
  // The colour limits are fractions of the profile's height, 0.05 s: 0.12 and 0.62 are 0.006 s and
  // 0.031 s, around the barrel that carries the line. Changing the profile means adjusting them
  // too, or the line colour spills onto the lips.
  m.Append(MeshBuilder::Lathe({{sr * 0.7f, 0}, {sr * 1.05f, 0.002f * s}, {sr * 0.92f, 0.006f * s}, {sr * 0.92f, 0.03f * s},
                               {sr * 1.08f, 0.034f * s}, {sr * 0.5f, 0.04f * s}, {0.007f * s, 0.048f * s}, {0, 0.05f * s}},
                              20, kMetal,
                              [&](float, float v) { return v > 0.12f && v < 0.62f ? k.line : v > 0.8f ? k.cover : kMetal; }),
           TRS({hub.x, hub.y, z0}, {90, 0, 0}));
  // The bail: a wire arch over the spool's front, from one rotor arm to the other.
  std::vector<Vec3> bail;
  // The arch has 1.25 times the spool radius, clear of the widest lip at 1.08, and bulges forward
  // at its top. Its x leaves out hub.x, which works only while that is 0.
  for (int i = 0; i <= 12; ++i) {
    const float a = Mathf::PI * i / 12.0f;
    bail.push_back({std::cos(a) * sr * 1.25f, hub.y + std::sin(a) * sr * 1.25f, z0 + 0.02f * s + std::sin(a) * 0.012f * s});
  }
  m.Append(MeshBuilder::Tube(bail, 0.0016f * s, 5, kMetal));
  // Handle: a crank out of the cover and the knob at its end.
  const float side = hw * 0.5f + 0.004f;
  m.Append(MeshBuilder::Tube({{side, hub.y, hub.z}, {side + 0.012f, hub.y, hub.z}, {side + 0.016f, hub.y - 0.038f * s, hub.z}},
                             0.003f * s, 6, kMetal));
  // The knob's centre is 0.008 beyond the crank's end. The round knob's radius is at least 0.0081,
  // at size 0.9, so it still touches the crank.
  const Vec3 knobAt{side + 0.024f, hub.y - 0.038f * s, hub.z};
  if (k.tBar)
    m.Append(MeshBuilder::Capsule(0.0055f * s, 0.03f * s, 8, k.knob), TRS(knobAt, {90, 0, 0}));
  else
    m.Append(MeshBuilder::Sphere(0.009f * s, 10, 8, k.knob), Translate(knobAt));
  MeshBuilder::Finish(m);
  Model model;
  model.name = "Reel";
  model.Add("Reel", Share(std::move(m), "Reel"), ArtMaterials::Glossy());
  return model;
}

Model LineSpool(int lineId) {
  static const Color lines[] = {{0.85f, 0.88f, 0.9f, 1}, {0.3f, 0.75f, 0.4f, 1}, {0.95f, 0.55f, 0.15f, 1},
                                {0.3f, 0.5f, 0.85f, 1}, {0.9f, 0.85f, 0.3f, 1}, {0.8f, 0.25f, 0.25f, 1}};
  Color line = Pick(lines, 6, lineId);
  // The profile goes up one flange, along the narrow barrel and out over the other flange. The
  // barrel spans heights 0.008 to 0.032 of 0.04, and the limits 0.18 and 0.82 (0.0072 and 0.0328)
  // colour just that stretch as line.
  Mesh m = MeshBuilder::Lathe({{0.012f, 0}, {0.05f, 0}, {0.05f, 0.006f}, {0.036f, 0.008f}, {0.036f, 0.032f},
                               {0.05f, 0.034f}, {0.05f, 0.04f}, {0.012f, 0.04f}},
                              24, kDark, [&](float, float v) { return v > 0.18f && v < 0.82f ? line : Color{0.2f, 0.2f, 0.24f, 1}; });
  Model model;
  model.name = "Line";
  model.Add("Spool", Share(std::move(m), "Line"), ArtMaterials::Glossy());
  return model;
}

Model Float(int floatId) {
  static const Color tips[] = {{0.95f, 0.2f, 0.12f, 1}, {1.0f, 0.55f, 0.05f, 1}, {0.95f, 0.9f, 0.1f, 1},
                               {0.95f, 0.25f, 0.6f, 1}};
  static const Color bodies[] = {{0.96f, 0.96f, 0.94f, 1}, {0.15f, 0.45f, 0.2f, 1}, {0.12f, 0.12f, 0.14f, 1},
                                 {0.2f, 0.35f, 0.75f, 1}, {0.92f, 0.92f, 0.9f, 1}};
  int id = floatId < 0 ? 0 : floatId;
  // Tip and shape both repeat after four ids, while the body colour advances by uneven steps. Id 4
  // has the tip and shape of id 0 but body 6 % 5 = 1 instead of 0.
  Color tip = Pick(tips, 4, id), body = Pick(bodies, 5, id / 2 + id);
  // Shapes: pear, slim stick, ball, long quill.
  std::vector<Vec2> prof;
  // Points are radius and height in metres, from the keel up. A profile starts and ends at radius
  // 0 to close the solid, and its last point must be the highest, because top is read from it.
  switch (id % 4) {
    case 0: prof = {{0, 0}, {0.004f, 0.01f}, {0.004f, 0.04f}, {0.012f, 0.065f}, {0.02f, 0.09f}, {0.018f, 0.11f},
                    {0.009f, 0.13f}, {0.0035f, 0.14f}, {0.0035f, 0.2f}, {0, 0.205f}}; break;
    case 1: prof = {{0, 0}, {0.003f, 0.01f}, {0.008f, 0.05f}, {0.011f, 0.1f}, {0.008f, 0.14f}, {0.003f, 0.16f},
                    {0.003f, 0.22f}, {0, 0.224f}}; break;
    case 2: prof = {{0, 0}, {0.003f, 0.01f}, {0.003f, 0.03f}, {0.016f, 0.04f}, {0.022f, 0.06f}, {0.016f, 0.08f},
                    {0.004f, 0.09f}, {0.004f, 0.14f}, {0, 0.145f}}; break;
    default: prof = {{0, 0}, {0.003f, 0.01f}, {0.006f, 0.05f}, {0.007f, 0.17f}, {0.005f, 0.23f}, {0.0035f, 0.25f},
                     {0.0035f, 0.29f}, {0, 0.295f}}; break;
  }
  float top = prof.back().y;
  // Bright top third over the body colour, a thin black band between, a dark keel.
  auto colorAt = [&](float, float v) {
    float y = v * top;
    // Tested first and in metres, so the keel is 35 mm high on a float of whatever length; the
    // limits after it are fractions. On the pear, 0.205 high, the black band runs from about 0.119
    // to 0.127.
    if (y < 0.035f) return Color{0.3f, 0.22f, 0.15f, 1};
    if (v > 0.62f) return tip;
    if (v > 0.58f) return Color{0.08f, 0.08f, 0.08f, 1};
    return body;
  };
  Mesh m = MeshBuilder::Lathe(prof, 16, body, colorAt);
  m.Append(MeshBuilder::Torus(0.004f, 0.0012f, 8, 4, kMetal), TRS({0, 0.0f, 0}, {0, 0, 90}));
  MeshBuilder::Finish(m);
  Model model;
  model.name = "Float";
  model.Add("Float", Share(std::move(m), "Float"), ArtMaterials::Glossy());
  return model;
}

Model Hook(int hookId) {
  static const Color colors[] = {{0.72f, 0.74f, 0.78f, 1}, {0.75f, 0.6f, 0.25f, 1}, {0.2f, 0.2f, 0.24f, 1},
                                 {0.7f, 0.2f, 0.2f, 1}};
  int id = hookId < 0 ? 0 : hookId;
  // Five sizes from 0.02 to 0.036 against four colours, so a pairing returns only after 20 ids. Id
  // 7 gives size 0.028 with the fourth colour.
  float s = 0.02f + 0.004f * (id % 5);
  Model model;
  model.name = "Hook";
  model.Add("Hook", Share(HookMesh(s, Pick(colors, 4, id)), "Hook"), ArtMaterials::Glossy());
  return model;
}

Model LandingNet() {
  Model model;
  model.name = "Podbierak";
  Mesh frame;
  // Shifted by its own radius, so the near side of the hoop is at z = 0, inside the joint block
  // that spans -0.05 to 0.01.
  frame.Append(MeshBuilder::Torus(0.3f, 0.008f, 32, 6, Color{0.25f, 0.25f, 0.28f, 1}), Translate({0, 0, 0.3f}));
  frame.Append(MeshBuilder::Box({0.04f, 0.03f, 0.06f}, kDark), Translate({0, 0, -0.02f}));
  frame.Append(MeshBuilder::Cylinder(0.014f, 1.4f, 10, Color{0.2f, 0.4f, 0.25f, 1}), TRS({0, 0, -0.04f}, {-90, 0, 0}));
  // The grip is wider than the handle and ends at z = -1.45, 0.01 beyond the handle's end, so it
  // wraps the end completely.
  frame.Append(MeshBuilder::Cylinder(0.017f, 0.35f, 10, Color{0.12f, 0.12f, 0.12f, 1}), TRS({0, 0, -1.1f}, {-90, 0, 0}));
  MeshBuilder::Finish(frame);
  model.Add("Frame", Share(std::move(frame), "NetFrame"), ArtMaterials::Glossy());
  // The bag hangs from the hoop as a deep, soft cone.
  Mesh bag = MeshBuilder::Lathe({{0, -0.42f}, {0.1f, -0.38f}, {0.2f, -0.28f}, {0.27f, -0.14f}, {0.295f, 0}}, 24,
                                Color{0.35f, 0.42f, 0.32f, 1});
  // Takes the hoop's offset; the bag's edge radius of 0.295 falls within the hoop's own thickness
  // around 0.3. Moving one without the other would detach the bag.
  model.Add("Bag", Share(std::move(bag), "NetBag"), ArtMaterials::Netting(), Translate({0, 0, 0.3f}));
  return model;
}

Model Keepnet(int netId) {
  static const Color nets[] = {{0.25f, 0.4f, 0.25f, 1}, {0.2f, 0.25f, 0.35f, 1}, {0.35f, 0.3f, 0.22f, 1}};
  int id = netId < 0 ? 0 : netId;
  // Four to seven rings, so the height is 0.66 to 1.32. Id 5 gets five rings, radius 0.26 and a
  // height of 0.88.
  int rings = 4 + id % 4;
  float r = 0.2f + 0.03f * (id % 3);
  float gap = 0.22f;
  Mesh frame;
  for (int i = 0; i < rings; ++i)
    frame.Append(MeshBuilder::Torus(r, 0.007f, 28, 5, Color{0.15f, 0.15f, 0.17f, 1}), Translate({0, i * gap, 0}));
  // Fixed to the side of the top ring and leaning outward, 60 degrees from upright.
  frame.Append(MeshBuilder::Cylinder(0.008f, 0.5f, 6, kMetal), TRS({r, (rings - 1) * gap, 0}, {0, 0, -60}));
  // Cords between the rings make the see-through mesh read as netting.
  for (int k = 0; k < 12; ++k) {
    float a = 6.28318f * k / 12;
    Vec3 p{std::sin(a) * r, 0, std::cos(a) * r};
    // Darker than the netting of the same colour, so the cords stand out from it.
    frame.Append(MeshBuilder::Cylinder(0.0025f, (rings - 1) * gap, 4, Pick(nets, 3, id) * 0.7f), Translate(p));
  }
  MeshBuilder::Finish(frame);
  Model model;
  model.name = "Keepnet";
  model.Add("Rings", Share(std::move(frame), "KeepnetRings"), ArtMaterials::Glossy());
  // Starting at radius 0 closes the bottom, which sags by 0.02; nothing closes the top, so the net
  // is open there.
  Mesh mesh = MeshBuilder::Lathe({{0, -0.02f}, {r, 0}, {r, (rings - 1) * gap}}, 28, Pick(nets, 3, id));
  model.Add("Mesh", Share(std::move(mesh), "KeepnetMesh"), ArtMaterials::Netting());
  return model;
}

Model Sonar(int sonarId) {
  static const Color cases[] = {{0.9f, 0.45f, 0.1f, 1}, {0.2f, 0.22f, 0.25f, 1}, {0.85f, 0.85f, 0.8f, 1}};
  Color c = Pick(cases, 3, sonarId);
  Mesh m;
  m.Append(MeshBuilder::Box({0.14f, 0.1f, 0.04f}, c), Translate({0, 0.05f, 0}));
  // The case's front is at z = 0.02. The screen spans 0.018 to 0.024, partly sunk, so the two
  // faces never share a plane and flicker.
  m.Append(MeshBuilder::Box({0.11f, 0.07f, 0.006f}, Color{0.1f, 0.2f, 0.35f, 1}), Translate({0, 0.055f, 0.021f}));
  // A depth trace and a fish mark on the screen.
  for (int i = 0; i < 10; ++i) {
    float x = -0.05f + i * 0.011f;
    float y = 0.03f + 0.006f * std::sin(i * 0.9f);
    // A piece is as wide as the step in x, 0.011, so the trace has no gaps. Its back at z = 0.024
    // rests on the screen.
    m.Append(MeshBuilder::Box({0.011f, 0.006f, 0.002f}, Color{0.95f, 0.8f, 0.2f, 1}), Translate({x, y, 0.025f}));
  }
  m.Append(MeshBuilder::Sphere(0.006f, 8, 5, Color{0.9f, 0.25f, 0.2f, 1}), Translate({0.01f, 0.068f, 0.025f}));
  m.Append(MeshBuilder::Cylinder(0.012f, 0.03f, 10, kDark), Translate({0, -0.03f, 0}));
  m.Append(MeshBuilder::Box({0.02f, 0.008f, 0.01f}, kDark), Translate({0.04f, 0.005f, 0.022f}));
  MeshBuilder::Finish(m);
  Model model;
  model.name = "Sonar";
  model.Add("Sonar", Share(std::move(m), "Sonar"), ArtMaterials::Glossy());
  return model;
}

Model Groundbait(int groundbaitId) {
  static const Color mixes[] = {{0.62f, 0.48f, 0.3f, 1}, {0.85f, 0.7f, 0.3f, 1}, {0.45f, 0.55f, 0.25f, 1},
                                {0.75f, 0.3f, 0.2f, 1}, {0.35f, 0.28f, 0.22f, 1}};
  Color mix = Pick(mixes, 5, groundbaitId);
  Mesh bag = MeshBuilder::Box({0.16f, 0.22f, 0.07f}, Color{0.92f, 0.9f, 0.82f, 1});
  MeshBuilder::Paint(bag, [&](const Vec3& p, const Color& c) {
    // A coloured label band across the bag.
    return std::fabs(p.y) < 0.05f ? mix : c;
  });
  // Slightly wider and deeper than the bag, so it wraps the top edge rather than lying in the same
  // plane.
  bag.Append(MeshBuilder::Box({0.17f, 0.02f, 0.075f}, mix * 0.8f), Translate({0, 0.11f, 0}));
  Mesh ball = MeshBuilder::Sphere(0.045f, 14, 10, mix);
  // Lumpy crumbs.
  for (Vertex& v : ball.vertices) {
    // The product stays between -1 and 1, so a vertex moves by at most 4 mm on a 45 mm ball. It
    // depends on position alone, so vertices that share a place and a normal move together and the
    // surface stays closed.
    float n = std::sin(v.position.x * 180) * std::sin(v.position.y * 170) * std::sin(v.position.z * 160);
    v.position += v.normal * (n * 0.004f);
  }
  // The ball's centre is one radius above y = -0.11, the bag's bottom, so both stand on the same
  // level.
  bag.Append(ball, Translate({0.1f, -0.065f, 0.05f}));
  MeshBuilder::Finish(bag);
  Model model;
  model.name = "Groundbait";
  model.Add("Groundbait", Share(std::move(bag), "Groundbait"), ArtMaterials::Lit());
  return model;
}

Model Catapult(int catapultId) {
  static const Color woods[] = {{0.55f, 0.36f, 0.2f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.7f, 0.55f, 0.35f, 1}};
  Color wood = Pick(woods, 3, catapultId);
  Mesh m;
  m.Append(MeshBuilder::Tube({{0, 0, 0}, {0, 0.1f, 0}, {0, 0.14f, 0}}, 0.012f, 8, wood));
  // The arms start at 0.13, inside the stem that ends at 0.14, which hides the joint.
  m.Append(MeshBuilder::Tube({{0, 0.13f, 0}, {-0.04f, 0.19f, 0}, {-0.05f, 0.24f, 0}}, 0.01f, 8, wood));
  m.Append(MeshBuilder::Tube({{0, 0.13f, 0}, {0.04f, 0.19f, 0}, {0.05f, 0.24f, 0}}, 0.01f, 8, wood));
  Color rubber{0.85f, 0.35f, 0.1f, 1};
  m.Append(MeshBuilder::Tube({{-0.05f, 0.235f, 0}, {-0.03f, 0.2f, -0.05f}, {-0.01f, 0.17f, -0.09f}}, 0.004f, 6, rubber));
  m.Append(MeshBuilder::Tube({{0.05f, 0.235f, 0}, {0.03f, 0.2f, -0.05f}, {0.01f, 0.17f, -0.09f}}, 0.004f, 6, rubber));
  // Covers the ends of both rubber bands, which stop at x = -0.01 and 0.01.
  m.Append(MeshBuilder::Box({0.03f, 0.02f, 0.01f}, Color{0.4f, 0.28f, 0.18f, 1}), Translate({0, 0.17f, -0.09f}));
  MeshBuilder::Finish(m);
  Model model;
  model.name = "Catapult";
  model.Add("Catapult", Share(std::move(m), "Catapult"), ArtMaterials::Lit());
  return model;
}

}  // namespace TackleBuilder
