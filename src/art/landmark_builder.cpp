/*
 * Builds waterside structures from simple coloured solids. Each builder fixes a few main sizes,
 * derives the positions of the other parts from them, appends everything to a mesh and calls
 * Finish once the last part is in. Post and Roof are shared helpers, and heights count from y = 0,
 * with piles and foundations reaching below it. Many offsets are small overlaps or gaps between
 * neighbouring parts, so a changed size has to be checked against the parts that touch it. Lantern
 * returns a two-part model instead of a single mesh.
 */
#include "art/landmark_builder.h"

#include <cmath>

#include "art/art_rng.h"
#include "art/mesh_builder.h"

namespace LandmarkBuilder {
namespace {
using MeshBuilder::Translate;
using MeshBuilder::TRS;

const Color kWood{0.5f, 0.38f, 0.26f, 1}, kOldWood{0.46f, 0.42f, 0.36f, 1}, kConcrete{0.66f, 0.65f, 0.61f, 1},
    kRoof{0.55f, 0.24f, 0.18f, 1}, kPlaster{0.9f, 0.86f, 0.76f, 1}, kTimber{0.32f, 0.22f, 0.15f, 1}, kIron{0.2f, 0.2f, 0.22f, 1};

// The position names the upper end and the post hangs down from it, so callers can give the height
// of the deck or beam it carries.
void Post(Mesh& m, Vec3 top, float down, float r, const Color& c) {
  m.Append(MeshBuilder::Cylinder(r, down, 6, c), Translate(top - Vec3{0, down, 0}));
}

// A pitched roof over a w x d footprint (ridge along Z) from eaves at y to the ridge at y + rise.
void Roof(Mesh& m, float w, float d, float y, float rise, const Color& c) {
  // The roof reaches 0.3 past the footprint on all four sides.
  const float hw = w * 0.5f + 0.3f, hd = d * 0.5f + 0.3f;
  std::vector<Vec2> gable = {{-hw, 0}, {hw, 0}, {0, rise}};
  // Two slopes as thin boxes turned about Z.
  const float slope = std::sqrt(hw * hw + rise * rise), ang = std::atan2(rise, hw) * Mathf::Rad2Deg;
  // Each slab is centred halfway between eave and ridge, so the two inner ends meet at x = 0. For
  // the mill, hw = 3.3 and rise = 2.6 give a slab 4.2 long, tilted about 38 degrees.
  for (float side : {-1.0f, 1.0f})
    m.Append(MeshBuilder::Box({slope, 0.08f, hd * 2}, c), TRS({side * hw * 0.5f, y + rise * 0.5f, 0}, {0, 0, -side * ang}));
  (void)gable;
}
}  // namespace

Mesh Jetty(float length, float width, int seed) {
  // Plank tint, width, shift and twist all draw from this one stream; the beams, posts and bench
  // use none of it, so the seed alters the planks alone.
  ArtRng rng(static_cast<uint64_t>(seed) + 40);
  Mesh m;
  const float deck = 0.55f;
  // Planks 0.19 deep at a 0.22 spacing leave gaps of about 0.03.
  for (float z = 0.1f; z < length; z += 0.22f) {
    Color c = kWood * rng.Range(0.82f, 1.05f);
    m.Append(MeshBuilder::Box({width + rng.Range(-0.05f, 0.08f), 0.05f, 0.19f}, c), TRS({rng.Signed() * 0.03f, deck, z}, {0, rng.Signed() * 1.5f, 0}));
  }
  for (float side : {-1.0f, 1.0f}) m.Append(MeshBuilder::Box({0.1f, 0.14f, length}, kOldWood * 0.8f), Translate({side * width * 0.38f, deck - 0.1f, length * 0.5f}));
  // The 0.01 absorbs rounding in the repeated addition, and the clamp keeps the last pair under
  // the deck: at length 8.3 the pair due at 8.3 stands at 8.2.
  for (float z = 0.3f; z <= length + 0.01f; z += 2.0f)
    for (float side : {-1.0f, 1.0f}) Post(m, {side * width * 0.46f, deck + 0.2f, std::min(z, length - 0.1f)}, 3.2f, 0.08f, kOldWood * 0.75f);
  // A mooring post and a bench at the end.
  m.Append(MeshBuilder::Box({width * 0.6f, 0.05f, 0.3f}, kWood), Translate({0, deck + 0.42f, length - 0.5f}));
  for (float side : {-1.0f, 1.0f}) m.Append(MeshBuilder::Box({0.06f, 0.4f, 0.06f}, kWood * 0.8f), Translate({side * width * 0.25f, deck + 0.22f, length - 0.5f}));
  MeshBuilder::Finish(m);
  return m;
}

Mesh Dam(float length, float crest, float depth) {
  Mesh m;
  // In the section below, the water face moves out by 1 from crest to base, while the other face
  // runs from 2 out to 9.
  const float top = 4.0f, foot = 10.0f;
  // The wall: its water face slightly battered, the crest road on top, stained at the waterline.
  std::vector<Vec2> section = {{-top * 0.5f, crest}, {top * 0.5f, crest}, {foot * 0.5f + 4, -depth}, {-top * 0.5f - 1.0f, -depth}};
  Mesh wall = MeshBuilder::Extrude(section, length, kConcrete);
  // Painting happens before the wall is turned, but the rules use height alone, so the turn does
  // not matter to them. The wet band is tested first and therefore hides any joint within it.
  MeshBuilder::Paint(wall, [crest](const Vec3& p, const Color& c) {
    if (p.y < 0.6f) return c * 0.62f;                       // wet and weedy below the line
    // Adding 20 keeps the remainder positive down to y = -20. At y = 2.05 the sum is 22.05, which
    // leaves 0.05 after ten steps of 2.2 and falls in a joint.
    if (std::fmod(p.y + 20.0f, 2.2f) < 0.12f) return c * 0.85f;  // pour joints
    return p.y > crest - 0.05f ? c * 0.9f : c;
  });
  m.Append(wall, TRS({}, {0, -90, 0}));  // extruded along Z; turned to run along X, water side -Z
  // Parapets, lamps every 14 m, the road.
  for (float side : {-1.0f, 1.0f}) m.Append(MeshBuilder::Box({length, 0.9f, 0.25f}, kConcrete * 0.95f), Translate({0, crest + 0.45f, side * (top * 0.5f - 0.12f)}));
  m.Append(MeshBuilder::Box({length, 0.04f, top - 0.5f}, Color{0.3f, 0.3f, 0.32f, 1}), Translate({0, crest + 0.02f, 0}));
  // Lamps start 6 from one end and stop more than 4 short of the other: a length of 60 puts them
  // at -24, -10, 4 and 18.
  for (float x = -length * 0.5f + 6; x < length * 0.5f - 4; x += 14) {
    // The pole stands on the parapet's top edge, crest + 0.9, and ends at crest + 4.9, where the
    // lamp head is centred.
    m.Append(MeshBuilder::Cylinder(0.07f, 4.0f, 6, kIron), Translate({x, crest + 0.9f, -top * 0.5f + 0.15f}));
    m.Append(MeshBuilder::Box({0.6f, 0.14f, 0.3f}, Color{0.85f, 0.84f, 0.7f, 1}), Translate({x, crest + 4.9f, -top * 0.5f + 0.1f}));
  }
  // The valve tower in the water with its footbridge and a hipped roof.
  const float tz = -top * 0.5f - 9.0f, th = crest + 6.0f, tx = -length * 0.04f;
  // Starting at -depth with height th + depth brings the top to exactly th, whatever the water
  // depth.
  m.Append(MeshBuilder::Cylinder(2.2f, th + depth, 14, kConcrete * 1.02f), Translate({tx, -depth, tz}));
  m.Append(MeshBuilder::Cylinder(2.45f, 0.5f, 14, kConcrete * 0.9f), Translate({tx, th - 0.3f, tz}));
  m.Append(MeshBuilder::Cone(2.8f, 2.0f, 14, Color{0.32f, 0.4f, 0.38f, 1}), Translate({tx, th + 0.2f, tz}));
  // Four windows a quarter turn apart; their centres lie at 2.21, just outside the 2.2 wall
  // radius, so they show on the surface.
  for (int k = 0; k < 4; ++k)
    m.Append(MeshBuilder::Box({0.6f, 1.0f, 0.1f}, Color{0.15f, 0.17f, 0.2f, 1}),
             TRS(Vec3{tx, th - 1.6f, tz} + Vec3{std::sin(k * 1.5708f) * 2.21f, 0, std::cos(k * 1.5708f) * 2.21f}, {0, k * 90.0f, 0}));
  // With tz at -11 the bridge spans z from -9.3 to -1.9, running 0.5 into the tower and 0.1 onto
  // the crest, which leaves no gap at either end.
  m.Append(MeshBuilder::Box({1.2f, 0.2f, 7.4f}, kConcrete * 0.9f), Translate({tx, crest + 0.3f, tz + 5.4f}));
  for (float side : {-1.0f, 1.0f}) m.Append(MeshBuilder::Box({0.05f, 0.8f, 7.4f}, kIron), Translate({tx + side * 0.6f, crest + 0.8f, tz + 5.4f}));
  MeshBuilder::Finish(m);
  return m;
}

Mesh WaterMill() {
  Mesh m;
  const float w = 6.0f, d = 5.0f, h = 4.2f;
  // Stone footing, plastered walls, dark timbers, small windows, a tiled roof.
  m.Append(MeshBuilder::Box({w + 0.4f, 1.2f, d + 0.4f}, Color{0.5f, 0.48f, 0.44f, 1}), Translate({0, 0.4f, 0}));
  // The walls rise from y = 1.0, the top of the footing, to 5.2, where gables and roof begin.
  m.Append(MeshBuilder::Box({w, h, d}, kPlaster), Translate({0, 1.0f + h * 0.5f, 0}));
  for (float x : {-w * 0.5f, -w * 0.17f, w * 0.17f, w * 0.5f})
    for (float side : {-1.0f, 1.0f}) m.Append(MeshBuilder::Box({0.18f, h, 0.06f}, kTimber), Translate({x, 1.0f + h * 0.5f, side * (d * 0.5f + 0.02f)}));
  // Posts, rail and windows stand out from the wall by 0.05, 0.06 and 0.065. Those differing
  // depths keep overlapping faces from flickering against each other.
  for (float side : {-1.0f, 1.0f}) {
    m.Append(MeshBuilder::Box({w, 0.16f, 0.06f}, kTimber), Translate({0, 1.0f + h * 0.55f, side * (d * 0.5f + 0.03f)}));
    for (float x : {-w * 0.33f, w * 0.33f})
      m.Append(MeshBuilder::Box({0.7f, 0.8f, 0.05f}, Color{0.16f, 0.2f, 0.26f, 1}), Translate({x, 1.0f + h * 0.75f, side * (d * 0.5f + 0.04f)}));
  }
  // Gables and roof.
  Mesh gable = MeshBuilder::Extrude({{-w * 0.5f, 0}, {w * 0.5f, 0}, {0, 2.6f}}, d, kPlaster * 0.95f);
  m.Append(gable, Translate({0, 1.0f + h, 0}));
  Roof(m, w, d, 1.0f + h, 2.6f, kRoof);
  m.Append(MeshBuilder::Box({0.8f, 1.6f, 0.8f}, Color{0.6f, 0.36f, 0.3f, 1}), Translate({w * 0.25f, 1.0f + h + 2.2f, -d * 0.2f}));
  // The wheel on the water side: rims, spokes and paddles, its axle into the wall.
  const float R = 2.4f, cx = w * 0.5f + 0.7f;
  for (float side : {-0.45f, 0.45f}) m.Append(MeshBuilder::Torus(R, 0.08f, 24, 4, kTimber), TRS({cx + side, 1.2f, d * 0.1f}, {0, 0, 90}));
  for (int k = 0; k < 12; ++k) {
    // Twelve steps of 0.5236 radians make a full circle; k = 3 points straight up and puts a
    // paddle at y = 3.6.
    float a = k * 0.5236f;
    Vec3 dir{0, std::sin(a), std::cos(a)};
    // Turning by -a about X lines the box's Z axis up with dir, so its 0.4 side points outward
    // from the axle.
    m.Append(MeshBuilder::Box({1.0f, 0.08f, 0.4f}, kTimber * 1.2f), TRS(Vec3{cx, 1.2f, d * 0.1f} + dir * R, {-a * Mathf::Rad2Deg, 0, 0}));
    m.Append(MeshBuilder::Box({0.9f, 0.06f, R}, kTimber), TRS(Vec3{cx, 1.2f, d * 0.1f} + dir * (R * 0.5f), {-a * Mathf::Rad2Deg + 90, 0, 0}));
  }
  // Turned to lie along X, the axle starts at the wall face, x = 3.0, and ends at 4.4, 0.2 past
  // the paddles.
  m.Append(MeshBuilder::Cylinder(0.18f, 1.4f, 8, kIron), TRS({cx - 0.7f, 1.2f, d * 0.1f}, {0, 0, -90}));
  // The millrace: a wooden flume bringing the water over the wheel.
  m.Append(MeshBuilder::Box({1.1f, 0.5f, 7.0f}, kOldWood), Translate({cx, 3.9f, d * 0.1f - 4.5f}));
  // The post tops at 3.7 sit 0.05 inside the flume, whose underside is at 3.65.
  for (float z : {-7.0f, -4.5f, -2.0f}) Post(m, {cx, 3.7f, d * 0.1f + z}, 3.7f, 0.1f, kOldWood * 0.8f);
  MeshBuilder::Finish(m);
  return m;
}

Mesh ShoreHouse(bool boathouse) {
  Mesh m;
  const float w = boathouse ? 4.5f : 3.6f, d = boathouse ? 7.0f : 3.6f, h = boathouse ? 2.8f : 2.2f;
  // The hut is raised on stilts that reach down to y = -1.6; the boathouse sits low and gets none.
  const float floorY = boathouse ? 0.2f : 1.4f;
  const Color wall = boathouse ? Color{0.62f, 0.16f, 0.12f, 1} : Color{0.55f, 0.45f, 0.3f, 1};
  if (!boathouse)
    for (float x : {-w * 0.4f, w * 0.4f})
      for (float z : {-d * 0.4f, d * 0.4f}) Post(m, {x, floorY, z}, 3.0f, 0.1f, kOldWood);
  // The hut's deck is 1.6 longer than its walls and shifted by 0.5, leaving 1.3 in front of the
  // door and 0.3 behind.
  m.Append(MeshBuilder::Box({w + 0.6f, 0.12f, d + (boathouse ? 0.0f : 1.6f)}, kOldWood), Translate({0, floorY, boathouse ? 0.0f : 0.5f}));
  // Vertical boards: the walls drawn as planks with dark seams.
  Mesh walls = MeshBuilder::Box({w, h, d}, wall);
  // Along any one wall either x or z is constant, so the sum follows the wall's length and places
  // a seam every 0.25. Height plays no part, which keeps the seams upright.
  MeshBuilder::Paint(walls, [](const Vec3& p, const Color& c) { return std::fmod(std::fabs(p.x + p.z) * 4.0f, 1.0f) < 0.15f ? c * 0.8f : c; });
  m.Append(walls, Translate({0, floorY + h * 0.5f, 0}));
  // Door toward the water: the boat gate of a boathouse, a door of a hut.
  m.Append(MeshBuilder::Box({boathouse ? w * 0.7f : 0.9f, boathouse ? h * 0.8f : 1.7f, 0.06f}, Color{0.18f, 0.12f, 0.1f, 1}),
           Translate({0, floorY + (boathouse ? h * 0.4f : 0.85f), d * 0.5f + 0.02f}));
  for (float x : {-w * 0.5f - 0.02f, w * 0.5f + 0.02f})  // white corner boards
    for (float z : {-d * 0.5f, d * 0.5f}) m.Append(MeshBuilder::Box({0.12f, h, 0.12f}, boathouse ? Color{0.9f, 0.9f, 0.86f, 1} : kTimber), Translate({x, floorY + h * 0.5f, z}));
  Mesh gable = MeshBuilder::Extrude({{-w * 0.5f, 0}, {w * 0.5f, 0}, {0, 1.6f}}, d, wall * 0.95f);
  m.Append(gable, Translate({0, floorY + h, 0}));
  Roof(m, w, d, floorY + h, 1.6f, boathouse ? Color{0.2f, 0.22f, 0.2f, 1} : Color{0.72f, 0.62f, 0.36f, 1});
  MeshBuilder::Finish(m);
  return m;
}

Mesh Pavilion() {
  Mesh m;
  const float s = 3.2f, deck = 0.55f, h = 2.4f;
  const Color red{0.66f, 0.14f, 0.1f, 1}, roof{0.22f, 0.3f, 0.28f, 1};
  m.Append(MeshBuilder::Box({s + 0.6f, 0.14f, s + 0.6f}, kWood), Translate({0, deck, 0}));
  for (float x : {-s * 0.5f, s * 0.5f})
    for (float z : {-s * 0.5f, s * 0.5f}) {
      m.Append(MeshBuilder::Cylinder(0.1f, h, 8, red), Translate({x, deck, z}));
      // Each pile shares its column's position and continues from the deck down to y = -2.45.
      Post(m, {x, deck, z}, 3.0f, 0.12f, kOldWood * 0.7f);
    }
  for (float side : {-1.0f, 1.0f}) {
    m.Append(MeshBuilder::Box({s, 0.08f, 0.08f}, red), Translate({0, deck + 0.6f, side * s * 0.5f}));
    m.Append(MeshBuilder::Box({0.08f, 0.08f, s}, red), Translate({side * s * 0.5f, deck + 0.6f, 0}));
  }
  m.Append(MeshBuilder::Box({s + 0.4f, 0.25f, s + 0.4f}, red * 0.8f), Translate({0, deck + h, 0}));
  // A four-sided roof with wide, flat eaves and a finial.
  m.Append(MeshBuilder::Cone((s + 2.2f) * 0.72f, 0.5f, 4, roof), TRS({0, deck + h + 0.1f, 0}, {0, 45, 0}));
  // The factor 0.72 is slightly above 0.707, the ratio of a square's corner radius to its side, so
  // the base comes out a little wider than s + 0.8. This cone starts 0.1 below the tip of the
  // lower one, which closes the joint.
  m.Append(MeshBuilder::Cone((s + 0.8f) * 0.72f, 1.6f, 4, roof * 1.1f), TRS({0, deck + h + 0.5f, 0}, {0, 45, 0}));
  // Centred 0.1 above the roof's tip with radius 0.18, the ball swallows the point.
  m.Append(MeshBuilder::Sphere(0.18f, 8, 5, Color{0.85f, 0.7f, 0.3f, 1}), Translate({0, deck + h + 2.2f, 0}));
  MeshBuilder::Finish(m);
  return m;
}

Model Lantern() {
  Mesh post;
  post.Append(MeshBuilder::Cylinder(0.04f, 1.9f, 6, kTimber), Mat4::Identity());
  post.Append(MeshBuilder::Box({0.5f, 0.04f, 0.04f}, kTimber), Translate({0.22f, 1.88f, 0}));
  post.Append(MeshBuilder::Box({0.16f, 0.03f, 0.16f}, kIron), Translate({0.42f, kLanternGlassY + 0.13f, 0}));
  post.Append(MeshBuilder::Cone(0.1f, 0.08f, 6, kIron), Translate({0.42f, kLanternGlassY + 0.14f, 0}));
  post.Append(MeshBuilder::Box({0.16f, 0.03f, 0.16f}, kIron), Translate({0.42f, kLanternGlassY - 0.13f, 0}));
  // The bars' inner faces are 0.0625 from the centre and the glass ends at 0.06, so the two never
  // share a surface.
  for (float x : {-0.07f, 0.07f})
    for (float z : {-0.07f, 0.07f}) post.Append(MeshBuilder::Box({0.015f, 0.26f, 0.015f}, kIron), Translate({0.42f + x, kLanternGlassY, z}));
  MeshBuilder::Finish(post);
  // The glass is modelled around its own origin and placed by its part transform, which keeps it
  // separate from the post mesh.
  Mesh glass = MeshBuilder::Box({0.12f, 0.22f, 0.12f}, Color{1.0f, 0.85f, 0.55f, 1});
  MeshBuilder::Finish(glass);
  Model m;
  m.name = "Lantern";
  m.Add("Post", MeshBuilder::Share(std::move(post), "LanternPost"), ArtMaterials::Lit());
  m.Add("Glass", MeshBuilder::Share(std::move(glass), "LanternGlass"), ArtMaterials::Lit(), Translate({0.42f, kLanternGlassY, 0}));
  return m;
}

}  // namespace LandmarkBuilder
