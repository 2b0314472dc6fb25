// Throwing groundbait: while a groundbait is dragged from the equipment drawer a cursor
// marks the aimed water; on the drop one ball is used up, the angler turns to the target and
// throws it by hand or, for a far target, with the owned catapult; where the ball lands a
// splash ring and a groundbait zone appear.
#pragma once

#include <string>
#include <vector>

#include "fishing/fishing_links.h"
#include "platform/object.h"

class ActiveEqupment;
class FishingScript;
class PlayerEquipment;

class GroundbaitsController : public Behaviour {
 public:
  // Launch points and throw animations: index 0 the hand, 1..3 catapults 0..2.
  std::vector<Ref<GameObject>> groundbaitContainer;
  std::vector<Ref<GameObject>> fhrowType;
  Ref<GameObject> currentGroundbait;         // the ball in hand or in flight
  Ref<GameObject> currentGroundbaitCurrsor;  // the target cursor
  int catapultID = -1;                       // catapult of the throw; -1 by hand
  float catapultRange = 10;                  // longest aiming ray; the owned catapult's range
  bool showSonarCurrsor = false;             // aiming is on (a groundbait is being dragged)
  bool isFlyGroundbait = false;
  int currentGroundbaitID = 0;
  bool rotatePlayer = false;                 // the angler turns toward the target
  Vec3 lastCurrsorPosition;

  // Templates and the throw sound.
  std::string currsorTemplate = "GroundbaitCurrsor";
  std::string groundbaitTemplate = "GroundbaitBall";
  std::string waterRingTemplate = "WaterWaveFx";
  std::string zoneTemplate = "GroundbaitZone";
  Ref<AudioSource> throwSound;

  Ref<FishingScript> fishingScript;
  Ref<ActiveEqupment> activeEqupment;

  // Targets nearer than this go by hand even with a catapult (metres from the thrower).
  static constexpr float kHandThrowReach = 12;
  static constexpr float kHandReleaseDelay = 4.05f;
  static constexpr float kCatapultReleaseDelay = 1.72f;

  // Throws one ball of the groundbait at the cursor; nothing without a cursor.
  void GroundbaitThrow(int groundbaitID);
  // Removes the target cursor and stops aiming.
  void DestroyGroundbaitCurrsor();
  // Releases the ball from the hand or catapult (delayed call "StartThrow").
  void StartThrow();
  // One frame of aiming through the held pointer.
  void GroundbaitCurrsor();
  // A throw is under way, from the drop to the landing.
  bool throwing() const { return rotatePlayer || isFlyGroundbait || IsInvoking("StartThrow"); }

  void Start() override;
  void Update() override;

 private:
  void FindReferences();
  PlayerEquipment* Drawer() const;
  void Landed();
  void ShowThrowType(int index, bool on);
  Transform* Thrower() const;
};
