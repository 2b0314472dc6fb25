// A decorative fish swimming along its path; its pace wanders with noise.
#pragma once

#include "fishing/fishing_links.h"

class Fish : public Behaviour {
 public:
  float rand1 = 1, rand2 = 1;
  bool reverse = false;
  Ref<Animator> pathAnimator;  // moves it along its path; boolean "Reversed"
  Ref<Animator> fishAnimator;  // its swimming

  // The pace factor n in [1, 2] at a time.
  float Pace(float time) const;

  void Start() override;
  void Update() override;
};
