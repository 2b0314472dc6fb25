// The sonar in the angler's hand: while it is held casting is blocked, and touching the water
// within the sonar's range starts a search there (a cursor marks the spot); the sonar hears
// the fish zones around the hand. Touching the sonar, casting, the side panels or driving a
// boat put it away.
#pragma once

#include <string>

#include "platform/animator.h"
#include "platform/math.h"
#include "platform/object.h"

class ActiveEqupment;
class FishingScript;
class SonarDisplay;

class SonarScript : public Behaviour {
 public:
  Ref<GameObject> sonarContainer;        // where the sonar model sits; it searches from here
  Ref<GameObject> currentSonarCurrsor;   // the search cursor on the water
  std::string sonarCurrsorTemplate = "SonarCurrsor";
  float findMaxRange = 15;               // longest aiming ray, metres from the camera; the held sonar's range
  bool blockSonarCurrsor = true;         // aiming is off

  Ref<Animator> animator;                // the hand's animation ("isViewSonar")
  Ref<SonarDisplay> display;             // the sonar's screen
  Ref<GameObject> displayPanel;          // shown exactly while the sonar is in the hand
  Ref<FishingScript> fishingScript;
  Ref<ActiveEqupment> activeEqupment;

  // Takes sonar sonar_id in hand with aiming on and casting blocked (the equipment drawer).
  void TakeSonar(int sonar_id);
  // Puts the sonar away: the hand goes down, 0.7 s later it is hidden and casting allowed.
  void HideSonar();
  void DelayHideSonar();
  // Stops the search and removes its cursor.
  void DestroySonarCurrsor();
  // A search is under way (a spot on the water was touched).
  bool searching() const { return static_cast<bool>(currentSonarCurrsor); }
  // The sonar in the hand (its container): the point fish zones are measured from while it
  // is held.
  Vec3 origin() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void FindReferences();
  void Aim();
};
