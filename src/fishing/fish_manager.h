// The fish in play: timed bite rolls against the location's tables, the bite and the strike,
// the hooked fish's state machine and its fight.
#pragma once

#include <string>

#include "fishing/fishing_links.h"
#include "fishing/fishing_types.h"
#include "platform/object.h"

class FishingScript;
class LevelManager;
class ActiveEqupment;
class Lure;
class RaciczkiScript;

class FishManager : public Behaviour {
 public:
  FishState fishState = FishState::OnIdle;
  Ref<GameObject> currentCastFish;       // the hooked fish's model, under fishContainer
  Ref<GameObject> fishContainer;         // holder of the fish model below the hook
  Ref<Animator> fishContainerAnimator;   // the fish animation ("Idle", "OnNear", ...)
  Ref<GameObject> floatPointRope, lurePointContainer, floatContainer;
  Ref<GameObject> water;                 // tagged "Water"; its height is the surface

  float next_take_time = 2;              // seconds to the next bite roll
  float time_to_cast = 0;                // seconds left of the running bite
  int random_cast = 0;                   // 1 a nibble, 2 a bite that can be hooked
  int random_fish_id = 0;                // species of the last roll
  float fish_weight = 0;                 // kg: the last roll, then the hooked fish
  float joystick_startTake_position_y = 0;

  // Fight state.
  float fish_stenght = 0;
  float max_fish_stenght = 1;            // stamina: runs stop at 5 or less
  float FishFightingTime = 0;
  bool ping_pong_up = true;
  float TimeFishFightAnim = 3;
  Vec3 DstFishFloatPoint;
  bool isFishForce = false;              // a run is under way

  Ref<GameObject> FishInfoUI;            // the fish info panel
  Ref<RaciczkiScript> raciczkiScript;    // the angler animation driver
  Ref<Animator> anglerAnimator;          // its animator, when the driver is not in the build
  Ref<LevelManager> levelManager;
  Ref<Lure> lure;
  Ref<FishingScript> fishingScript;
  Ref<ActiveEqupment> activeEqupment;

  // A bite is under way / a fish is hooked; one value for the whole game.
  static bool isTake;
  static bool isCatch;

  // ---- bite and strike
  void GetTakeFish();                    // the timed bite roll
  void FishTakeControler();              // float bite and strike
  void FishTakeControlerSpinning();      // spinning bite and strike
  void CreateFish(int fish_id);          // hooks a fish of that species
  void ResetFish();                      // ends everything about the fish in play
  bool CheckBaitForFish(int fish_id, int bait_id) const;
  void FishControler();                  // the state machine
  void DelayFishTake(int seconds);       // next roll that many seconds away; no bite
  void SetToAnimationFishing();          // angler "isBlockFish" off
  void ResetIsCast();                    // clears the angler's isCast
  void SetToOnHookView();
  void SetAnimationToLookAtHook();
  void RegenerateRope();

  // ---- the fight
  void FishBattles();                    // one frame of the fight
  float PingPongStrenghtFish(float speed, float max_val);

  // The weight rule of a roll: raw weight -> bait factor, hook size, species cap, two decimals.
  // Draws from the run's random generator in the same order as a roll.
  static float RoundWeight(float w);

  void Start() override;
  void Update() override;

 private:
  void FindReferences();
  void SetAnglerBool(const std::string& name, bool v);
  void FireFishTrigger(const std::string& name);
  void StrikeTest(FishingScript& fs, const std::string& insetCameraTag);
  float WaterHeight() const;
  void HoldUnderFloat();
  bool onHookDone_ = false;
  bool holderHung_ = false;  // holderOffset_ taken for the fish in play
  Vec3 holderOffset_;        // the hook holder in the float point's frame
};
