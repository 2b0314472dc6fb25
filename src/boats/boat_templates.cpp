/*
 * Registers a template per boat id and assembles the boat when a template is used. The root object
 * carries the body, collider, sounds, animator and driving component, and BoatBase moves it. The
 * model hangs below it and is rocked by BoatRocking, so the seats found inside the model sway
 * while the root's pose stays undisturbed. SeatedAngler reads the seated flag from BoatBase and
 * bends the figure to match. Parts, seats and bones are found by name, so those names must agree
 * with the built models.
 */
#include "boats/boat_templates.h"

#include <cmath>
#include <map>
#include <vector>

#include "art/boat_builder.h"
#include "boats/boat.h"
#include "boats/boat_type_two.h"
#include "core/game_manager.h"
#include "fishing/fishing_script.h"
#include "platform/time.h"

namespace BoatTemplates {
namespace {

// Rocks the model on the water: a slow bob and roll, the bow lifting with speed and the hull
// leaning into a turn. The seats ride with it, so the angler rocks too.
class BoatRocking : public Behaviour {
 public:
  Ref<BoatBase> boat;
  void Update() override {
    t_ += Time::deltaTime();
    float speed = boat ? boat->current_speed : 0.0f;
    float yaw = boat ? boat->transform().eulerAngles().y : 0.0f;
    // Turning rate in degrees per second. DeltaAngle handles the wrap, so 359 to 1 counts as 2
    // degrees, and the lower bound on the time avoids dividing by zero in a frame without elapsed
    // time.
    float turn = Mathf::DeltaAngle(lastYaw_, yaw) / std::max(1e-4f, Time::deltaTime());
    lastYaw_ = yaw;
    // A turn of 35 degrees per second asks for a lean of 5.25; from 40 upward it stays at 6. The
    // lean closes in at 10 degrees per second, so it swells and fades instead of snapping.
    lean_ = Mathf::MoveTowards(lean_, Mathf::Clamp(turn * 0.15f, -6.0f, 6.0f), 10 * Time::deltaTime());
    // Two sines of different pace keep the bob from looking mechanical; together they stay within
    // 0.045 units.
    float bob = 0.03f * std::sin(t_ * 1.7f) + 0.015f * std::sin(t_ * 2.9f + 1.0f);
    // Negative pitch raises the bow: speed 2 gives -5 degrees, and from speed 3 on it stays at
    // -7.5 before the slow sway is added.
    float pitch = -2.5f * Mathf::Clamp(speed, -1.0f, 3.0f) + 1.2f * std::sin(t_ * 1.3f);
    float roll = 1.8f * std::sin(t_ * 1.1f + 0.5f) - lean_;
    // Written to the model's local pose only. Rocking the root instead would leak into the
    // position and rotation that BoatBase saves for the shore reset.
    transform().localPosition = {0, bob, 0};
    transform().localRotation = Quat::Euler(pitch, 0, roll);
  }

 private:
  // lastYaw_ starts at 0, so a boat placed at another heading reads as a sharp turn in its first
  // frame. The limited lean speed keeps that to a fraction of a degree at usual frame times.
  float t_ = 0, lastYaw_ = 0, lean_ = 0;
};

// While the angler sits, his figure sits: hips on the seat, thighs forward, and on a rowing
// boat arms that pull the oars with the stroke. Runs after the animators pose him.
class SeatedAngler : public Behaviour {
 public:
  Ref<BoatBase> boat;
  bool rowing = false;
  void LateUpdate() override {
    FindFigure();
    Transform* hips = Bone("Hips");
    if (!hips) return;
    bool sit = boat && boat->isSwimPositionReady;
    // Taken once, before this class first moves the hips, so standing up can restore the height he
    // had.
    if (!restKnown_) restHips_ = hips->localPosition, restKnown_ = true;
    hips->localPosition = sit ? Vec3(restHips_.x, 0.1f, restHips_.z) : restHips_;
    if (!sit) return;
    auto pose = [&](const char* bone, Vec3 e) {
      if (Transform* b = Bone(bone)) b->localRotation = Quat::Euler(e);
    };
    pose("UpperLeg_L", {-85, 0, -4});
    pose("UpperLeg_R", {-85, 0, 4});
    pose("LowerLeg_L", {80, 0, 0});
    pose("LowerLeg_R", {80, 0, 0});
    if (rowing) {
      // boat needs no check here, since sit is true only with a boat. The sine has the form the
      // Rowing clip uses for the oars. A quarter into the cycle pull is 1: spine 8, upper arms
      // -35, forearms -50; at three quarters it is -1: -8, -85 and -10.
      float phase = boat->boatAnimator ? boat->boatAnimator->normalizedTime() : 0.0f;
      float pull = std::sin(phase * 6.2831853f);
      pose("Spine", {8 * pull, 0, 0});
      pose("UpperArm_L", {-60 + 25 * pull, 0, -10});
      pose("UpperArm_R", {-60 + 25 * pull, 0, 10});
      pose("ForeArm_L", {-30 - 20 * pull, 0, 0});
      pose("ForeArm_R", {-30 - 20 * pull, 0, 0});
    } else {
      pose("UpperArm_L", {-45, 0, -8});
      pose("ForeArm_L", {-40, 0, 0});
    }
  }

 private:
  // The figure's bones by name, anywhere under the angler (the rod arm hangs in frames of
  // its own).
  void FindFigure() {
    // Searches the angler's tree once, as soon as he is known; a filled map ends later calls at
    // once.
    if (!bones_.empty() || !boat || !boat->fishingScript) return;
    std::vector<Transform*> stack{&boat->fishingScript->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      // If two objects share a name, the one visited later replaces the earlier.
      bones_[t->gameObject()->name] = t;
      for (Transform* c : t->children()) stack.push_back(c);
    }
  }
  Transform* Bone(const std::string& name) const {
    auto it = bones_.find(name);
    return it == bones_.end() ? nullptr : it->second;
  }
  // Plain pointers that are not refreshed, so the figure's objects must live as long as this
  // component uses them.
  std::map<std::string, Transform*> bones_;
  Vec3 restHips_;
  bool restKnown_ = false;
};

// The boat's clips turn its moving parts: the oars' stroke, the propeller's wash of the motor.
AnimationClipPtr PartClip(const std::string& name, const std::string& part, float length,
                          Vec3 (*angles)(float t)) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = true;
  clip->sample = [part, angles](GameObject& go, float t, float) {
    // Only the fraction of t counts, so 1.25 poses the part like 0.25, where the Rowing clip
    // reaches 14 degrees. A part that is not found is skipped.
    if (Transform* p = go.transform.Find(part)) p->localRotation = Quat::Euler(angles(t - std::floor(t)));
  };
  return clip;
}

void SetUpAnimator(Animator& a) {
  auto c = std::make_shared<AnimatorController>();
  // These names must match the ones Boat passes to SetAnimBool, which silently ignores an unknown
  // parameter.
  for (const char* p : {"isRowing", "isRowingBack", "MotorSwim"}) c->AddParameter(p, AnimatorParameterType::Bool);
  c->AddState("Idle");
  c->AddState("Rowing", PartClip("Rowing", "Oars", 1.6f, [](float t) {
    return Vec3{14 * std::sin(t * 6.2831853f), 0, 0};
  }));
  c->AddState("RowingBack", PartClip("RowingBack", "Oars", 1.6f, [](float t) {
    return Vec3{-14 * std::sin(t * 6.2831853f), 0, 0};
  }));
  c->AddState("MotorSwim", PartClip("MotorSwim", "Motor", 0.25f, [](float t) {
    return Vec3{0, 2 * std::sin(t * 6.2831853f), 0};
  }));
  c->AddAnyStateTransition("Rowing").If("isRowing").Duration(0.2f);
  c->AddAnyStateTransition("RowingBack").If("isRowingBack").Duration(0.2f);
  c->AddAnyStateTransition("MotorSwim").If("MotorSwim").Duration(0.2f);
  c->AddTransition("Rowing", "Idle").IfNot("isRowing").Duration(0.3f);
  c->AddTransition("RowingBack", "Idle").IfNot("isRowingBack").Duration(0.3f);
  c->AddTransition("MotorSwim", "Idle").IfNot("MotorSwim").Duration(0.3f);
  a.SetController(c);
}

// size shapes the collider; speed and turn become max_speed in units per second and max_turn_speed
// in degrees per second.
struct Hull {
  Vec3 size;
  float speed, turn;
};

Hull HullOf(BoatModelKind k) {
  // Without a default branch the compiler can warn when a new kind has no entry; the return below
  // catches values outside the enum.
  switch (k) {
    case BoatModelKind::Rowing: return {{1.2f, 0.55f, 3.1f}, 2.0f, 35};
    case BoatModelKind::Motor: return {{1.35f, 0.6f, 3.5f}, 4.0f, 45};
    case BoatModelKind::WheelBoat: return {{1.7f, 0.7f, 4.3f}, 5.0f, 40};
    case BoatModelKind::Yacht: return {{2.1f, 0.8f, 6.3f}, 6.0f, 30};
  }
  return {{1, 0.5f, 3}, 1, 30};
}

BoatModelKind ArtKind(BoatKind k) {
  switch (k) {
    case BoatKind::Rowing: return BoatModelKind::Rowing;
    case BoatKind::Motor: return BoatModelKind::Motor;
    case BoatKind::Wheel: return BoatModelKind::WheelBoat;
    case BoatKind::Yacht: return BoatModelKind::Yacht;
  }
  return BoatModelKind::Rowing;
}

GameObject* Child(GameObject* root, const char* name) {
  Transform* t = root->transform.Find(name);
  return t ? t->gameObject() : nullptr;
}

GameObject* MakeBoat(Engine& e, int boatId, BoatKind kind, const SoundSource& sounds) {
  const BoatModelKind art = ArtKind(kind);
  const Hull hull = HullOf(art);
  GameObject* root = e.CreateGameObject(TemplateName(boatId));
  root->tag = "Boat";
  root->layer = kLayer;
  GameObject* model = BoatBuilder::Spawn(e, art, &root->transform);
  auto* rock = model->AddComponent<BoatRocking>();

  auto* body = root->AddComponent<Rigidbody>();
  // After Start nothing in BoatBase corrects the height, so gravity would pull the boat under.
  body->useGravity = false;
  body->drag = 20;
  body->mass = 200;
  auto* box = root->AddComponent<BoxCollider>();
  box->size = hull.size;
  // Puts the underside 0.25 below the origin for every hull: a rowing boat 0.55 high gets its
  // centre at 0.025 and reaches from -0.25 to 0.3.
  box->center = {0, hull.size.y * 0.5f - 0.25f, 0};
  auto* sound = root->AddComponent<AudioSource>();
  sound->loop = true;
  if (sounds) sound->clip = sounds(art == BoatModelKind::Rowing ? "splash_float" : "motor");
  // A source of its own, because the shore reset brings the speed to 0 and Update then stops the
  // driving source.
  auto* bump = root->AddComponent<AudioSource>();
  auto* anim = root->AddComponent<Animator>();
  SetUpAnimator(*anim);

  BoatBase* boat = nullptr;
  if (art == BoatModelKind::Rowing || art == BoatModelKind::Motor) {
    auto* b = root->AddComponent<Boat>();
    b->boatType = art == BoatModelKind::Rowing ? Boat_type::Wiosla : Boat_type::Silnik;
    b->sitPointMotor = Child(model, "SitPointMotor");
    b->Motor = Child(model, "Motor");
    b->Oars = Child(model, "Oars");
    boat = b;
  } else {
    auto* b = root->AddComponent<Boat_type_two>();
    b->yacht = art == BoatModelKind::Yacht;
    b->Kierownica = Child(model, "Kierownica");
    b->RaczkaGazu = Child(model, "RaczkaGazu");
    boat = b;
  }
  // Both points belong to the model, not the root, so the angler placed on them follows the
  // rocking.
  boat->sitPoint = Child(model, "SitPoint");
  boat->standPoint = Child(model, "StandPoint");
  boat->max_speed = hull.speed;
  boat->max_turn_speed = hull.turn;
  boat->heightAboveWater = 0;
  boat->audioSource = sound;
  boat->bumpSource = bump;
  boat->boatAnimator = anim;
  if (GameManager* gm = GameManager::Instance(); sounds && gm && gm->gameSounds.size() > 1)
    boat->bumpClip = sounds(gm->gameSounds[1]);
  rock->boat = boat;
  auto* seated = root->AddComponent<SeatedAngler>();
  seated->boat = boat;
  seated->rowing = art == BoatModelKind::Rowing;
  return root;
}

}  // namespace

std::string TemplateName(int boatId) { return "boat_" + std::to_string(boatId); }

void Register(Engine& engine, SoundSource sounds) {
  // Registered before the catalogs may have loaded: the kind is read when a boat is made.
  for (int id = 0; id < kMaxBoats; ++id) {
    const std::string name = TemplateName(id);
    // A second call keeps the templates already there, together with the sounds they were given.
    if (engine.HasTemplate(name)) continue;
    // id and sounds are captured by value, since the function runs long after this loop has ended.
    engine.RegisterTemplate(name, [id, sounds](Engine& e) {
      GameManager* gm = GameManager::Instance();
      // Fallback kind, converted by number, so the values KindFor returns have to line up with
      // BoatKind. The catalog wins where it has an entry: with three boats, ids 0 to 2 read it and
      // the rest keep the fallback.
      BoatKind kind = static_cast<BoatKind>(static_cast<int>(BoatBuilder::KindFor(id)));
      if (gm && id < static_cast<int>(gm->game_boats.size())) kind = gm->game_boats[static_cast<size_t>(id)].kind;
      return MakeBoat(e, id, kind, sounds);
    });
  }
}

}  // namespace BoatTemplates
