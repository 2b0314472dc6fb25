// The tutorial: a fishing location that also holds this controller. It leads the player
// through sixteen chapters (walk to a marker, cast, strike, reel in, keep, open the keepnet,
// release a fish, close it, change to a spinning lure, cast, strike, reel in and keep), one
// information panel each, with the pointing hand on the control to use; the fishing state is
// watched on every physics step. Fishing asks only whether one exists in the scene: while it
// does every matching bite is a real one and a lost fish costs no bait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

class ActiveEqupment;
class FishingScript;
class FishManager;
class Joystick;
class PlayerEquipment;
class PointerHand;
class SteeringWheel;

enum class TutorialState {
  Start = 0,
  Walking = 1,
  Throwing = 2,
  CatchFish = 3,
  GetFish = 4,
  PutToNet = 5,
  ViewNet = 6,
  RemoveFishNet = 7,
  CloseNet = 8,
  ChangeBait = 9,
  ThrowingSpinn = 10,
  CastFishSpinn = 11,
  GetFishSpinn = 12,
  PutToNetSpinn = 13,
  Done = 14,
  Exit = 15,
};

class TutorialManager : public Behaviour {
 public:
  int32_t chapter = 0;                          // the current chapter; the scene starts at 0
  std::vector<Ref<GameObject>> PanelInfoSteps;  // panel n belongs to chapter n
  Ref<GameObject> walkingTarget;                // the marker of chapter 1
  Ref<GameObject> throwPointFloat, throwPointSpinn;  // where the hand shows the casts
  Ref<GameObject> loadingPanel;                 // cover shown before leaving
  Ref<GameObject> PointerHand;                  // carries the pointing hand
  Ref<GameObject> keepFishButton;
  Ref<SteeringWheel> wheel;                     // the reel handle
  Ref<GameObject> fishInfoPanel;
  Ref<GameObject> netButton, netButtonClose;
  Ref<GameObject> baitButton;                   // opens the equipment list at the baits
  Ref<GameObject> ItemDragButton;               // the info panel's drag handle
  Ref<GameObject> downpanelButtonClose;
  int32_t numberOfChapters = 15;                // the highest chapter number
  int32_t currentChapterID = 0;
  Ref<FishingScript> fishingScript;
  Ref<FishManager> fishScript;
  Ref<ActiveEqupment> activeEquipment;
  Ref<PlayerEquipment> playerEquipment;
  Ref<Joystick> joystick;
  Vec3 StartPosition;                           // the main camera's position at start
  bool startDragLure = false;                   // the drag demonstration of chapter 9 has begun

  // The spinning lure chapter 9 changes to (and that the player is given when missing).
  static constexpr int kSpinningBaitId = 25;
  // The keepnet row's release control that chapter 7 points at.
  static constexpr const char* kRemoveButtonName = "RemoveButton";

  // One chapter on (never past numberOfChapters); bound to the continue controls of panels
  // 0, 14 and 15.
  void NextChapter();
  // Hides every shown panel, then shows panel index.
  void ShowChapterContent(int index);
  // The per-step check of the current chapter: the hand, and the move on when it is done.
  void CheckChapterDone();
  // Starts the drag demonstration of chapter 9.
  void StartDragPointer();

  void Start() override;
  void FixedUpdate() override;

 private:
  ::PointerHand* hand() const;
  void FindReferences();
  // Chapters 3 and 11: the hand on the joystick while a fish bites.
  void HandWhileBiting();
  // Chapters 4 and 12: the hand on the reel handle while a fish is hooked.
  void HandWhileHooked();
  // Chapters 5 and 13: the hand on the keep control while the fish is shown.
  void HandOnKeep();
  void ChangeBaitSequence();
  void EnsureSpinningBait();
  bool FishLanded() const;
  bool KeepnetPanelShown() const;
};
