/*
 * Runs the angler's side of fishing: aiming, the cast, dragging and winding in the float, and the
 * rod's bend. Update flies the float in Throw and then works out the bend, while LateUpdate
 * applies the controls that fit Mode. ThrowRod starts a cast, SetIsThrow releases it a second
 * later, and PulledRod ends it, with SetToIdle following after another second. The static isCatch
 * and isTake flags and fishState are shared with FishManager, and virtual_rope_lenght ties
 * winding, dragging and tension together.
 */
#include "fishing/fishing_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fishing/active_equpment.h"
#include "fishing/aim_reach.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_world_calls.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/player_equipment.h"
#include "fishing/podbierak.h"
#include "fishing/rod_bend.h"
#include "fishing/sonar_script.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "shell/tutorial_manager.h"

bool FishingScript::isZaczep = false;

namespace {
// Nearer the rod tip than this (metres, over the ground) the angler no longer turns after the
// float or lure.
constexpr float kNoTurnNearTip = 3.0f;

float HorizontalDistance(const Vec3& a, const Vec3& b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
// Triangle wave between 0 and length that also takes a negative length, which RodBending needs for
// a swing to the left. PingPong(7, 5) gives 3, and PingPong(-7, -5) gives -3. Zero returns early
// because Repeat would have to divide by it.
float PingPong(float t, float length) {
  if (length == 0) return 0;
  float n = std::fabs(length);
  float r = Mathf::Repeat(t, n * 2);
  float v = n - std::fabs(r - n);
  return length < 0 ? -v : v;
}
}  // namespace

// ------------------------------------------------------------------ small helpers

Rigidbody* FishingScript::floatBody() const {
  return floatPointRope ? floatPointRope->GetComponent<Rigidbody>() : nullptr;
}
Rigidbody* FishingScript::lureBody() const {
  return lurePointContainer ? lurePointContainer->GetComponent<Rigidbody>() : nullptr;
}
Vec2 FishingScript::joystickAxes() const { return joystic ? joystic->virtualAxes : Vec2(); }
bool FishingScript::joystickHeld() const { return joystic && joystic->isPointer; }
Vec2 FishingScript::joystickFlick() const { return joystic ? joystic->velocity : Vec2(); }
float FishingScript::reelVelocity() const { return steeringWheel ? steeringWheel->velocity : 0.0f; }
bool FishingScript::reelHeld() const { return steeringWheel && steeringWheel->isHold; }

// Without a slider the drag counts as full: ControlFishing then gives out no line to a fish, since
// it does so only below 0.9.
float FishingScript::dragValue() const { return breakSlider ? breakSlider->value() : 1.0f; }

bool FishingScript::podbierakShown() const { return podbierak && podbierak->activeInHierarchy(); }

bool FishingScript::podbierakInUse() const {
  if (!podbierak) return false;
  auto* p = podbierak->GetComponent<Podbierak>();
  return p && p->isPodbierakInUse;
}

// Looks the water up by tag on every call, so a changed surface height is picked up at once. With
// no such object the surface counts as 0.
float FishingScript::WaterHeight() const {
  GameObject* w = engine().FindWithTag(FishingTags::Water);
  return w ? w->transform.position().y : 0.0f;
}

Animator* FishingScript::floatAnimator() const {
  return floatContainer ? floatContainer->GetComponent<Animator>() : nullptr;
}

void FishingScript::SetFloatBehaviour(int v) {
  if (Animator* a = floatAnimator()) a->SetInteger("FloatBehaviour", v);
}

void FishingScript::EnableTaggedCamera(const std::string& tag, bool on) {
  for (GameObject* go : engine().FindGameObjectsWithTag(tag))
    if (auto* cam = go->GetComponent<Camera>())
      if (cam->enabled() != on) cam->SetEnabled(on);
}

void FishingScript::UseUp(const std::string& type, int amount) {
  if (activeEqupment) activeEqupment->SubCurrentPlayerItem(type, amount);
}

// How far the float is beyond the line let out: with the float 12 from the rod tip and
// virtual_rope_lenght 10 the result is 2, and the line is taut. Zero or less means slack.
// Dragging, the limit on winding and the tension bar all start from this number.
float FishingScript::GetLineDiffrent() const {
  if (!floatPointRope || !lineRodAttach) return 0;
  return Vec3::Distance(floatPointRope->transform.position(), lineRodAttach->transform.position()) -
         virtual_rope_lenght;
}

// ------------------------------------------------------------------ lifecycle

void FishingScript::FindReferences() {
  // Called again on every Update, so a reference that was empty at Start is filled once its object
  // exists. Components on this object are preferred to a search through the scene where both are
  // tried.
  if (!lineRope) lineRope = engine().FindObjectOfType<LineRope>(true);
  if (!fishManager) {
    fishManager = GetComponent<FishManager>();
    if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>(true);
  }
  if (!activeEqupment) {
    activeEqupment = GetComponent<ActiveEqupment>();
    if (!activeEqupment) activeEqupment = engine().FindObjectOfType<ActiveEqupment>(true);
  }
  if (!steeringWheel) steeringWheel = GetComponent<SteeringWheel>();
  if (!steeringWheel) steeringWheel = engine().FindObjectOfType<SteeringWheel>(true);
  if (!joystic) joystic = engine().FindObjectOfType<Joystick>(true);
}

void FishingScript::Start() {
  if (GameManager* gm = GameManager::Instance())
    if (auto* src = gm->GetComponent<AudioSource>()) src->Stop();
  if (!linePoint) linePoint = engine().Find("LinePoint");
  if (!lineRodAttach) lineRodAttach = engine().Find("Attach");
  if (!lineBar) lineBar = engine().FindObjectOfType<LineTensonBar>(true);
  if (lineBar) lineBar->gameObject()->SetActive(false);
  Mode = FishingMode::Idle;
  FindReferences();
  if (lineRope) {
    // The rope's own settings are kept here before anything changes them; PulledRod,
    // ResetLineLenght and the Restart methods put them back.
    startLineLenght = lineRope->section1Length;
    startLineSegments_1 = lineRope->section1Links;
    startLineSegments_2 = lineRope->section2Links;
    startLineDiameter = lineRope->diameter;
  }
  if (joystic) joystickShown_ = joystic->gameObject()->activeSelf();
  if (realUI) realUIShown_ = realUI->activeSelf();
  // A static value outlives the script object, so a location would otherwise begin with the flag
  // left by the one before.
  isZaczep = false;
}

void FishingScript::Update() {
  FindReferences();
  Throw();
  AiRodBending();
}

void FishingScript::LateUpdate() { PlayerController(); }

// Limits rope rebuilds to one in about 0.3 s, however often isRopeUpdate is set. The timer stops
// at 1, so after a quiet spell the next request is served on the first physics step.
void FishingScript::FixedUpdate() {
  if (isRopeUpdate && ropeUpdateTime > 0.3f) {
    if (lineRope) lineRope->Regenerate();
    isRopeUpdate = false;
    ropeUpdateTime = 0;
  }
  ropeUpdateTime = Mathf::MoveTowards(ropeUpdateTime, 1.0f, Time::deltaTime());
}

// Touching water makes ControlIdleWalking draw the angler back towards the last spot where he
// touched the terrain. A terrain contact records that spot and lets him walk again.
void FishingScript::OnControllerColliderHit(const ControllerColliderHit& hit) {
  GameObject* go = hit.gameObject();
  if (!go) return;
  if (go->CompareTag(FishingTags::Water)) {
    isPlayerCollide = true;
  } else if (go->name == FishingTags::TerrainName) {
    tempLastPosition = transform().position();
    isPlayerCollide = false;
  }
}

// ------------------------------------------------------------------ aiming and the cast

void FishingScript::Throw() {
  if (FishManager::isCatch || isBlockThrow) return;
  if (auto* drawer = engine().FindObjectOfType<PlayerEquipment>(); drawer && drawer->downPanelView) {
    DestroyThrowUICurrsor();
    return;
  }
  Camera* cam = Camera::main();
  if (!cam) return;
  PointerState pointer;
  bool havePointer = engine().System<EventSystem>().GetScenePointer(pointer);

  if (!isTrowFly && Mode == FishingMode::Idle && havePointer) {
    // A tap that goes down and up between two frames aims like a held finger.
    const bool touching = pointer.held || pointer.pressedThisFrame;
    Ray ray = cam->ScreenPointToRay(pointer.position);
    RaycastHit hit;
    const bool inReach = touching && AimRaycast(ray, hit);
    if (inReach) {
      // Only water moves throwPoint. A hit on anything else within reach removes the marker and
      // the button but leaves the last point as it was, and a ray that hits nothing in reach
      // changes neither.
      if (hit.gameObject()->CompareTag(FishingTags::Water)) {
        DrawThrowUICurrsor(hit.point);
        throwPoint = hit.point;
      } else {
        DestroyThrowUICurrsor();
      }
    }
    if (touching) ShowReach(ray, inReach);
  }

  if (isTrowFly && floatPointRope) {
    // The float is placed by hand from here on, so its body must be kinematic or gravity and the
    // rope would pull against each step.
    if (Rigidbody* body = floatBody()) body->isKinematic = true;
    Vec3 p = floatPointRope->transform.position();
    // Speed falls with the ground distance left: at 20 it is 30 per second, at 2 it is 7. Beyond 4
    // the target takes the float's own height, so it flies level and comes down only over the last
    // stretch.
    float d = HorizontalDistance(throwPoint, p);
    Vec3 target = throwPoint;
    float a = 5;
    if (d > 4) {
      a = 10;
      target.y = p.y;
    }
    p = Vec3::MoveTowards(p, target, (d + a) * Time::deltaTime());
    floatPointRope->transform.SetPosition(p);
    Vec3 lp = linePoint ? linePoint->transform.position() : p;
    if (lineRope) lineRope->section1Length = Vec3::Distance(lp, p) + 1;
    // The exact comparison works because MoveTowards returns the target itself once the step
    // covers what is left.
    if (p == throwPoint) {
      isTrowFly = false;
      isFishingMode = true;
      ShowHideJoystick(true);
      if (Method == FishingMethod::Float) {
        SetFloatBehaviour(FloatBehaviourValue::Landed);
        EnableTaggedCamera(FishingTags::FloatCamera, true);
      } else {
        EnableTaggedCamera(FishingTags::LureCamera, true);
      }
      if (activeEqupment) {
        // The colliders of float and bait are switched on only at landing; PulledRod switches them
        // off again.
        for (auto* item : {activeEqupment->currentFloat.get(), activeEqupment->currentBait.get()})
          if (item)
            if (auto* box = item->GetComponent<BoxCollider>(); box && !box->enabled()) box->SetEnabled(true);
      }
      // The drawn rope gets 0.4 of slack, while virtual_rope_lenght starts as the bare distance: a
      // float 15 away gives 15.4 and 15.
      float len = Vec3::Distance(lp, p) + 0.4f;
      if (lineRope) lineRope->section1Length = len;
      virtual_rope_lenght = len - 0.4f;
      AddWaterCircleFx(p, 1);
      FishingWorld::PlaySplashLurePoint(gameObject(), 2, 0);
      UseUp("Line", 1);
    }
    SmoothLook(throwPoint);
    isRopeUpdate = true;
  }

  // A first link faster than 30 has the rope rebuilt straight away, without waiting for the limit
  // in FixedUpdate.
  if (Mode == FishingMode::Fishing && lineRope && lineRope->generated() && lineRope->FirstLinkSpeed() > 30)
    lineRope->Regenerate();
}

bool FishingScript::AimRaycast(const Ray& ray, RaycastHit& hit) const {
  // The reach is measured from the view, along the ray through the finger.
  return engine().System<PhysicsWorld>().Raycast(ray, hit, throwMaxRange, aimLayerMask);
}

// Tells the reach marker whether the finger is on water too far away. The second ray, eight times
// as long, is cast only when the first found nothing, and whatever it hits other than water is
// treated like a touch without a far point.
void FishingScript::ShowReach(const Ray& ray, bool inReach) {
  AimReach* reach = aimReach.get();
  if (!reach) return;
  const float waterY = WaterHeight();
  RaycastHit far;
  // Water past the reach: the marker goes to the limit in the finger's line.
  if (!inReach && engine().System<PhysicsWorld>().Raycast(ray, far, throwMaxRange * 8, aimLayerMask) &&
      far.gameObject()->CompareTag(FishingTags::Water)) {
    reach->TouchedBeyond(ray.origin, throwMaxRange, waterY, far.point);
  } else {
    reach->Touched(ray.origin, throwMaxRange, waterY);
  }
}

// Begins a cast to throwPoint, which must already be set by aiming. Under 10 away the side decides
// the mode: a point 6 away with local x 2 gives ThrowingRight, a bend of 20 and a sideways swing
// of 10. A point 25 away with x -3 gives Throwing, 30 and -6. RodBending lets both values die
// away.
void FishingScript::ThrowRod() {
  DestroyThrowUICurrsor();
  if (aimReach) aimReach->Hide();
  if (isTrowFly) return;
  if (activeEqupment && activeEqupment->sonarHand && activeEqupment->sonarHand->activeInHierarchy())
    if (auto* sonar = engine().FindObjectOfType<SonarScript>()) sonar->HideSonar();
  float d = Vec3::Distance(transform().position(), throwPoint);
  float x = transform().InverseTransformPoint(throwPoint).x;
  if (d < 10) {
    Mode = x > 0 ? FishingMode::ThrowingRight : FishingMode::ThrowingLeft;
    rod_bend_by_throw = 20;
    rod_bend_by_throw_dir = x * 5;
  } else {
    Mode = FishingMode::Throwing;
    rod_bend_by_throw = 30;
    rod_bend_by_throw_dir = x * 2;
  }
  Invoke("SetIsThrow", 1.0f, [this] { SetIsThrow(); });
}

// The float leaves the rod here, a second after ThrowRod. A bite still marked from before is
// dropped and the next roll is set to 5 s. The joystick stays hidden until Throw sees the float
// land.
void FishingScript::SetIsThrow() {
  isTrowFly = true;
  if (fishManager) fishManager->next_take_time = 5;
  FishManager::isTake = false;
  ShowHideJoystick(false);
}

// Runs on each frame that a finger rests on water in reach, and replaces the marker each time
// instead of moving it.
void FishingScript::DrawThrowUICurrsor(const Vec3& throw_point) {
  if (currentThrowUiCurrsor) engine().Destroy(currentThrowUiCurrsor.get());
  currentThrowUiCurrsor = nullptr;
  if (engine().HasTemplate(ThrowCurrsor))
    currentThrowUiCurrsor = engine().Instantiate(ThrowCurrsor, nullptr, throw_point, Quat::identity());
  if (throwButton) {
    throwButton->SetActive(true);
    if (Camera* cam = Camera::main()) PlaceThrowButton(cam->WorldToScreenPoint(throw_point));
  }
}

void FishingScript::PlaceThrowButton(const Vec3& aimed) {
  // Beside the aimed point rather than on it, so the finger still sees where it aims: below
  // it, or above where below would leave the screen.
  float h = 64;
  if (auto* rt = throwButton->GetComponent<RectTransform>()) h = rt->screenRect().height;
  // The gap runs from the aimed point to the button's centre. A height of 64 gives 32 + 22.4 =
  // 54.4, so aiming at y 60 would put the lower edge at -26.4, and the button goes to 114.4
  // instead.
  const float gap = h * 0.5f + std::max(12.0f, h * 0.35f);
  float y = aimed.y - gap;
  if (y - h * 0.5f < 0) y = aimed.y + gap;
  float w = static_cast<float>(Camera::screenWidth());
  float half = 0;
  if (auto* rt = throwButton->GetComponent<RectTransform>()) half = rt->screenRect().width * 0.5f;
  // Keeps the whole button on the screen. The test guards the clamp, whose lower limit would pass
  // the upper one if the button were wider than the screen.
  float x = w > 2 * half ? Mathf::Clamp(aimed.x, half, w - half) : aimed.x;
  throwButton->transform.SetPosition(Vec3(x, y, 0));
}

void FishingScript::DestroyThrowUICurrsor() {
  if (currentThrowUiCurrsor) engine().Destroy(currentThrowUiCurrsor.get());
  currentThrowUiCurrsor = nullptr;
  if (throwButton) throwButton->SetActive(false);
}

void FishingScript::DrawRollCurrsor() {
  if (!floatPointRope) return;
  Vec3 p = floatPointRope->transform.position();
  if (currentRollCurrsor) {
    currentRollCurrsor->transform.SetPosition(p);
  } else if (engine().HasTemplate(RollCurrsor)) {
    currentRollCurrsor = engine().Instantiate(RollCurrsor, nullptr, p, Quat::identity());
  }
}

void FishingScript::DestroyRollCurrsor() {
  if (currentRollCurrsor) engine().Destroy(currentRollCurrsor.get());
  currentRollCurrsor = nullptr;
}

// Turns by a share of the angle left, so the turn slows as it nears its end. The height difference
// is kept in the direction, which tilts the angler as well; ControlIdleWalking levels him
// afterwards. A direction of almost no length is skipped because it gives no rotation.
void FishingScript::SmoothLook(const Vec3& destPoint) {
  Vec3 dir = destPoint - transform().position();
  if (dir.sqrMagnitude() < 1e-10f) return;
  transform().SetRotation(Quat::Slerp(transform().rotation(), Quat::LookRotation(dir), 3 * Time::deltaTime()));
}

// ------------------------------------------------------------------ the angler's control

void FishingScript::PlayerController() {
  switch (Mode) {
    case FishingMode::Idle:
    case FishingMode::Walking:
      // With a fish still hooked after the retrieve, Mode returns to Idle but the angler can
      // neither walk nor turn.
      if (!FishManager::isCatch) ControlIdleWalking();
      break;
    case FishingMode::Fishing:
      ControlFishing();
      break;
    default:
      break;
  }
  // The distance to the float means something only while the tackle is out.
  if (Mode != FishingMode::Fishing && DistanceObject && !DistanceObject->text.empty()) DistanceObject->text.clear();
  UpdateBarShown();
}

// Worked out afresh on every LateUpdate, so hiding the bar elsewhere lasts only if isZaczep is off
// and the fish is no longer OnWater.
void FishingScript::UpdateBarShown() {
  if (!lineBar) return;
  bool show = (fishManager && fishManager->fishState == FishState::OnWater) || isZaczep;
  if (lineBar->gameObject()->activeSelf() != show) lineBar->gameObject()->SetActive(show);
}

void FishingScript::ControlIdleWalking() {
  float dt = Time::deltaTime();
  if (floatPointRope)
    if (auto* box = floatPointRope->GetComponent<BoxCollider>(); box && box->enabled()) box->SetEnabled(false);
  if (podbierakInUse()) podbierak->GetComponent<Podbierak>()->RemovePodbierak();

  Vec3 e = transform().localEulerAngles();
  // Removes the tilt that SmoothLook left from the cast and the fishing, keeping only the heading.
  if (e.x != 0 || e.z != 0)
    transform().localRotation = Quat::Slerp(transform().localRotation, Quat::Euler(0, e.y, 0), 5 * dt);

  Vec2 axes = joystickAxes();
  RotationAngle = axes.x * dt * RotateSpeed;
  auto* mover = GetComponent<CharacterController>();
  // After touching water the joystick no longer moves him: he glides back at 1 unit per second,
  // though he can still turn.
  if (isPlayerCollide) {
    transform().SetPosition(Vec3::MoveTowards(transform().position(), tempLastPosition, 1.0f * dt));
  } else if (mover && mover->enabled()) {
    mover->Move(transform().forward() * dt * axes.y * WalkingSpeed);
  }
  if (!isBlockRotation) transform().Rotate(Vec3::up(), RotationAngle * 90.0f, Space::World);

  if (mover && mover->velocity().z != 0) {
    Mode = FishingMode::Walking;
    DestroyThrowUICurrsor();
  } else {
    Mode = FishingMode::Idle;
  }
}

// One frame with the tackle out. The order matters: the arm is set first, then the float is
// dragged by the line let out, then winding shortens that line, and the distance is measured again
// before deciding whether the float has come in.
void FishingScript::ControlFishing() {
  if (!floatPointRope || !lineRodAttach) return;
  float dt = Time::deltaTime();
  Vec3 fp = floatPointRope->transform.position();
  Vec3 tip = lineRodAttach->transform.position();
  float hd = HorizontalDistance(fp, tip);
  if (DistanceObject) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f m", static_cast<double>(hd));
    DistanceObject->text = buf;
  }
  // During the flight Throw alone places the float; dragging it here as well would pull it off its
  // course.
  if (isTrowFly) return;

  if (auto* box = floatPointRope->GetComponent<BoxCollider>()) {
    bool on = !podbierakShown();
    if (box->enabled() != on) box->SetEnabled(on);
  }

  Vec2 axes = joystickAxes();
  // A held joystick sets the arm angles directly, and a released one lets them return at 120
  // degrees per second. From the sideways limit of 70 that takes about 0.6 s.
  if (joystickHeld()) {
    rightLeftAngle = -axes.x * fishingHandSpeed;
    upDownAngle = -axes.y * fishingHandSpeed;
  } else {
    rightLeftAngle = Mathf::MoveTowards(rightLeftAngle, 0, 120 * dt);
    upDownAngle = Mathf::MoveTowards(upDownAngle, 0, 120 * dt);
  }
  rightLeftAngle = Mathf::Clamp(rightLeftAngle, -70.0f, 70.0f);
  upDownAngle = Mathf::Clamp(upDownAngle, -30.0f, 40.0f);
  if (upperarmBone) {
    Vec3 le = upperarmBone->transform.localEulerAngles();
    upperarmBone->transform.SetLocalEulerAngles(Vec3(le.x, upDownAngle, rightLeftAngle));
  }

  Rigidbody* body = floatBody();
  // Throw makes the body kinematic and PulledRod undoes it, so this part runs only between landing
  // and retrieve.
  if (body && body->isKinematic) {
    Vec3 away = fp - tip;
    away.y = 0;
    if (away.sqrMagnitude() > 1e-10f) floatPointRope->transform.SetRotation(Quat::LookRotation(away));

    float L = GetLineDiffrent();
    if (L > 0) {
      if (!isZaczep) {
        float s = dragValue();
        if (FishManager::isCatch) {
          float d = Vec3::Distance(fp, tip);
          // A looser drag lets a fish take line: at 0.4 it gains up to 3 per second, and from 0.9
          // up it gains none. The new length is never more than the real distance.
          if (d > virtual_rope_lenght && s < 0.9f) {
            virtual_rope_lenght = Mathf::MoveTowards(virtual_rope_lenght, d, 5 * (1 - s) * dt);
            if (breakSlider && breakSlider->gameObject()->activeInHierarchy())
              if (auto* src = breakSlider->GetComponent<AudioSource>(); src && !src->isPlaying()) src->Play();
          }
        }
        // With a fish the drag counts 0.5 higher, so it is still drawn in with the slider at 0,
        // where an empty float would not move. At drag 0.6 and line_strenght 1 the pull is 2.2 per
        // second with a fish and 1.2 without.
        float step = FishManager::isCatch ? 2 * dt * line_strenght * (s + 0.5f) : 2 * dt * line_strenght * s;
        // The target lies below the rod tip at the float's own height, so the float slides along
        // the surface and is not lifted out.
        Vec3 target(tip.x, fp.y, tip.z);
        fp = Vec3::MoveTowards(fp, target, step);
        floatPointRope->transform.SetPosition(fp);
      }
      if (Method == FishingMethod::Float) SetFloatBehaviour(FloatBehaviourValue::Dragged);
      // The flag is read before it is set again, so a ring appears only while a rope rebuild is
      // still waiting, and none on the first frame of a pull.
      if (isRopeUpdate && floatContainer) AddWaterCircleFx(floatContainer->transform.position(), Random::Range(0.1f, 0.7f));
      isRopeUpdate = true;
    } else if (Method == FishingMethod::Float && !FishManager::isCatch && !FishManager::isTake) {
      SetFloatBehaviour(FloatBehaviourValue::Rest);
    }
    if (lineRope && linePoint) lineRope->section1Length = Vec3::Distance(linePoint->transform.position(), fp) + 0.2f;

    float v = reelVelocity();
    if (v > 0) {
      // Winding stops taking effect once the float lags more than 6 behind, which keeps the line
      // from running far ahead of it. A reel velocity of 0.2 takes in 3 per second.
      if (GetLineDiffrent() <= 6) virtual_rope_lenght = Mathf::MoveTowards(virtual_rope_lenght, 0, v * 15 * dt);
      if (Method == FishingMethod::Float) {
        // Winding scares the fish off: the running bite ends for good, not only while the
        // handle turns, and the next roll waits.
        if (fishManager) {
          fishManager->next_take_time = 5;
          if (FishManager::isTake) fishManager->time_to_cast = 0;
        }
        FishManager::isTake = false;
      }
    }
    if (reelHeld()) DrawRollCurrsor();
    else DestroyRollCurrsor();
  }

  // The angler follows the float or lure out on the water. Close in, the line hangs near the
  // rod tip, which stands off to his side and turns with him: looking at the float from there
  // turned him a little further each time, so a few lures wound in left him facing the bank.
  hd = HorizontalDistance(floatPointRope->transform.position(), tip);
  if (isFishingMode && floatContainer && hd > kNoTurnNearTip) SmoothLook(floatContainer->transform.position());

  if (hd < 1.2f && isFishingMode) {
    // An empty hook or a fish under 1.2 kg is lifted straight out; a heavier one goes to the
    // podbierak. PulledRod clears isFishingMode and so runs once, while the other leaves it set
    // and is called again on later frames.
    if (!FishManager::isCatch || (fishManager && fishManager->fish_weight < 1.2f)) PulledRod();
    else PulledRodPodbierak();
  }
  ShowHideUIreal(isFishingMode && !podbierakShown());
}

// ------------------------------------------------------------------ retrieve, cut, snag

void FishingScript::PulledRod() {
  if (lurePointContainer) lurePointContainer->transform.localRotation = Quat::identity();
  // Gives the float back to physics, which also stops the dragging in ControlFishing. Mode changes
  // only a second later in SetToIdle, so isFishingMode is what prevents a second retrieve
  // meanwhile.
  if (Rigidbody* body = floatBody()) body->isKinematic = false;
  if (lineRope) lineRope->section1Length = startLineLenght;
  isFishingMode = false;
  isZaczep = false;
  EnableTaggedCamera(FishingTags::FloatCamera, false);
  EnableTaggedCamera(FishingTags::LureCamera, false);
  DestroyRollCurrsor();
  Invoke("SetToIdle", 1.0f, [this] { SetToIdle(); });
  ShowHideUIreal(false);
  if (Method == FishingMethod::Spinning) FishingWorld::ResetTransformLure();
  if (activeEqupment) {
    for (auto* item : {activeEqupment->currentFloat.get(), activeEqupment->currentBait.get()})
      if (item)
        if (auto* box = item->GetComponent<BoxCollider>()) box->SetEnabled(false);
  }
  // A fish still hooked at this point moves on to OnHook. Callers that lose the fish must
  // therefore reset it before they come here.
  if (FishManager::isCatch && fishManager) {
    fishManager->fishState = FishState::OnHook;
    FishingWorld::PlaySplashSource(gameObject());
  }
  if (Method == FishingMethod::Float) SetFloatBehaviour(FloatBehaviourValue::Rest);
  // Comes last because it rebuilds the rope, which by then has its starting length back.
  RestartRopeSegmentsLink();
}

// ResetHands shows the joystick, so hiding it for a hooked fish has to come after that call.
void FishingScript::SetToIdle() {
  Mode = FishingMode::Idle;
  ResetHands();
  if (FishManager::isCatch) {
    ShowHideJoystick(false);
    Debug::Log(std::string("xxxxxxxxxxxxxx : ") + FishStateName(fishManager ? fishManager->fishState : FishState::OnIdle));
  }
}

void FishingScript::ResetHands() {
  if (lurePointContainer) lurePointContainer->transform.localRotation = Quat::identity();
  RotationAngle = rightLeftAngle = upDownAngle = 0;
  if (upperarmBone) upperarmBone->transform.localRotation = Quat::identity();
  rod_bend_by_fish_dir = rod_bend_by_fish = 0;
  // AiRodBending changes line_strenght only during a fight, so the weakened value would carry over
  // to the next cast if it were not put back here.
  line_strenght = 1;
  virtual_rope_lenght = 0;
  if (lineBar) lineBar->value = 0;
  if (activeEqupment && activeEqupment->currentRod)
    if (auto* bend = activeEqupment->currentRod->GetComponentInChildren<RodBend>(true)) bend->ResetBend();
  HideShowRightHand(true);
  ShowHideJoystick(true);
  isZaczep = false;
}

void FishingScript::ResetBendRod() {
  rod_bend_by_fish_dir = rod_bend_by_fish = 0;
  if (activeEqupment && activeEqupment->currentRod)
    if (auto* bend = activeEqupment->currentRod->GetComponentInChildren<RodBend>(true)) bend->ResetBend();
}

void FishingScript::ResetLineLenght() {
  if (!lineRope) return;
  lineRope->section1Length = startLineLenght;
  lineRope->Regenerate();
}

// Costs the bait and two of the line, and with a float rig the hook and the float as well. Unlike
// in ZaczepControler and CutFishOut, the float's loss is not left to chance.
void FishingScript::CutLineManual() {
  isZaczep = false;
  if (lineBar) {
    lineBar->value = 0;
    lineBar->gameObject()->SetActive(false);
  }
  UseUp("Bait", 1);
  UseUp("Line", 2);
  if (Method == FishingMethod::Float) {
    UseUp("Hook", 1);
    UseUp("Float", 1);
  }
  // Must come before PulledRod, which would send a fish still marked as caught to OnHook.
  if (FishManager::isCatch && fishManager) fishManager->ResetFish();
  PulledRod();
}

// Settles a set isZaczep by one draw. With 0 everything comes back and the result is false. With 1
// the bait, two of the line and a float rig's hook are lost, and with 2 its float too; both return
// true. The flag is cleared at once, so a second call does nothing.
bool FishingScript::ZaczepControler() {
  if (!isZaczep || podbierakInUse()) return false;
  int k = Random::Range(0, 3);
  isZaczep = false;
  if (lineBar) {
    lineBar->value = 0;
    lineBar->gameObject()->SetActive(false);
  }
  if (k == 0) {
    PulledRod();
    return false;
  }
  UseUp("Bait", 1);
  UseUp("Line", 2);
  if (Method == FishingMethod::Float) {
    UseUp("Hook", 1);
    if (k == 2) UseUp("Float", 1);
  }
  PulledRod();
  return true;
}

void FishingScript::CutFishOut() {
  // While a TutorialManager is in the scene the bait is not used up, though line and hook still
  // are.
  if (!engine().FindObjectOfType<TutorialManager>()) UseUp("Bait", 1);
  UseUp("Line", 2);
  if (Method == FishingMethod::Float) {
    UseUp("Hook", 1);
    if (Random::Range(0, 2) == 1) UseUp("Float", 1);
  }
  if (fishManager) fishManager->ResetFish();
  PulledRod();
}

// Lands a heavier fish over several calls. The first brings out the podbierak and returns. A later
// one takes the fish if its holder is within 1.5 of the net's point, and otherwise puts the float
// on that point so that a following call can succeed.
void FishingScript::PulledRodPodbierak() {
  if (activeEqupment) {
    for (auto* item : {activeEqupment->currentFloat.get(), activeEqupment->currentBait.get()})
      if (item)
        if (auto* box = item->GetComponent<BoxCollider>(); box && box->enabled()) box->SetEnabled(false);
  }
  Podbierak* net = podbierak ? podbierak->GetComponent<Podbierak>() : nullptr;
  if (!net) return;
  if (!net->isPodbierakInUse) {
    net->UsePodbierak();
    DestroyRollCurrsor();
    return;
  }
  Vec3 fishPoint = net->fishPoint ? net->fishPoint->transform.position() : podbierak->transform.position();
  GameObject* holder = fishManager ? fishManager->fishContainer.get() : nullptr;
  if (holder && Vec3::Distance(holder->transform.position(), fishPoint) < 1.5f) {
    net->RemovePodbierak();
    if (fishManager) fishManager->fishState = FishState::OnPodbierak;
    FishingWorld::PlaySplashSource(gameObject());
  } else if (floatPointRope) {
    floatPointRope->transform.SetPosition(fishPoint);
  }
  if (isZaczep) isZaczep = false;
}

// ------------------------------------------------------------------ controls shown

void FishingScript::HideShowRightHand(bool visible) {
  for (auto& r : HandRightRenderer)
    if (r) r->SetEnabled(visible);
}

void FishingScript::ShowHideJoystick(bool val) {
  if (!joystic) return;
  if (joystic->gameObject()->activeSelf() != val) {
    joystic->gameObject()->SetActive(val);
    // The last axes would otherwise stay in place when the joystick is hidden under a finger, and
    // the angler would go on moving once it is shown again.
    joystic->virtualAxes = Vec2();
  }
  joystickShown_ = val;
}

void FishingScript::ShowHideUIreal(bool val) {
  if (realUI && realUI->activeSelf() != val) {
    realUI->SetActive(val);
    // The slider may lie outside realUI, so it is switched separately unless it is that very
    // object.
    if (breakSlider && breakSlider->gameObject() != realUI.get()) breakSlider->gameObject()->SetActive(val);
  }
  realUIShown_ = val;
}

// ------------------------------------------------------------------ the line

void FishingScript::SetRopeDiameter(float diameter) {
  if (!lineRope || lineRope->diameter == diameter) return;
  lineRope->diameter = diameter;
  // The rebuild waits 0.2 s after a new diameter, whereas a change of the link counts rebuilds at
  // once.
  Invoke("RegenerateRope", 0.2f, [this] { RegenerateRope(); });
}

void FishingScript::RestartRopeDiameter() { SetRopeDiameter(startLineDiameter); }

void FishingScript::SetRopeSegmentsLink(int node1, int node2) {
  if (!lineRope) return;
  if (lineRope->section1Links == node1 && lineRope->section2Links == node2) return;
  lineRope->section1Links = node1;
  lineRope->section2Links = node2;
  lineRope->Regenerate();
}

// Rebuilds even when the counts are already right, because PulledRod relies on it to apply the
// restored length.
void FishingScript::RestartRopeSegmentsLink() {
  if (!lineRope) return;
  lineRope->section1Links = startLineSegments_1;
  lineRope->section2Links = startLineSegments_2;
  lineRope->Regenerate();
}

void FishingScript::RegenerateRope() {
  Debug::Log("regenerate");
  if (lineRope) lineRope->Regenerate();
}

void FishingScript::AddWaterCircleFx(const Vec3& position, float max_size) {
  if (!engine().HasTemplate(waterWaveFx)) return;
  GameObject* ring = engine().Instantiate(waterWaveFx, nullptr);
  if (!ring) return;
  // The ring ignores the height it is given and lies 0.01 above the surface, so the two planes do
  // not flicker through each other.
  ring->transform.SetPosition(Vec3(position.x, WaterHeight() + 0.01f, position.z));
  FishingWorld::SetWaterRingSize(ring, max_size);
}

// Returns false when a ring already exists or there is no template, so a caller such as FishZone
// never adds to rings already on the water.
bool FishingScript::AddWaterCircleFxOnce(const Vec3& position, float max_size) {
  if (FishingWorld::AnyWaterRing()) return false;
  if (!engine().HasTemplate(waterWaveFx)) return false;
  AddWaterCircleFx(position, max_size);
  return true;
}

// ------------------------------------------------------------------ rod bend and tension feed

void FishingScript::AiRodBending() {
  // Feeds the rod's bend and the tension bar from the joystick, the fish and isZaczep, then hands
  // over to RodBending. A flick of 0.5 to the side adds 5 to the throw bend in a frame of 0.02 s,
  // up to the limit of 20.
  float dt = Time::deltaTime();
  Vec2 flick = joystickFlick();
  if (flick.x > 0.2f || flick.y > 0.2f) {
    rod_bend_by_throw = Mathf::Clamp(rod_bend_by_throw + (flick.x * 500 + flick.y * 550) * dt, -20.0f, 20.0f);
    if (flick.x > flick.y)
      rod_bend_by_throw_dir = Mathf::Clamp(rod_bend_by_throw_dir + flick.x * 500 * dt, -20.0f, 20.0f);
  }
  float L = GetLineDiffrent();
  // Gives h, five times the height of the tip above the float beyond the first 2 units: 3.5 above
  // gives 7.5, and 2 or less gives 0. It also moves the sideways bend towards the float's side,
  // but only while the rod is already bent, judged by the bend of the frame before.
  auto sidewaysAndHeight = [&](float& h) {
    if (!floatPointRope || !lineRodAttach) {
      h = 0;
      return;
    }
    Vec3 fp = floatPointRope->transform.position();
    float y = lineRodAttach->transform.InverseTransformPoint(fp).y;
    rod_bend_by_fish_dir =
        Mathf::MoveTowards(rod_bend_by_fish_dir, rod_bend_by_fish < 0 ? -5 * y : 0.0f, 45 * dt);
    h = std::max(0.0f, (lineRodAttach->transform.position().y - fp.y - 2) * 5);
  };
  float tenson = activeEqupment ? activeEqupment->currentLineTenson + activeEqupment->currentRodTenson : 0.1f;
  if (FishManager::isCatch && fishManager && fishManager->fishState == FishState::OnWater) {
    // A stronger fish comes in more slowly, since ControlFishing multiplies its pull by this.
    // Strength 4 with tenson 0.3 gives 0.55, and the cap of 1 applies to weak fish. At strength 0
    // the last value stays, which avoids the division.
    if (fishManager->fish_stenght != 0) line_strenght = 1 / fishManager->fish_stenght + tenson;
    if (line_strenght > 1) line_strenght = 1;
    if (lineBar) {
      lineBar->max_value = tenson * 100;
      // The bend is zero or negative, so subtracting it raises the tension: L 3 and a bend of -50
      // show 3.5, against a maximum of 30 at tenson 0.3.
      lineBar->value = L - rod_bend_by_fish * 0.01f;
    }
    float h;
    sidewaysAndHeight(h);
    // The rod loads at 25 degrees per second and springs back at 80. With h 7.5, L 0.5 and
    // strength 2 it heads for -37.5, reached in 1.5 s; a slack line clamps the target to 0.
    if (h >= 1)
      rod_bend_by_fish = Mathf::MoveTowards(
          rod_bend_by_fish, -Mathf::Clamp(h * L * 5 * fishManager->fish_stenght, 0.0f, 90.0f), 25 * dt);
    else
      rod_bend_by_fish = Mathf::MoveTowards(rod_bend_by_fish, 0, 80 * dt);
  }
  // Stands after the fish's part, so its bar values win when both apply. The bend here depends on
  // height alone: h 1.2 aims at -60, and from 1.8 up the limit of 90 holds.
  if (isZaczep) {
    if (lineBar) {
      lineBar->max_value = 1;
      lineBar->value = L - rod_bend_by_fish * 0.03f;
    }
    float h;
    sidewaysAndHeight(h);
    if (h >= 1)
      rod_bend_by_fish = Mathf::MoveTowards(rod_bend_by_fish, -Mathf::Clamp(h * 50, 0.0f, 90.0f), 25 * dt);
    else
      rod_bend_by_fish = Mathf::MoveTowards(rod_bend_by_fish, 0, 80 * dt);
  }
  RodBending();
}

// Applies one source of bend at a time: isZaczep first, then a hooked fish, and the swing of the
// throw only when neither is present.
void FishingScript::RodBending() {
  if (!activeEqupment || !activeEqupment->currentRod) return;
  RodBend* bend = activeEqupment->currentRod->GetComponentInChildren<RodBend>(true);
  if (!bend) return;
  float dt = Time::deltaTime();
  float t = Time::time();
  if (!isZaczep && !FishManager::isCatch) {
    if (rod_bend_by_throw > 0) {
      // The rod swings between 0 and minus the current strength, which fades by 15 per second, so
      // a long throw's 30 dies out in 2 s. At 1 or less the bend is reset instead of trembling on.
      if (rod_bend_by_throw > 1) bend->angle_y = -PingPong(t * rod_bend_by_throw * 5, rod_bend_by_throw);
      else bend->ResetBend();
      rod_bend_by_throw = Mathf::MoveTowards(rod_bend_by_throw, 0, 15 * dt);
    }
    if (rod_bend_by_throw_dir != 0) {
      // The sign of the direction value sets the side of the swing, and it fades towards 0 from
      // either side.
      bend->angle_x = PingPong(t * rod_bend_by_throw_dir * 5, rod_bend_by_throw_dir);
      rod_bend_by_throw_dir = Mathf::MoveTowards(rod_bend_by_throw_dir, 0, 15 * dt);
    }
  } else if (!isZaczep) {
    if (rod_bend_by_fish == 0 && rod_bend_by_fish_dir == 0) return;
    FishState st = fishManager ? fishManager->fishState : FishState::OnIdle;
    if (st == FishState::OnHookView) {
      bend->ResetBend();
    } else if (st == FishState::OnWater) {
      bend->angle_y = rod_bend_by_fish;
      bend->angle_x = rod_bend_by_fish_dir;
    }
  } else if (rod_bend_by_fish != 0 || rod_bend_by_fish_dir != 0) {
    bend->angle_y = rod_bend_by_fish;
    bend->angle_x = rod_bend_by_fish_dir;
  }
}
