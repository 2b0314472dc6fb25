// Life around the lake that is only there to be seen: birds crossing the sky now and then and
// fish leaping out of their zones with a ring on the water. Draws from its own generator, so
// the run's random sequence is untouched.
#pragma once

#include <vector>

#include "platform/engine.h"

class LakeLife : public Behaviour {
 public:
  Vec3 centre;             // of the lake, at the water level
  float span = 100;        // metres the birds fly across
  std::vector<Vec3> leapSpots;  // fish zones' centres on the water, with their radius in y
  int fishKind = 0;             // species id of the leaping fish's look
  uint64_t seed = 1;

  void Start() override;
  void Update() override;

 private:
  float Next();
  struct Bird {
    Ref<GameObject> go;
    Vec3 from, to;
    float t = 1, speed = 0;
  };
  std::vector<Bird> birds_;
  Ref<GameObject> fish_, ring_;
  Vec3 leapFrom_, leapTo_;
  float leapT_ = 1, ringT_ = 1, nextLeap_ = 4, nextFlock_ = 2;
  uint64_t s_ = 1;
};
