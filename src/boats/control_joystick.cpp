/*
 * Moves the object along its own up axis and turns it about z, scaled by frame time; a missing
 * stick skips its part.
 */
#include "boats/control_joystick.h"

#include "platform/time.h"

void ControlJoystick::Update() {
  const float dt = Time::deltaTime();
  if (leftJoystick) transform().Translate(Vec3::up() * (leftJoystick->virtualAxes.y * speed * dt), Space::Self);
  if (rightJoystick) transform().Rotate(Vec3(0, 0, -rightJoystick->virtualAxes.x * speedRotate * dt), Space::Self);
}
