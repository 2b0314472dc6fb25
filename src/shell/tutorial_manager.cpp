/*
 * Runs the tutorial as a state machine polled on the physics step. Start finds the scene's
 * objects, notes the camera position and shows the first panel. CheckChapterDone then reads the
 * fishing, keepnet and equipment state for the current chapter, aims the hand, and calls
 * NextChapter once the chapter's condition holds. Chapters 0, 14 and 15 have no condition, so they
 * move on only when NextChapter is called from elsewhere.
 */
#include "shell/tutorial_manager.h"

#include <cmath>

#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/player_equipment.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "shell/pointer_hand.h"

namespace {

constexpr const char* kMainScene = "MainScene";

// Tests the whole hierarchy, so a panel that is itself active under a hidden parent counts as not
// shown, as does an empty reference.
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

::PointerHand* TutorialManager::hand() const { return PointerHand ? PointerHand->GetComponent<::PointerHand>() : nullptr; }

// Fills only empty references, so those set in the scene are kept. CheckChapterDone repeats it,
// which picks up objects that did not exist yet at Start.
void TutorialManager::FindReferences() {
  Engine& e = engine();
  if (!fishingScript) fishingScript = e.FindObjectOfType<FishingScript>();
  if (!fishScript) fishScript = e.FindObjectOfType<FishManager>();
  if (!activeEquipment) activeEquipment = e.FindObjectOfType<ActiveEqupment>();
  if (!playerEquipment) playerEquipment = e.FindObjectOfType<PlayerEquipment>(true);
  if (!joystick) joystick = e.FindObjectOfType<Joystick>();
}

void TutorialManager::Start() {
  FindReferences();
  if (Camera* cam = Camera::main()) StartPosition = cam->transform().position();
  currentChapterID = chapter;
  ShowChapterContent(chapter);
  Trace::Log("tutorial chapter " + std::to_string(chapter));
}

void TutorialManager::FixedUpdate() {
  if (!joystick) joystick = engine().FindObjectOfType<Joystick>();
  CheckChapterDone();
}

void TutorialManager::ShowChapterContent(int index) {
  for (Ref<GameObject>& p : PanelInfoSteps)
    if (p && p->activeSelf()) p->SetActive(false);
  // An index outside the list, or one with an empty slot, leaves all panels hidden.
  if (index >= 0 && index < static_cast<int>(PanelInfoSteps.size()) && PanelInfoSteps[static_cast<size_t>(index)])
    PanelInfoSteps[static_cast<size_t>(index)]->SetActive(true);
}

void TutorialManager::NextChapter() {
  // Counts from currentChapterID and copies the result to chapter, which is the one
  // CheckChapterDone reads, so the two must stay equal.
  int n = currentChapterID;
  if (n < numberOfChapters) {
    n += 1;
    currentChapterID = n;
  }
  chapter = n;
  Trace::Log("tutorial chapter " + std::to_string(n));
  if (n == static_cast<int>(TutorialState::Done)) {
    GameManager* gm = GameManager::Instance();
    // With no GameManager, or Tutorial no longer 0, panel 15 appears while chapter stays 14. The
    // next call therefore still steps to 15 and loads the main scene.
    if (gm && gm->PlayerData_.Tutorial == 0) {
      ShowChapterContent(n);
      gm->PlayerData_.isTutorialReached = true;
    } else {
      // Completed before: a farewell, and no second reward.
      ShowChapterContent(static_cast<int>(TutorialState::Exit));
    }
    return;
  }
  if (n == static_cast<int>(TutorialState::Exit)) {
    if (loadingPanel) {
      loadingPanel->SetActive(true);
      loadingPanel->transform.SetAsLastSibling();
    }
    engine().LoadScene(kMainScene);
    return;
  }
  ShowChapterContent(n);
}

void TutorialManager::StartDragPointer() {
  ::PointerHand* h = hand();
  if (h && fishingScript && fishingScript->floatContainer && ItemDragButton)
    h->DragPointer(fishingScript->floatContainer->transform.position(), ItemDragButton.get(), "Drag");
  // Set even if no drag could be shown; ChangeBaitSequence then tries the drag itself on the
  // following steps instead of scheduling another delay.
  startDragLure = true;
}

// Polled on each step of its chapters, so the hint goes away on the first step without a bite.
void TutorialManager::HandWhileBiting() {
  ::PointerHand* h = hand();
  if (!h) return;
  if (FishManager::isTake && joystick) h->ShowPointerOnce(joystick->gameObject(), "Move");
  else h->Reset();
}

void TutorialManager::HandWhileHooked() {
  ::PointerHand* h = hand();
  if (!h) return;
  if (FishManager::isCatch && wheel) h->ShowPointerOnce(wheel->gameObject(), "Wheel");
  else h->Reset();
}

// Does not reset the hand when the panel closes; the chapters that use it do so once the net has
// weight in it.
void TutorialManager::HandOnKeep() {
  ::PointerHand* h = hand();
  if (h && Shown(fishInfoPanel) && keepFishButton) h->ShowPointerOnce(keepFishButton.get(), "Click");
}

bool TutorialManager::FishLanded() const {
  if (!fishScript) return false;
  return fishScript->fishState == FishState::OnHookView || fishScript->fishState == FishState::OnHands;
}

bool TutorialManager::KeepnetPanelShown() const {
  return activeEquipment && Shown(activeEquipment->fishNetPanel);
}

void TutorialManager::EnsureSpinningBait() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  PlayerData& p = gm->PlayerData_;
  // The ownership test lets chapters 9 and 12 call this on every step: a unit is added only when
  // the profile reports none.
  if (!p.CheckIsOwnedItem(kSpinningBaitId, "Bait")) p.AddSubItem(kSpinningBaitId, "Bait", 1);
}

// Picks the hint for the first stage not yet reached: open the equipment list, choose the bait,
// then drag it. A player who backs out falls into an earlier branch again, and closing the list
// clears startDragLure so that the drag begins anew after its delay.
void TutorialManager::ChangeBaitSequence() {
  ::PointerHand* h = hand();
  if (h && playerEquipment) {
    if (!playerEquipment->downPanelView) {
      if (baitButton) h->ShowPointerInParent(baitButton.get(), "Click");
      startDragLure = false;
    } else if (!playerEquipment->infoPanelView) {
      h->ShowPointerOnceInParentByItemTypeId("Bait", kSpinningBaitId, "Click");
    } else if (playerEquipment->currentItemIdInInfoPanel != kSpinningBaitId) {
      // The info panel shows some other item, so the drag hint would be misleading and is
      // withdrawn.
      h->ResetDrag();
    } else if (startDragLure) {
      if (fishingScript && fishingScript->floatContainer && ItemDragButton)
        h->DragPointer(fishingScript->floatContainer->transform.position(), ItemDragButton.get(), "Drag");
    } else if (!IsInvoking("StartDragPointer")) {
      // The IsInvoking test keeps the physics steps that pass during these 0.6 s from queueing
      // further calls.
      Invoke("StartDragPointer", 0.6f, [this] { StartDragPointer(); });
    }
  }
  EnsureSpinningBait();
}

void TutorialManager::CheckChapterDone() {
  if (chapter < 1 || chapter > 13) return;
  FindReferences();
  ::PointerHand* h = hand();
  FishingScript* fs = fishingScript.get();
  const bool spinning = fs && fs->Method == FishingMethod::Spinning;
  const bool castOut = fs && fs->Mode == FishingMode::Fishing;
  GameManager* gm = GameManager::Instance();
  // Without a GameManager the net counts as empty: chapters 5 and 13 keep waiting, and chapter 7
  // passes.
  const float netWeight = gm ? gm->PlayerData_.GetTotalFishVolumeNet() : 0;
  Camera* cam = Camera::main();

  switch (static_cast<TutorialState>(chapter)) {
    case TutorialState::Walking: {
      if (walkingTarget && !walkingTarget->activeSelf()) walkingTarget->SetActive(true);
      if (!cam || !walkingTarget) return;
      Vec3 c = cam->transform().position();
      // The joystick hint is asked for only within 2 units of the starting position.
      if (h && Vec3::Distance(c, StartPosition) < 2) {
        if (joystick) h->ShowPointerOnce(joystick->gameObject(), "Move");
        else h->Reset();
      }
      Vec3 t = walkingTarget->transform.position();
      // Measured on the ground plane, so the camera's height above the marker does not count.
      // Offsets of 0.6 and 0.7 give about 0.92, which is under 1 and ends the chapter.
      if (std::hypot(c.x - t.x, c.z - t.z) < 1) {
        walkingTarget->SetActive(false);
        NextChapter();
      }
      return;
    }
    case TutorialState::Throwing:
      if (h && throwPointFloat) h->setToThrowPoint(throwPointFloat->transform.position(), "Click");
      if (castOut) {
        if (h) h->Reset();
        NextChapter();
      }
      return;
    case TutorialState::CatchFish:
    case TutorialState::CastFishSpinn:
      HandWhileBiting();
      // Chapter 3 accepts a catch with whatever method is in use, while chapter 11 also requires
      // spinning.
      if (FishManager::isCatch && (chapter == static_cast<int>(TutorialState::CatchFish) || spinning)) NextChapter();
      return;
    case TutorialState::GetFish:
      HandWhileHooked();
      if (FishLanded()) {
        if (h) h->Reset();
        NextChapter();
      }
      return;
    case TutorialState::GetFishSpinn:
      HandWhileHooked();
      EnsureSpinningBait();
      // Comes after HandWhileHooked so that a hint just placed on a hidden reel handle is taken
      // back in the same step.
      if (h && wheel && !wheel->gameObject()->activeInHierarchy()) h->Reset();
      if (FishLanded()) NextChapter();
      return;
    case TutorialState::PutToNet:
    case TutorialState::PutToNetSpinn:
      HandOnKeep();
      // Weight already in the net satisfies this at once. Chapter 7 ends only with an empty net,
      // which is what lets chapter 13 wait for a new fish.
      if (netWeight > 0) {
        if (h) h->Reset();
        NextChapter();
      }
      return;
    case TutorialState::ViewNet:
      if (h && netButton) h->ShowPointerOnceInParent(netButton.get(), "Click");
      if (KeepnetPanelShown()) {
        if (h) h->Reset();
        NextChapter();
      }
      return;
    case TutorialState::RemoveFishNet:
      if (h) h->ShowPointerOnceInParentByName(kRemoveButtonName, "Click");
      // The whole net has to be emptied: with two fish in it, releasing one leaves weight behind
      // and the chapter goes on.
      if (netWeight == 0) {
        if (h) h->Reset();
        NextChapter();
      }
      return;
    case TutorialState::CloseNet:
      if (h && netButtonClose) h->ShowPointerOnceInParent(netButtonClose.get(), "Click");
      if (!KeepnetPanelShown()) {
        if (h) h->Reset();
        NextChapter();
      }
      return;
    case TutorialState::ChangeBait:
      ChangeBaitSequence();
      if (spinning) {
        if (h) h->ResetDrag();
        NextChapter();
      }
      return;
    case TutorialState::ThrowingSpinn:
      if (h) {
        // The list opened in chapter 9 may still be up, so the hand points at its close button
        // before it shows the cast.
        if (playerEquipment && playerEquipment->downPanelView) {
          if (downpanelButtonClose) h->ShowPointerOnceInParent(downpanelButtonClose.get(), "Click");
        } else if (throwPointSpinn) {
          h->setToThrowPoint(throwPointSpinn->transform.position(), "Click");
        }
      }
      if (spinning && castOut) {
        if (h) h->Reset();
        NextChapter();
      }
      return;
    default:
      return;
  }
}
