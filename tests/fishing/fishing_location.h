// A small fishing location for the tests and the benchmark: a shore that drops into a lake,
// the water trigger, the angler with its rod, line, float and reel controls, the fish table
// and the catalogs. Everything is made from the engine's pieces, as a scene builder would.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fish_zone.h"
#include "fishing/fishing_links.h"
#include "fishing/fishing_script.h"
#include "fishing/level_manager.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/podbierak.h"
#include "fishing/real.h"
#include "fishing/rod_bend.h"
#include "platform/character_controller.h"
#include "platform/engine.h"
#include "platform/line_rope.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "fishing/raciczki_script.h"

namespace fishing_test {


// The fixed step for all tests. Loops written as 60 * n frames last n seconds, so changing this
// value changes the length of those loops.
constexpr float kFrame = 1.0f / 60.0f;

// An animation with just the parameters the game sets (clips are art).
inline AnimatorControllerPtr Parameters(std::initializer_list<std::pair<const char*, AnimatorParameterType>> params) {
  // Each call makes a new controller, so no two animators share parameter values through it. The
  // names must match the ones the game code sets.
  auto c = std::make_shared<AnimatorController>();
  for (auto& p : params) c->AddParameter(p.first, p.second);
  c->AddState("Idle");
  return c;
}
constexpr int kScreenW = 1280, kScreenH = 720;

// Builds the whole scene in its constructor and then drives it by simulated input and fixed
// frames. The random generator, the screen size, FishManager::isCatch and FishingScript::isZaczep
// are shared by the whole process, so use one Location at a time and don't rely on a flag that an
// earlier one may have left set.
struct Location {
  // Owns the scene. The raw pointers below only borrow objects from it and must not be used after
  // the Location is gone.
  std::unique_ptr<Engine> engine;
  GameObject* angler = nullptr;
  FishingScript* fishing = nullptr;
  FishManager* fish = nullptr;
  ActiveEqupment* equipment = nullptr;
  LevelManager* level = nullptr;
  LineTensonBar* bar = nullptr;
  LineRope* rope = nullptr;
  Joystick* joystick = nullptr;
  SteeringWheel* wheel = nullptr;
  Slider* drag = nullptr;
  RodBend* rodBend = nullptr;
  Camera* camera = nullptr;
  GameObject* floatPoint = nullptr;
  GameObject* tip = nullptr;
  GameManager* game = nullptr;

  // Shore at y = 0 until z = 2, then the bottom drops to 3 m below the water by z = 6.
  static float Ground(float z) {
    // The shore lies 0.05 m above the water level, which keeps it dry. The slope starts from the
    // same height at z = 2, so there is no step; at z = 4 it gives 0.05 - 0.5 * 3.05 = -1.475, and
    // at z = 6 it meets the flat bottom at -3.
    if (z < 2) return 0.05f;
    if (z > 6) return -3.0f;
    return 0.05f - (z - 2) / 4 * 3.05f;
  }

  explicit Location(uint64_t seed = 7) {
    // Seeded before anything is built, so random draws made during the build repeat with the seed
    // as well.
    Random::InitState(seed);
    Debug::SetEnabled(false);
    engine = std::make_unique<Engine>();
    Engine& e = *engine;
    Camera::SetScreenSize(kScreenW, kScreenH);
    e.BeginBuild();

    // Catalogs: a small roach that every bait takes and a bream that only bait 1 takes.
    GameObject* gmGo = e.CreateGameObject("GameManager");
    game = gmGo->AddComponent<GameManager>();

    GameObject* terrain = e.CreateGameObject("Terrain");
    terrain->tag = "Terain";
    terrain->transform.localPosition = {-50, 0, -10};
    auto* tc = terrain->AddComponent<TerrainCollider>();
    // 101 samples across 100 m put one on each metre, so the corners of the ground at z = 2 and z
    // = 6 fall exactly on samples.
    const int res = 101;
    std::vector<float> h(static_cast<size_t>(res * res));
    // The outer loop runs over z because the heights are stored row by row. The terrain starts at
    // z = -10, so row 12 holds the height at z = 2 and row 16 the one at z = 6. Moving the terrain
    // means changing this offset too.
    for (int iz = 0; iz < res; ++iz)
      for (int ix = 0; ix < res; ++ix) h[static_cast<size_t>(iz * res + ix)] = Ground(-10.0f + iz * 1.0f);
    tc->SetHeights(res, res, {100, 100}, std::move(h));

    GameObject* water = e.CreateGameObject("Water");
    water->tag = "Water";
    water->transform.localPosition = {0, 0, 46};
    auto* wb = water->AddComponent<BoxCollider>();
    wb->isTrigger = true;
    // With the object at z = 46, the box covers z from 2 to 90 and y from -4 to 0. Its top is the
    // water surface, it begins where the shore ends, and it reaches below the bottom at -3, so no
    // gap is left above the ground.
    wb->center = {0, -2, 0};
    wb->size = {100, 4, 88};

    angler = e.CreateGameObject("Angler");
    auto* mover = angler->AddComponent<CharacterController>();
    // A centre at 1 with a height of 2 puts the capsule's feet at the angler's origin.
    mover->center = {0, 1, 0};
    mover->height = 2;
    mover->radius = 0.3f;

    GameObject* camGo = e.CreateGameObject("Main Camera", &angler->transform);
    camGo->tag = "MainCamera";
    camGo->transform.localPosition = {0, 1.7f, 0};
    // Tilted down so that the water is in view: from 1.7 m up, the middle of the screen meets the
    // surface about 6.3 m out. AimAndCast can only reach points that this camera sees.
    camGo->transform.localRotation = Quat::Euler(15, 0, 0);
    camera = camGo->AddComponent<Camera>();

    GameObject* rod = e.CreateGameObject("Rod", &angler->transform);
    rod->transform.localPosition = {0.3f, 1.2f, 0.3f};
    rodBend = rod->AddComponent<RodBend>();
    for (int i = 0; i < 4; ++i) {
      // Each bone hangs under the one before it, and the first under the rod. The parent is read
      // before the new bone is pushed, so back() is still the previous one.
      GameObject* bone = e.CreateGameObject("Bone" + std::to_string(i), i ? &rodBend->Bones.back()->transform : &rod->transform);
      bone->transform.localPosition = {0, 0.2f, 0.2f};
      rodBend->Bones.push_back(bone);
    }
    // The tip is a child of the angler and not of the last bone, so bending the rod does not move
    // it and the distances measured from it stay steady.
    tip = e.CreateGameObject("Attach", &angler->transform);
    tip->transform.localPosition = {0.3f, 2.0f, 1.0f};
    GameObject* linePoint = e.CreateGameObject("LinePoint", &angler->transform);
    linePoint->transform.localPosition = {0.3f, 2.0f, 0.95f};

    floatPoint = e.CreateGameObject("FloatPointRope");
    // Rays skip this layer by default, so the tackle does not get in the way of ray tests against
    // the scene.
    floatPoint->layer = Physics::IgnoreRaycastLayer;
    floatPoint->transform.localPosition = {0.3f, 0.9f, 1.0f};
    auto* fb = floatPoint->AddComponent<Rigidbody>();
    fb->mass = 0.01f;
    auto* ftrig = floatPoint->AddComponent<BoxCollider>();
    ftrig->isTrigger = true;
    ftrig->size = {0.05f, 0.05f, 0.05f};
    GameObject* floatContainer = e.CreateGameObject("FloatContainer", &floatPoint->transform);
    floatContainer->AddComponent<Animator>()->SetController(Parameters({{"FloatBehaviour", AnimatorParameterType::Int}}));

    GameObject* lureHolder = e.CreateGameObject("LurePointContainer");
    lureHolder->layer = Physics::IgnoreRaycastLayer;
    lureHolder->transform.localPosition = {0.3f, 0.5f, 1.0f};
    auto* lb = lureHolder->AddComponent<Rigidbody>();
    lb->mass = 0.005f;
    lureHolder->AddComponent<AudioSource>();
    GameObject* fishContainer = e.CreateGameObject("FishContainer", &lureHolder->transform);
    fishContainer->AddComponent<Animator>()->SetController(Parameters({{"Idle", AnimatorParameterType::Trigger},
                                                                       {"OnNear", AnimatorParameterType::Trigger},
                                                                       {"OnWater", AnimatorParameterType::Trigger},
                                                                       {"Jumping", AnimatorParameterType::Trigger},
                                                                       {"Jumping2", AnimatorParameterType::Trigger}}));

    GameObject* line = e.CreateGameObject("Line");
    rope = line->AddComponent<LineRope>();
    rope->startObject = linePoint;
    rope->floatPoint = floatPoint;
    rope->endObject = lureHolder;
    // The float starts about 1.1 m from the line point, so 1.2 m leaves roughly 0.1 m of slack and
    // the line does not pull on it from the first frame.
    rope->section1Length = 1.2f;
    rope->section1Links = 16;
    rope->section2Links = 2;

    GameObject* ui = e.CreateGameObject("Canvas");
    GameObject* joyGo = e.CreateGameObject("Joystick", &ui->transform);
    joyGo->transform.localPosition = {150, 150, 0};
    joystick = joyGo->AddComponent<Joystick>();
    GameObject* realUI = e.CreateGameObject("RealUI", &ui->transform);
    GameObject* sliderGo = e.CreateGameObject("BreakSlider", &ui->transform);
    drag = sliderGo->AddComponent<Slider>();
    sliderGo->AddComponent<AudioSource>();
    GameObject* barGo = e.CreateGameObject("LineTensonBar", &ui->transform);
    barGo->AddComponent<Image>();
    bar = barGo->AddComponent<LineTensonBar>();
    // The order counts: the pictures go from the lowest level to the highest, and the tests read
    // the top as level 10.
    for (int i = 1; i <= 10; ++i) bar->frames.push_back("tension_" + std::to_string(i));
    GameObject* distance = e.CreateGameObject("DistanceText", &ui->transform);
    auto* distanceText = distance->AddComponent<Text>();
    GameObject* netGo = e.CreateGameObject("Podbierak", &angler->transform);
    netGo->transform.localPosition = {0.5f, 0.0f, 2.5f};
    netGo->AddComponent<Podbierak>();
    netGo->SetActive(false);

    GameObject* wheelPicture = e.CreateGameObject("ReelHandle", &ui->transform);
    wheelPicture->transform.localPosition = {1100, 150, 0};
    wheel = angler->AddComponent<SteeringWheel>();
    wheel->steeringWheel = wheelPicture;
    // Must equal the position of the handle picture above. WheelTurn places its touches around
    // this point.
    wheel->wheelCenter = {1100, 150};
    equipment = angler->AddComponent<ActiveEqupment>();
    equipment->currentRod = rod;
    fishing = angler->AddComponent<FishingScript>();
    fishing->joystic = joystick;
    fishing->realUI = realUI;
    fishing->breakSlider = drag;
    fishing->floatPointRope = floatPoint;
    fishing->lurePointContainer = lureHolder;
    fishing->floatContainer = floatContainer;
    fishing->lineRope = rope;
    fishing->lineBar = bar;
    fishing->DistanceObject = distanceText;
    fishing->podbierak = netGo;
    // The farthest cast in the tests goes 30 m out, so this leaves room. A test about the range
    // itself sets its own value.
    fishing->throwMaxRange = 40;
    fish = angler->AddComponent<FishManager>();
    fish->fishContainer = fishContainer;
    GameObject* model = e.CreateGameObject("AnglerModel", &angler->transform);
    auto* anim = model->AddComponent<Animator>();
    {
      std::initializer_list<std::pair<const char*, AnimatorParameterType>> bools = {
          {"isThrow", AnimatorParameterType::Bool},      {"isSmallThrowLeft", AnimatorParameterType::Bool},
          {"isSmallThrowRight", AnimatorParameterType::Bool}, {"isIdle", AnimatorParameterType::Bool},
          {"isWalking", AnimatorParameterType::Bool},    {"isLookOnFish", AnimatorParameterType::Bool},
          {"isBlockFish", AnimatorParameterType::Bool}};
      anim->SetController(Parameters(bools));
    }
    auto* driver = model->AddComponent<RaciczkiScript>();
    driver->Animator_ = anim;
    driver->fishingScript = fishing;

    GameObject* levelGo = e.CreateGameObject("LevelManager");
    level = levelGo->AddComponent<LevelManager>();
    level->normalFish = {{0, {0, 0.5f}}, {1, {0, 5.0f}}};

    e.EndBuild();
    // Runs after the build and before the first frame, so it replaces whatever the build left in
    // the fish, bait and hook lists.
    SetCatalog();
  }

  // Each list is cleared before it is resized, so no old entry keeps its values. Lines and floats
  // are not touched, and tests read those as GameManager holds them. Baits 0 and 1 both list both
  // fish and differ in the weight factor set here.
  void SetCatalog() {
    game->game_fish.clear();
    game->game_fish.resize(2);
    game->game_fish[0].Name = "Roach";
    game->game_fish[0].Weight = {0, 0.6f};
    game->game_fish[1].Name = "Bream";
    game->game_fish[1].Weight = {0, 6.0f};
    game->game_baits.clear();
    game->game_baits.resize(3);
    game->game_baits[0].fishIdBaits = {FishIdBaits{0}, FishIdBaits{1}};
    game->game_baits[1].fishIdBaits = {FishIdBaits{0}, FishIdBaits{1}};
    game->game_baits[1].weight_factor = 1.2f;
    game->game_baits[2].fishIdBaits = {};  // takes nothing here
    game->game_hooks.clear();
    game->game_hooks.resize(2);
    game->game_hooks[0].size = 12;
    game->game_hooks[1].size = 5;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  // Rounds to the nearest frame, since a float division can land just under a whole number and
  // cutting it off would lose a frame. 1.2 s gives 72 frames.
  void Seconds(float s) { Frame(static_cast<int>(std::lround(s / kFrame))); }

  EventSystem& events() { return engine->System<EventSystem>(); }

  // Touches the water where `target` lies on screen, then lets go and presses the cast button.
  bool AimAndCast(const Vec3& target) {
    Vec3 s = camera->WorldToScreenPoint(target);
    // Press and release each get a frame of their own, so the game sees the aim being held before
    // it ends.
    events().PointerDown(0, {s.x, s.y});
    Frame();
    events().PointerUp(0, {s.x, s.y});
    Frame();
    // A point that holds NaN is not equal to itself. The distance test alone would let it through,
    // because comparing NaN with 0.05 is false. Aiming more than 5 cm off also returns false, and
    // then nothing is thrown.
    if (!(fishing->throwPoint == fishing->throwPoint) || Vec3::Distance(fishing->throwPoint, target) > 0.05f) return false;
    fishing->ThrowRod();  // the cast button's click
    return true;
  }

  // Casts at target and runs until the tackle has landed (false if it never does).
  bool CastAndLand(const Vec3& target, float timeout = 20) {
    if (!AimAndCast(target)) return false;
    // With the default of 20 s this runs about 1200 frames. Landing is read from isFishingMode, so
    // call this only while that flag is down; one still up from an earlier cast could end the wait
    // early.
    for (int i = 0; i < static_cast<int>(timeout / kFrame); ++i) {
      Frame();
      if (fishing->isFishingMode) return true;
    }
    return false;
  }

  // Pushes the joystick knob by (dx, dy) pixels from its rest position.
  void JoystickPush(float dx, float dy) {
    joystick->PointerDown();
    // The offset is taken from the rest position and not from the current one, so calling this in
    // every frame holds the knob in place and does not push it further.
    joystick->Drag(joystick->startPosition + Vec2(dx, dy));
  }
  void JoystickRelease() { joystick->PointerUp(); }

  // Turns the reel handle clockwise by `degrees` around its centre this frame.
  void WheelTurn(float& angle, float degrees) {
    // Angle 0 is straight above the centre and grows clockwise: 90 gives (100, 0), to the right.
    // The caller owns `angle` and passes the same variable each time; it may grow past 360, since
    // sine and cosine repeat. Call this before Frame, so that the frame sees the turn.
    const float r = 100;
    auto at = [&](float a) {
      float rad = a * Mathf::Deg2Rad;
      return wheel->wheelCenter + Vec2(std::sin(rad) * r, std::cos(rad) * r);
    };
    // The press lands on the old angle, so the drag that follows counts as a full turn of
    // `degrees` even on the first call.
    if (!wheel->isHold) wheel->PointerDown(at(angle));
    angle += degrees;
    wheel->Drag(at(angle));
  }
  void WheelRelease() { wheel->PointerUp(); }

  // Hooks a fish of the given weight as a hooking strike does.
  void Hook(float weight, int species = 1) {
    // The weight goes in before CreateFish, which derives the stamina from it: 1.5 kg gives 7 with
    // no frame in between.
    fish->fish_weight = weight;
    fish->CreateFish(species);
    FishManager::isCatch = true;
  }

  float FloatDistance() const {
    // Height is left out on purpose of the measure: the tip hangs about 2 m above the water, and a
    // straight-line distance would never come near 0 for a float directly below it.
    Vec3 a = floatPoint->transform.position(), b = tip->transform.position();
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
  }
};

// FNV-1a over raw bytes, for state hashes.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    // The multiplication wraps around, which is well defined for unsigned numbers. Each byte is
    // mixed into the result of those before it, so the same values fed in another order give
    // another hash.
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  // Hashes the stored bits and not a rounded value, so a difference in the last bit already
  // changes the result, and 0 and -0 count as different.
  void F(float v) { Bytes(&v, sizeof v); }
  void I(int v) { Bytes(&v, sizeof v); }
  void V(const Vec3& v) { F(v.x); F(v.y); F(v.z); }
};

}  // namespace fishing_test
