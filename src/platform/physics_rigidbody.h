// A rigid body: moves its object under gravity, forces and drag, and rests on what it
// touches. Only linear motion is simulated; the body keeps the rotation it is given.
#pragma once

#include "platform/object.h"

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
 public:
  float mass = 1.0f;
  float drag = 0.0f;         // linear damping per second
  float angularDrag = 0.05f;  // kept for settings; rotation is not simulated
  bool useGravity = true;
  // A kinematic body is moved only by its transform; gravity, forces and contacts leave it be.
  bool isKinematic = false;
  float friction = 0.6f;     // Coulomb factor against what it rests on
  float bounciness = 0.0f;   // share of the normal speed kept on impact
  Vec3 velocity;

  // Adds to the force applied over the next physics step (Force, Acceleration) or changes the
  // velocity at once (Impulse, VelocityChange).
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  Vec3 position() const;
  // Moves the body to p; for a kinematic body the step derives its speed from the move.
  void MovePosition(const Vec3& p);
  // Speed of a kinematic body over the last step (its velocity field is left alone).
  Vec3 pointVelocity() const { return isKinematic ? kinematicVelocity_ : velocity; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class LineRope;
  PhysicsWorld* world_ = nullptr;
  Vec3 accumulatedForce_;      // in newtons
  Vec3 accumulatedAccel_;
  Vec3 lastPosition_;
  Vec3 kinematicVelocity_;
  bool hasLastPosition_ = false;
  int worldIndex_ = -1;
};
