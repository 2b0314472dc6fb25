#include "fishing/fish_scene.h"

#include "platform/engine.h"
#include "platform/time.h"

void FishScene::OnTriggerStay(Collider&) {
  // Several colliders inside still move it once per physics step.
  double now = engine().time().fixedTime;
  if (now == lastStep_) return;
  lastStep_ = now;
  transform().Translate(transform().up() * (2.0f * Time::fixedDeltaTime()), Space::World);
}
