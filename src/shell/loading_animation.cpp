/*
 * Scales each ring's turn by the frame time, so its speed does not depend on the frame rate.
 */
#include "shell/loading_animation.h"

#include "platform/time.h"

void LoadingAnimation::Update() {
  const float dt = Time::deltaTime();
  if (OuterCircle) OuterCircle->transform.Rotate(Vec3(0, 0, -100.0f * dt));
  if (InnerCircle) InnerCircle->transform.Rotate(Vec3(0, 0, -80.0f * dt));
}
