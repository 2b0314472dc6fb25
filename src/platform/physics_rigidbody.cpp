/*
 * Registers a body with the physics world while it is enabled and takes in pushes, either summed
 * for the step or applied to the velocity at once.
 */
#include "platform/physics_rigidbody.h"

#include "platform/physics.h"

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  // The floor keeps the impulse division finite for a zero or negative mass.
  const float m = mass > 1e-6f ? mass : 1e-6f;
  switch (mode) {
    case ForceMode::Force: accumulatedForce_ += force; break;
    case ForceMode::Acceleration: accumulatedAccel_ += force; break;
    case ForceMode::Impulse: velocity += force / m; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::MovePosition(const Vec3& p) { transform().SetPosition(p); }

void Rigidbody::OnEnable() {
  world_ = &engine().System<PhysicsWorld>();
  world_->Register(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(this);
  hasLastPosition_ = false;
}
