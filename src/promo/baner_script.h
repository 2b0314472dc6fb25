// A dismissible banner of the game's own: hidden at start, gone for good once tapped
// ("RDMbaner" in the store).
#pragma once

#include "platform/object.h"

class BanerScript : public Behaviour {
 public:
  static constexpr const char* kKey = "RDMbaner";
  bool isClicked = false;

  void Start() override;
  void ClickBaner();
};
