/*
 * Handles taking the sonar in hand, aiming it at the water and putting it away. TakeSonar blocks
 * casting and enables aiming; Aim then casts a ray under the held pointer and starts, moves or
 * ends the search. The search is shared with SonarDisplay through blockFishFind and clearScreen.
 * HideSonar only begins the putting away, and DelayHideSonar completes it by ending the search,
 * allowing casts and deactivating the object, which makes OnDisable close the panel.
 */
#include "fishing/sonar_script.h"

#include "fishing/active_equpment.h"
#include "fishing/fishing_script.h"
#include "fishing/fishing_types.h"
#include "fishing/sonar_display.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui_events.h"

namespace {
const std::string kSonarTag = "Sonar";
}

void SonarScript::FindReferences() {
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  if (!activeEqupment) activeEqupment = engine().FindObjectOfType<ActiveEqupment>(true);
  if (!display) display = engine().FindObjectOfType<SonarDisplay>(true);
  if (!animator) animator = GetComponent<Animator>();
}

void SonarScript::Start() { FindReferences(); }

Vec3 SonarScript::origin() const {
  return sonarContainer ? sonarContainer->transform.position() : transform().position();
}

void SonarScript::TakeSonar(int sonar_id) {
  FindReferences();
  if (!activeEqupment) return;
  // A hide still pending from HideSonar would otherwise put away the sonar just taken.
  CancelInvoke("DelayHideSonar");
  activeEqupment->ChangeSonar(sonar_id);
  // ChangeSonar has to come first, since this check relies on the active state it leaves behind.
  if (!gameObject()->activeSelf()) return;  // no such sonar
  if (fishingScript) {
    fishingScript->isBlockThrow = true;
    fishingScript->DestroyThrowUICurrsor();
  }
  blockSonarCurrsor = false;
  if (displayPanel) displayPanel->SetActive(true);
  if (animator && animator->HasParameter("isViewSonar")) animator->SetBool("isViewSonar", true);
  SonarDisplay::clearScreen = true;
}

void SonarScript::HideSonar() {
  if (!gameObject()->activeSelf()) return;
  if (animator && animator->HasParameter("isViewSonar")) animator->SetBool("isViewSonar", false);
  // Aiming stops at once, while the search itself goes on until DelayHideSonar ends it.
  blockSonarCurrsor = true;
  Invoke("DelayHideSonar", 0.7f, [this] { DelayHideSonar(); });
}

void SonarScript::DelayHideSonar() {
  DestroySonarCurrsor();
  FindReferences();
  if (fishingScript) fishingScript->isBlockThrow = false;
  // Deactivation comes last, after the search has ended and casting is allowed again.
  gameObject()->SetActive(false);
}

// Tying the panel to deactivation closes it however the object is switched off, not just through
// HideSonar.
void SonarScript::OnDisable() {
  if (displayPanel && displayPanel->activeSelf()) displayPanel->SetActive(false);
}

void SonarScript::DestroySonarCurrsor() {
  // Searching is switched off even when there is no cursor to destroy.
  if (display) display->blockFishFind = true;
  if (currentSonarCurrsor) engine().Destroy(currentSonarCurrsor.get());
  currentSonarCurrsor = nullptr;
}

void SonarScript::Update() {
  FindReferences();
  Aim();
}

// Runs on each frame the pointer is held, so dragging over water moves the search along. A ray
// that hits nothing leaves the current search alone, whereas hitting something other than water or
// the sonar ends it.
void SonarScript::Aim() {
  Camera* cam = Camera::main();
  if (blockSonarCurrsor || !cam) return;
  PointerState pointer;
  if (!engine().System<EventSystem>().GetScenePointer(pointer) || !pointer.held) return;
  // The ray from the camera reaches the sonar's range; past it a touch changes nothing.
  RaycastHit hit;
  if (!engine().System<PhysicsWorld>().Raycast(cam->ScreenPointToRay(pointer.position), hit, findMaxRange)) return;
  GameObject* other = hit.gameObject();
  if (other->CompareTag(kSonarTag)) {
    HideSonar();
  } else if (other->CompareTag(FishingTags::Water)) {
    if (currentSonarCurrsor) engine().Destroy(currentSonarCurrsor.get());
    // Without the template a plain object marks the spot, so searching() still reports a search.
    currentSonarCurrsor = engine().HasTemplate(sonarCurrsorTemplate)
                              ? engine().Instantiate(sonarCurrsorTemplate, nullptr, hit.point, Quat::identity())
                              : engine().CreateGameObject("SonarSearchPoint");
    currentSonarCurrsor->transform.SetPosition(hit.point);
    // This lets SonarDisplay::GetTakeFish run; the clear request below removes echoes belonging to
    // the previous spot.
    if (display) display->blockFishFind = false;
    SonarDisplay::clearScreen = true;
  } else {
    DestroySonarCurrsor();
  }
}
