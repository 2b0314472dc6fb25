// The angler of a location: the figure with the rod arm, rod with bones, reel, the line with
// float point and hook holder, float, hook, bait and lure, the landing net, and the cameras.
#include "fishing/float_camera.h"
#include "fishing/float_point_collision.h"
#include "fishing/float_script.h"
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
#include "scenes/location_meshes.h"
#include "scenes/location_parts.h"

namespace LocationParts {
namespace {

GameObject* Part(Engine& e, const std::string& name, Transform* parent, Vec3 pos, Vec3 size, Color c,
                 std::vector<Ref<MeshRenderer>>* collect = nullptr) {
  GameObject* go = e.CreateGameObject(name, parent);
  go->transform.localPosition = pos;
  if (size.x > 0) {
    auto* r = LocationMeshes::Draw(go, LocationMeshes::Box(size, c), LocationMeshes::Material(ShaderKind::Lit));
    if (collect) collect->push_back(r);
  }
  return go;
}

// Draws the line through the rope's points every frame.
class RopeLine : public Behaviour {
 public:
  Ref<LineRope> rope;
  void LateUpdate() override {
    LineRenderer* lr = GetComponent<LineRenderer>();
    if (lr && rope) lr->points = rope->points();
  }
};

AnimationClipPtr ArmClip(const std::string& name, float swing, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  clip->sample = [swing](GameObject& go, float t, float) {
    if (Transform* arm = go.transform.Find("UpperArmR"))
      arm->localRotation = Quat::Euler(-swing * std::sin(t * 3.1415927f), 0, 0);
  };
  return clip;
}
AnimationClipPtr WalkClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Walk";
  clip->length = 0.8f;
  clip->sample = [](GameObject& go, float t, float) {
    float a = 25.0f * std::sin(t * 6.2831853f);
    if (Transform* l = go.transform.Find("LegL")) l->localRotation = Quat::Euler(a, 0, 0);
    if (Transform* r = go.transform.Find("LegR")) r->localRotation = Quat::Euler(-a, 0, 0);
  };
  return clip;
}

}  // namespace

void SetUpAnglerAnimator(Animator& a) {
  auto c = std::make_shared<AnimatorController>();
  for (const char* p : {"isThrow", "isSmallThrowLeft", "isSmallThrowRight", "isIdle", "isWalking", "isLookOnFish", "isBlockFish"})
    c->AddParameter(p, AnimatorParameterType::Bool);
  c->AddState("Idle");
  c->AddState("Walk", WalkClip());
  c->AddState("Throw", ArmClip("Throw", 70, 1.0f, false));
  c->AddState("SmallThrowLeft", ArmClip("SmallThrowLeft", 35, 0.8f, false));
  c->AddState("SmallThrowRight", ArmClip("SmallThrowRight", 35, 0.8f, false));
  c->AddState("Fishing");
  c->AddState("LookOnFish");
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
  a.root->transform.SetPosition({at.x, g.HeightAt(at.x, at.y) + 0.02f, at.y});
  a.root->transform.SetEulerAngles({0, d.anglerHeading, 0});
  auto* cc = a.root->AddComponent<CharacterController>();
  cc->radius = 0.3f;
  cc->height = 1.8f;
  cc->center = {0, 0.92f, 0};

  // The figure: legs, body, head with a hat; the right arm is a bone holding the rod.
  a.model = e.CreateGameObject("AnglerModel", &a.root->transform);
  const Color jacket(0.2f, 0.35f, 0.25f), trousers(0.25f, 0.25f, 0.3f), skin(0.9f, 0.72f, 0.58f);
  GameObject* legL = Part(e, "LegL", &a.model->transform, {-0.12f, 0.85f, 0}, {0, 0, 0}, trousers);
  Part(e, "Leg", &legL->transform, {0, -0.42f, 0}, {0.16f, 0.85f, 0.18f}, trousers);
  GameObject* legR = Part(e, "LegR", &a.model->transform, {0.12f, 0.85f, 0}, {0, 0, 0}, trousers);
  Part(e, "Leg", &legR->transform, {0, -0.42f, 0}, {0.16f, 0.85f, 0.18f}, trousers);
  Part(e, "Body", &a.model->transform, {0, 1.2f, 0}, {0.46f, 0.7f, 0.26f}, jacket);
  Part(e, "Head", &a.model->transform, {0, 1.68f, 0}, {0.22f, 0.24f, 0.22f}, skin);
  Part(e, "Hat", &a.model->transform, {0, 1.83f, 0}, {0.34f, 0.06f, 0.34f}, Color(0.55f, 0.45f, 0.25f));
  GameObject* armL = Part(e, "ArmL", &a.model->transform, {-0.3f, 1.25f, 0.1f}, {0.12f, 0.5f, 0.12f}, jacket);
  armL->transform.SetLocalEulerAngles({-50, 0, 0});
  a.upperArm = Part(e, "UpperArmR", &a.model->transform, {0.3f, 1.45f, 0.0f}, {0, 0, 0}, jacket);
  Part(e, "UpperArm", &a.upperArm->transform, {0, -0.05f, 0.18f}, {0.12f, 0.12f, 0.4f}, jacket);
  GameObject* hand = Part(e, "HandR", &a.upperArm->transform, {0, -0.05f, 0.42f}, {0.1f, 0.1f, 0.1f}, skin, &a.rightHand);
  auto* racz = a.model->AddComponent<RaciczkiScript>();
  auto* anim = a.model->AddComponent<Animator>();
  SetUpAnglerAnimator(*anim);
  racz->Animator_ = anim;

  // The rod lies along its own +X, tilted up and forward from the hand.
  a.rod = e.CreateGameObject("Rod", &hand->transform);
  a.rod->transform.localPosition = {0, 0, -0.15f};
  a.rod->transform.localRotation = Quat::Euler(0, -90, 32);
  auto* rod = a.rod->AddComponent<Rod>();
  auto* bend = a.rod->AddComponent<RodBend>();
  const int bones = 8;
  const float rodLength = 2.7f, segment = rodLength / bones;
  Transform* parent = &a.rod->transform;
  for (int i = 0; i < bones; ++i) {
    GameObject* bone = e.CreateGameObject("RodBone" + std::to_string(i), parent);
    bone->transform.localPosition = {i == 0 ? 0.0f : segment, 0, 0};
    float thick = 0.03f - 0.0025f * i;
    GameObject* blank = Part(e, "Blank", &bone->transform, {segment * 0.5f, 0, 0}, {segment, thick, thick},
                             i < 2 ? Color(0.55f, 0.4f, 0.25f) : Color(0.12f, 0.14f, 0.2f));
    (void)blank;
    bend->Bones.push_back(bone);
    parent = &bone->transform;
  }
  a.attach = e.CreateGameObject("Attach", parent);
  a.attach->tag = FishingTags::AttachLinePoint;
  a.attach->transform.localPosition = {segment, 0, 0};
  a.linePoint = e.CreateGameObject("LinePoint", parent);
  a.linePoint->tag = FishingTags::LinePoint;
  a.linePoint->transform.localPosition = {segment, -0.01f, 0};
  rod->reelContainer = Part(e, "ReelContainer", &a.rod->transform, {0.35f, -0.04f, 0}, {0, 0, 0}, Color());
  a.reel = Part(e, "Reel", &rod->reelContainer->transform, {0, -0.04f, 0}, {0.08f, 0.08f, 0.06f}, Color(0.6f, 0.6f, 0.62f));
  auto* real = a.reel->AddComponent<Real>();
  real->animator = a.reel->AddComponent<Animator>();
  {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("isRealRotation", AnimatorParameterType::Bool);
    auto spin = std::make_shared<AnimationClip>();
    spin->name = "Spin";
    spin->sample = [](GameObject& go, float t, float) {
      if (Transform* h = go.transform.Find("Handle")) h->localRotation = Quat::Euler(t * 360.0f, 0, 0);
    };
    c->AddState("Rest");
    c->AddState("Spin", spin);
    c->AddTransition("Rest", "Spin").If("isRealRotation");
    real->animator->SetController(c);
  }
  Part(e, "Handle", &a.reel->transform, {0, 0, 0.05f}, {0.02f, 0.09f, 0.02f}, Color(0.2f, 0.2f, 0.2f));
  real->leftHandObject = Part(e, "LeftHandOnReel", &a.reel->transform, {0, 0, 0.08f}, {0.08f, 0.08f, 0.08f}, skin);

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
  Part(e, "FloatTop", &a.floatModel->transform, {0, 0.035f, 0}, {0.012f, 0.04f, 0.012f}, Color(0.95f, 0.2f, 0.1f));
  Part(e, "FloatBody", &a.floatModel->transform, {0, 0.0f, 0}, {0.02f, 0.03f, 0.02f}, Color(0.95f, 0.95f, 0.9f));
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
    c->AddState("Jumping", wiggle("Jumping", 40, 0.5f));
    c->AddState("Jumping2", wiggle("Jumping2", 50, 0.5f));
    for (const char* t : {"Idle", "OnNear", "OnWater", "Jumping", "Jumping2"}) c->AddAnyStateTransition(t).If(t).Duration(0.1f);
    fishAnim->SetController(c);
  }
  a.hook = Part(e, "Hook", &a.lureHolder->transform, {0, 0, 0}, {0.004f, 0.015f, 0.004f}, Color(0.7f, 0.7f, 0.72f));
  a.bait = Part(e, "Bait", &a.lureHolder->transform, {0, -0.01f, 0}, {0.01f, 0.01f, 0.01f}, Color(0.9f, 0.75f, 0.5f));
  a.bait->AddComponent<BoxCollider>()->size = {0.01f, 0.01f, 0.01f};
  a.bait->GetComponent<BoxCollider>()->isTrigger = true;
  a.lure = e.CreateGameObject("Lure", &a.lureHolder->transform);
  a.lure->tag = FishingTags::Lure;
  GameObject* lureBody = Part(e, "LureBody", &a.lure->transform, {0, Lure::kTop, 0}, {0.015f, 0.01f, 0.05f}, Color(0.85f, 0.8f, 0.3f));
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
  a.landingNet = Part(e, "Podbierak", &a.root->transform, {0.6f, 0.3f, 1.6f}, {0.5f, 0.05f, 0.5f}, Color(0.3f, 0.3f, 0.25f));
  a.landingNet->AddComponent<Podbierak>()->fishPoint = Part(e, "FishPoint", &a.landingNet->transform, {0, 0.1f, 0}, {0, 0, 0}, Color());
  a.landingNet->SetActive(false);
  a.handsFishView = Part(e, "HandsFishView", &a.root->transform, {0, 1.3f, 0.5f}, {0, 0, 0}, Color());
  a.handsFishView->SetActive(false);

  // Cameras: the angler's eye over his shoulder, and the two close-ups drawn in insets.
  a.mainCamera = e.CreateGameObject("MainCamera", &a.root->transform);
  a.mainCamera->tag = "MainCamera";
  a.mainCamera->transform.localPosition = {0.7f, 2.5f, -3.4f};
  a.mainCamera->transform.SetLocalEulerAngles({14, -4, 0});
  auto* mainCam = a.mainCamera->AddComponent<Camera>();
  mainCam->fieldOfView = 55;
  mainCam->farClipPlane = 500;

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
  a.floatCamera = inset("FloatCamera", FishingTags::FloatCamera, &a.floatPoint->transform, {0.02f, 0.6f, 0.2f, 0.3f});
  a.floatCamera->transform.localPosition = {-0.45f, 0.12f, 0};
  a.floatCamera->transform.SetLocalEulerAngles({12, 90, 0});
  auto* fc = a.floatCamera->AddComponent<FloatCamera>();
  fc->PlayerCam = mainCam;
  fc->floatCam = a.floatCamera->GetComponent<Camera>();
  a.lureCamera = inset("LureCamera", FishingTags::LureCamera, nullptr, {0.02f, 0.6f, 0.2f, 0.3f});
  auto* lc = a.lureCamera->AddComponent<LureCamera>();
  lc->PlayerCam = mainCam;
  lc->floatCam = a.lureCamera->GetComponent<Camera>();
  (void)fb;
  (void)hb;
  return a;
}

}  // namespace LocationParts
