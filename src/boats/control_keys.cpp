/*
 * Stores the window's key states in an engine system and turns them into joystick axes and reel
 * turning each frame. Nothing happens until keys have been fed once.
 */
#include "boats/control_keys.h"

void FeedControlKeys(Engine& engine, const ControlKeys& keys) {
  ControlKeyState& state = engine.System<ControlKeyState>();
  state.keys = keys;
  state.fed = true;
}

Vec2 AxesFromKeys(const ControlKeys& k) {
  // Arrow and letter count once together, and opposite keys cancel: left with D gives 0.
  float x = static_cast<float>((k.right || k.d) ? 1 : 0) - static_cast<float>((k.left || k.a) ? 1 : 0);
  float y = static_cast<float>((k.up || k.w) ? 1 : 0) - static_cast<float>((k.down || k.s) ? 1 : 0);
  return Vec2(x, y);
}

void KeyboardControls::Update() {
  ControlKeyState* state = engine().GetSystem<ControlKeyState>();
  if (!state || !state->fed) return;
  const ControlKeys& keys = state->keys;
  // A finger on the knob takes precedence over the keys.
  if (Joystick* j = joystick.get(); j && !j->isPointer) {
    Vec2 axes = AxesFromKeys(keys);
    if (axes.x != 0 || axes.y != 0) {
      j->SetAxesFromKeys(axes);
      driving_ = true;
    } else if (driving_) {
      j->PointerUp();  // back to rest, as a lifted finger would leave it
      driving_ = false;
    }
  }
  if (SteeringWheel* w = wheel.get()) {
    if (keys.reel) {
      w->SetKeyTurn(reelDegreesPerSecond);
      reeling_ = true;
    } else if (reeling_) {
      w->SetKeyTurn(0);
      reeling_ = false;
    }
  }
}
