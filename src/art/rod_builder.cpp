#include "art/rod_builder.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace RodBuilder {
namespace {

Mat4 AlongX(const Vec3& at, float scale = 1.0f) {
  // Lathes run along +Y; the rod runs along +X.
  return MeshBuilder::TRS(at, {0, 0, -90}, {scale, scale, scale});
}

void Skin(Mesh& m, float length) {
  const float seg = length / (kBones - 1);
  for (Vertex& v : m.vertices) {
    float f = Mathf::Clamp(v.position.x / seg, 0.0f, static_cast<float>(kBones - 1) - 1e-4f);
    int s = static_cast<int>(std::floor(f));
    float w = f - s;
    v.bone[0] = static_cast<uint8_t>(s);
    v.bone[1] = static_cast<uint8_t>(std::min(s + 1, kBones - 1));
    v.weight[0] = 1.0f - w;
    v.weight[1] = w;
  }
}

}  // namespace

RodLook LookFor(int rodId) {
  // Eight rods each with a look of its own: blank colour, whippings, handle; lengths climb
  // with the catalog and repeat after five.
  struct Look {
    Color blank, wraps, handle;
  };
  static const Color cork{0.78f, 0.6f, 0.38f, 1}, eva{0.13f, 0.13f, 0.15f, 1}, wood{0.5f, 0.28f, 0.14f, 1};
  static const Look looks[] = {
      {{0.93f, 0.93f, 0.9f, 1}, {0.85f, 0.2f, 0.15f, 1}, cork},     // white glass, red whippings
      {{0.12f, 0.42f, 0.2f, 1}, {0.85f, 0.72f, 0.3f, 1}, cork},     // green, gold
      {{0.55f, 0.12f, 0.1f, 1}, {0.9f, 0.9f, 0.92f, 1}, eva},       // wine red, silver, black grip
      {{0.1f, 0.1f, 0.12f, 1}, {0.95f, 0.55f, 0.1f, 1}, cork},      // carbon black, orange
      {{0.82f, 0.68f, 0.35f, 1}, {0.2f, 0.15f, 0.1f, 1}, wood},     // cane yellow, dark, wooden grip
      {{0.16f, 0.3f, 0.68f, 1}, {0.92f, 0.92f, 0.95f, 1}, eva},     // royal blue, silver
      {{0.45f, 0.47f, 0.5f, 1}, {0.2f, 0.75f, 0.9f, 1}, eva},       // titanium grey, cyan
      {{0.3f, 0.12f, 0.38f, 1}, {0.9f, 0.75f, 0.25f, 1}, cork}};    // purple, gold
  RodLook l;
  int i = rodId < 0 ? 0 : rodId;
  const Look& k = looks[i % 8];
  l.blank = k.blank;
  l.wraps = k.wraps;
  l.handle = k.handle;
  l.length = 2.1f + 0.3f * (i % 5);
  l.guides = 5 + i % 3;
  return l;
}

Mesh BuildRodMesh(const RodLook& look) {
  const float L = look.length;
  const float g = look.girth;
  auto thick = [g](std::vector<Vec2> profile) {
    for (Vec2& p : profile) p.x *= g;
    return profile;
  };
  Mesh m;
  // Handle: cork grip, butt cap and fore grip.
  m.Append(MeshBuilder::Lathe(thick({{0, 0}, {0.016f, 0.004f}, {0.018f, 0.02f}, {0.017f, 0.12f * L}, {0.0155f, 0.15f * L}}), 12,
                              look.handle),
           AlongX({0, 0, 0}));
  m.Append(MeshBuilder::Cylinder(0.0185f * g, 0.02f, 12, Color{0.12f, 0.12f, 0.13f, 1}), AlongX({0, 0, 0}));
  m.Append(MeshBuilder::Cylinder(0.013f * g, 0.06f, 12, Color{0.5f, 0.5f, 0.55f, 1}), AlongX({SeatAt(L) - 0.03f, 0, 0}));
  m.Append(MeshBuilder::Lathe(thick({{0.0145f, 0}, {0.013f, 0.08f * L}, {0.0095f, 0.1f * L}}), 12, look.handle),
           AlongX({0.15f * L + 0.06f, 0, 0}));
  // Blank: many rings so the skin bends smoothly.
  std::vector<Vec2> blank;
  const float x0 = 0.15f * L + 0.06f + 0.1f * L;
  for (int i = 0; i <= 24; ++i) {
    float f = i / 24.0f;
    blank.push_back({g * Mathf::LerpUnclamped(0.009f, 0.0022f, std::pow(f, 0.8f)), f * (L - x0)});
  }
  blank.push_back({0, L - x0});
  m.Append(MeshBuilder::Lathe(blank, 8, look.blank), AlongX({x0, 0, 0}));
  // Guides: rings on short feet, getting smaller toward the tip.
  for (int guide = 0; guide < look.guides; ++guide) {
    float f = (guide + 1.0f) / look.guides;
    float x = x0 + (L - x0) * (0.12f + 0.87f * std::pow(f, 1.25f));
    float r = g * Mathf::LerpUnclamped(0.02f, 0.006f, f);
    float blankR = g * Mathf::LerpUnclamped(0.009f, 0.0022f, std::pow((x - x0) / (L - x0), 0.8f));
    m.Append(MeshBuilder::Torus(r, 0.0016f * g, 12, 5, Color{0.8f, 0.82f, 0.86f, 1}),
             MeshBuilder::TRS({x, -blankR - r - 0.004f * g, 0}, {0, 0, 90}));
    m.Append(MeshBuilder::Box({0.012f * g, r + 0.006f * g, 0.003f * g}, look.wraps),
             MeshBuilder::Translate({x, -blankR - (r + 0.004f * g) * 0.5f, 0}));
    m.Append(MeshBuilder::Cylinder(blankR + 0.0012f * g, 0.02f * g, 8, look.wraps), AlongX({x - 0.01f * g, 0, 0}));
  }
  Skin(m, L);
  MeshBuilder::Finish(m);
  return m;
}

RodRig Build(Engine& engine, const RodLook& look, Transform* parent) {
  RodRig rig;
  rig.root = engine.CreateGameObject("Rod", parent);
  Transform* p = &rig.root->transform;
  for (int i = 0; i < kBones; ++i) {
    GameObject* b = engine.CreateGameObject("RodBone" + std::to_string(i), p);
    b->transform.localPosition = i == 0 ? Vec3::zero() : Vec3{look.length / (kBones - 1), 0, 0};
    rig.bones.push_back(b);
    p = &b->transform;
  }
  rig.attach = engine.CreateGameObject("Attach", &rig.bones.back()->transform);
  rig.attach->tag = "AttachLinePoint";
  rig.linePoint = engine.CreateGameObject("LinePoint", &rig.bones.back()->transform);
  rig.linePoint->tag = "LinePoint";
  auto* r = rig.root->AddComponent<SkinnedMeshRenderer>();
  r->material = ArtMaterials::Glossy();
  for (GameObject* b : rig.bones) r->bones.push_back(b);
  Dress(*r, look);
  rig.renderer = r;
  return rig;
}

float SeatAt(float length) { return 0.15f * length + 0.03f; }

void Dress(SkinnedMeshRenderer& renderer, const RodLook& look) {
  const float seg = look.length / (kBones - 1);
  // The hand keeps holding the reel seat: a longer handle reaches further back, and what is
  // mounted on the rod beside the bones (the reel) moves up with the seat.
  GameObject* butt = renderer.bones.size() > 1 ? renderer.bones[0].get() : nullptr;
  GameObject* next = butt ? renderer.bones[1].get() : nullptr;
  if (butt && next) {
    const float shift = SeatAt(look.length) - SeatAt(next->transform.localPosition.x * (kBones - 1));
    Transform& root = renderer.transform();
    root.localPosition = root.localPosition - root.localRotation * Vec3(shift, 0, 0);
    for (Transform* child : root.children())
      if (child != &butt->transform) child->localPosition.x += shift;
  }
  renderer.mesh = MeshBuilder::Share(BuildRodMesh(look), "Rod");
  renderer.bindPoses.clear();
  for (size_t i = 0; i < renderer.bones.size(); ++i) {
    // Only the spacing changes: the bend lives in the bones' rotations and stays as it is.
    if (GameObject* b = renderer.bones[i].get(); b && i > 0) b->transform.localPosition = {seg, 0, 0};
    renderer.bindPoses.push_back(MeshBuilder::Translate({-seg * static_cast<float>(i), 0, 0}));
  }
}

void Bend(const RodRig& rig, float bowingY, float bowingZ) {
  for (size_t i = 1; i + 1 < rig.bones.size(); ++i) {
    Transform& t = rig.bones[i]->transform;
    Vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, bowingY, -bowingZ});
  }
}

namespace {
Model ThickRod(int rodId, float girth, const char* meshName) {
  RodLook look = LookFor(rodId);
  look.girth = girth;
  Model m;
  m.name = "Rod";
  m.Add("Rod", MeshBuilder::Share(BuildRodMesh(look), meshName), ArtMaterials::Glossy());
  return m;
}
}  // namespace

// The shop's turning preview: a little thicker than life, so the blank's colour shows.
Model RodModel(int rodId) { return ThickRod(rodId, 1.4f, "Rod"); }

Model RodIconModel(int rodId) { return ThickRod(rodId, 3.2f, "RodIcon"); }

float RodIconMargin(int rodId) {
  // The longest rod (3.3 m) spans the picture; a shorter one keeps more border.
  const float longest = 3.3f;
  const float share = LookFor(rodId).length / longest;
  return 0.05f + 0.5f * (1.0f - share) * 0.9f;
}

}  // namespace RodBuilder
