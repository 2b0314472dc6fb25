/*
 * Moves the object along its own up axis and turns it about z, scaled by frame time.
 */
#include "boats/control_pad.h"

#include "platform/time.h"

void ControlPad::Update() {
  const float dt = Time::deltaTime();
  if (leftPad) transform().Translate(Vec3::up() * (leftPad->virtualAxes.y * speed * dt), Space::Self);
  if (rightPad) transform().Rotate(Vec3(0, 0, -rightPad->virtualAxes.x * speedRotate * dt), Space::Self);
}
