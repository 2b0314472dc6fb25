// Sound: clips of PCM samples, sources on scene objects (play, stop, one-shot, loop, pitch,
// volume), and the global pause. The engine keeps the timing of every playing voice itself
// (a 1 s clip at pitch 2 ends after 0.5 s of real time), so a silent backend behaves exactly
// like a sound device; a backend only mirrors voices into a real mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

// Interleaved 16-bit samples.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
  // A mono clip from float samples in [-1, 1] (clamped).
  static std::shared_ptr<AudioClip> FromFloats(const std::string& name, const std::vector<float>& mono, int sampleRate);
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What a backend is told about one playing sound.
struct VoiceParams {
  float volume = 1.0f;  // source volume x one-shot scale x listener volume
  float pitch = 1.0f;   // never negative
  bool loop = false;
  bool paused = false;  // global pause, source pause, or pitch 0
  bool operator==(const VoiceParams& o) const {
    return volume == o.volume && pitch == o.pitch && loop == o.loop && paused == o.paused;
  }
  bool operator!=(const VoiceParams& o) const { return !(*this == o); }
};

// A mixer the engine drives. Voice ids are never reused within a run.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts a voice of clip at offset seconds.
  virtual void StartVoice(uint64_t voice, const AudioClipPtr& clip, float offset, const VoiceParams& params) = 0;
  virtual void UpdateVoice(uint64_t voice, const VoiceParams& params) = 0;
  virtual void StopVoice(uint64_t voice) = 0;
  // After every frame's changes (a backend may submit or clean up here).
  virtual void EndFrame() {}
};

// Plays nothing; counts what it was asked, for tests and headless runs.
class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  void StartVoice(uint64_t, const AudioClipPtr&, float, const VoiceParams&) override { ++started; ++live; }
  void UpdateVoice(uint64_t, const VoiceParams&) override {}
  void StopVoice(uint64_t) override { --live; }
  int started = 0;
  int live = 0;
};

class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;          // plays when enabled
  bool ignoreListenerPause = false;  // keeps playing through the global pause

  // Starts the clip from the beginning (restarting it if playing).
  void Play();
  void Stop();  // also stops one-shots
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays, at volume x volumeScale; not affected by loop.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // The clip or a one-shot is playing (a paused source is not playing).
  bool isPlaying() const;
  // Position in the clip in seconds.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  bool paused_ = false;
};

// Global listener settings of the current engine.
namespace AudioListener {
// Pauses every source (except those that ignore it) until unpaused.
void SetPause(bool paused);
bool pause();
void SetVolume(float v);
float volume();
}  // namespace AudioListener

// Advances voices on the real (unscaled) clock and keeps the backend in step.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  // Replaces the backend (the silent one by default); voices playing now restart on it.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void OnUpdate() override;
  void OnComponentDestroyed(Component* c) override;

  // Advances every voice by dt seconds of real time (OnUpdate uses the frame's unscaled time).
  void Advance(float dt);

  // Used by AudioSource.
  void Play(AudioSource* s);
  void Stop(AudioSource* s);
  void PlayOneShot(AudioSource* s, const AudioClipPtr& clip, float volumeScale);
  bool IsPlaying(const AudioSource* s) const;
  float Time(const AudioSource* s) const;
  void SetTime(AudioSource* s, float t);
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  void SetPaused(bool p) { paused_ = p; }
  bool paused() const { return paused_; }
  void SetListenerVolume(float v) { listenerVolume_ = v < 0 ? 0 : v; }
  float listenerVolume() const { return listenerVolume_; }

 private:
  struct Voice {
    uint64_t id;
    AudioSource* source;
    Ref<AudioSource> ref;
    AudioClipPtr clip;
    bool oneShot;
    float volumeScale;
    float position;  // seconds into the clip
    int64_t startFrame;  // a voice started during a frame starts counting with the next one
    VoiceParams sent;
  };
  VoiceParams ParamsFor(const Voice& v) const;
  void Start(AudioSource* s, const AudioClipPtr& clip, bool oneShot, float scale, float offset);
  void StopVoices(const AudioSource* s, bool oneShotsToo);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  uint64_t nextVoice_ = 1;
  bool paused_ = false;
  float listenerVolume_ = 1.0f;
};
