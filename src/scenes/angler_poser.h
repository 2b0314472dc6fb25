// What the angler's animator cannot know: the free hand goes to the reel's crank knob while
// he fishes (and turns with it as he winds), and on a boat's seat he sits, rowing while a
// rowing boat moves. Runs after the animator has posed the bones.
#pragma once

#include <map>
#include <string>

#include "platform/animator.h"
#include "platform/engine.h"

class AnglerPoser : public Behaviour {
 public:
  Ref<Animator> animator;  // the figure's animator, on the figure's root
  Ref<GameObject> knob;    // the reel's crank knob the left hand holds
  Ref<GameObject> player;  // the object the boats put on their seats

  void Start() override;
  void LateUpdate() override;

 private:
  Transform* Bone(const std::string& name);
  void ReachLeftHand(float weight);
  bool Seated(bool& rowing) const;

  std::map<std::string, Ref<GameObject>> bones_;
  float reach_ = 0;  // how far the hand has gone to the reel, 0..1
  Vec3 shoulder_;    // the left shoulder's rest place
  bool seated_ = false;
  float rowTime_ = 0;
};
