// The promotion's widgets belong to the main menu: this keeps them shown there and hidden
// in every other scene, while the controller itself lives for the whole run.
#pragma once

#include <string>

#include "platform/object.h"

class CrossPromoScope : public Behaviour {
 public:
  Ref<GameObject> content;
  std::string sceneName = "MainScene";
  void LateUpdate() override;
};
