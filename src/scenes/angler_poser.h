// What the angler's animator cannot know: the free hand goes to the reel's crank knob while
// he fishes, and turns with it as he winds. Runs after the animator has posed the bones.
#pragma once

#include <map>
#include <string>

#include "platform/animator.h"
#include "platform/engine.h"

class AnglerPoser : public Behaviour {
 public:
  Ref<Animator> animator;  // the figure's animator, on the figure's root
  Ref<GameObject> knob;    // the reel's crank knob the left hand holds

  void Start() override;
  void LateUpdate() override;

 private:
  Transform* Bone(const std::string& name);
  void ReachLeftHand(float weight);

  std::map<std::string, Ref<GameObject>> bones_;
  float reach_ = 0;  // how far the hand has gone to the reel, 0..1
  Vec3 shoulder_;    // the left shoulder's rest place
};
