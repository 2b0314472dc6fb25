/*
 * Takes a fish from the bite roll through strike, fight and landing until ResetFish clears it.
 * Each frame rolls for a bite if fishing is on, advances the hooked fish's state machine, then
 * runs the bite window and tests for a strike. The roll leaves its species, weight and bite kind
 * in random_fish_id, fish_weight and random_cast, which the strike uses later. While
 * currentCastFish is set, no new roll or strike happens and the state machine runs; isTake and
 * isCatch are static and shared with other components.
 */
#include "fishing/fish_manager.h"

#include <cmath>

#include "fishing/active_equpment.h"
#include "fishing/fishing_script.h"
#include "fishing/fishing_world_calls.h"
#include "fishing/level_manager.h"
#include "fishing/podbierak.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "shell/tutorial_manager.h"

bool FishManager::isTake = false;
bool FishManager::isCatch = false;

namespace {
float HorizontalDistance(const Vec3& a, const Vec3& b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
const char* const kFightAnims[] = {"Idle", "OnNear", "OnWater", "Jumping", "Jumping2"};
}  // namespace

// 0.125 becomes 12.5, then 12, giving 0.12, while 0.375 becomes 37.5, then 38, giving 0.38.
float FishManager::RoundWeight(float w) {
  // Halves go to the even neighbour, as the weights are shown and stored.
  double scaled = std::nearbyint(static_cast<double>(w) * 100.0);
  return static_cast<float>(scaled / 100.0);
}

// Runs every frame and fills only empty references, so parts that appear after Start are still
// picked up. The fishing script is looked up first because the float, holder and container are
// taken from it.
void FishManager::FindReferences() {
  if (!fishingScript) {
    fishingScript = GetComponent<FishingScript>();
    if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  }
  if (!levelManager) levelManager = engine().FindObjectOfType<LevelManager>(true);
  if (!activeEqupment) {
    activeEqupment = GetComponent<ActiveEqupment>();
    if (!activeEqupment) activeEqupment = engine().FindObjectOfType<ActiveEqupment>(true);
  }
  if (fishingScript) {
    if (!floatPointRope) floatPointRope = fishingScript->floatPointRope;
    if (!lurePointContainer) lurePointContainer = fishingScript->lurePointContainer;
    if (!floatContainer) floatContainer = fishingScript->floatContainer;
  }
  if (!floatContainer) floatContainer = engine().Find("FloatContainer");
  if (!water) water = engine().FindWithTag(FishingTags::Water);
  if (fishContainer && !fishContainerAnimator) fishContainerAnimator = fishContainer->GetComponent<Animator>();
}

void FishManager::Start() {
  FindReferences();
  fishState = FishState::OnIdle;
  // The static flags outlive a scene, so a bite or catch left from the last one must be cleared
  // here.
  isTake = false;
  isCatch = false;
  isFishForce = false;
}

void FishManager::Update() {
  FindReferences();
  if (fishingScript && fishingScript->isFishingMode) GetTakeFish();
  // A strike is tested further down, so a fish hooked in this frame gets its first state step in
  // the next one.
  FishControler();
  if (fishingScript && fishingScript->Method == FishingMethod::Spinning) FishTakeControlerSpinning();
  else FishTakeControler();
}

float FishManager::WaterHeight() const { return water ? water->transform.position().y : 0.0f; }

void FishManager::SetAnglerBool(const std::string& name, bool v) {
  if (anglerAnimator) anglerAnimator->SetBool(name, v);
  FishingWorld::SetAnglerBool(gameObject(), name, v);
}

void FishManager::FireFishTrigger(const std::string& name) {
  if (fishContainerAnimator) fishContainerAnimator->SetTrigger(name);
}

bool FishManager::CheckBaitForFish(int fish_id, int bait_id) const {
  GameManager* gm = GameManager::Instance();
  // An id outside the catalog attracts nothing; the roll still sets a weight, but no bite follows.
  if (!gm || bait_id < 0 || bait_id >= static_cast<int>(gm->game_baits.size())) return false;
  for (const auto& e : gm->game_baits[static_cast<size_t>(bait_id)].fishIdBaits)
    if (e.id == fish_id) return true;
  return false;
}

// ------------------------------------------------------------------ the bite roll

void FishManager::GetTakeFish() {
  if (currentCastFish || FishingScript::isZaczep || !fishingScript) return;
  next_take_time = Mathf::MoveTowards(next_take_time, 0, Time::deltaTime());
  // MoveTowards lands exactly on its target, which makes the comparison with 0 reliable. A timer
  // that runs out during a bite waits there, and the next roll comes once the bite is over.
  if (next_take_time != 0 || isTake) return;
  FishingScript& fs = *fishingScript;
  float d = 0;
  if (floatPointRope && fs.lineRodAttach)
    d = HorizontalDistance(floatPointRope->transform.position(), fs.lineRodAttach->transform.position());
  // Rearmed before the checks below, so a roll that fails them also waits the full interval
  // instead of trying again next frame.
  next_take_time = fs.Method == FishingMethod::Spinning ? 1.5f : 3.0f;
  Debug::Log("Distance: " + Num(d));
  // Nothing bites within 2 m of the rod tip, measured across the water. With either point absent d
  // stays 0, which also ends the roll.
  if (d < 2) return;
  if (!levelManager || !levelManager->RandomFish()) return;

  GameManager* gm = GameManager::Instance();
  int baitId = activeEqupment ? activeEqupment->currentBaitId : 0;
  int hookId = activeEqupment ? activeEqupment->currentHookId : 0;
  random_fish_id = levelManager->fishTake.fishID;
  float w = levelManager->fishTake.weight;
  // These defaults apply when an id is outside its catalog: no bait gain, a middling hook gain and
  // practically no weight limit.
  float factor = 1, hookSize = 12, maxWeight = 1e9f;
  if (gm) {
    if (baitId >= 0 && baitId < static_cast<int>(gm->game_baits.size()))
      factor = gm->game_baits[static_cast<size_t>(baitId)].weight_factor;
    if (hookId >= 0 && hookId < static_cast<int>(gm->game_hooks.size()))
      hookSize = static_cast<float>(gm->game_hooks[static_cast<size_t>(hookId)].size);
    if (random_fish_id >= 0 && random_fish_id < static_cast<int>(gm->game_fish.size()))
      maxWeight = gm->game_fish[static_cast<size_t>(random_fish_id)].Weight.y;
  }
  // A 2 kg fish with a bait roll of 1.2 becomes 2.4, and a size 12 hook adds a twenty-fourth of
  // that, giving 2.5. If the species' limit is 2.3, the result is drawn between 2.3 and 2.65
  // instead.
  w *= Random::Range(1.0f, factor);
  if (hookSize > 0) w += w / (2 * hookSize);
  if (w > maxWeight) w = maxWeight + Random::Range(0.0f, 0.35f);
  fish_weight = RoundWeight(w);
  Debug::Log("branie ryba: " + std::to_string(random_fish_id) + " fish_weight:" + Num(fish_weight));

  Animator* floatAnim = fs.floatAnimator();
  if (CheckBaitForFish(random_fish_id, baitId)) {
    // The upper bound is left out, as the seven-entry table in FishBattles also relies on, so this
    // gives 1, a nibble, or 2, a bite that can be hooked.
    random_cast = Random::Range(1, 3);
    if (engine().FindObjectOfType<TutorialManager>()) {
      // In the lesson every bite can be hooked and lasts a full 3 s, and the next roll follows
      // soon after a missed one.
      random_cast = 2;
      next_take_time = 0.5f;
      time_to_cast = 3;
    } else {
      time_to_cast = Random::Range(1.0f, 2.2f);
    }
    if (fs.Method == FishingMethod::Float) {
      fs.SetFloatBehaviour(random_cast);
      if (floatAnim) floatAnim->speed = time_to_cast * Random::Range(0.7f, 1.5f);
    }
    // The strike is measured from where the stick is now, so a stick already held up does not hook
    // the fish by itself.
    joystick_startTake_position_y = fs.joystic ? fs.joystic->virtualAxes.y : 0.0f;
    Debug::Log("branie");
  } else if (fs.Method == FishingMethod::Float) {
    if (floatAnim) floatAnim->speed = 1;
    fs.SetFloatBehaviour(FloatBehaviourValue::Rest);
  }
}

// ------------------------------------------------------------------ bite and strike

void FishManager::FishTakeControler() {
  if (currentCastFish || !fishingScript) return;
  FishingScript& fs = *fishingScript;
  if (time_to_cast > 0) {
    time_to_cast = Mathf::MoveTowards(time_to_cast, 0, Time::deltaTime());
    // isTake is still false on the first frame of the window, so a hookable bite vibrates once
    // rather than every frame.
    if (random_cast == 2 && !isTake)
      if (GameManager* gm = GameManager::Instance()) gm->Vibrate();
    isTake = true;
  } else {
    // Sent only on the frame the window closes; after that isTake is false and the float's
    // behaviour is left alone.
    if (isTake) fs.SetFloatBehaviour(FloatBehaviourValue::Rest);
    isTake = false;
  }
  StrikeTest(fs, FishingTags::FloatCamera);
}

void FishManager::FishTakeControlerSpinning() {
  if (currentCastFish || !fishingScript) return;
  bool haveLure = false;
  bool inRegion = FishingWorld::LureInTakeRegion(&haveLure);
  // Without a lure the window does not run down; it resumes with the same time left when a lure is
  // back.
  if (!haveLure) return;
  FishingScript& fs = *fishingScript;
  if (time_to_cast > 0) {
    time_to_cast = Mathf::MoveTowards(time_to_cast, 0, Time::deltaTime());
    // The window runs down wherever the lure is, so a lure that enters the region late gets only
    // the remaining time. Once the bite has begun, leaving the region does not end it before the
    // time is up.
    if (inRegion) {
      if (!isTake)
        if (GameManager* gm = GameManager::Instance()) gm->Vibrate();
      isTake = true;
      // The bend fades with the window: 2 s left gives 100, and the step that lands on 0 writes 0.
      fs.rod_bend_by_throw = time_to_cast * 50;
      if (fs.lineRodAttach && floatPointRope)
        fs.rod_bend_by_throw_dir =
            (fs.lineRodAttach->transform.position().y - floatPointRope->transform.position().y - 1) * 2;
    }
  } else {
    isTake = false;
  }
  StrikeTest(fs, FishingTags::LureCamera);
}

// An upward flick during a bite: a hookable bite hooks the fish, a nibble just ends.
void FishManager::StrikeTest(FishingScript& fs, const std::string& insetCameraTag) {
  float y = fs.joystic ? fs.joystic->virtualAxes.y : 0.0f;
  // With the stick at 0.2 when the fish took, it has to pass 0.9. The isCatch test keeps a second
  // strike from making another fish.
  if (!isTake || isCatch || y - joystick_startTake_position_y <= 0.7f) return;
  if (random_cast == 2) {
    CreateFish(random_fish_id);
    isCatch = true;
    for (GameObject* go : engine().FindGameObjectsWithTag(insetCameraTag))
      if (auto* cam = go->GetComponent<Camera>()) cam->SetEnabled(false);
  }
  // From here on a hooked fish and a nibble are treated alike: the bite is closed at once, the
  // angler's pose lasts half a second and isCast stays set for a second and a half.
  isTake = false;
  time_to_cast = 0;
  fs.isCast = true;
  SetAnglerBool("isBlockFish", true);
  if (fs.Method == FishingMethod::Float) fs.SetFloatBehaviour(FloatBehaviourValue::Rest);
  Invoke("SetToAnimationFishing", 0.5f, [this] { SetToAnimationFishing(); });
  Invoke("ResetIsCast", 1.5f, [this] { ResetIsCast(); });
}

void FishManager::SetToAnimationFishing() { SetAnglerBool("isBlockFish", false); }

void FishManager::ResetIsCast() {
  if (fishingScript) fishingScript->isCast = false;
}

void FishManager::DelayFishTake(int seconds) {
  // Replaces the running timer rather than adding to it, so a small value can also bring the next
  // roll forward.
  next_take_time = static_cast<float>(seconds);
  isTake = false;
}

// ------------------------------------------------------------------ hooking and the end of a fish

void FishManager::CreateFish(int fish_id) {
  GameManager* gm = GameManager::Instance();
  std::string model;
  if (gm && fish_id >= 0 && fish_id < static_cast<int>(gm->game_fish.size()))
    model = gm->game_fish[static_cast<size_t>(fish_id)].Model;
  Transform* parent = fishContainer ? &fishContainer->transform : nullptr;
  Vec3 at = parent ? parent->position() : Vec3();
  GameObject* fish = nullptr;
  if (!model.empty() && engine().HasTemplate(model)) fish = engine().Instantiate(model, parent, at, Quat::identity());
  if (!fish) fish = engine().CreateGameObject("Fish", parent);  // a fish without art still fights
  fish->transform.SetPosition(at);
  fish->transform.localRotation = Quat::identity();
  currentCastFish = fish;
  fishState = FishState::OnWater;
  // A 2 kg fish starts at 9 and a 1 kg fish at 5. FishBattles starts no runs at 5 or below, so
  // only fish over 1 kg run.
  max_fish_stenght = fish_weight * 4 + 1;
  // A template scale of 0.01 at 2 kg gives 0.0322. The limits keep very small fish visible and
  // very large ones from filling the view; x is applied to all three axes.
  float s = Mathf::Clamp(fish->transform.localScale.x * (fish_weight + 1.22f), 0.005f, 0.06f);
  Debug::Log("Skala: " + Num(s));
  fish->transform.localScale = Vec3(s, s, s);
  // Both flags mark once-per-fish steps, so each new fish must start with them cleared.
  onHookDone_ = false;
  holderHung_ = false;
  // With a float, the bait is used up at the hooking, whether or not the fish is landed.
  if (fishingScript && fishingScript->Method == FishingMethod::Float && activeEqupment)
    activeEqupment->SubCurrentPlayerItem("Bait", 1);
}

void FishManager::ResetFish() {
  isCatch = false;
  isTake = false;
  time_to_cast = 0;
  FishFightingTime = 0;
  if (currentCastFish) engine().Destroy(currentCastFish.get());
  // Clearing the reference stops the state machine and, together with isCatch above, lets rolls
  // and strikes happen again.
  currentCastFish = nullptr;
  if (fishingScript) {
    fishingScript->Mode = FishingMode::Idle;
    fishingScript->isFishingMode = false;
  }
  SetAnglerBool("isBlockFish", false);
  fish_stenght = max_fish_stenght = fish_weight = 0;
  DstFishFloatPoint = Vec3();
  isFishForce = false;
  fishState = FishState::OnIdle;
  onHookDone_ = false;
  holderHung_ = false;
  if (fishingScript && fishingScript->handsFishView) fishingScript->handsFishView->SetActive(false);
  if (floatPointRope)
    if (auto* b = floatPointRope->GetComponent<Rigidbody>()) b->isKinematic = false;
  // The fight holds this body kinematic; physics gets it back here, and it is straightened only if
  // it was still held.
  if (lurePointContainer)
    if (auto* b = lurePointContainer->GetComponent<Rigidbody>(); b && b->isKinematic) {
      b->isKinematic = false;
      lurePointContainer->transform.localRotation = Quat::identity();
    }
  if (fishingScript) {
    fishingScript->RestartRopeSegmentsLink();
    fishingScript->ResetHands();
  }
  if (FishInfoUI) FishInfoUI->SetActive(false);
}

// ------------------------------------------------------------------ the fish's state machine

void FishManager::FishControler() {
  if (!currentCastFish) return;
  FishingScript* fs = fishingScript.get();
  // OnWater repeats every frame and does not change the state itself. OnHook and OnHands do their
  // work once and move on, while OnPodbierak repeats until the net is gone.
  switch (fishState) {
    case FishState::OnWater:
      if (lurePointContainer) {
        if (auto* b = lurePointContainer->GetComponent<Rigidbody>()) b->isKinematic = true;
        lurePointContainer->transform.localRotation = Quat::identity();
        // Must come before FishBattles, which pushes the holder back under the surface; in the
        // other order this would lift it out again.
        HoldUnderFloat();
      }
      FishBattles();
      break;
    case FishState::OnHook:
      // If the state is set to OnHook again for the same fish, the delayed calls and the half turn
      // are not repeated.
      if (!onHookDone_) {
        onHookDone_ = true;
        FireFishTrigger("Idle");
        if (fishContainer) {
          fishContainer->transform.localPosition = Vec3();
          float y = fishContainer->transform.localEulerAngles().y;
          fishContainer->transform.SetLocalEulerAngles(Vec3(90, y, 0));
        }
        if (lurePointContainer)
          if (auto* b = lurePointContainer->GetComponent<Rigidbody>()) b->isKinematic = false;
        // The pose changes after 2 s, the links and the panel after 4, and the rope is regenerated
        // a second after that.
        Invoke("SetToOnHookView", 4.0f, [this] { SetToOnHookView(); });
        Invoke("SetAnimationToLookAtHook", 2.0f, [this] { SetAnimationToLookAtHook(); });
        currentCastFish->transform.Rotate(Vec3::up(), 180.0f, Space::Self);
        if (fs && fs->Method == FishingMethod::Float) fs->SetFloatBehaviour(FloatBehaviourValue::Rest);
        if (fs) fs->RestartRopeSegmentsLink();
      }
      fishState = FishState::OnHookView;
      break;
    case FishState::OnHookView:
      if (floatPointRope) {
        Vec3 dir = currentCastFish->transform.position() - floatPointRope->transform.position();
        // A fish exactly at the float point gives no direction to turn to, so its rotation is
        // kept.
        if (dir.sqrMagnitude() > 1e-10f)
          currentCastFish->transform.SetRotation(Quat::Slerp(currentCastFish->transform.rotation(),
                                                             Quat::LookRotation(dir), 2 * Time::deltaTime()));
      }
      break;
    case FishState::OnPodbierak: {
      // The net holds the fish until it is lifted and hidden, then the fish goes to the hands.
      Podbierak* net = fs && fs->podbierak ? fs->podbierak->GetComponent<Podbierak>() : nullptr;
      // The animator is off while the net carries the container, so its animation does not compete
      // with the position written below; OnHands turns it on again.
      if (fishContainerAnimator) fishContainerAnimator->SetEnabled(false);
      if (fishContainer && net) {
        Vec3 p = net->fishPoint ? net->fishPoint->transform.position() : net->transform().position();
        fishContainer->transform.SetPosition(p);
        float y = fishContainer->transform.localEulerAngles().y;
        fishContainer->transform.SetLocalEulerAngles(Vec3(90, y, 0));
      }
      if (lurePointContainer)
        if (auto* b = lurePointContainer->GetComponent<Rigidbody>()) b->isKinematic = false;
      if (floatPointRope && fishContainer)
        floatPointRope->transform.SetPosition(fishContainer->transform.position() + Vec3(0, 0.2f, 0));
      if (fs) fs->isFishingMode = false;
      // A net that does not exist counts as hidden, otherwise the fish would stay in this state
      // for good.
      if (!net || !net->gameObject()->activeSelf()) fishState = FishState::OnHands;
      break;
    }
    case FishState::OnHands:
      if (fs) {
        fs->HideShowRightHand(false);
        if (fishContainerAnimator) {
          fishContainerAnimator->SetTrigger("Idle");
          fishContainerAnimator->SetEnabled(true);
        }
        if (fishContainer) {
          fishContainer->transform.localPosition = Vec3();
          float y = fishContainer->transform.localEulerAngles().y;
          fishContainer->transform.SetLocalEulerAngles(Vec3(90, y, 0));
        }
        if (fs->handsFishView) fs->handsFishView->SetActive(true);
        if (floatPointRope)
          if (auto* b = floatPointRope->GetComponent<Rigidbody>()) b->isKinematic = false;
        if (fs->Method == FishingMethod::Float) fs->SetFloatBehaviour(FloatBehaviourValue::Rest);
        fs->ResetBendRod();
        fs->ResetLineLenght();
        fs->ShowHideJoystick(false);
      }
      // OnIdle has no case of its own, so the hand setup runs once. The fish and isCatch remain
      // until ResetFish.
      fishState = FishState::OnIdle;
      if (FishInfoUI) FishInfoUI->SetActive(true);
      break;
    default:
      break;
  }
}

// The hook holder hangs below the float point: held kinematic in the fight, it goes wherever
// the float is pulled or run, at the depth it hung when the fish took. A holder built as a child
// of the float point is carried by its parent already.
void FishManager::HoldUnderFloat() {
  if (!floatPointRope || !lurePointContainer) return;
  Transform& holder = lurePointContainer->transform;
  Transform& fp = floatPointRope->transform;
  // Placing a child as well would move it twice for every move of the float point.
  if (holder.IsChildOf(&fp)) return;
  if (!holderHung_) {
    // The offset is taken on the first held frame and kept in the float point's own space, so the
    // holder follows its turning as well as its travel.
    holderOffset_ = fp.InverseTransformPoint(holder.position());
    holderHung_ = true;
  }
  holder.SetPosition(fp.TransformPoint(holderOffset_));
}

void FishManager::SetToOnHookView() {
  Debug::Log("hook view");
  if (fishingScript) fishingScript->SetRopeSegmentsLink(10, 1);
  Invoke("RegenerateRope", 1.0f, [this] { RegenerateRope(); });
  if (FishInfoUI) FishInfoUI->SetActive(true);
}

void FishManager::SetAnimationToLookAtHook() {
  if (fishingScript) fishingScript->Mode = FishingMode::FishViewHook;
}

void FishManager::RegenerateRope() {
  Debug::Log("regenerate");
  if (fishingScript && fishingScript->lineRope) fishingScript->lineRope->Regenerate();
}

// ------------------------------------------------------------------ the fight

float FishManager::PingPongStrenghtFish(float speed, float max_val) {
  float dt = Time::deltaTime();
  if (ping_pong_up) {
    FishFightingTime += speed * dt;
    if (FishFightingTime >= max_val) ping_pong_up = false;
  } else {
    FishFightingTime -= speed * dt;
    if (FishFightingTime <= 0) ping_pong_up = true;
  }
  return FishFightingTime;
}

void FishManager::FishBattles() {
  FishingScript* fs = fishingScript.get();
  // The holder is kept at least half a metre under water. This comes before the exits below, so it
  // also applies to fish too light to fight.
  float surface = WaterHeight() - 0.5f;
  if (lurePointContainer && lurePointContainer->transform.position().y > surface) {
    Vec3 p = lurePointContainer->transform.position();
    p.y = surface;
    lurePointContainer->transform.SetPosition(p);
  }
  if (!currentCastFish || !isCatch || fish_weight < 0.4f || FishingScript::isZaczep || !fs) {
    isFishForce = false;
    Debug::Log("first breake batlles");
    return;
  }
  float dt = Time::deltaTime();
  Vec3 tip = fs->lineRodAttach ? fs->lineRodAttach->transform.position() : Vec3();
  Vec3 holder = fishContainer ? fishContainer->transform.position() : (floatPointRope ? floatPointRope->transform.position() : Vec3());
  float d = HorizontalDistance(holder, tip);
  // Close in with the net out the fish calms down: a run under way is dropped and neither strength
  // nor tiring changes.
  if (d < 5 && fs->podbierakShown()) {
    if (fishContainerAnimator && !fishContainerAnimator->IsTriggerSet("Idle")) fishContainerAnimator->SetTrigger("Idle");
    isFishForce = false;
    Debug::Log("Low distance");
    return;
  }

  int c = 0;
  TimeFishFightAnim = Mathf::MoveTowards(TimeFishFightAnim, 0, dt);
  if (TimeFishFightAnim == 0) {
    // Later tests override earlier ones. With a limit of 9, a strength of 6 gives 3, a strength of
    // 4 gives 1 or 2, and a strength of 2 gives 0; a strength at or above the limit also stays at
    // 0.
    if (fish_stenght < max_fish_stenght) c = 3;
    if (fish_stenght < 0.5f * max_fish_stenght) c = Random::Range(1, 3);
    if (fish_stenght < 0.3f * max_fish_stenght) c = 0;
    FireFishTrigger(kFightAnims[c]);
    TimeFishFightAnim = 3;
  }
  // c is 0 except on a frame that picks an animation, so the strength normally changes by three
  // times the weight per second. Adding 1 and clamping keeps it from 1 to 100.
  fish_stenght = Mathf::Clamp(PingPongStrenghtFish(fish_weight * static_cast<float>(c + 3), max_fish_stenght) + 1, 1.0f, 100.0f);

  if (!isFishForce) {
    if (max_fish_stenght <= 5) return;
    // Drawn every frame with the weight cut to whole kilograms: 3.7 kg gives 3 chances in 150, or
    // 2 percent a frame.
    if (!fs->podbierakShown() && floatPointRope &&
        Random::Range(0, 150) < static_cast<int>(fish_weight)) {
      // A limit of 9 gives runs of about 0.9 m, and from 10 upwards the distance stays at 1 m, so
      // a tiring fish makes shorter runs.
      float r = Mathf::Clamp(max_fish_stenght * 0.1f, 0.2f, 1.0f);
      const Vec3 offsets[7] = {{-r, 0, 0},         {r, 0, 0}, {0.5f * r, 0, -r}, {-0.5f * r, 0, -r},
                               {0, 0, -r},         {0, 0, r}, {0.5f * r, 0, r}};
      Vec3 fp = floatPointRope->transform.position();
      DstFishFloatPoint = fp + offsets[Random::Range(0, 7)];
      Camera* cam = Camera::main();
      Vec3 camPos = cam ? cam->transform().position() : tip;
      // A target nearer to the camera is dropped and no run starts this frame, so fish run away
      // from the player.
      if (Vec3::Distance(DstFishFloatPoint, camPos) > Vec3::Distance(fp, camPos)) {
        Vec3 dir = floatPointRope->transform.rotation() * DstFishFloatPoint;
        RaycastHit hit;
        if (!engine().System<PhysicsWorld>().Raycast(fp, dir.normalized(), hit, 5.2f)) {
          isFishForce = true;
          // The rod jerks in the hand as the fish runs (only with the player's vibration on).
          if (GameManager* gm = GameManager::Instance()) gm->Vibrate();
        } else {
          Debug::Log("force fish colide: " + hit.gameObject()->tag);
        }
      }
    }
    // Pulling and tiring belong to a run, so the limit is not drained on frames without one.
    if (!isFishForce) return;
  }

  // The float point is dragged at 1 m a second. From 25 m out it is no longer moved, but the run
  // goes on tiring the fish.
  if (d < 25 && floatPointRope) {
    Vec3 fp = Vec3::MoveTowards(floatPointRope->transform.position(), DstFishFloatPoint, 1.0f * dt);
    floatPointRope->transform.SetPosition(fp);
  }
  // Movement goes in steps, so coming within 0.2 m counts as arriving; a 0.9 m run lasts about 0.7
  // s.
  if (floatPointRope && Vec3::Distance(floatPointRope->transform.position(), DstFishFloatPoint) < 0.2f)
    isFishForce = false;
  if (max_fish_stenght > 5) {
    float y = fs->joystic ? fs->joystic->virtualAxes.y : 0.0f;
    float lineT = activeEqupment ? activeEqupment->currentLineTenson : 0.05f;
    float rodT = activeEqupment ? activeEqupment->currentRodTenson : 0.05f;
    // With both tensions at 0.05, a stick at 1 drains 1.5 a second and a stick at rest 0.75.
    // Bringing a 2 kg fish from 9 down to 5 thus takes about 2.7 s of running with the stick up.
    max_fish_stenght -= (y * lineT + rodT) * 15 * dt;
  } else {
    // At 5 or below the fish is worn out: the current run ends, and the check before the run draw
    // allows no new one.
    isFishForce = false;
  }
  Debug::Log("Fish force");
}
