// The landing net. Small first version: shown in the water at once, lifted and hidden 3 s
// later; the landing flow with its animation replaces this file.
#pragma once

#include "platform/object.h"

class Podbierak : public Behaviour {
 public:
  bool isPodbierakInUse = false;
  Ref<GameObject> fishPoint;  // where the fish is held over the net

  void UsePodbierak();
  void RemovePodbierak();
  void HidePodbierak();
};
