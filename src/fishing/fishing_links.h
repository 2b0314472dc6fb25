// The pieces a fishing location takes from other folders: animation, sound, widgets, pointer
// input, the touch controls and the game manager's catalogs. Each comes from its own header
// when that header is in the build; until then a small stand-in with the same name and only
// the members fishing uses keeps the location playable. The stand-ins give way by themselves
// as soon as the real header exists, so nothing else needs to change then.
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
#if __has_include("boats/joystick.h") && __has_include("boats/steering_wheel.h")
#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#else
enum class JoystickType { square = 0, circle = 1 };
// The movement joystick: axes from a finger's drag, flick speed per physics step.
class Joystick : public Behaviour {
 public:
  Vec2 virtualAxes;
  int joystickZone = 100;
  Vec2 startPosition;
  Vec2 endPosition;
  bool isPointer = false;
  Vec2 velocity;
  Vec2 previousPosition;
  float xDegreesPerSecond = 0, yDegreesPerSecond = 0;
  void SetObjectPosition(const std::string&) { velocity = Vec2(); }
  void PointerDown() { isPointer = true; }
  void Drag(Vec2 screen) {
    endPosition = screen - startPosition;
    float zone = static_cast<float>(joystickZone);
    if (endPosition.magnitude() > zone) endPosition = endPosition.normalized() * zone;
    virtualAxes = endPosition / zone;
  }
  void PointerUp() {
    virtualAxes = Vec2();
    isPointer = false;
  }
  void FixedUpdate() override {
    xDegreesPerSecond = Mathf::Clamp(std::abs(virtualAxes.x - previousPosition.x), 0.0f, 3.0f);
    yDegreesPerSecond = Mathf::Clamp(std::abs(virtualAxes.y - previousPosition.y), 0.0f, 3.0f);
    previousPosition = virtualAxes;
    velocity = Vec2(xDegreesPerSecond, yDegreesPerSecond);
    if (velocity.magnitude() > 3.0f) velocity = velocity.normalized() * 3.0f;
  }
};
// The reel handle: a wheel turned by a finger; velocity is the winding speed.
class SteeringWheel : public Behaviour {
 public:
  float wheelAngle = 0;
  float wheelTempAngle = 0;
  bool isHold = false;
  Vec2 wheelCenter;
  Vec2 touchPos;
  float velocity = 0;
  float yDegreesPerSecond = 0;
  void PointerDown(Vec2 screen) {
    isHold = true;
    touchPos = screen;
    wheelTempAngle = AngleOf(screen);
  }
  void Drag(Vec2 screen) { touchPos = screen; }
  void PointerUp() { isHold = false; }
  void EndDrag() { isHold = false; }
  void Update() override {
    float dt = Time::deltaTime();
    if (isHold) {
      float a = AngleOf(touchPos);
      float turn = touchPos.x >= wheelCenter.x ? a - wheelTempAngle : wheelTempAngle - a;
      if ((touchPos - wheelCenter).magnitude() <= 5.0f) turn = 0;
      wheelTempAngle = a;
      wheelAngle += turn;
      yDegreesPerSecond = std::abs(turn);
      velocity = Mathf::MoveTowards(velocity, yDegreesPerSecond * 0.006666667f, 0.5f * dt);
    } else if (velocity > 0) {
      velocity = Mathf::MoveTowards(velocity, 0.0f, 0.5f * dt);
    }
  }

 private:
  float AngleOf(Vec2 p) const {
    Vec2 d = p - wheelCenter;
    if (d.magnitude() < 1e-6f) return 0;
    return std::acos(Mathf::Clamp(d.y / d.magnitude(), -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};
#endif

// ---------------------------------------------------------------- catalogs and vibration
#if __has_include("core/game_manager.h")
#include "core/game_manager.h"
#else
struct GameItem {
  std::string Name;
  std::string Icon;
  std::string Model;
};
struct GameFish {
  std::string Name;
  std::string Icon;
  std::string Model;
  Vec2 Weight;  // y: the heaviest the species grows, kg
};
struct GameItemRod : GameItem {
  float range_cast = 10;
  float Tenson = 0;
};
struct GameItemLines : GameItem {
  float Tenson = 0.1f;
};
struct GameItemHook : GameItem {
  int32_t size = 12;
};
struct FishIdBaits {
  int32_t id = 0;
};
struct GameItemBaits : GameItem {
  bool isSpinningMethod = false;
  float weight_factor = 1;
  std::vector<FishIdBaits> fishIdBaits;
};
// The catalogs the bite and the fight read, and the player's vibration.
class GameManager : public Behaviour {
 public:
  std::vector<GameFish> game_fish;
  std::vector<GameItemRod> game_rods;
  std::vector<GameItemLines> game_lines;
  std::vector<GameItemHook> game_hooks;
  std::vector<GameItemBaits> game_baits;
  static GameManager* Instance() { return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<GameManager>(true) : nullptr; }
  void Vibrate() { engine().device().Vibrate(); }
};
#endif

// ---------------------------------------------------------------- notices
#if __has_include("shell/info_box_ui.h")
#include "shell/info_box_ui.h"
#else
// The fishing pop-up queue: 0 the fish got away, 1 the line broke.
class InfoBoxUI : public Behaviour {
 public:
  std::vector<int> shown;
  void ShowInfoBox(int type_id) { shown.push_back(type_id); }
};
#endif
