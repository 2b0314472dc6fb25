// A spinning lure: rises while the reel is turned and sinks while it rests; a fish can take
// it only inside its depth band. Its close-up frame shows green inside the band, red outside.
#pragma once

#include "fishing/fishing_links.h"

class FishingScript;
class LureCamera;

class Lure : public Behaviour {
 public:
  Ref<GameObject> lureChild;        // the part that moves up and down
  Ref<Animator> lureAnimator;       // integer parameter "Anim"
  float lureWeightGravityUp = 0.1f;    // rise rate factor
  float lureWeightGravityDown = 0.1f;  // sink rate, units per second
  Vec2 lureTakeRegion{-0.02f, 0.02f};  // x lower, y upper bound of the takeable band
  bool isTakeRegion = false;
  Vec3 localPositionStart;
  float y_pos_dst = 0.033f;         // current local height, in [-0.033, 0.033]
  Ref<FishingScript> fishing;
  Ref<LureCamera> lure_camera;

  static constexpr float kTop = 0.033f;

  void Start() override;
  void Update() override;

 private:
  void SetChildHeight(float y);
};
