// The clocks. Game time runs at the time scale; unscaled time follows the real frame time.
// Physics steps are 0.02 s of game time; during a step deltaTime() is the step time.
#pragma once

#include <cstdint>

struct TimeState {
  double time = 0.0;            // game clock (scaled)
  double fixedTime = 0.0;       // game clock at the current physics step
  double unscaledTime = 0.0;    // real time since start, as the frames report it
  float deltaTime = 0.0f;       // scaled frame time
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame counts as at most this
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

namespace Time {
float deltaTime();          // frame time, or step time inside FixedUpdate
float unscaledDeltaTime();
float fixedDeltaTime();
float time();               // game clock in seconds
float unscaledTime();
float timeScale();
void SetTimeScale(float scale);
int64_t frameCount();
}  // namespace Time
