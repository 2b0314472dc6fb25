// A river's flow made visible: flecks of foam and leaves drifting along the channel at the
// current's speed, in one small mesh rebuilt each frame.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

class LocationGround;

class RiverCurrent : public Behaviour {
 public:
  // Scatters count flecks over the channel of ground (read here only).
  void Setup(const LocationGround& ground, float speed, float halfWidth, int count, uint64_t seed);
  void LateUpdate() override;

 private:
  struct Fleck {
    float x, offset, speed, length;
  };
  // The channel every half metre along X: its middle and how far each way the water is deep
  // enough to show a fleck.
  struct Slice {
    float centre, left, right;
  };
  Slice At(float x) const;
  std::vector<Slice> slices_;
  float size_ = 0, water_ = 0;
  std::vector<Fleck> flecks_;
  MeshPtr mesh_;
};
