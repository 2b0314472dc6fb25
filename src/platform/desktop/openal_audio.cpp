/*
 * Plays the engine's voices through OpenAL. StartVoice uploads the clip once, takes a source from
 * the free list or makes one, and files it under the voice's id; UpdateVoice and StopVoice find it
 * by that id. Buffers are cached by clip address with a weak reference, and EndFrame drops those
 * whose clip is gone. The current context is shared by the whole process, so each method that
 * touches sources, buffers or samples makes its own current first.
 */
#include "platform/desktop/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
// The web build (OpenAL over Web Audio) has no loopback device.
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>

namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string* error) {
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    SetError(error, "no sound device opens");
    return nullptr;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx) {
    // No object owns the device yet, so it is closed by hand; once b holds both handles, the
    // destructor does it.
    alcCloseDevice(dev);
    SetError(error, "the sound device refused a context");
    return nullptr;
  }
  std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
  b->device_ = dev;
  b->context_ = ctx;
  b->MakeCurrent();
  return b;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate, std::string* error) {
#ifdef __EMSCRIPTEN__
  (void)sampleRate;
  SetError(error, "OpenAL has no loopback device");
  return nullptr;
#else
  // A null device asks about the library itself, since loopback support must be known before a
  // device exists. The functions belong to an extension and are therefore looked up at run time.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    SetError(error, "OpenAL has no loopback device");
    return nullptr;
  }
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !supported || !render) {
    SetError(error, "OpenAL loopback functions are missing");
    return nullptr;
  }
  ALCdevice* dev = openLoopback(nullptr);
  if (!dev) {
    SetError(error, "the loopback device did not open");
    return nullptr;
  }
  if (!supported(dev, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
    alcCloseDevice(dev);
    SetError(error, "the loopback device cannot render 16-bit stereo");
    return nullptr;
  }
  // Pairs of name and value, ended by 0. They fix the format RenderSamples later writes.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* ctx = alcCreateContext(dev, attrs);
  if (!ctx) {
    alcCloseDevice(dev);
    SetError(error, "the loopback device refused a context");
    return nullptr;
  }
  std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
  b->device_ = dev;
  b->context_ = ctx;
  b->loopback_ = true;
  b->render_ = reinterpret_cast<void*>(render);
  b->MakeCurrent();
  return b;
#endif
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  if (MakeCurrent()) {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (auto& s : sources_) {
      alSourceStop(s.second);
      alDeleteSources(1, &s.second);
    }
    if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    for (auto& b : buffers_) alDeleteBuffers(1, &b.second.id);
  }
  // A context must not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(Ctx(context_));
  if (device_) alcCloseDevice(Dev(device_));
}

bool OpenAlAudioBackend::MakeCurrent() {
  if (!context_) return false;
  if (alcGetCurrentContext() == Ctx(context_)) return true;
  return alcMakeContextCurrent(Ctx(context_)) == ALC_TRUE;
}

// Returns the clip's AL buffer, uploading it on first use, or 0 when the upload fails. A failure
// is not cached, so the next start tries again.
unsigned OpenAlAudioBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.id;
    // Another clip now lives at the old one's address.
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  ALuint id = 0;
  alGenBuffers(1, &id);
  ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  int frames = clip->frames();
  // The size is in bytes: 44100 stereo frames take 44100 * 2 * 2 = 176400. OpenAL copies the
  // samples, so the buffer does not depend on the clip staying alive.
  alBufferData(id, format, clip->samples.data(),
               static_cast<ALsizei>(static_cast<size_t>(frames) * static_cast<size_t>(clip->channels) * sizeof(int16_t)),
               clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = {clip, id};
  return id;
}

void OpenAlAudioBackend::Apply(unsigned source, const VoiceParams& p, bool starting) {
  alSourcef(source, AL_GAIN, p.volume);
  // OpenAL accepts only positive pitches, so zero or less leaves the source's pitch as it was.
  // Higher values are capped: 20 plays as 16.
  if (p.pitch > 0) alSourcef(source, AL_PITCH, std::min(p.pitch, 16.0f));
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // A voice started paused stays in AL_INITIAL and begins at the first update that is not paused.
  // A voice that played to its end is AL_STOPPED, and an update leaves it so; only a start may
  // play it again.
  if (p.paused) {
    if (state == AL_PLAYING) alSourcePause(source);
  } else if (state == AL_PAUSED || state == AL_INITIAL || (starting && state != AL_PLAYING)) {
    alSourcePlay(source);
  }
}

// An id has to be stopped before it is started again, since the map holds one source per id.
void OpenAlAudioBackend::StartVoice(uint64_t voice, const AudioClipPtr& clip, float offset, const VoiceParams& params) {
  if (!clip || clip->frames() == 0 || !MakeCurrent()) return;
  unsigned buffer = BufferFor(clip);
  if (!buffer) return;
  ALuint source = 0;
  if (!freeSources_.empty()) {
    source = freeSources_.back();
    freeSources_.pop_back();
  } else {
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;  // out of voices: this one stays silent
  }
  // Relative to the listener at distance zero, so position neither fades nor pans the sound.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Returns a reused source from AL_STOPPED to AL_INITIAL. The offset, in seconds, is set after
  // this and before playing, so the voice begins there.
  alSourceRewind(source);
  if (offset > 0) alSourcef(source, AL_SEC_OFFSET, offset);
  sources_[voice] = source;
  Apply(source, params, true);
}

void OpenAlAudioBackend::UpdateVoice(uint64_t voice, const VoiceParams& params) {
  auto it = sources_.find(voice);
  // An id without a source, such as a voice that failed to start, is ignored.
  if (it == sources_.end() || !MakeCurrent()) return;
  Apply(it->second, params, false);
}

void OpenAlAudioBackend::StopVoice(uint64_t voice) {
  auto it = sources_.find(voice);
  if (it == sources_.end() || !MakeCurrent()) return;
  alSourceStop(it->second);
  // Detached so that the idle source does not keep the clip's buffer from being deleted. A voice
  // that ends by itself keeps its source, and its place in playingVoices, until this call.
  alSourcei(it->second, AL_BUFFER, 0);
  freeSources_.push_back(it->second);
  sources_.erase(it);
}

void OpenAlAudioBackend::EndFrame() {
  if (!MakeCurrent()) return;
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

// out needs room for two values per frame: 480 frames write 960, which is 10 ms at 48000 Hz.
bool OpenAlAudioBackend::RenderSamples(int16_t* out, int frames) {
  if (!loopback_ || !render_ || frames <= 0 || !MakeCurrent()) return false;
#ifdef __EMSCRIPTEN__
  (void)out;
  return false;
#else
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(Dev(device_), out, frames);
  return true;
#endif
}

std::unique_ptr<AudioBackend> CreateDesktopAudio(bool headless, std::string* note) {
  if (headless) {
    SetError(note, "silent (headless)");
    return std::make_unique<SilentAudioBackend>();
  }
  std::string why;
  if (auto b = OpenAlAudioBackend::Open(&why)) {
    SetError(note, "openal");
    return b;
  }
  // The reason from Open goes into the note, for example "silent (no sound device opens)".
  SetError(note, "silent (" + why + ")");
  return std::make_unique<SilentAudioBackend>();
}
