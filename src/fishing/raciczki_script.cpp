/*
 * Translates FishingScript's mode into animator flags on each frame, and feeds back once: a
 * throwing mode schedules SetToFishing, which moves the mode on to Fishing a second later. The
 * flags persist between frames, so each mode has to clear those left by the modes before it.
 */
#include "fishing/raciczki_script.h"

#include "fishing/fishing_script.h"

void RaciczkiScript::Start() {
  if (!Animator_) Animator_ = GetComponentInChildren<Animator>(true);
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
}

void RaciczkiScript::SetToFishing() {
  if (FishingScript* f = fishingScript.get()) f->Mode = FishingMode::Fishing;
}

void RaciczkiScript::Update() {
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
  FishingScript* f = fishingScript.get();
  Animator* a = Animator_.get();
  if (!f || !a) return;
  auto schedule = [this] { Invoke("SetToFishing", 1.0f, [this] { SetToFishing(); }); };
  // Fishing ends the throw poses but leaves isIdle as it is; the Idle branch below sets that flag
  // again.
  if (f->Mode == FishingMode::Fishing) {
    a->SetBool("isThrow", false);
    a->SetBool("isSmallThrowLeft", false);
    a->SetBool("isSmallThrowRight", false);
  }
  // isLookOnFish stays set after this mode ends, until Idle clears it.
  if (f->Mode == FishingMode::FishViewHook) {
    a->SetBool("isLookOnFish", true);
    a->SetBool("isIdle", false);
  }
  // Written on each frame from the comparison itself, so leaving Walking needs no branch of its
  // own.
  a->SetBool("isWalking", f->Mode == FishingMode::Walking);
  if (f->Mode == FishingMode::Throwing) {
    a->SetBool("isThrow", true);
    a->SetBool("isIdle", false);
    schedule();
  }
  if (f->Mode == FishingMode::ThrowingLeft) {
    a->SetBool("isIdle", false);
    a->SetBool("isSmallThrowLeft", true);
    schedule();
  }
  if (f->Mode == FishingMode::ThrowingRight) {
    a->SetBool("isIdle", false);
    a->SetBool("isSmallThrowRight", true);
    schedule();
  }
  if (f->Mode == FishingMode::Idle) {
    a->SetBool("isIdle", true);
    a->SetBool("isLookOnFish", false);
  }
}
