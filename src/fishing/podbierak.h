// The landing net. Shown, its animation lowers it into the water ("InWater"); the trigger
// "RemoveFromWater" lifts it, and it hides 3 s later. A net without an animation of its own
// gets the plain lower-and-lift one when it first wakes.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/animator.h"
#include "platform/object.h"

class Podbierak : public Behaviour {
 public:
  bool isPodbierakInUse = false;  // the net lies in the water
  Ref<GameObject> fishPoint;      // where the fish is held over the net
  Ref<Animator> animator;         // the net's animation (this object's when empty)
  float lowerSeconds = 0.8f;      // how long the plain animation takes to reach the water

  void UsePodbierak();
  void RemovePodbierak();
  void HidePodbierak();

  // The plain net animation: "Lowering" -> "InWater" -> (RemoveFromWater) "Lifting".
  static AnimatorControllerPtr NetController(float lowerSeconds);

  void Awake() override;
  void Update() override;
};
