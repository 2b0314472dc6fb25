// Desktop keyboard helpers for the touch controls: arrow keys or WASD push the joystick's
// axes, a held key turns the reel handle, and what the action key does is the scene's. The
// window feeds the key states once per frame through FeedControlKeys; the scene adds a
// KeyboardControls next to its controls.
#pragma once

#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "platform/engine.h"

// Which keys are down this frame (arrows and WASD merged by the caller or here).
struct ControlKeys {
  bool left = false, right = false, up = false, down = false;  // arrows
  bool a = false, d = false, w = false, s = false;             // WASD
  bool reel = false;                                           // winds the reel handle
  bool action = false;  // the main action key went down since the last frame (Space)
};

// Holds the latest key states for the frame (an engine system, so it lives with the engine).
class ControlKeyState : public EngineSystem {
 public:
  explicit ControlKeyState(Engine&) {}
  ControlKeys keys;
  bool fed = false;  // keys have arrived at least once (a keyboard exists)
};

// The window's hook: call once per frame before Engine::Frame with the keys held now.
void FeedControlKeys(Engine& engine, const ControlKeys& keys);

// The joystick axes the keys ask for: x right minus left, y up minus down.
Vec2 AxesFromKeys(const ControlKeys& keys);

class KeyboardControls : public Behaviour {
 public:
  Ref<Joystick> joystick;
  Ref<SteeringWheel> wheel;
  // How fast a held reel key turns the handle, degrees per second (3 degrees a frame at 60).
  float reelDegreesPerSecond = 180;

  void Update() override;

 private:
  bool driving_ = false;   // the keys moved the joystick last frame
  bool reeling_ = false;
};
