/*
 * A throw runs in stages spread over many frames. GroundbaitCurrsor puts lastCurrsorPosition on
 * the aimed water, GroundbaitThrow uses up a ball and schedules StartThrow, Update turns the
 * thrower and flies the ball, and Landed creates the ring and the zone and brings back the
 * controls hidden at the start. rotatePlayer, isFlyGroundbait and the pending call together tell
 * whether a throw is under way.
 */
#include "fishing/groundbaits_controller.h"

#include "fishing/active_equpment.h"
#include "fishing/fishing_script.h"
#include "fishing/groundbait_zone.h"
#include "fishing/player_equipment.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace {

// The result points into the manager's own list, so it is good only as long as that list is not
// resized.
const GameItemGroundbaits* Groundbait(int id) {
  GameManager* gm = GameManager::Instance();
  if (!gm || id < 0 || id >= static_cast<int>(gm->game_groundbaits.size())) return nullptr;
  return &gm->game_groundbaits[static_cast<size_t>(id)];
}

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
float Across(const Vec3& a, const Vec3& b) { return Vec2::Distance({a.x, a.z}, {b.x, b.z}); }

}  // namespace

// The component on this object is preferred over one elsewhere in the scene. Update and
// GroundbaitThrow repeat the call, so references that were missing at Start are still picked up.
void GroundbaitsController::FindReferences() {
  if (!fishingScript) {
    fishingScript = GetComponent<FishingScript>();
    if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  }
  if (!activeEqupment) {
    activeEqupment = GetComponent<ActiveEqupment>();
    if (!activeEqupment) activeEqupment = engine().FindObjectOfType<ActiveEqupment>(true);
  }
}

PlayerEquipment* GroundbaitsController::Drawer() const { return engine().FindObjectOfType<PlayerEquipment>(true); }

Transform* GroundbaitsController::Thrower() const {
  return fishingScript ? &fishingScript->transform() : const_cast<Transform*>(&transform());
}

void GroundbaitsController::Start() {
  FindReferences();
  catapultID = activeEqupment ? activeEqupment->currentCatapultId : -1;
  GameManager* gm = GameManager::Instance();
  // Without a valid catapult id the range keeps its preset value.
  if (gm && catapultID >= 0 && catapultID < static_cast<int>(gm->game_catapult.size()))
    catapultRange = gm->game_catapult[static_cast<size_t>(catapultID)].Range;
  for (size_t i = 0; i < fhrowType.size(); ++i) ShowThrowType(static_cast<int>(i), false);
}

void GroundbaitsController::ShowThrowType(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(fhrowType.size())) return;
  if (GameObject* go = fhrowType[static_cast<size_t>(index)].get(); go && go->activeSelf() != on) go->SetActive(on);
}

// Clearing showSonarCurrsor also stops Update from aiming, so no new cursor appears until the flag
// is set again.
void GroundbaitsController::DestroyGroundbaitCurrsor() {
  if (currentGroundbaitCurrsor) engine().Destroy(currentGroundbaitCurrsor.get());
  currentGroundbaitCurrsor = nullptr;
  showSonarCurrsor = false;
}

void GroundbaitsController::GroundbaitCurrsor() {
  Camera* cam = Camera::main();
  if (!cam) return;
  // The finger that drags the groundbait's icon: the pointer went down on the drawer, so it
  // is any held pointer, not only one the 3D view owns.
  const PointerState* finger = nullptr;
  for (const PointerState& p : engine().System<EventSystem>().pointers())
    if (p.held) {
      finger = &p;
      break;
    }
  if (!finger) return;
  RaycastHit hit;
  // A ray that hits nothing within range leaves the last cursor and target in place.
  if (!engine().System<PhysicsWorld>().Raycast(cam->ScreenPointToRay(finger->position), hit, catapultRange)) return;
  if (!hit.gameObject()->CompareTag(FishingTags::Water)) {
    DestroyGroundbaitCurrsor();
    return;
  }
  if (currentGroundbaitCurrsor) engine().Destroy(currentGroundbaitCurrsor.get());
  currentGroundbaitCurrsor = nullptr;
  if (engine().HasTemplate(currsorTemplate))
    currentGroundbaitCurrsor = engine().Instantiate(currsorTemplate, nullptr, hit.point, Quat::identity());
  // The throw reads this copy, so the target outlives the cursor object.
  lastCurrsorPosition = hit.point;
}

void GroundbaitsController::GroundbaitThrow(int groundbaitID) {
  FindReferences();
  const GameItemGroundbaits* item = Groundbait(groundbaitID);
  GameManager* gm = GameManager::Instance();
  // These checks come before the ball is used up: without a cursor, or during another throw, the
  // player loses nothing.
  if (!currentGroundbaitCurrsor || !item || !gm || throwing()) return;
  // One ball of what the player owns; nothing is thrown once the last is gone.
  if (gm->PlayerData_.OwnedCount("Groundbait", groundbaitID) == 0) return;
  // Nothing has been changed up to here, so a refused deduction leaves the angler and the panels
  // as they were.
  if (!gm->PlayerData_.AddSubItem(groundbaitID, "Groundbait", -1)) return;
  currentGroundbaitID = groundbaitID;
  if (PlayerEquipment* drawer = Drawer()) drawer->HideAllPanels();
  if (fishingScript) {
    fishingScript->ShowHideJoystick(false);
    fishingScript->HideShowRightHand(false);
  }
  if (activeEqupment) activeEqupment->HideShowRod(false);

  catapultID = activeEqupment ? activeEqupment->currentCatapultId : -1;
  // This also makes throwing() true from now on, which blocks a second throw.
  rotatePlayer = true;
  float delay = kHandReleaseDelay;
  // Catapults past the three launch points are thrown by hand.
  const int launchPoints = static_cast<int>(groundbaitContainer.size()) - 1;
  // Slot 0 is the hand, so four containers give launchPoints 3 and admit ids 0 to 2, while two
  // containers admit only id 0. An empty list gives -1, which sends every throw to the hand.
  if (Vec3::Distance(transform().position(), lastCurrsorPosition) < kHandThrowReach || catapultID < 0 ||
      catapultID >= launchPoints || catapultID > 2)
    catapultID = -1;
  else
    delay = kCatapultReleaseDelay;
  // The shift by one maps the hand, -1, to slot 0 and catapult 1 to slot 2. Landed uses the same
  // sum to hide the animation again.
  ShowThrowType(catapultID + 1, true);

  if (currentGroundbait) engine().Destroy(currentGroundbait.get());
  currentGroundbait = nullptr;
  GameObject* launch = catapultID + 1 < static_cast<int>(groundbaitContainer.size())
                           ? groundbaitContainer[static_cast<size_t>(catapultID + 1)].get()
                           : nullptr;
  if (engine().HasTemplate(groundbaitTemplate)) {
    // As a child of the launch point the ball moves along with it until StartThrow lets go.
    Transform* parent = launch ? &launch->transform : nullptr;
    Vec3 at = launch ? launch->transform.position() : Thrower()->position() + Vec3(0, 1.5f, 0);
    currentGroundbait = engine().Instantiate(groundbaitTemplate, parent, at, Quat::identity());
    if (currentGroundbait)
      for (MeshRenderer* r : currentGroundbait->GetComponentsInChildren<MeshRenderer>(true)) {
        // A material of its own: balls of other groundbaits keep their colours.
        auto m = std::make_shared<Material>(r->material ? *r->material : Material{});
        m->color = item->color_groundbait;
        r->material = m;
      }
  }
  // throwing() asks for this call by its name, so the string here and the one in the header must
  // stay the same.
  Invoke("StartThrow", delay, [this] { StartThrow(); });
}

void GroundbaitsController::StartThrow() {
  // Without a parent the ball no longer follows the launch point, and Update alone moves it.
  if (currentGroundbait) currentGroundbait->transform.SetParent(nullptr, true);
  isFlyGroundbait = true;
  if (throwSound) throwSound->Play();
}

void GroundbaitsController::Update() {
  FindReferences();
  if (showSonarCurrsor) GroundbaitCurrsor();

  if (rotatePlayer) {
    Transform* t = Thrower();
    Vec3 dir = Flat(lastCurrsorPosition - t->position());
    // A target straight above or below the thrower has no horizontal direction to normalise, so
    // the turn just ends.
    if (dir.sqrMagnitude() > 1e-10f) {
      Quat want = Quat::LookRotation(dir.normalized());
      // The step is a share of the angle still left: a frame of 0.02 seconds covers a fifth of it.
      // Landed clears rotatePlayer too, so the turn ends with the landing at the latest.
      t->SetRotation(Quat::Slerp(t->rotation(), want, 10 * Time::deltaTime()));
      if (t->rotation() == want) rotatePlayer = false;
    } else {
      rotatePlayer = false;
    }
  }

  if (isFlyGroundbait) {
    // With no ball to fly, for instance when its template is absent, the throw lands at once, so
    // the zone still appears and the controls return.
    if (!currentGroundbait) {
      Landed();
      return;
    }
    Transform& ball = currentGroundbait->transform;
    Vec3 p = ball.position();
    float d = Across(lastCurrsorPosition, p);
    Vec3 target = lastCurrsorPosition;
    // The ball slows as it nears: 20 metres away it flies at 30 metres a second, 2 metres away at
    // 7. The constant part keeps it moving when it is right above the target and d is zero.
    float speed = d + 5;
    if (d > 4) {
      target.y = p.y;  // level flight until it is near
      speed = d + 10;
    }
    ball.SetPosition(Vec3::MoveTowards(p, target, speed * Time::deltaTime()));
    // MoveTowards stops on the target instead of passing it, which is what lets this equality come
    // true.
    if (ball.position() == lastCurrsorPosition) Landed();
  }
}

// The single end of a throw, with or without a ball. It must undo all that GroundbaitThrow hid, or
// the joystick, hand and rod would stay away.
void GroundbaitsController::Landed() {
  rotatePlayer = false;
  isFlyGroundbait = false;
  if (currentGroundbait) engine().Destroy(currentGroundbait.get());
  currentGroundbait = nullptr;
  ShowThrowType(catapultID + 1, false);
  if (engine().HasTemplate(waterRingTemplate))
    engine().Instantiate(waterRingTemplate, nullptr, lastCurrsorPosition, Quat::identity());
  if (engine().HasTemplate(zoneTemplate)) {
    if (GameObject* go = engine().Instantiate(zoneTemplate, nullptr, lastCurrsorPosition, Quat::identity()))
      if (auto* zone = go->GetComponent<GroundbaitZone>())
        if (const GameItemGroundbaits* item = Groundbait(currentGroundbaitID)) {
          zone->idFish = item->fishIdGroundbaits;
          zone->weightFactor = item->fishWeightFactor;
          zone->groundbaitTimeLife = item->timeLifie;
        }
  }
  if (PlayerEquipment* drawer = Drawer()) {
    drawer->DownPanelClose();
    drawer->ShowSidePanels();
  }
  if (fishingScript) {
    fishingScript->ShowHideJoystick(true);
    fishingScript->HideShowRightHand(true);
  }
  if (activeEqupment) activeEqupment->HideShowRod(true);
}
