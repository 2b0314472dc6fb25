/*
 * Each function looks its component up at the moment of the call and passes one action or question
 * on to it. Nothing is cached between calls, so a component that appears or goes later is handled
 * by the next call. A missing engine or component ends the call quietly, or gives false where a
 * result is returned.
 */
#include "fishing/fishing_world_calls.h"

#include "fishing/lure.h"
#include "fishing/lure_camera.h"
#include "fishing/raciczki_script.h"
#include "fishing/sound_player.h"
#include "fishing/water_fx_wave.h"
#include "platform/engine.h"

namespace FishingWorld {
namespace {
// The angler's own SoundPlayer wins; the search through the scene is the fallback, also for a null
// angler.
SoundPlayer* SoundOf(GameObject* angler) {
  if (angler)
    if (SoundPlayer* s = angler->GetComponent<SoundPlayer>()) return s;
  return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<SoundPlayer>() : nullptr;
}
}  // namespace

void PlaySplashLurePoint(GameObject* angler, float pitch, int clipIndex) {
  if (SoundPlayer* s = SoundOf(angler)) s->PlaySplashLurePoint(pitch, clipIndex);
}

void PlaySplashSource(GameObject* angler) {
  if (SoundPlayer* s = SoundOf(angler))
    if (AudioSource* a = s->splashSource.get()) a->Play();
}

void ResetTransformLure() {
  if (!Engine::HasCurrent()) return;
  if (LureCamera* c = Engine::Current().FindObjectOfType<LureCamera>(true)) c->ResetTransformLure();
}

bool LureInTakeRegion(bool* haveLure) {
  Lure* l = Engine::HasCurrent() ? Engine::Current().FindObjectOfType<Lure>() : nullptr;
  // Both a missing lure and a lure outside the region return false, so haveLure is what tells them
  // apart.
  if (haveLure) *haveLure = l != nullptr;
  return l && l->isTakeRegion;
}

void SetAnglerBool(GameObject* anglerHint, const std::string& name, bool value) {
  RaciczkiScript* r = anglerHint ? anglerHint->GetComponentInChildren<RaciczkiScript>(true) : nullptr;
  if (!r && Engine::HasCurrent()) r = Engine::Current().FindObjectOfType<RaciczkiScript>(true);
  if (r && r->Animator_) r->Animator_->SetBool(name, value);
}

void SetWaterRingSize(GameObject* ring, float maxSize) {
  if (!ring) return;
  if (WaterFxWave* w = ring->GetComponent<WaterFxWave>()) {
    w->max_size = maxSize;
    ring->transform.localScale = Vec3(maxSize, maxSize, maxSize);
  }
}

bool AnyWaterRing() { return Engine::HasCurrent() && Engine::Current().FindObjectOfType<WaterFxWave>() != nullptr; }
}  // namespace FishingWorld
