/*
 * Chooses the fishing sounds from the game state on each fixed step. FixedUpdate handles walking,
 * reel, catch and rod throw separately, each with its own audio source, and stops or starts a
 * source only when its state calls for it. The flags isTakeSound and Is_rod_sound remember that a
 * one-time sound was already started, because the state behind it lasts for many steps. Delayed
 * rod sounds go through AwakeRodThrowSound.
 */
#include "fishing/sound_player.h"

#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/real.h"

namespace {
// The pitch may change on each step, but Play is called only on a silent source, so the loop is
// not restarted.
void LoopAt(AudioSource* s, float pitch) {
  s->pitch = pitch;
  s->loop = true;
  if (!s->isPlaying()) s->Play();
}
bool IsThrowing(FishingMode m) {
  return m == FishingMode::Throwing || m == FishingMode::ThrowingLeft || m == FishingMode::ThrowingRight;
}
}  // namespace

void SoundPlayer::Start() { FindReferences(); }

// Looks on this object first, then at what FishingScript already holds, and searches the scene
// last. FishingScript is resolved first because the wheel and line bar lookups use it.
void SoundPlayer::FindReferences() {
  if (!fishingScript) fishingScript = GetComponent<FishingScript>();
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
  if (!fishManager) fishManager = GetComponent<FishManager>();
  if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>();
  if (!steeringWheel && fishingScript) steeringWheel = fishingScript->steeringWheel;
  if (!steeringWheel) steeringWheel = engine().FindObjectOfType<SteeringWheel>(true);
  if (!lineBar && fishingScript) lineBar = fishingScript->lineBar;
  if (!lineBar) lineBar = engine().FindObjectOfType<LineTensonBar>(true);
  if (!real) real = engine().FindObjectOfType<Real>();
}

AudioSource* SoundPlayer::general() {
  if (!generalSource) generalSource = GetComponent<AudioSource>();
  return generalSource.get();
}

// An index outside Clips gives null, which makes PlaySplashLurePoint do nothing.
AudioClipPtr SoundPlayer::clip(int index) const {
  return index >= 0 && index < static_cast<int>(Clips.size()) ? Clips[static_cast<size_t>(index)] : nullptr;
}

void SoundPlayer::PlaySplashLurePoint(float pitch, int clip_index) {
  FindReferences();
  FishingScript* f = fishingScript.get();
  GameObject* holder = f ? f->lurePointContainer.get() : nullptr;
  AudioSource* s = holder ? holder->GetComponent<AudioSource>() : nullptr;
  AudioClipPtr c = clip(clip_index);
  if (!s || !c) return;
  s->clip = c;
  s->pitch = pitch;
  s->Play();
}

void SoundPlayer::AwakeRodThrowSound() {
  if (AudioSource* s = rodSource.get()) s->Play();
}

// Reads the speed Real sets from the handle; a missing reel or animator counts as standing still.
float SoundPlayer::ReelAnimationSpeed() const {
  Real* r = real.get();
  Animator* a = r ? r->animator.get() : nullptr;
  return a ? a->speed : 0.0f;
}

void SoundPlayer::FixedUpdate() {
  FindReferences();
  FishingScript* f = fishingScript.get();
  if (!f) return;
  const FishingMode mode = f->Mode;

  if (AudioSource* w = walkingSource.get()) {
    if (mode == FishingMode::Walking) {
      if (!w->isPlaying()) w->Play();
    } else if (w->isPlaying()) {
      w->Stop();
    }
  }

  if (AudioSource* r = reelSource.get()) {
    SteeringWheel* wheel = steeringWheel.get();
    const float animSpeed = ReelAnimationSpeed();
    // This case comes first, so it sounds at double pitch whether or not the handle is turning.
    if (f->isTrowFly) {
      LoopAt(r, 2.0f);
    } else if (animSpeed > 0 && wheel && wheel->isHold) {
      // Real sets the speed to 20 times the wheel's velocity, so volume is full from velocity 0.05
      // and stays at the 0.2 floor below 0.01.
      r->volume = Mathf::Clamp(animSpeed, 0.2f, 1.0f);
      FishManager* fm = fishManager.get();
      bool strained = (fm && fm->currentCastFish) || FishingScript::isZaczep;
      float barValue = lineBar ? lineBar->value : 0.0f;
      // With a fish or a snag the pitch falls as the strain grows: bar value 4 gives 0.8 and 10
      // gives 0.5. A free line instead rises with the handle, so velocity 0.05 gives 1.05.
      LoopAt(r, strained ? 1.0f - 0.05f * barValue : 1.0f + wheel->velocity);
    } else if (r->isPlaying()) {
      r->Stop();
    }
  }

  if (FishManager::isCatch) {
    AudioSource* r2 = reelSource2.get();
    // Plays once per catch: isTakeSound blocks repeats until isCatch turns false. If reelSource2
    // is still busy, the start is retried on the next step.
    if (!isTakeSound && r2 && !r2->isPlaying()) {
      r2->pitch = 1.8f;
      r2->Play();
      Invoke("AwakeRodThrowSound", 0.5f, [this] { AwakeRodThrowSound(); });
      isTakeSound = true;
    }
  } else {
    isTakeSound = false;
  }

  if (AudioSource* rod = rodSource.get()) {
    if (!IsThrowing(mode)) {
      if (rod->isPlaying()) rod->Stop();
      Is_rod_sound = false;
    } else if (!Is_rod_sound && !rod->isPlaying()) {
      if (mode == FishingMode::Throwing) {
        rod->pitch = 1.0f;
        Invoke("AwakeRodThrowSound", 0.8f, [this] { AwakeRodThrowSound(); });
      } else {
        // The small side throws sound sooner and at a higher pitch than the full throw, after 0.5
        // s instead of 0.8 s.
        rod->pitch = 1.5f;
        Invoke("AwakeRodThrowSound", 0.5f, [this] { AwakeRodThrowSound(); });
      }
      Is_rod_sound = true;
    }
  }
}
