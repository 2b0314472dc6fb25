/*
 * Keeps one Voice record per playing sound and mirrors each into the current backend. Calls on a
 * source go to the engine's AudioSystem, which starts or stops voices at once, while pause, volume
 * and pitch changes are plain fields that ParamsFor reads on the next Advance. Advance moves
 * positions by its own clock, drops voices that reach their end, and sends parameters only when
 * they differ from the last ones sent. A source has at most one clip voice, replaced by Play, plus
 * any number of one-shots.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<AudioClip> AudioClip::FromFloats(const std::string& name, const std::vector<float>& mono, int sampleRate) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = sampleRate;
  c->channels = 1;
  c->samples.reserve(mono.size());
  // Scaling by 32767 on both sides keeps -1 at -32767, inside int16_t; 0.5 gives 16383.5, which
  // rounds to 16384.
  for (float v : mono) c->samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
  return c;
}

// ---------------------------------------------------------------- AudioSource

namespace {
AudioSystem& Audio(const Component& c) { return c.engine().System<AudioSystem>(); }
}  // namespace

void AudioSource::Play() { Audio(*this).Play(this); }
void AudioSource::Stop() { Audio(*this).Stop(this); }
void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }
void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  Audio(*this).PlayOneShot(this, oneShot, volumeScale);
}
bool AudioSource::isPlaying() const { return Audio(*this).IsPlaying(this); }
float AudioSource::time() const { return Audio(*this).Time(this); }
void AudioSource::SetTime(float seconds) { Audio(*this).SetTime(this, seconds); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}
// Stopping drops the voices, so enabling the source again restarts its clip only through
// playOnAwake.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// ---------------------------------------------------------------- listener

namespace AudioListener {
void SetPause(bool paused) { Engine::Current().System<AudioSystem>().SetPaused(paused); }
bool pause() { return Engine::Current().System<AudioSystem>().paused(); }
void SetVolume(float v) { Engine::Current().System<AudioSystem>().SetListenerVolume(v); }
float volume() { return Engine::Current().System<AudioSystem>().listenerVolume(); }
}  // namespace AudioListener

// ---------------------------------------------------------------- AudioSystem

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (auto& v : voices_) backend_->StopVoice(v.id);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  for (auto& v : voices_) backend_->StopVoice(v.id);
  backend_ = std::move(backend);
  // The new backend knows none of these voices, so each starts there under its old id, at its
  // current position, with freshly computed parameters.
  for (auto& v : voices_) {
    v.sent = ParamsFor(v);
    backend_->StartVoice(v.id, v.clip, v.position, v.sent);
  }
}

VoiceParams AudioSystem::ParamsFor(const Voice& v) const {
  VoiceParams p;
  const AudioSource* s = v.ref.get();
  if (!s) {
    p.paused = true;
    return p;
  }
  p.volume = s->mute ? 0.0f : std::max(0.0f, s->volume) * v.volumeScale * listenerVolume_;
  p.pitch = std::max(0.0f, s->pitch);
  p.loop = !v.oneShot && s->loop;
  // A pitch of zero or below counts as paused, so Advance freezes the position and the voice
  // cannot reach its end.
  p.paused = (paused_ && !s->ignoreListenerPause) || s->paused_ || p.pitch <= 0.0f;
  return p;
}

void AudioSystem::Start(AudioSource* s, const AudioClipPtr& clip, bool oneShot, float scale, float offset) {
  Voice v{nextVoice_++, s, Ref<AudioSource>(s), clip, oneShot, scale, offset, engine_.time().frameCount, {}};
  v.sent = ParamsFor(v);
  backend_->StartVoice(v.id, v.clip, v.position, v.sent);
  voices_.push_back(std::move(v));
}

void AudioSystem::StopVoices(const AudioSource* s, bool oneShotsToo) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->source == s && (oneShotsToo || !it->oneShot)) {
      backend_->StopVoice(it->id);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSystem::Play(AudioSource* s) {
  StopVoices(s, false);
  // Cleared before Start, because ParamsFor reads it and would start the new voice paused.
  s->paused_ = false;
  if (s->clip && s->clip->frames() > 0) Start(s, s->clip, false, 1.0f, 0.0f);
}

void AudioSystem::Stop(AudioSource* s) {
  StopVoices(s, true);
  s->paused_ = false;
}

void AudioSystem::PlayOneShot(AudioSource* s, const AudioClipPtr& clip, float volumeScale) {
  if (clip && clip->frames() > 0) Start(s, clip, true, std::max(0.0f, volumeScale), 0.0f);
}

bool AudioSystem::IsPlaying(const AudioSource* s) const {
  // Looks at the source's own pause alone; under the listener pause the voices are kept and this
  // still returns true.
  if (s->paused_) return false;
  for (const auto& v : voices_)
    if (v.source == s) return true;
  return false;
}

float AudioSystem::Time(const AudioSource* s) const {
  for (const auto& v : voices_)
    if (v.source == s && !v.oneShot) return v.position;
  return 0.0f;
}

void AudioSystem::SetTime(AudioSource* s, float t) {
  for (auto& v : voices_)
    if (v.source == s && !v.oneShot) {
      // The backend interface has no seek, so a jump is a stop and a start under a new id.
      // One-shots keep their positions.
      backend_->StopVoice(v.id);
      v.id = nextVoice_++;
      v.position = std::clamp(t, 0.0f, v.clip->length());
      v.sent = ParamsFor(v);
      backend_->StartVoice(v.id, v.clip, v.position, v.sent);
    }
}

void AudioSystem::Advance(float dt) {
  const int64_t frame = engine_.time().frameCount;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = *it;
    VoiceParams p = ParamsFor(v);
    bool ended = !v.ref;
    if (!ended && !p.paused && v.startFrame != frame) {
      v.position += dt * p.pitch;
      float len = v.clip->length();
      // Positions add up frame by frame; allow for float rounding at the end.
      if (v.position >= len - 1e-5f) {
        // Subtracts whole lengths, so a long frame can pass several loops: with len 1, position
        // 2.3 becomes 0.3. The tolerance may count a loop slightly early, and max turns the tiny
        // negative remainder into 0.
        if (p.loop && len > 0) v.position = std::max(0.0f, v.position - len * std::floor((v.position + 1e-5f) / len));
        else ended = true;
      }
    }
    if (ended) {
      backend_->StopVoice(v.id);
      it = voices_.erase(it);
      continue;
    }
    if (p != v.sent) {
      backend_->UpdateVoice(v.id, p);
      v.sent = p;
    }
    ++it;
  }
}

void AudioSystem::OnUpdate() {
  Advance(engine_.time().unscaledDeltaTime);
  backend_->EndFrame();
}

void AudioSystem::OnComponentDestroyed(Component* c) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Compares addresses only; a component that is not an audio source matches nothing.
    if (it->source == c) {
      backend_->StopVoice(it->id);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}
