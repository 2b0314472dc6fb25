// The lure's close-up: an inset camera that follows the lure while fishing and tells the lure
// animation whether it is being pulled through the water.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/render.h"

class FishingScript;

class LureCamera : public Behaviour {
 public:
  Ref<Camera> PlayerCam;
  Ref<Camera> floatCam;  // this camera
  Ref<Image> imgFrame;
  float floatCamWidth = 0;
  Ref<GameObject> CurrentLure;     // found by the tag "Lure"
  Quat CurrentLureStartRotation;   // its local rotation when found
  Vec3 PrevPosition;
  Ref<FishingScript> fishingScript;

  // Puts the lure back to the local rotation it had when found.
  void ResetTransformLure();
  // The camera's displacement since the previous call x 1000; remembers the position.
  float GetVelocity();

  void Start() override;
  void FixedUpdate() override;

 private:
  Animator* lureAnimator() const;
};
