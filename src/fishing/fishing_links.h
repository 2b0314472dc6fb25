// The pieces a fishing location takes from other folders: animation, sound, widgets, pointer
// input, the touch controls and the game manager's catalogs. Animation, sound and widgets come
// from their own headers when those are in the build; until then a small stand-in with the
// same name and only the members fishing uses keeps the location playable. The stand-ins give
// way by themselves once the real header exists (rebuild from clean after it arrives: a build
// tree does not know that a header it never found has appeared).
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/time.h"

// ---------------------------------------------------------------- animation
#if __has_include("platform/animator.h")
#include "platform/animator.h"
#else
// Parameters only: the clips come with the animation system.
class Animator : public Behaviour {
 public:
  float speed = 1.0f;
  void SetBool(const std::string& n, bool v) { values_[n] = v ? 1 : 0; }
  bool GetBool(const std::string& n) const { return Get(n) != 0; }
  void SetInteger(const std::string& n, int v) { values_[n] = v; }
  int GetInteger(const std::string& n) const { return Get(n); }
  void SetFloat(const std::string& n, float v) { floats_[n] = v; }
  float GetFloat(const std::string& n) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetTrigger(const std::string& n) { values_[n] = 1; }
  void ResetTrigger(const std::string& n) { values_[n] = 0; }
  bool IsTriggerSet(const std::string& n) const { return GetBool(n); }
  bool IsInState(const std::string& n) const { return state_ == n; }
  void Play(const std::string& state, float = 0.0f) { state_ = state; }

 private:
  int Get(const std::string& n) const {
    auto it = values_.find(n);
    return it == values_.end() ? 0 : it->second;
  }
  std::map<std::string, int> values_;
  std::map<std::string, float> floats_;
  std::string state_;
};
#endif

// ---------------------------------------------------------------- sound
#if __has_include("platform/audio.h")
#include "platform/audio.h"
#else
struct AudioClip {
  std::string name;
  float length = 1.0f;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
// Remembers what would play; the mixer comes with the audio system.
class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  void Play() { playing_ = true; ++plays_; }
  void Stop() { playing_ = false; }
  void PlayOneShot(const AudioClipPtr&, float = 1.0f) { ++plays_; }
  bool isPlaying() const { return playing_; }
  int plays() const { return plays_; }

 private:
  bool playing_ = false;
  int plays_ = 0;
};
#endif

// ---------------------------------------------------------------- widgets and pointer input
#if __has_include("platform/ui_widgets.h") && __has_include("platform/ui_events.h")
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"
#define FISHING_HAVE_UI 1
#else
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  void CrossFadeAlpha(float a, float, bool) { alpha_ = a; }

 private:
  float alpha_ = 1.0f;
};
class Image : public Graphic {
 public:
  std::string spriteName;
  float fillAmount = 1.0f;
  bool SetSprite(const std::string& name) {
    spriteName = name;
    return true;
  }
};
class Text : public Graphic {
 public:
  std::string text;
};
class Slider : public Behaviour {
 public:
  float value() const { return value_; }
  void SetValue(float v) { value_ = Mathf::Clamp01(v); }
  void SetValueWithoutNotify(float v) { SetValue(v); }

 private:
  float value_ = 0.0f;
};
struct PointerState {
  int id = 0;
  Vec2 position;
  Vec2 pressPosition;
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool overUi = false;
};
// The 3D view's pointer only; widgets come with the interface system.
class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine&) {}
  int Order() const override { return -100; }
  void PointerDown(int id, Vec2 screen) { queue_.push_back({0, id, screen}); }
  void PointerMove(int id, Vec2 screen) { queue_.push_back({1, id, screen}); }
  void PointerUp(int id, Vec2 screen) { queue_.push_back({2, id, screen}); }
  void OnInput() override {
    state_.pressedThisFrame = state_.releasedThisFrame = false;
    for (auto& q : queue_) {
      if (q.id != 0) continue;
      have_ = true;
      state_.position = q.pos;
      if (q.kind == 0) {
        state_.held = true;
        state_.pressedThisFrame = true;
        state_.pressPosition = q.pos;
      } else if (q.kind == 2) {
        state_.held = false;
        state_.releasedThisFrame = true;
      }
    }
    queue_.clear();
  }
  bool GetScenePointer(PointerState& out) const {
    if (!have_) return false;
    out = state_;
    return true;
  }
  bool IsPointerOverGameObject(int = 0) const { return false; }

 private:
  struct Queued {
    int kind;
    int id;
    Vec2 pos;
  };
  std::vector<Queued> queue_;
  PointerState state_;
  bool have_ = false;
};
#endif

// ---------------------------------------------------------------- touch controls
#include "boats/joystick.h"
#include "boats/steering_wheel.h"

// ---------------------------------------------------------------- catalogs and vibration
#include "core/game_manager.h"

// ---------------------------------------------------------------- notices
#include "shell/info_box_ui.h"
