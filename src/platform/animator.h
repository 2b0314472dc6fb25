// Animation state machines. A controller is data: parameters, states with clips, and
// transitions on parameter conditions and exit times (plus any-state transitions). An
// Animator runs one controller on its object after every Update; clips are callbacks of
// normalized time that src/art fills with procedural motion.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

// Poses the animated object at normalized time t (0..1 over one play of the clip).
// weight is 1 outside cross-fades; during one, the incoming clip is called after the
// outgoing one with the blend weight so far, and should blend its pose toward its own by it.
using ClipFunction = std::function<void(GameObject& target, float t, float weight)>;

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = true;
  ClipFunction sample;  // may be empty (a state that only waits)
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
// If / IfNot test bools and triggers; Greater / Less test floats and ints; Equals / NotEqual ints.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  // With exitTime below 1 the transition may fire at that point of every loop; from 1 on,
  // once the state's normalized time has reached it.
  float exitTime = 1.0f;
  float duration = 0.0f;  // cross-fade in seconds
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& If(const std::string& p) { return Add(AnimatorConditionMode::If, p, 0); }
  AnimatorTransition& IfNot(const std::string& p) { return Add(AnimatorConditionMode::IfNot, p, 0); }
  AnimatorTransition& Greater(const std::string& p, float v) { return Add(AnimatorConditionMode::Greater, p, v); }
  AnimatorTransition& Less(const std::string& p, float v) { return Add(AnimatorConditionMode::Less, p, v); }
  AnimatorTransition& Equals(const std::string& p, int v) { return Add(AnimatorConditionMode::Equals, p, static_cast<float>(v)); }
  AnimatorTransition& NotEqual(const std::string& p, int v) { return Add(AnimatorConditionMode::NotEqual, p, static_cast<float>(v)); }
  AnimatorTransition& ExitTime(float t) { hasExitTime = true; exitTime = t; return *this; }
  AnimatorTransition& Duration(float seconds) { duration = seconds; return *this; }

 private:
  AnimatorTransition& Add(AnimatorConditionMode m, const std::string& p, float v) {
    conditions.push_back({m, p, v});
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be empty: the state lasts 1 s and poses nothing
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;  // checked in order
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's
  std::string defaultState;  // empty: the first state

  AnimatorController& AddParameter(const std::string& n, AnimatorParameterType type);
  // Adds a state (the first added becomes the default) and returns it for transitions.
  AnimatorState& AddState(const std::string& n, AnimationClipPtr clip = nullptr, float speed = 1.0f);
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
  AnimatorTransition& AddAnyStateTransition(const std::string& to);

  const AnimatorState* FindState(const std::string& n) const;
  const AnimatorParameter* FindParameter(const std::string& n) const;
  // Names a transition's destination or condition parameter that does not exist; empty when sound.
  std::string Validate() const;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
 public:
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Keep state and parameters when the object is hidden; otherwise showing it starts over.
  bool keepStateOnDisable = false;

  void SetController(AnimatorControllerPtr controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. Unknown names and wrong kinds are ignored with a warning.
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;  // also reads a trigger's set state
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return GetBool(name); }
  bool HasParameter(const std::string& name) const;

  // The state playing (the source while a cross-fade runs).
  const std::string& GetCurrentStateName() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  float normalizedTime() const { return time_; }
  bool IsInTransition() const { return !next_.empty(); }
  const std::string& GetNextStateName() const { return next_; }
  // Jumps to a state at once (normalized time given).
  void Play(const std::string& state, float normalizedTime = 0.0f);
  // Back to the default state with default parameters.
  void Rebind();

  // Advances by dt seconds and poses the object (the animator system calls it).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  Value* Param(const std::string& name, AnimatorParameterType want, bool quiet = false);
  const Value* Param(const std::string& name) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);
  const AnimatorTransition* PickTransition(float prevTime, float nowTime) const;
  void Begin(const AnimatorTransition& t);
  void Enter(const std::string& state, float normalizedTime);
  void Sample();
  static float Length(const AnimatorState* s);

  AnimatorControllerPtr controller_;
  std::map<std::string, Value> params_;
  std::string current_;
  float time_ = 0;  // normalized time of the current state
  std::string next_;
  float nextTime_ = 0;
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  bool registered_ = false;
  bool hiddenSinceEnable_ = false;
};

// Runs every enabled animator after Update, before delayed calls and LateUpdate.
class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
  void OnUpdate() override;
  void Add(Animator* a);
  void OnComponentDestroyed(Component* c) override;

 private:
  Engine& engine_;
  std::vector<Ref<Animator>> animators_;
};
