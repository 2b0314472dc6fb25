// The OpenAL Soft mixer behind the engine's audio: one AL source per playing voice and one
// AL buffer per clip. A loopback device renders into memory instead of a sound card.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

class OpenAlAudioBackend : public AudioBackend {
 public:
  // The default output device; nullptr with a reason when none opens.
  static std::unique_ptr<OpenAlAudioBackend> Open(std::string* error = nullptr);
  // A device that mixes into memory (stereo, 16-bit) through RenderSamples; nullptr without
  // the loopback extension.
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string* error = nullptr);
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  const char* name() const override { return loopback_ ? "openal-loopback" : "openal"; }
  void StartVoice(uint64_t voice, const AudioClipPtr& clip, float offset, const VoiceParams& params) override;
  void UpdateVoice(uint64_t voice, const VoiceParams& params) override;
  void StopVoice(uint64_t voice) override;
  void EndFrame() override;

  // Loopback only: mixes frames of interleaved stereo samples into out.
  bool RenderSamples(int16_t* out, int frames);
  int playingVoices() const { return static_cast<int>(sources_.size()); }
  int bufferCount() const { return static_cast<int>(buffers_.size()); }

 private:
  OpenAlAudioBackend() = default;
  bool MakeCurrent();
  unsigned BufferFor(const AudioClipPtr& clip);
  void Apply(unsigned source, const VoiceParams& params, bool starting);

  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  void* render_ = nullptr;   // alcRenderSamplesSOFT
  std::map<const AudioClip*, Buffer> buffers_;
  std::unordered_map<uint64_t, unsigned> sources_;
  std::vector<unsigned> freeSources_;
};

// The game's audio: silence for headless runs; otherwise OpenAL, or silence when no device
// opens. note tells which was chosen and why.
std::unique_ptr<AudioBackend> CreateDesktopAudio(bool headless, std::string* note = nullptr);
