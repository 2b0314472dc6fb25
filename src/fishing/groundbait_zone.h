// A cloud of groundbait on the water: it carries the groundbait's species and weight bonus
// for as long as it lives, joins a zone of the same groundbait it lands in, and goes when
// its time runs out. Fish of its species come to a hook inside it (see LevelManager).
#pragma once

#include <vector>

#include "platform/object.h"

class GroundbaitZone : public Behaviour {
 public:
  float Radius = 3;                 // metres; the zone template's x scale
  int idFish = -1;                  // the groundbait's species (-1: none)
  float weightFactor = 1.1f;        // the groundbait's weight bonus for its species
  float groundbaitTimeLife = 60;    // seconds left

  // The live zones whose radius reaches the point, in scene order.
  static std::vector<GroundbaitZone*> ZonesAt(Engine& engine, const Vec3& point);
  // Whether the zone has merged into another or run out (it goes at the end of the frame).
  bool gone() const { return gone_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool gone_ = false;
};
