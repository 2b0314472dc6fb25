/*
 * Runs the landing net through its animation states. UsePodbierak shows the net, Update reads from
 * the animator whether it has reached "InWater", and only then does RemovePodbierak accept a call,
 * fire the lifting trigger and schedule the hiding. Awake builds a plain controller when the
 * object has no animator.
 */
#include "fishing/podbierak.h"

AnimatorControllerPtr Podbierak::NetController(float lowerSeconds) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Podbierak";
  c->AddParameter("RemoveFromWater", AnimatorParameterType::Trigger);
  auto lowering = std::make_shared<AnimationClip>();
  lowering->name = "Lowering";
  // A zero or negative duration becomes 0.01 s, so the clip keeps a positive length.
  lowering->length = lowerSeconds > 0 ? lowerSeconds : 0.01f;
  lowering->loop = false;
  c->AddState("Lowering", lowering);
  c->AddState("InWater");
  c->AddState("Lifting");
  // Exit time 1.0 is the end of the clip, so the net counts as in the water only after lowering
  // fully.
  c->AddTransition("Lowering", "InWater").ExitTime(1.0f);
  c->AddTransition("InWater", "Lifting").If("RemoveFromWater");
  return c;
}

void Podbierak::Awake() {
  if (!animator) animator = GetComponent<Animator>();
  if (!animator) {
    animator = gameObject()->AddComponent<Animator>();
    animator->SetController(NetController(lowerSeconds));
  }
}

void Podbierak::Update() {
  // The animation alone says whether the net lies in the water.
  isPodbierakInUse = animator && animator->IsInState("InWater");
}

void Podbierak::UsePodbierak() { gameObject()->SetActive(true); }

void Podbierak::RemovePodbierak() {
  // A net that is still being lowered, or is hidden, ignores the request.
  if (!isPodbierakInUse || !gameObject()->activeInHierarchy()) return;
  if (animator) animator->SetTrigger("RemoveFromWater");
  isPodbierakInUse = false;
  Invoke("HidePodbierak", 3.0f, [this] { HidePodbierak(); });
}

void Podbierak::HidePodbierak() { gameObject()->SetActive(false); }
