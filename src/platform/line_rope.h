// The fishing line: a chain of simulated points in two sections. Section 1 runs from the
// start object (where the line leaves the rod) to the float point; section 2 from the float
// point to the hook holder. The points keep their link lengths under gravity (position based,
// with tethers from the fixed start so a heavy end cannot stretch the line). An end whose
// object has a non-kinematic Rigidbody hangs on the line and is pulled by it; any other end
// object is followed as it moves.
#pragma once

#include <string>
#include <vector>

#include "platform/physics.h"

struct RopeMaterial {
  std::string name;
  Color color = Color::white();
};

class LineRope : public Behaviour {
 public:
  Ref<GameObject> startObject;  // the rod's line point; without one the rope's own object
  Ref<GameObject> floatPoint;   // the end of section 1
  Ref<GameObject> endObject;    // the hook/lure holder, end of section 2 (optional)
  float section1Length = 5.0f;  // the visible line length, metres
  int section1Links = 20;
  int section2Links = 1;
  float section2Length = 0.0f;  // metres; 0 takes the float-to-holder distance at Regenerate
  float diameter = 0.003f;
  RopeMaterial bodyMaterial;
  RopeMaterial sectionMaterial;
  float linkMass = 0.002f;      // kg per link
  float damping = 0.5f;         // share of link speed lost per second
  int iterations = 12;          // constraint passes per sub-step
  int substeps = 2;
  bool collideWithGround = true;  // links rest on static colliders (terrain, lake bottom)
  int collisionMask = Physics::AllLayers;

  // Rebuilds the links from the settings now, laid straight between the end objects.
  void Regenerate();
  // Points along the line: section 1's start first, the float point at section1PointCount()-1,
  // the holder last. The renderer draws a line through them.
  const std::vector<Vec3>& points() const { return pos_; }
  int pointCount() const { return static_cast<int>(pos_.size()); }
  int section1PointCount() const { return generatedLinks1_ + 1; }
  int section1LinkCount() const { return generatedLinks1_; }
  int section2LinkCount() const { return generatedLinks2_; }
  // Velocity of link i (the segment between points i and i+1), from its last step.
  Vec3 LinkVelocity(int link) const;
  // Speed of section 1's first link, the one hanging from the rod.
  float FirstLinkSpeed() const { return LinkVelocity(0).magnitude(); }
  // Length along section 1's points as it is now.
  float CurrentSection1Length() const;
  bool generated() const { return !pos_.empty(); }

  // Advanced by the physics world after the bodies move.
  void Step(float dt);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class End { Free, Pinned, Body };
  End EndKind(const Ref<GameObject>& go, Rigidbody** body) const;
  Vec3 StartPosition() const;
  void Tether(int root, int first, int last, float seg);

  std::vector<Vec3> pos_, prev_, vel_;
  std::vector<Vec3> before_;  // positions at the start of a sub-step (kept to spare allocations)
  std::vector<float> invMass_;
  std::vector<char> pinned_;
  int generatedLinks1_ = 0, generatedLinks2_ = 0;
  float seg1_ = 0, seg2_ = 0;
  Vec3 startPrev_, floatPrev_, endPrev_;
  PhysicsWorld* world_ = nullptr;
  std::vector<PhysicsWorld::SolidShape> ground_;
};
