// The angler of a location: the figure with the rod arm, rod with bones, reel, the line with
// float point and hook holder, float, hook, bait and lure, the landing net, and the cameras.
#include "art/angler_builder.h"
#include "art/art_library.h"
#include "art/bait_builder.h"
#include "art/mesh_builder.h"
#include "art/rod_builder.h"
#include "art/tackle_builder.h"
#include "core/game_manager.h"
#include "fishing/catch_camera.h"
#include "fishing/float_camera.h"
#include "fishing/float_point_collision.h"
#include "fishing/float_script.h"
#include "fishing/fishing_script.h"
#include "fishing/fishing_types.h"
#include "fishing/lure.h"
#include "fishing/lure_camera.h"
#include "fishing/podbierak.h"
#include "fishing/raciczki_script.h"
#include "fishing/real.h"
#include "fishing/rod.h"
#include "fishing/rod_bend.h"
#include "platform/character_controller.h"
#include "platform/line_rope.h"
#include "scenes/angler_poser.h"
#include "scenes/location_parts.h"

namespace LocationParts {
namespace {

// Draws the line through the rope's points every frame.
class RopeLine : public Behaviour {
 public:
  Ref<LineRope> rope;
  void LateUpdate() override {
    LineRenderer* lr = GetComponent<LineRenderer>();
    if (lr && rope) lr->points = rope->points();
  }
};

// Where the landing net goes into the water: under the rod tip, a little ahead of it, at the
// surface. The landing draws the float to the net's fish point and goes on only while the float
// is within 1.2 m of the rod tip, and takes the fish once its holder, kept half a metre under
// the surface, is within 1.5 m of that point; a net at the angler's feet on a high bank misses
// both. The net stays where it was put while it is shown: the angler turns toward the float
// over it, and a net that turned with him would lead the float round in circles.
class NetStand : public Behaviour {
 public:
  Ref<GameObject> rodTip;
  Ref<GameObject> angler;
  float waterLevel = 0;
  float ahead = 0.25f;       // metres beyond the rod tip, along the angler's heading
  float pointHeight = 0.1f;  // the fish point's height above the net's origin

  void OnEnable() override {
    // The rod in hand may have been changed since the scene was built.
    if (auto* fs = angler ? angler->GetComponent<FishingScript>() : nullptr; fs && fs->lineRodAttach)
      rodTip = fs->lineRodAttach;
    if (!rodTip || !angler) return;
    Vec3 tip = rodTip->transform.position();
    Vec3 forward = angler->transform.forward();
    forward.y = 0;
    forward = forward.sqrMagnitude() > 1e-8f ? forward.normalized() : Vec3(0, 0, 1);
    transform().SetPosition(Vec3(tip.x, waterLevel - pointHeight, tip.z) + forward * ahead);
    transform().SetRotation(Quat::LookRotation(forward));
  }
};

// A clip of the art kit's angler poses. The animator sits on the figure's root, so the clip
// finds the rig by bone names under it; a cross-fade blends the bones' rotations by weight.
AnimationClipPtr PoseClip(const std::string& name, AnglerClip which) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = AnglerBuilder::Length(which);
  clip->loop = AnglerBuilder::Loops(which);
  clip->sample = [which](GameObject& go, float t, float weight) {
    const AnglerPose pose = AnglerBuilder::Pose(which, t);
    for (const std::string& bone : AnglerBuilder::BoneNames()) {
      Transform* b = go.transform.Find(bone);
      if (!b) continue;
      auto it = pose.find(bone);
      Quat target = it != pose.end() ? Quat::Euler(it->second.x, it->second.y, it->second.z) : Quat::identity();
      b->localRotation = weight >= 1.0f ? target : Quat::Slerp(b->localRotation, target, weight);
    }
  };
  return clip;
}

GameObject* Spawn(Engine& e, const Model& m, const std::string& name, Transform* parent, Vec3 pos = {},
                  Vec3 euler = {}, float scale = 1.0f) {
  GameObject* go = SpawnModel(e, m, parent);
  go->name = name;
  go->transform.localPosition = pos;
  go->transform.SetLocalEulerAngles(euler);
  go->transform.localScale = {scale, scale, scale};
  return go;
}

// The scale that makes a model height metres tall (floats and baits are shown at a fixed size
// that the float's own distance scaling then enlarges).
float ScaleToHeight(const Model& m, float height) {
  Vec3 lo, hi;
  m.Bounds(lo, hi);
  return hi.y - lo.y > 1e-5f ? height / (hi.y - lo.y) : 1.0f;
}

GameObject* Sphere(Engine& e, const std::string& name, Transform* parent, Vec3 pos, float radius, Color c) {
  GameObject* go = e.CreateGameObject(name, parent);
  go->transform.localPosition = pos;
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = MeshBuilder::Share(MeshBuilder::Sphere(radius, 10, 8, c), "Sphere");
  r->material = ArtMaterials::Lit();
  return go;
}

// The reel model's pose in its holder: the rod's local +y points down, so the reel hangs below
// the blank with its crank to the right.
constexpr Vec3 kReelModelEuler{180, 90, 0};

}  // namespace

// Whether every drawn part under a model is switched on.
bool PartsShown(GameObject& go) {
  bool shown = true;
  for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>(true)) shown = shown && r->enabled();
  return shown;
}

// Swaps the drawn parts of a spawned model for another model's: the object itself, its
// collider and whatever holds on to it stay, and so does whether it is drawn.
void ReplaceParts(GameObject& holder, const Model& m) {
  Engine& e = holder.engine();
  const bool shown = PartsShown(holder);
  std::vector<GameObject*> old;
  for (Transform* c : holder.transform.children())
    if (c->gameObject()->GetComponent<MeshRenderer>()) old.push_back(c->gameObject());
  for (GameObject* go : old) {
    go->SetActive(false);
    e.Destroy(go);
  }
  for (GameObject* part : AttachModelParts(e, m, holder.transform))
    if (auto* r = part->GetComponent<MeshRenderer>()) r->SetEnabled(shown);
}

// The float's body at the float's drawn size, its waterline at the holder's origin.
void SpawnFloatBody(Engine& e, int floatId, Transform* holder) {
  Model fm = TackleBuilder::Float(floatId);
  Vec3 lo, hi;
  fm.Bounds(lo, hi);
  float k = ScaleToHeight(fm, 0.07f);
  Spawn(e, fm, "FloatBody", holder, {0, -(lo.y + (hi.y - lo.y) * 0.35f) * k, 0}, {}, k);
}

void DressTackle(const std::string& kind, int id, GameObject& model) {
  Engine& e = model.engine();
  if (kind == "Float") {
    if (Transform* old = model.transform.Find("FloatBody")) {
      old->gameObject()->name = "FloatBodyOld";
      old->gameObject()->SetActive(false);
      e.Destroy(old->gameObject());
    }
    SpawnFloatBody(e, id, &model.transform);
  } else if (kind == "Hook") {
    ReplaceParts(model, TackleBuilder::Hook(id));
  } else if (kind == "Bait") {
    GameManager* gm = GameManager::Instance();
    const bool spinning = gm && id >= 0 && id < static_cast<int>(gm->game_baits.size()) &&
                          gm->game_baits[static_cast<size_t>(id)].isSpinningMethod;
    ReplaceParts(model, BaitBuilder::Bait(BaitBuilder::KindFor(id, spinning)));
  } else if (kind == "Rod") {
    // The bones, the tip objects, the reel holder and everything that holds on to them stay.
    if (auto* r = model.GetComponent<SkinnedMeshRenderer>()) RodBuilder::Dress(*r, RodBuilder::LookFor(id));
  } else if (kind == "Reel") {
    // Only the body is the item's: the crank, the hand on it and the spin stay the holder's.
    Transform* old = model.transform.Find("ReelModel");
    bool shown = true;
    if (old) {
      for (MeshRenderer* r : old->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) shown = shown && r->enabled();
      old->gameObject()->name = "ReelModelOld";
      old->gameObject()->SetActive(false);
      e.Destroy(old->gameObject());
    }
    GameObject* body = Spawn(e, TackleBuilder::Reel(id), "ReelModel", &model.transform, {}, kReelModelEuler);
    // A reel put on while the rod is put away (on a boat) stays put away with it.
    for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(shown);
  }
}

void SetUpAnglerAnimator(Animator& a) {
  auto c = std::make_shared<AnimatorController>();
  for (const char* p : {"isThrow", "isSmallThrowLeft", "isSmallThrowRight", "isIdle", "isWalking", "isLookOnFish", "isBlockFish"})
    c->AddParameter(p, AnimatorParameterType::Bool);
  c->AddState("Idle", PoseClip("Idle", AnglerClip::Idle));
  c->AddState("Walk", PoseClip("Walk", AnglerClip::Walk));
  c->AddState("Throw", PoseClip("Throw", AnglerClip::LongCast));
  c->AddState("SmallThrowLeft", PoseClip("SmallThrowLeft", AnglerClip::ShortCastLeft));
  c->AddState("SmallThrowRight", PoseClip("SmallThrowRight", AnglerClip::ShortCastRight));
  c->AddState("Fishing", PoseClip("Fishing", AnglerClip::Fishing));
  c->AddState("LookOnFish", PoseClip("LookOnFish", AnglerClip::LookAtFish));
  c->AddAnyStateTransition("Throw").If("isThrow").Duration(0.1f);
  c->AddAnyStateTransition("SmallThrowLeft").If("isSmallThrowLeft").Duration(0.1f);
  c->AddAnyStateTransition("SmallThrowRight").If("isSmallThrowRight").Duration(0.1f);
  c->AddTransition("Idle", "Walk").If("isWalking").Duration(0.15f);
  c->AddTransition("Walk", "Idle").IfNot("isWalking").Duration(0.15f);
  for (const char* s : {"Throw", "SmallThrowLeft", "SmallThrowRight"}) {
    c->AddTransition(s, "Fishing").ExitTime(1.0f).Duration(0.2f);
  }
  c->AddTransition("Fishing", "Idle").If("isIdle").Duration(0.2f);
  c->AddTransition("Fishing", "LookOnFish").If("isLookOnFish").Duration(0.2f);
  c->AddTransition("LookOnFish", "Idle").If("isIdle").Duration(0.2f);
  a.SetController(c);
}

Angler BuildAngler(Engine& e, const LocationDescription& d, const LocationGround& g) {
  Angler a;
  const Vec2 at = d.anglerPosition;
  a.root = e.CreateGameObject("Player");
  a.root->tag = "Player";
  // Touches on the water aim past the angler: the view stands behind him, and a ray toward
  // the water straight ahead would otherwise stop at his back.
  a.root->layer = Physics::IgnoreRaycastLayer;
  a.root->transform.SetPosition({at.x, g.HeightAt(at.x, at.y) + 0.02f, at.y});
  a.root->transform.SetEulerAngles({0, d.anglerHeading, 0});
  auto* cc = a.root->AddComponent<CharacterController>();
  cc->radius = 0.3f;
  cc->height = 1.8f;
  cc->center = {0, 0.92f, 0};

  // The figure from the art kit. The fishing code steers the rod arm from the shoulder while
  // the animator poses the bones, so the steering sits on a pivot of its own above
  // "UpperArm_R": its local y tips the rod up and down, its local z swings it sideways.
  AnglerRig rig = AnglerBuilder::Build(e, &a.root->transform);
  a.model = rig.root;
  a.model->name = "AnglerModel";
  Transform* chest = rig.upperArm->transform.parent();
  GameObject* frame = e.CreateGameObject("RodArmFrame", chest);
  frame->transform.localPosition = rig.upperArm->transform.localPosition;
  const Quat axes = Quat::LookRotation({0, -1, 0}, {1, 0, 0});
  frame->transform.localRotation = axes;
  a.upperArm = e.CreateGameObject("RodArmAim", &frame->transform);
  GameObject* unframe = e.CreateGameObject("RodArmUnframe", &a.upperArm->transform);
  unframe->transform.localRotation = axes.inverse();
  rig.upperArm->transform.SetParent(&unframe->transform, false);
  rig.upperArm->transform.localPosition = Vec3();
  for (MeshRenderer* r : rig.rightHandRenderers) a.rightHand.push_back(r);
  auto* racz = a.model->AddComponent<RaciczkiScript>();
  auto* anim = a.model->AddComponent<Animator>();
  SetUpAnglerAnimator(*anim);
  racz->Animator_ = anim;

  // The rod with its bone chain; "Attach" and "LinePoint" at the tip come with it. It is built
  // as the basic rod and reel; the equipment dresses them as the items equipped (DressTackle).
  // Held in the idle pose, so the rod stands at its working angle once the animator runs.
  AnglerBuilder::Apply(rig, AnglerBuilder::Pose(AnglerClip::Idle, 0));
  RodRig rodRig = RodBuilder::Build(e, RodBuilder::LookFor(0));
  AnglerBuilder::HoldRod(rig, rodRig);
  a.rod = rodRig.root;
  auto* rod = a.rod->AddComponent<Rod>();
  auto* bend = a.rod->AddComponent<RodBend>();
  for (GameObject* bone : rodRig.bones) bend->Bones.push_back(bone);
  a.attach = rodRig.attach;
  a.linePoint = rodRig.linePoint;
  rod->reelContainer = e.CreateGameObject("ReelContainer", &a.rod->transform);
  rod->reelContainer->transform.localPosition = {0.3f, 0.03f, 0};
  a.reel = e.CreateGameObject("Reel", &rod->reelContainer->transform);
  // The rod's local +y points down: the reel hangs below the blank, its crank to the right.
  Spawn(e, TackleBuilder::Reel(0), "ReelModel", &a.reel->transform, {}, kReelModelEuler);
  auto* real = a.reel->AddComponent<Real>();
  real->animator = a.reel->AddComponent<Animator>();
  {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("isRealRotation", AnimatorParameterType::Bool);
    auto spin = std::make_shared<AnimationClip>();
    spin->name = "Spin";
    spin->sample = [](GameObject& go, float t, float) {
      if (Transform* h = go.transform.Find("Handle")) h->localRotation = Quat::Euler(0, 0, t * 360.0f);
    };
    c->AddState("Rest");
    c->AddState("Spin", spin);
    c->AddTransition("Rest", "Spin").If("isRealRotation");
    real->animator->SetController(c);
  }
  const Color skin(0.9f, 0.72f, 0.58f);
  GameObject* handle = e.CreateGameObject("Handle", &a.reel->transform);
  handle->transform.localPosition = {0, 0.04f, 0.05f};
  {
    auto* r = handle->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Share(MeshBuilder::Box({0.012f, 0.07f, 0.012f}, Color(0.15f, 0.15f, 0.17f)), "CrankArm");
    r->material = ArtMaterials::Glossy();
    GameObject* knob = Sphere(e, "Knob", &handle->transform, {0, 0.035f, 0.01f}, 0.012f, Color(0.1f, 0.1f, 0.1f));
    // The free hand holds the knob while fishing and winds with it.
    auto* poser = a.model->AddComponent<AnglerPoser>();
    poser->animator = anim;
    poser->knob = knob;
  }
  real->leftHandObject = Sphere(e, "LeftHandOnReel", &a.reel->transform, {0, 0.04f, 0.08f}, 0.045f, skin);

  // The end of the line: a float point with a trigger, and the hook holder below it.
  Vec3 tip = a.attach->transform.position();
  a.floatPoint = e.CreateGameObject("FloatPointRope");
  a.floatPoint->layer = LocationScene::kTackleLayer;
  a.floatPoint->transform.SetPosition(tip + Vec3(0, -1.2f, 0));
  auto* fb = a.floatPoint->AddComponent<Rigidbody>();
  fb->mass = 0.05f;
  fb->drag = 2.0f;
  auto* ft = a.floatPoint->AddComponent<BoxCollider>();
  ft->isTrigger = true;
  ft->size = {0.1f, 0.1f, 0.1f};
  ft->SetEnabled(false);  // on while fishing
  a.floatPoint->AddComponent<FloatPointCollision>();
  a.floatContainer = e.CreateGameObject("FloatContainer", &a.floatPoint->transform);
  a.floatContainer->layer = LocationScene::kTackleLayer;
  auto* floatAnim = a.floatContainer->AddComponent<Animator>();
  {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("FloatBehaviour", AnimatorParameterType::Int);
    auto bob = [](const char* name, float depth, float length) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = name;
      clip->length = length;
      clip->sample = [depth](GameObject& go, float t, float) {
        go.transform.localPosition = {0, -depth * std::fabs(std::sin(t * 3.1415927f)), 0};
      };
      return AnimationClipPtr(clip);
    };
    c->AddState("Rest", bob("Rest", 0.005f, 2.0f));
    c->AddState("Nibble", bob("Nibble", 0.02f, 0.3f));
    c->AddState("Bite", bob("Bite", 0.08f, 0.5f));
    c->AddState("Landed", bob("Landed", 0.04f, 0.6f));
    c->AddState("Dragged", bob("Dragged", 0.01f, 0.25f));
    const std::pair<const char*, int> states[] = {{"Rest", 0}, {"Nibble", 1}, {"Bite", 2}, {"Landed", 4}, {"Dragged", 5}};
    for (auto& s : states) c->AddAnyStateTransition(s.first).Equals("FloatBehaviour", s.second).Duration(0.1f);
    floatAnim->SetController(c);
  }
  a.floatModel = e.CreateGameObject("Float", &a.floatContainer->transform);
  a.floatModel->layer = LocationScene::kTackleLayer;
  // The float's waterline (a third up its body) sits at the container's origin.
  SpawnFloatBody(e, 0, &a.floatModel->transform);
  a.floatModel->AddComponent<BoxCollider>()->size = {0.02f, 0.07f, 0.02f};
  a.floatModel->GetComponent<BoxCollider>()->isTrigger = true;
  a.floatModel->AddComponent<FloatScript>();

  a.lureHolder = e.CreateGameObject("LurePointContainer");
  a.lureHolder->layer = LocationScene::kTackleLayer;
  a.lureHolder->transform.SetPosition(tip + Vec3(0, -1.7f, 0));
  auto* hb = a.lureHolder->AddComponent<Rigidbody>();
  hb->mass = 0.02f;
  hb->drag = 2.0f;
  a.lureHolder->AddComponent<AudioSource>();
  a.fishContainer = e.CreateGameObject("FishContainer", &a.lureHolder->transform);
  auto* fishAnim = a.fishContainer->AddComponent<Animator>();
  {
    auto c = std::make_shared<AnimatorController>();
    for (const char* t : {"Idle", "OnNear", "OnWater", "Jumping", "Jumping2"}) c->AddParameter(t, AnimatorParameterType::Trigger);
    auto wiggle = [](const char* name, float amp, float len) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = name;
      clip->length = len;
      clip->sample = [amp](GameObject& go, float t, float) {
        go.transform.localRotation = Quat::Euler(0, amp * std::sin(t * 6.2831853f), 0);
      };
      return AnimationClipPtr(clip);
    };
    c->AddState("Idle", wiggle("Idle", 5, 1.5f));
    c->AddState("OnNear", wiggle("OnNear", 15, 0.8f));
    c->AddState("OnWater", wiggle("OnWater", 25, 0.6f));
    // A leap: out of the water (the holder hangs half a metre under it) in an arc, nose up
    // on the way out and down on the way back, thrashing; it ends back at the holder.
    auto leap = [](const char* name, float height, float len, float roll) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = name;
      clip->length = len;
      clip->loop = false;
      clip->sample = [height, len, roll](GameObject& go, float t, float) {
        float u = Mathf::Clamp01(t / len);
        go.transform.localPosition = {0, height * 4 * u * (1 - u), 0};
        go.transform.localRotation = Quat::Euler(-55.0f * (1 - 2 * u), 35.0f * std::sin(u * 18.85f), roll * std::sin(u * 3.1415927f));
      };
      return AnimationClipPtr(clip);
    };
    c->AddState("Jumping", leap("Jumping", 1.25f, 0.9f, 20));
    c->AddState("Jumping2", leap("Jumping2", 1.5f, 1.0f, 70));
    for (const char* t : {"Idle", "OnNear", "OnWater", "Jumping", "Jumping2"}) c->AddAnyStateTransition(t).If(t).Duration(0.1f);
    fishAnim->SetController(c);
  }
  a.hook = Spawn(e, TackleBuilder::Hook(0), "Hook", &a.lureHolder->transform);
  a.bait = Spawn(e, BaitBuilder::Bait(BaitBuilder::KindFor(0, false)), "Bait", &a.lureHolder->transform, {0, -0.01f, 0});
  a.bait->AddComponent<BoxCollider>()->size = {0.01f, 0.01f, 0.01f};
  a.bait->GetComponent<BoxCollider>()->isTrigger = true;
  a.lure = e.CreateGameObject("Lure", &a.lureHolder->transform);
  a.lure->tag = FishingTags::Lure;
  GameObject* lureBody = Spawn(e, BaitBuilder::Bait(BaitKind::Spoon), "LureBody", &a.lure->transform, {0, Lure::kTop, 0});
  auto* lure = a.lure->AddComponent<Lure>();
  lure->lureChild = lureBody;
  lure->lureAnimator = a.lure->AddComponent<Animator>();
  {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Anim", AnimatorParameterType::Int);
    auto wobble = std::make_shared<AnimationClip>();
    wobble->name = "Wobble";
    wobble->length = 0.3f;
    wobble->sample = [](GameObject& go, float t, float) {
      if (Transform* b = go.transform.Find("LureBody")) b->localRotation = Quat::Euler(0, 0, 30.0f * std::sin(t * 6.2831853f));
    };
    c->AddState("Still");
    c->AddState("Wobble", wobble);
    c->AddTransition("Still", "Wobble").Equals("Anim", 1);
    c->AddTransition("Wobble", "Still").Equals("Anim", 0);
    lure->lureAnimator->SetController(c);
  }
  a.lure->SetActive(false);  // the basic tackle is a float rig

  a.line = e.CreateGameObject("FishingLine");
  auto* rope = a.line->AddComponent<LineRope>();
  rope->startObject = a.linePoint;
  rope->floatPoint = a.floatPoint;
  rope->endObject = a.lureHolder;
  rope->section1Length = rod->rod_line_lenght;
  rope->section1Links = 16;
  rope->section2Links = 2;
  rope->section2Length = 0.5f;
  rope->collisionMask = Physics::AllLayers & ~Physics::LayerBit(LocationScene::kWaterWallLayer);
  auto* lr = a.line->AddComponent<LineRenderer>();
  lr->width = 0.004f;
  lr->color = Color(0.9f, 0.9f, 0.85f, 0.9f);
  a.line->AddComponent<RopeLine>()->rope = rope;

  // The landing net and the fish-in-hands view wait hidden.
  a.landingNet = Spawn(e, ArtLibrary::LandingNetModel(), "Podbierak", nullptr);
  auto* stand = a.landingNet->AddComponent<NetStand>();
  stand->rodTip = a.attach;
  stand->angler = a.root;
  stand->waterLevel = d.waterLevel;
  GameObject* fishPoint = e.CreateGameObject("FishPoint", &a.landingNet->transform);
  fishPoint->transform.localPosition = {0, stand->pointHeight, 0};
  a.landingNet->AddComponent<Podbierak>()->fishPoint = fishPoint;
  a.landingNet->SetActive(false);
  a.handsFishView = e.CreateGameObject("HandsFishView", &a.root->transform);
  a.handsFishView->transform.localPosition = {0, 1.3f, 0.5f};
  a.handsFishView->SetActive(false);

  // Cameras: the angler's eye over his shoulder, and the two close-ups drawn in insets.
  a.mainCamera = e.CreateGameObject("MainCamera", &a.root->transform);
  a.mainCamera->tag = "MainCamera";
  a.mainCamera->transform.localPosition = {0.7f, 2.5f, -3.4f};
  a.mainCamera->transform.SetLocalEulerAngles({14, -4, 0});
  auto* mainCam = a.mainCamera->AddComponent<Camera>();
  mainCam->fieldOfView = 55;
  mainCam->farClipPlane = 500;
  // On a tall screen the same view would show a sliver of the scene with the angler cut at
  // the left edge: nearer his back, a wider angle, so he stands whole near the bottom centre.
  if (Camera::screenHeight() > Camera::screenWidth()) {
    a.mainCamera->transform.localPosition = {0.22f, 2.8f, -3.5f};
    a.mainCamera->transform.SetLocalEulerAngles({13, -1, 0});
    mainCam->fieldOfView = 62;
  }
  a.mainCamera->AddComponent<CatchCamera>();

  auto inset = [&](const char* name, const std::string& tag, Transform* parent, Rect r) {
    GameObject* go = e.CreateGameObject(name, parent);
    go->tag = tag;
    auto* cam = go->AddComponent<Camera>();
    cam->rect = r;
    cam->depth = 1;
    cam->nearClipPlane = 0.01f;
    cam->farClipPlane = 60;
    cam->fieldOfView = 40;
    cam->SetEnabled(false);
    return go;
  };
  a.floatCamera = inset("FloatCamera", FishingTags::FloatCamera, &a.floatPoint->transform, InsetRect());
  a.floatCamera->transform.localPosition = {-0.45f, 0.12f, 0};
  a.floatCamera->transform.SetLocalEulerAngles({12, 90, 0});
  auto* fc = a.floatCamera->AddComponent<FloatCamera>();
  fc->PlayerCam = mainCam;
  fc->floatCam = a.floatCamera->GetComponent<Camera>();
  a.lureCamera = inset("LureCamera", FishingTags::LureCamera, nullptr, InsetRect());
  auto* lc = a.lureCamera->AddComponent<LureCamera>();
  lc->PlayerCam = mainCam;
  lc->floatCam = a.lureCamera->GetComponent<Camera>();
  (void)fb;
  (void)hb;
  return a;
}

}  // namespace LocationParts
