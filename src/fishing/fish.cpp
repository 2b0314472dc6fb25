/*
 * Drives two animators from one noise pace, so a pace of 1.5 gives the path speed 0.375 and the
 * swimming 2.25.
 */
#include "fishing/fish.h"

#include "platform/random.h"

void Fish::Start() {
  rand1 = Random::Range(0.5f, 1.5f);
  rand2 = Random::Range(0.5f, 1.5f);
}

float Fish::Pace(float time) const { return 1.0f + Mathf::PerlinNoise(time * rand1, time * rand2); }

void Fish::Update() {
  float n = Pace(Time::time());
  if (Animator* p = pathAnimator.get()) {
    if (reverse) p->SetBool("Reversed", true);
    p->speed = n * 0.25f;
  }
  if (Animator* a = fishAnimator.get()) a->speed = n * 1.5f;
}
