/*
 * Matches the reel's animation speed to the velocity of the handle; SoundPlayer reads the same
 * animator speed for its reel sound.
 */
#include "fishing/real.h"

void Real::Start() {
  if (leftHandObject) leftHandObject->SetActive(false);
  if (!animator) animator = GetComponent<Animator>();
  if (!steeringWheel) steeringWheel = engine().FindObjectOfType<SteeringWheel>(true);
}

void Real::Update() {
  if (!steeringWheel) steeringWheel = engine().FindObjectOfType<SteeringWheel>(true);
  if (!animator) return;
  float v = steeringWheel ? steeringWheel->velocity : 0.0f;
  if (v > 0) {
    animator->SetBool("isRealRotation", true);
    // A velocity of 0.05 gives normal speed, 1.
    animator->speed = v * 20;
  } else {
    // Speed 0 freezes the reel in its present pose, and isRealRotation stays set.
    animator->speed = 0;
  }
}
