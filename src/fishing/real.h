// A reel model: spins its animation while the reel handle is turned.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/object.h"

class Real : public Behaviour {
 public:
  Ref<Animator> animator;
  Ref<GameObject> leftHandObject;  // hidden when the reel is created
  Ref<GameObject> LineSzpula;      // the spool, wearing the line's material
  Ref<SteeringWheel> steeringWheel;

  void Start() override;
  void Update() override;
};
