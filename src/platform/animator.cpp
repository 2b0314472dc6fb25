/*
 * Runs a state machine that decides which clip poses an object. The controller holds states,
 * transitions and parameter defaults; an Animator copies those parameters in Rebind and keeps its
 * own place, so setting values on it leaves the controller unchanged. AnimatorSystem calls Advance
 * on active animators, which moves time, continues a cross-fade or looks for a transition, and
 * then has Sample apply the pose. State times are normalised, 1 being one clip length. A non-empty
 * next_ means a fade is running, during which no other transition is picked.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

// ---------------------------------------------------------------- controller

AnimatorController& AnimatorController::AddParameter(const std::string& n, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = n;
  p.type = type;
  parameters.push_back(p);
  return *this;
}

AnimatorState& AnimatorController::AddState(const std::string& n, AnimationClipPtr clip, float speed) {
  AnimatorState s;
  s.name = n;
  s.clip = std::move(clip);
  s.speed = speed;
  states.push_back(std::move(s));
  // The first state added becomes the default unless one was named before.
  if (defaultState.empty()) defaultState = n;
  return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
  for (auto& s : states)
    if (s.name == from) {
      s.transitions.push_back({});
      s.transitions.back().destination = to;
      return s.transitions.back();
    }
  // An unknown source gets a state of its own, so the mistake shows in Validate().
  AnimatorState& s = AddState(from);
  s.transitions.push_back({});
  s.transitions.back().destination = to;
  return s.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
  anyStateTransitions.push_back({});
  anyStateTransitions.back().destination = to;
  return anyStateTransitions.back();
}

// The first match wins, so a later state with the same name is not found by name.
const AnimatorState* AnimatorController::FindState(const std::string& n) const {
  for (auto& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& n) const {
  for (auto& p : parameters)
    if (p.name == n) return &p;
  return nullptr;
}

// Returns the first problem found, or an empty string. An empty defaultState passes because Rebind
// then falls back to the first state.
std::string AnimatorController::Validate() const {
  if (!defaultState.empty() && !FindState(defaultState)) return "default state '" + defaultState + "' does not exist";
  auto check = [&](const AnimatorTransition& t, const std::string& from) -> std::string {
    if (!FindState(t.destination)) return "transition from '" + from + "' goes to unknown state '" + t.destination + "'";
    for (auto& c : t.conditions)
      if (!FindParameter(c.parameter)) return "transition from '" + from + "' tests unknown parameter '" + c.parameter + "'";
    return {};
  };
  for (auto& t : anyStateTransitions)
    if (auto e = check(t, "any state"); !e.empty()) return e;
  for (auto& s : states)
    for (auto& t : s.transitions)
      if (auto e = check(t, s.name); !e.empty()) return e;
  return {};
}

// ---------------------------------------------------------------- parameters

void Animator::SetController(AnimatorControllerPtr c) {
  // Current and next states are held by name and parameters by copy, so all of them must be
  // rebuilt for the new controller.
  controller_ = std::move(c);
  Rebind();
}

// Drops any fade and puts parameters back to their defaults. Without a controller or a valid start
// state current_ stays empty, and Advance then does nothing. No pose is applied here; that waits
// for the next Sample.
void Animator::Rebind() {
  params_.clear();
  current_.clear();
  next_.clear();
  time_ = nextTime_ = fadeElapsed_ = fadeDuration_ = 0;
  if (!controller_) return;
  for (auto& p : controller_->parameters) {
    Value v{p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset whatever its default says, or it could fire a transition straight
    // after binding.
    v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    params_[p.name] = v;
  }
  std::string start = controller_->defaultState;
  if (start.empty() && !controller_->states.empty()) start = controller_->states.front().name;
  if (controller_->FindState(start)) Enter(start, 0);
}

// Gives the setters their slot, or nullptr for an unknown name or wrong kind, in which case they
// change nothing. Bool and Trigger are interchangeable because both live in b.
Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType want, bool quiet) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    if (!quiet) Debug::LogWarning("Parameter '" + name + "' does not exist.");
    return nullptr;
  }
  auto t = it->second.type;
  bool boolish = (want == AnimatorParameterType::Bool || want == AnimatorParameterType::Trigger) &&
                 (t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger);
  if (t != want && !boolish) {
    if (!quiet) Debug::LogWarning("Parameter '" + name + "' is of another kind.");
    return nullptr;
  }
  return &it->second;
}

// Used by the getters and conditions, this one checks no kind and logs nothing. GetInteger on a
// Float parameter therefore returns the integer default copied by Rebind, not the float.
const Animator::Value* Animator::Param(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool v) {
  if (Value* p = Param(name, AnimatorParameterType::Bool)) p->b = v;
}
bool Animator::GetBool(const std::string& name) const {
  const Value* p = Param(name);
  return p && p->b;
}
void Animator::SetInteger(const std::string& name, int v) {
  if (Value* p = Param(name, AnimatorParameterType::Int)) p->i = v;
}
int Animator::GetInteger(const std::string& name) const {
  const Value* p = Param(name);
  return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float v) {
  if (Value* p = Param(name, AnimatorParameterType::Float)) p->f = v;
}
float Animator::GetFloat(const std::string& name) const {
  const Value* p = Param(name);
  return p ? p->f : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
  // Stays set across frames until a transition that tests it begins, or until it is reset.
  if (Value* p = Param(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Value* p = Param(name, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::HasParameter(const std::string& name) const { return params_.count(name) != 0; }

// ---------------------------------------------------------------- playing

float Animator::Length(const AnimatorState* s) {
  // A state without a clip counts as one second long, so exit times still work for it. The lower
  // bound below keeps Advance from dividing by zero.
  if (!s || !s->clip) return 1.0f;
  return std::max(s->clip->length, 1e-4f);
}

void Animator::Enter(const std::string& state, float t) {
  current_ = state;
  time_ = t;
  next_.clear();
  fadeElapsed_ = fadeDuration_ = 0;
}

// Cuts to the state at once, abandoning any fade, and poses the object without waiting for the
// next update. An unknown state leaves the current one playing.
void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller_ || !controller_->FindState(state)) {
    Debug::LogWarning("Animator has no state '" + state + "'.");
    return;
  }
  Enter(state, normalizedTime);
  Sample();
}

// All conditions must hold, and an empty list does. An unknown parameter fails the whole
// transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Value* p = Param(c.parameter);
    if (!p) return false;
    float v = p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p->b; break;
      case AnimatorConditionMode::IfNot: ok = !p->b; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      // Equality compares whole numbers, with the threshold rounded to the nearest one, so 2.9999
      // matches 3.
      case AnimatorConditionMode::Equals: ok = p->i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: ok = p->i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears just the triggers this transition tests; Bools and unrelated triggers keep their values.
void Animator::Consume(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    auto it = params_.find(c.parameter);
    if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.b = false;
  }
}

namespace {
// Exit time below 1 may fire at that point of every loop; from 1 on, once reached.
// Times add up frame by frame, so "reached" allows for float rounding.
bool ExitReached(const AnimatorTransition& t, float prev, float now) {
  if (!t.hasExitTime) return true;
  constexpr float kSlack = 1e-5f;
  float e = t.exitTime - kSlack;
  if (t.exitTime >= 1.0f) return now >= e;
  // Compares how many exit points were passed before and after the step. For exit time 0.75, going
  // from 0.70 to 0.80 lifts the floor from -1 to 0 and fires; 0.80 to 0.90 stays at 0 and does
  // not; 1.70 to 1.80 fires again.
  return now >= e && std::floor(now - e) > std::floor(prev - e);
}
}  // namespace

// Takes the first usable transition in list order, any-state ones before those of the current
// state. prev and now are the state's time before and after this step.
const AnimatorTransition* Animator::PickTransition(float prev, float now) const {
  auto usable = [&](const AnimatorTransition& t) {
    // Without conditions or an exit time a transition would fire every frame: ignored.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    return ExitReached(t, prev, now) && ConditionsHold(t) && controller_->FindState(t.destination);
  };
  for (const auto& t : controller_->anyStateTransitions) {
    // Without this skip, a Bool held true would restart its own target state again and again.
    if (t.destination == current_ && !t.canTransitionToSelf) continue;
    if (usable(t)) return &t;
  }
  if (const AnimatorState* s = controller_->FindState(current_))
    for (const auto& t : s->transitions)
      if (usable(t)) return &t;
  return nullptr;
}

void Animator::Begin(const AnimatorTransition& t) {
  // Triggers are used up when the fade starts, so one set during the fade is kept for the next
  // choice.
  Consume(t);
  if (t.duration <= 0) {
    Enter(t.destination, 0);
    return;
  }
  next_ = t.destination;
  nextTime_ = 0;
  fadeElapsed_ = 0;
  fadeDuration_ = t.duration;
}

void Animator::Sample() {
  if (!controller_) return;
  auto sampleTime = [](const AnimatorState* s, float t) {
    // A looping clip uses the fraction of its time, 2.3 becoming 0.3; others hold their end pose
    // past 1.
    if (!s->clip || !s->clip->loop) return Mathf::Clamp01(t);
    return t - std::floor(t);
  };
  const AnimatorState* cs = controller_->FindState(current_);
  // The outgoing clip goes first at full weight and the incoming one follows with its growing
  // share: 0.1 s into a 0.25 s fade, w is 0.4.
  if (cs && cs->clip && cs->clip->sample) cs->clip->sample(*gameObject(), sampleTime(cs, time_), 1.0f);
  if (!next_.empty()) {
    const AnimatorState* ns = controller_->FindState(next_);
    float w = fadeDuration_ > 0 ? Mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
    if (ns && ns->clip && ns->clip->sample) ns->clip->sample(*gameObject(), sampleTime(ns, nextTime_), w);
  }
}

void Animator::Advance(float dt) {
  if (!controller_ || current_.empty()) return;
  const AnimatorState* cs = controller_->FindState(current_);
  if (!cs) return;
  float step = dt * speed;
  float prev = time_;
  // With a 2 s clip at normal speed, a step of 0.1 s adds 0.05.
  time_ += step * cs->speed / Length(cs);
  if (!next_.empty()) {
    const AnimatorState* ns = controller_->FindState(next_);
    nextTime_ += step * (ns ? ns->speed : 1.0f) / Length(ns);
    // The absolute value lets a fade finish even when speed is negative.
    fadeElapsed_ += std::fabs(step);
    if (fadeElapsed_ >= fadeDuration_) {
      std::string to = next_;
      float t = nextTime_;
      // The new state carries on from the time it reached while fading in, not from 0.
      Enter(to, t);
    }
  } else if (const AnimatorTransition* t = PickTransition(prev, time_)) {
    Begin(*t);
  }
  // Sampling comes last, so a state entered in this step is already posed in the same frame.
  Sample();
}

void Animator::OnEnable() {
  // Registration happens once, as OnDisable does not remove the entry; the system passes over
  // inactive animators instead.
  if (!registered_) {
    engine().System<AnimatorSystem>().Add(this);
    registered_ = true;
  }
  // Showing a hidden object plays its machine from the start, as a fresh one would.
  if (hiddenSinceEnable_ && !keepStateOnDisable) Rebind();
  hiddenSinceEnable_ = false;
}

// Only notes the hiding. Whether to rewind is decided in OnEnable, from keepStateOnDisable as it
// stands then.
void Animator::OnDisable() { hiddenSinceEnable_ = true; }

// ---------------------------------------------------------------- system

void AnimatorSystem::Add(Animator* a) { animators_.push_back(Ref<Animator>(a)); }

void AnimatorSystem::OnUpdate() {
  float dt = engine_.time().deltaTime, udt = engine_.time().unscaledDeltaTime;
  // Sampling runs clip code that may add or destroy animators, so the loop walks a copy and checks
  // each reference when its turn comes.
  auto copy = animators_;
  for (auto& r : copy) {
    Animator* a = r.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? udt : dt);
  }
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                   animators_.end());
}

void AnimatorSystem::OnComponentDestroyed(Component* c) {
  // Called with a component of whatever kind; one that is not in the list matches nothing, and
  // empty references are dropped along the way.
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                  [c](const Ref<Animator>& r) { return !r || r.get() == c; }),
                   animators_.end());
}
