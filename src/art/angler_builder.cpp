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
    {"Hips", "", {0, kHipsHeight, 0}},
    {"Spine", "Hips", {0, 0.12f, 0}},
    {"Chest", "Spine", {0, 0.24f, 0}},
    {"Neck", "Chest", {0, 0.2f, 0}},
    {"Head", "Neck", {0, 0.08f, 0}},
    {"UpperArm_L", "Chest", {-0.21f, 0.15f, 0}},
    {"ForeArm_L", "UpperArm_L", {0, -0.31f, 0}},
    {"Hand_L", "ForeArm_L", {0, -0.28f, 0}},
    {"UpperArm_R", "Chest", {0.21f, 0.15f, 0}},
    {"ForeArm_R", "UpperArm_R", {0, -0.31f, 0}},
    {"Hand_R", "ForeArm_R", {0, -0.28f, 0}},
    {"UpperLeg_L", "Hips", {-0.1f, -0.04f, 0}},
    {"LowerLeg_L", "UpperLeg_L", {0, -0.43f, 0}},
    {"Foot_L", "LowerLeg_L", {0, -0.43f, 0}},
    {"UpperLeg_R", "Hips", {0.1f, -0.04f, 0}},
    {"LowerLeg_R", "UpperLeg_R", {0, -0.43f, 0}},
    {"Foot_R", "LowerLeg_R", {0, -0.43f, 0}},
};

// A red flannel shirt under a khaki vest, jeans, olive rubber boots and a straw bucket hat:
// colours that read against green banks and blue water from behind the shoulder.
const Color kSkin{0.9f, 0.7f, 0.56f, 1}, kShirt{0.72f, 0.2f, 0.15f, 1}, kVest{0.56f, 0.52f, 0.34f, 1},
    kPocket{0.46f, 0.43f, 0.28f, 1}, kTrousers{0.22f, 0.3f, 0.46f, 1}, kBelt{0.25f, 0.16f, 0.1f, 1},
    kBuckle{0.75f, 0.68f, 0.45f, 1}, kBoots{0.2f, 0.27f, 0.16f, 1}, kSole{0.1f, 0.09f, 0.08f, 1},
    kHat{0.8f, 0.68f, 0.42f, 1}, kHatBand{0.32f, 0.2f, 0.13f, 1}, kHair{0.36f, 0.25f, 0.17f, 1},
    kEyeWhite{0.95f, 0.94f, 0.9f, 1}, kEye{0.15f, 0.22f, 0.3f, 1}, kLips{0.55f, 0.28f, 0.25f, 1};

// Limbs are long capsules: three rings round each end keep them round at any view of him.
constexpr int kCapRings = 3;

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
  // Every bone's parts are merged into one mesh: one draw per bone.
  std::map<std::string, Mesh> parts;
  auto add = [&parts](const char* bone, const Mesh& m, const Mat4& at) { parts[bone].Append(m, at); };
  auto ellipsoid = [](float r, Vec3 k, const Color& c, int seg = 14, int rings = 10) {
    Mesh m;
    m.Append(MeshBuilder::Sphere(r, seg, rings, c), TRS({}, {}, k));
    return m;
  };

  // Hips: trousers and a belt with its buckle.
  add("Hips", ellipsoid(0.17f, {1.0f, 0.62f, 0.74f}, kTrousers), Translate({0, 0.0f, 0}));
  add("Hips", MeshBuilder::Cylinder(0.168f, 0.045f, 16, kBelt), TRS({0, 0.04f, 0}, {}, {1, 1, 0.76f}));
  add("Hips", MeshBuilder::Box({0.05f, 0.04f, 0.02f}, kBuckle), Translate({0, 0.062f, 0.128f}));
  // The shirt's lower half under the vest; the vest is open down the front.
  auto vestAt = [](float u, float) { return u < 0.05f || u > 0.95f ? kShirt * 0.9f : kVest; };
  add("Spine", MeshBuilder::Lathe({{0.0f, -0.08f}, {0.165f, -0.08f}, {0.17f, 0.1f}, {0.175f, 0.26f}, {0.0f, 0.26f}}, 16, kShirt),
      TRS({}, {}, {1, 1, 0.7f}));
  add("Spine", MeshBuilder::Lathe({{0.0f, -0.05f}, {0.178f, -0.05f}, {0.184f, 0.1f}, {0.188f, 0.26f}, {0.0f, 0.26f}}, 16, kVest, vestAt),
      TRS({}, {}, {1, 1, 0.72f}));
  for (float side : {-1.0f, 1.0f})  // hip pockets with flaps
    add("Spine", MeshBuilder::Box({0.075f, 0.07f, 0.025f}, kPocket), TRS({side * 0.075f, 0.04f, 0.137f}, {0, side * 12, 0}));
  // Chest: shoulders, the vest's top with chest pockets, a collar, the back pouch.
  add("Chest", MeshBuilder::Lathe({{0.0f, -0.04f}, {0.176f, -0.04f}, {0.2f, 0.1f}, {0.19f, 0.16f}, {0.12f, 0.205f}, {0.06f, 0.215f}}, 16, kShirt),
      TRS({}, {}, {1, 1, 0.7f}));
  add("Chest", MeshBuilder::Lathe({{0.0f, -0.04f}, {0.19f, -0.04f}, {0.206f, 0.1f}, {0.17f, 0.15f}, {0.0f, 0.15f}}, 16, kVest, vestAt),
      TRS({}, {}, {1, 1, 0.72f}));
  for (float side : {-1.0f, 1.0f}) {
    add("Chest", MeshBuilder::Box({0.07f, 0.075f, 0.025f}, kPocket), TRS({side * 0.08f, 0.06f, 0.152f}, {8, side * 14, 0}));
    add("Chest", MeshBuilder::Box({0.05f, 0.012f, 0.26f}, kVest * 0.8f), TRS({side * 0.11f, 0.165f, 0}, {0, 0, side * -18}));
  }
  add("Chest", MeshBuilder::Torus(0.07f, 0.022f, 14, 6, kShirt * 1.15f), TRS({0, 0.2f, -0.005f}, {8, 0, 0}, {1, 1, 0.9f}));
  add("Chest", MeshBuilder::Box({0.2f, 0.16f, 0.05f}, kPocket), TRS({0, 0.03f, -0.15f}, {-6, 0, 0}));
  add("Chest", MeshBuilder::Box({0.16f, 0.02f, 0.055f}, kBelt), TRS({0, 0.11f, -0.152f}, {-6, 0, 0}));
  add("Neck", MeshBuilder::Cylinder(0.05f, 0.11f, 10, kSkin), Mat4::Identity());

  // The head: a face under the brim (eyes, brows, nose, moustache and a short beard), ears,
  // hair at the nape, a bucket hat with a band.
  add("Head", ellipsoid(0.108f, {0.92f, 1.08f, 1.0f}, kSkin, 16, 12), Translate({0, 0.1f, 0.01f}));
  add("Head", ellipsoid(0.11f, {0.98f, 0.7f, 0.95f}, kHair, 14, 8), Translate({0, 0.13f, -0.03f}));
  add("Head", ellipsoid(0.09f, {1.0f, 0.62f, 0.92f}, kHair * 1.12f, 14, 8), Translate({0, 0.038f, 0.028f}));
  for (float side : {-1.0f, 1.0f}) {
    add("Head", ellipsoid(0.019f, {1, 1, 0.7f}, kEyeWhite, 8, 6), Translate({side * 0.038f, 0.122f, 0.097f}));
    add("Head", ellipsoid(0.01f, {1, 1, 0.6f}, kEye, 6, 4), Translate({side * 0.038f, 0.122f, 0.11f}));
    add("Head", MeshBuilder::Box({0.045f, 0.011f, 0.014f}, kHair * 0.8f), TRS({side * 0.04f, 0.148f, 0.104f}, {0, 0, side * -8}));
    add("Head", ellipsoid(0.026f, {0.45f, 1.0f, 0.75f}, kSkin * 0.95f, 8, 6), Translate({side * 0.1f, 0.1f, 0.0f}));
  }
  add("Head", ellipsoid(0.022f, {0.8f, 1.0f, 1.25f}, kSkin * 0.96f, 8, 6), Translate({0, 0.096f, 0.116f}));
  add("Head", MeshBuilder::Box({0.07f, 0.016f, 0.02f}, kHair * 0.85f), TRS({0, 0.07f, 0.111f}, {0, 0, 0}));
  add("Head", MeshBuilder::Box({0.036f, 0.008f, 0.012f}, kLips), Translate({0, 0.056f, 0.113f}));
  Mesh hat = MeshBuilder::Lathe({{0.0f, -0.02f}, {0.2f, -0.02f}, {0.205f, -0.008f}, {0.118f, 0.02f}, {0.112f, 0.1f}, {0, 0.112f}}, 20, kHat);
  add("Head", hat, Translate({0, 0.165f, -0.005f}));
  add("Head", MeshBuilder::Cylinder(0.119f, 0.028f, 20, kHatBand), Translate({0, 0.186f, -0.005f}));

  for (const char* side : {"L", "R"}) {
    const std::string s = side;
    const float sx = s == "R" ? 1.0f : -1.0f;
    const std::string ua = "UpperArm_" + s, fa = "ForeArm_" + s, hd = "Hand_" + s;
    add(ua.c_str(), MeshBuilder::Sphere(0.072f, 12, 8, kShirt), Translate({0, -0.01f, 0}));
    add(ua.c_str(), MeshBuilder::Capsule(0.062f, 0.36f, 12, kShirt, kCapRings), Translate({0, -0.15f, 0}));
    add(fa.c_str(), MeshBuilder::Capsule(0.052f, 0.29f, 12, kShirt, kCapRings), Translate({0, -0.12f, 0}));
    add(fa.c_str(), MeshBuilder::Cylinder(0.056f, 0.04f, 12, kShirt * 1.2f), Translate({0, -0.245f, 0}));
    add(fa.c_str(), MeshBuilder::Cylinder(0.036f, 0.05f, 10, kSkin), Translate({0, -0.29f, 0}));
    // A fist closed round the grip along the hand's length, knuckles out, thumb along the top.
    add(hd.c_str(), MeshBuilder::Capsule(0.037f, 0.11f, 10, kSkin, kCapRings), TRS({0, -0.065f, 0.004f}, {}, {1, 1, 1.12f}));
    for (int k = 0; k < 4; ++k)
      add(hd.c_str(), ellipsoid(0.017f, {1, 1, 1}, kSkin * 0.97f, 6, 4), Translate({sx * 0.03f, -0.03f - 0.021f * k, 0.018f}));
    add(hd.c_str(), MeshBuilder::Capsule(0.014f, 0.07f, 8, kSkin * 0.98f, kCapRings), TRS({-sx * 0.012f, -0.075f, 0.035f}, {8, 0, 0}));
    add(("UpperLeg_" + s).c_str(), MeshBuilder::Capsule(0.088f, 0.5f, 12, kTrousers, kCapRings), Translate({0, -0.2f, 0}));
    // Knee-high rubber boots with a turned rim.
    add(("LowerLeg_" + s).c_str(), MeshBuilder::Capsule(0.076f, 0.46f, 12, kBoots, kCapRings), Translate({0, -0.21f, 0}));
    add(("LowerLeg_" + s).c_str(), MeshBuilder::Cylinder(0.082f, 0.04f, 12, kBoots * 1.25f), Translate({0, -0.06f, 0}));
    add(("Foot_" + s).c_str(), MeshBuilder::Capsule(0.058f, 0.27f, 10, kBoots, kCapRings), TRS({0, 0.0f, 0.06f}, {90, 0, 0}, {1.05f, 1, 0.8f}));
    add(("Foot_" + s).c_str(), MeshBuilder::Box({0.11f, 0.025f, 0.28f}, kSole), Translate({0, -0.04f, 0.06f}));
  }
  // Two skinned meshes, each one draw: the body, and the rod arm (the game hides that one on
  // its own). Every vertex follows one bone rigidly, as when each bone carried its own part.
  struct Skin {
    Mesh mesh;
    std::vector<GameObject*> bones;
    std::vector<Mat4> bindPoses;
  };
  Skin body, arm;
  GameObject* skinRoot = e.CreateGameObject("AnglerSkin", &rig.root->transform);
  const Mat4 toRoot = skinRoot->transform.worldToLocalMatrix();
  for (const std::string& bone : BoneNames()) {
    auto part = parts.find(bone);
    if (part == parts.end()) continue;
    const bool rodArm = bone == "UpperArm_R" || bone == "ForeArm_R" || bone == "Hand_R";
    Skin& into = rodArm ? arm : body;
    const Mat4 rest = toRoot * rig.bones[bone]->transform.localToWorldMatrix();
    const uint8_t index = static_cast<uint8_t>(into.bones.size());
    into.bones.push_back(rig.bones[bone]);
    into.bindPoses.push_back(rest.Inverse());
    const uint32_t base = static_cast<uint32_t>(into.mesh.vertices.size());
    for (Vertex v : part->second.vertices) {
      v.position = rest.MultiplyPoint(v.position);
      v.normal = rest.MultiplyVector(v.normal).normalized();
      v.bone[0] = v.bone[1] = index;
      v.weight[0] = 1, v.weight[1] = 0;
      into.mesh.vertices.push_back(v);
    }
    for (uint32_t i : part->second.indices) into.mesh.indices.push_back(base + i);
  }
  for (Skin* skin : {&body, &arm}) {
    GameObject* go = e.CreateGameObject(skin == &arm ? "RodArmMesh" : "BodyMesh", &skinRoot->transform);
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    MeshBuilder::Finish(skin->mesh);
    r->mesh = Share(std::move(skin->mesh), "AnglerPart");
    r->material = ArtMaterials::Lit();
    for (GameObject* b : skin->bones) r->bones.push_back(b);
    r->bindPoses = skin->bindPoses;
    if (skin == &arm) rig.rightHandRenderers.push_back(r);
  }
  rig.rodHolder = e.CreateGameObject("RodHolder", &rig.bones["Hand_R"]->transform);
  rig.rodHolder->transform.localPosition = {0, -0.06f, 0};
  Apply(rig, Pose(AnglerClip::Idle, 0));
  return rig;
}

bool Loops(AnglerClip clip) {
  return clip == AnglerClip::Idle || clip == AnglerClip::Walk || clip == AnglerClip::LookAtFish || clip == AnglerClip::Fishing ||
         clip == AnglerClip::Seated;
}

float Length(AnglerClip clip) {
  switch (clip) {
    case AnglerClip::Idle: return 3.0f;
    case AnglerClip::Walk: return 1.0f;
    case AnglerClip::LongCast: return 1.0f;
    case AnglerClip::ShortCastLeft:
    case AnglerClip::ShortCastRight: return 0.8f;
    case AnglerClip::LookAtFish: return 2.5f;
    case AnglerClip::Fishing: return 4.0f;
    case AnglerClip::Seated: return 4.0f;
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
      // Weight back and the rod over the shoulder, then a step into the whip forward and a
      // follow-through that points the rod at the water; the head follows the rod.
      float arm = Keys(t, {{0, -40}, {0.35f, -165}, {0.5f, -175}, {0.72f, -65}, {1.0f, -40}});
      float fore = Keys(t, {{0, -50}, {0.35f, -75}, {0.5f, -45}, {0.72f, -15}, {1.0f, -50}});
      float lean = Keys(t, {{0, 0}, {0.4f, -14}, {0.72f, 18}, {1.0f, 4}});
      float twist = Keys(t, {{0, 0}, {0.4f, 30}, {0.72f, -12}, {1.0f, 0}});
      p["Spine"] = {lean, twist, 0};
      p["Head"] = {Keys(t, {{0, 0}, {0.4f, -18}, {0.72f, 10}, {1.0f, 0}}), -twist * 0.5f, 0};
      p["UpperArm_R"] = {arm, 0, 14};
      p["ForeArm_R"] = {fore, 0, 0};
      p["UpperArm_L"] = {Keys(t, {{0, -10}, {0.4f, -60}, {0.72f, -25}, {1.0f, -10}}), 0, Keys(t, {{0, -10}, {0.4f, 15}, {1.0f, -10}})};
      p["ForeArm_L"] = {Keys(t, {{0, -40}, {0.4f, -70}, {1.0f, -40}}), 0, 0};
      p["UpperLeg_L"] = {Keys(t, {{0, 0}, {0.4f, -4}, {0.72f, -22}, {1.0f, -10}}), 0, 0};
      p["LowerLeg_L"] = {Keys(t, {{0, 0}, {0.4f, 6}, {0.72f, 20}, {1.0f, 8}}), 0, 0};
      p["UpperLeg_R"] = {Keys(t, {{0, 0}, {0.4f, 10}, {0.72f, 8}, {1.0f, 0}}), 0, 0};
      p["LowerLeg_R"] = {Keys(t, {{0, 0}, {0.4f, 14}, {0.72f, 6}, {1.0f, 0}}), 0, 0};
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
    case AnglerClip::Fishing: {
      // Rod held out at the working angle, knees a little bent, the free hand at the reel.
      float b = Wave(t);
      p["Spine"] = {5 + b, 0, 0};
      p["Head"] = {4, 6.0f * Wave(t * 0.5f), 0};
      p["UpperArm_R"] = holdUpper;
      p["ForeArm_R"] = holdFore;
      p["UpperArm_L"] = {-48 + b, 0, 28};
      p["ForeArm_L"] = {-62, 0, 0};
      p["UpperLeg_L"] = {-8, 0, 0};
      p["LowerLeg_L"] = {12, 0, 0};
      p["UpperLeg_R"] = {-4, 0, 0};
      p["LowerLeg_R"] = {8, 0, 0};
      break;
    }
    case AnglerClip::Seated: {
      // Thighs along the seat, shins down, hands resting forward.
      float u = 0.3f + 0.05f * Wave(t);
      for (const char* s : {"L", "R"}) {
        const float side = *s == 'L' ? -1.0f : 1.0f;
        p[std::string("UpperLeg_") + s] = {-84, 0, side * 6};
        p[std::string("LowerLeg_") + s] = {80, 0, 0};
        p[std::string("Foot_") + s] = {6, 0, 0};
        p[std::string("UpperArm_") + s] = {-30.0f - 10 * u, 0, side * 10};
        p[std::string("ForeArm_") + s] = {-45.0f, 0, 0};
      }
      p["Spine"] = {6, 0, 0};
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
