// The capsule character mover: Move slides along what it meets, climbs walkable slopes,
// stays on the ground while walking down, and is blocked by other colliders. It tells the
// Behaviours of its object what it touched (OnControllerColliderHit) before Move returns.
#pragma once

#include "platform/physics.h"

class CharacterController;

// One thing the mover touched during a Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  Vec3 moveDirection;
  float moveLength = 0;
  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

enum CollisionFlags { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

// Upright capsule (along the object's Y) of the given height and radius around center.
class CharacterController : public Collider {
 public:
  CharacterController() { AddKind(ComponentKind::CharacterController); }
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45.0f;   // steepest walkable ground, degrees
  float stepOffset = 0.3f;    // how far below it still follows the ground when walking down
  float skinWidth = 0.02f;    // touching within this counts as a contact
  int collisionMask = Physics::AllLayers;

  // Moves by motion (world units), sliding along obstacles; returns CollisionFlags bits.
  int Move(const Vec3& motion);
  // Moves at speed (units per second, the vertical part ignored) with gravity, like walking.
  bool SimpleMove(const Vec3& speed);
  // Actual speed of the last move.
  Vec3 velocity() const { return velocity_; }
  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }

  WorldShape ComputeShape() const override;

 private:
  WorldShape ShapeAt(const Vec3& position) const;
  Vec3 velocity_;
  float fallSpeed_ = 0;
  bool grounded_ = false;
  int flags_ = 0;
};
