// High-contrast outlines on request: a thick dark ring with a bright one inside it around the
// float on the water, the aimed point and the reach limit marker, drawn over the view so they
// stand out against any water, sky or weather. Off unless the player's setting asks for it.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class AimReach;
class FishingScript;

class ContrastOutlines : public Behaviour {
 public:
  Ref<FishingScript> fishing;
  Ref<AimReach> aim;
  Ref<GameObject> floatPoint;
  // One outline each: the float, the aimed point, the limit marker.
  Ref<GameObject> floatMark, aimMark, limitMark;
  void LateUpdate() override;
  // Builds the three outlines under the controls' canvas.
  static ContrastOutlines* Build(Engine& e, Transform* canvas);

 private:
  void Follow(GameObject* mark, const GameObject* target, bool wanted);
};
