#include "art/angler_builder.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace AnglerBuilder {
namespace {

using MeshBuilder::Share;
using MeshBuilder::Translate;
using MeshBuilder::TRS;

struct BoneDef {
  const char* name;
  const char* parent;
  Vec3 offset;
};

const BoneDef kBones[] = {
    {"Hips", "", {0, 0.95f, 0}},
    {"Spine", "Hips", {0, 0.12f, 0}},
    {"Chest", "Spine", {0, 0.24f, 0}},
    {"Neck", "Chest", {0, 0.2f, 0}},
    {"Head", "Neck", {0, 0.08f, 0}},
    {"UpperArm_L", "Chest", {-0.21f, 0.15f, 0}},
    {"ForeArm_L", "UpperArm_L", {0, -0.29f, 0}},
    {"Hand_L", "ForeArm_L", {0, -0.26f, 0}},
    {"UpperArm_R", "Chest", {0.21f, 0.15f, 0}},
    {"ForeArm_R", "UpperArm_R", {0, -0.29f, 0}},
    {"Hand_R", "ForeArm_R", {0, -0.26f, 0}},
    {"UpperLeg_L", "Hips", {-0.1f, -0.04f, 0}},
    {"LowerLeg_L", "UpperLeg_L", {0, -0.43f, 0}},
    {"Foot_L", "LowerLeg_L", {0, -0.43f, 0}},
    {"UpperLeg_R", "Hips", {0.1f, -0.04f, 0}},
    {"LowerLeg_R", "UpperLeg_R", {0, -0.43f, 0}},
    {"Foot_R", "LowerLeg_R", {0, -0.43f, 0}},
};

const Color kSkin{0.9f, 0.72f, 0.58f, 1}, kJacket{0.36f, 0.46f, 0.3f, 1}, kVest{0.62f, 0.52f, 0.32f, 1},
    kTrousers{0.25f, 0.28f, 0.33f, 1}, kBoots{0.2f, 0.16f, 0.12f, 1}, kHat{0.75f, 0.62f, 0.36f, 1};

MeshRenderer* AddPart(Engine& e, GameObject* bone, const char* name, Mesh mesh, const Mat4& at) {
  GameObject* go = e.CreateGameObject(name, &bone->transform);
  Mesh placed;
  placed.Append(mesh, at);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = Share(std::move(placed), name);
  r->material = ArtMaterials::Lit();
  return r;
}

float Wave(float t) { return std::sin(t * 6.28318530718f); }

// Piecewise-linear keys over normalized time, eased between keys.
float Keys(float t, std::initializer_list<std::pair<float, float>> keys) {
  auto it = keys.begin();
  if (t <= it->first) return it->second;
  for (auto prev = it++; it != keys.end(); prev = it++) {
    if (t <= it->first) {
      float u = (t - prev->first) / std::max(1e-5f, it->first - prev->first);
      return Mathf::SmoothStep(prev->second, it->second, u);
    }
  }
  return (keys.end() - 1)->second;
}

}  // namespace

const std::vector<std::string>& BoneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const BoneDef& b : kBones) n.push_back(b.name);
    return n;
  }();
  return names;
}

AnglerRig Build(Engine& e, Transform* parent) {
  AnglerRig rig;
  rig.root = e.CreateGameObject("Angler", parent);
  for (const BoneDef& b : kBones) {
    Transform* p = *b.parent ? &rig.bones[b.parent]->transform : &rig.root->transform;
    GameObject* go = e.CreateGameObject(b.name, p);
    go->transform.localPosition = b.offset;
    rig.bones[b.name] = go;
  }
  rig.upperArm = rig.bones["UpperArm_R"];
  // Body.
  AddPart(e, rig.bones["Hips"], "HipsMesh", MeshBuilder::Capsule(0.16f, 0.34f, 12, kTrousers), TRS({0, 0.02f, 0}, {0, 0, 90}, {1, 1, 0.75f}));
  AddPart(e, rig.bones["Spine"], "TorsoMesh", MeshBuilder::Capsule(0.19f, 0.6f, 14, kJacket), TRS({0, 0.2f, 0}, {0, 0, 0}, {1, 1, 0.7f}));
  Mesh vest = MeshBuilder::Capsule(0.2f, 0.42f, 14, kVest);
  AddPart(e, rig.bones["Spine"], "VestMesh", vest, TRS({0, 0.16f, 0}, {0, 0, 0}, {1.02f, 1, 0.74f}));
  AddPart(e, rig.bones["Neck"], "NeckMesh", MeshBuilder::Cylinder(0.055f, 0.1f, 10, kSkin), Mat4::Identity());
  AddPart(e, rig.bones["Head"], "HeadMesh", MeshBuilder::Sphere(0.115f, 16, 12, kSkin), Translate({0, 0.1f, 0.01f}));
  AddPart(e, rig.bones["Head"], "NoseMesh", MeshBuilder::Sphere(0.022f, 8, 6, kSkin * 0.95f), Translate({0, 0.09f, 0.12f}));
  for (float side : {-1.0f, 1.0f})
    AddPart(e, rig.bones["Head"], side < 0 ? "EyeLMesh" : "EyeRMesh", MeshBuilder::Sphere(0.014f, 8, 6, Color{0.12f, 0.1f, 0.1f, 1}),
            Translate({side * 0.04f, 0.12f, 0.1f}));
  Mesh hat = MeshBuilder::Lathe({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.2f, 0.012f}, {0.115f, 0.02f}, {0.11f, 0.1f}, {0, 0.11f}}, 18, kHat);
  AddPart(e, rig.bones["Head"], "HatMesh", hat, Translate({0, 0.16f, 0}));
  for (const char* side : {"L", "R"}) {
    std::string s = side;
    Color sleeve = kJacket * 0.95f;
    auto* a = AddPart(e, rig.bones["UpperArm_" + s], ("UpperArmMesh_" + s).c_str(), MeshBuilder::Capsule(0.06f, 0.34f, 10, sleeve), Translate({0, -0.14f, 0}));
    auto* f = AddPart(e, rig.bones["ForeArm_" + s], ("ForeArmMesh_" + s).c_str(), MeshBuilder::Capsule(0.05f, 0.3f, 10, sleeve), Translate({0, -0.13f, 0}));
    auto* h = AddPart(e, rig.bones["Hand_" + s], ("HandMesh_" + s).c_str(), MeshBuilder::Sphere(0.05f, 10, 8, kSkin), TRS({0, -0.05f, 0}, {0, 0, 0}, {0.8f, 1.1f, 1.0f}));
    AddPart(e, rig.bones["UpperLeg_" + s], ("UpperLegMesh_" + s).c_str(), MeshBuilder::Capsule(0.085f, 0.48f, 10, kTrousers), Translate({0, -0.2f, 0}));
    AddPart(e, rig.bones["LowerLeg_" + s], ("LowerLegMesh_" + s).c_str(), MeshBuilder::Capsule(0.07f, 0.46f, 10, kBoots), Translate({0, -0.2f, 0}));
    AddPart(e, rig.bones["Foot_" + s], ("FootMesh_" + s).c_str(), MeshBuilder::Box({0.11f, 0.08f, 0.26f}, kBoots), Translate({0, 0.0f, 0.06f}));
    if (s == "R") rig.rightHandRenderers = {a, f, h};
  }
  rig.rodHolder = e.CreateGameObject("RodHolder", &rig.bones["Hand_R"]->transform);
  rig.rodHolder->transform.localPosition = {0, -0.06f, 0};
  Apply(rig, Pose(AnglerClip::Idle, 0));
  return rig;
}

bool Loops(AnglerClip clip) { return clip == AnglerClip::Idle || clip == AnglerClip::Walk || clip == AnglerClip::LookAtFish; }

float Length(AnglerClip clip) {
  switch (clip) {
    case AnglerClip::Idle: return 3.0f;
    case AnglerClip::Walk: return 1.0f;
    case AnglerClip::LongCast: return 1.0f;
    case AnglerClip::ShortCastLeft:
    case AnglerClip::ShortCastRight: return 0.8f;
    case AnglerClip::LookAtFish: return 2.5f;
  }
  return 1.0f;
}

AnglerPose Pose(AnglerClip clip, float t) {
  t = Loops(clip) ? t - std::floor(t) : Mathf::Clamp01(t);
  AnglerPose p;
  // The rod arm's rest hold: upper arm forward and out, elbow bent, rod ahead.
  Vec3 holdUpper{-40, 0, 12}, holdFore{-50, 0, 0};
  switch (clip) {
    case AnglerClip::Idle: {
      float b = Wave(t);
      p["Chest"] = {1.5f * b, 0, 0};
      p["Head"] = {0, 10.0f * Wave(t * 0.5f), 0};
      p["UpperArm_R"] = holdUpper + Vec3{b, 0, 0};
      p["ForeArm_R"] = holdFore;
      p["UpperArm_L"] = {-8, 0, -6};
      p["ForeArm_L"] = {-15, 0, 0};
      break;
    }
    case AnglerClip::Walk: {
      float s = Wave(t), c = std::cos(t * 6.28318530718f);
      p["UpperLeg_L"] = {-28 * s, 0, 0};
      p["UpperLeg_R"] = {28 * s, 0, 0};
      p["LowerLeg_L"] = {std::max(0.0f, 40 * c), 0, 0};
      p["LowerLeg_R"] = {std::max(0.0f, -40 * c), 0, 0};
      p["Foot_L"] = {-10 * s, 0, 0};
      p["Foot_R"] = {10 * s, 0, 0};
      p["Spine"] = {4, 6 * s, 0};
      p["UpperArm_L"] = {22 * s, 0, -6};
      p["ForeArm_L"] = {-20, 0, 0};
      p["UpperArm_R"] = holdUpper + Vec3{-6 * s, 0, 0};
      p["ForeArm_R"] = holdFore;
      break;
    }
    case AnglerClip::LongCast: {
      // Wind up over the shoulder, then whip forward and follow through.
      float arm = Keys(t, {{0, -40}, {0.35f, -160}, {0.55f, -170}, {0.75f, -70}, {1.0f, -40}});
      float fore = Keys(t, {{0, -50}, {0.35f, -70}, {0.55f, -40}, {0.75f, -20}, {1.0f, -50}});
      float lean = Keys(t, {{0, 0}, {0.4f, -12}, {0.75f, 16}, {1.0f, 4}});
      float twist = Keys(t, {{0, 0}, {0.4f, 25}, {0.75f, -10}, {1.0f, 0}});
      p["Spine"] = {lean, twist, 0};
      p["UpperArm_R"] = {arm, 0, 12};
      p["ForeArm_R"] = {fore, 0, 0};
      p["UpperArm_L"] = {Keys(t, {{0, -10}, {0.4f, -50}, {0.75f, -20}, {1.0f, -10}}), 0, -10};
      p["ForeArm_L"] = {-40, 0, 0};
      p["UpperLeg_L"] = {Keys(t, {{0, 0}, {0.4f, -12}, {1.0f, -8}}), 0, 0};
      p["LowerLeg_L"] = {Keys(t, {{0, 0}, {0.4f, 10}, {1.0f, 6}}), 0, 0};
      break;
    }
    case AnglerClip::ShortCastLeft:
    case AnglerClip::ShortCastRight: {
      // A sideways flick: swing the rod out to one side, then across.
      float side = clip == AnglerClip::ShortCastRight ? 1.0f : -1.0f;
      float swing = Keys(t, {{0, 0}, {0.35f, 55}, {0.7f, -25}, {1.0f, 0}}) * side;
      p["Spine"] = {4, swing * 0.4f, 0};
      p["UpperArm_R"] = {Keys(t, {{0, -40}, {0.35f, -70}, {0.7f, -60}, {1.0f, -40}}), swing * 0.5f, 12 + swing * 0.3f};
      p["ForeArm_R"] = {Keys(t, {{0, -50}, {0.35f, -30}, {0.7f, -45}, {1.0f, -50}}), 0, 0};
      p["UpperArm_L"] = {-12, 0, -8};
      p["ForeArm_L"] = {-25, 0, 0};
      break;
    }
    case AnglerClip::LookAtFish: {
      // Both hands up in front holding the catch, head bowed to look at it.
      float b = Wave(t);
      p["Head"] = {24 + 3 * b, 8 * Wave(t * 0.5f), 0};
      p["Chest"] = {6, 0, 0};
      p["UpperArm_R"] = {-45, 0, 10 + b};
      p["ForeArm_R"] = {-70, 0, 0};
      p["UpperArm_L"] = {-45, 0, -10 - b};
      p["ForeArm_L"] = {-70, 0, 0};
      break;
    }
  }
  return p;
}

void Apply(const AnglerRig& rig, const AnglerPose& pose) {
  for (const auto& [name, bone] : rig.bones) {
    auto it = pose.find(name);
    bone->transform.SetLocalEulerAngles(it == pose.end() ? Vec3::zero() : it->second);
  }
}

void HoldRod(const AnglerRig& rig, const RodRig& rod) {
  rod.root->transform.SetParent(&rig.rodHolder->transform, false);
  // Rod along the figure's forward, raised 40 degrees; local +Y points down so the bend
  // (a positive local z turn of the inner bones) pulls the tip toward the water.
  float s = std::sin(40 * Mathf::Deg2Rad), c = std::cos(40 * Mathf::Deg2Rad);
  Transform& body = rig.root->transform;
  Vec3 dir = body.TransformDirection({0, s, c});
  Vec3 down = body.TransformDirection({0, -c, s});
  Vec3 f = Vec3::Cross(dir, down);
  rod.root->transform.SetRotation(Quat::LookRotation(f, down));
  Vec3 butt = rig.rodHolder->transform.position() - dir * 0.35f;
  rod.root->transform.SetPosition(butt);
}

}  // namespace AnglerBuilder
