// Audio: sources end at clip length / pitch, loop when told, one-shots, the global pause,
// and real mixing through OpenAL's loopback device.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio.h"
#include "platform/desktop/openal_audio.h"

namespace {

AudioClipPtr Tone(float seconds, float hz = 440.0f, int rate = 22050) {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2.0f * Mathf::PI * hz * static_cast<float>(i) / static_cast<float>(rate));
  return AudioClip::FromFloats("tone", s, rate);
}

struct AudioFixture : ::testing::Test {
  Engine engine;
  AudioSource* source = nullptr;
  void SetUp() override { source = engine.CreateGameObject("Speaker")->AddComponent<AudioSource>(); }
  void Step(float dt = 0.1f) { engine.Frame(dt); }
  // Frames until the source falls silent (at most limit).
  int FramesUntilSilent(int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (!source->isPlaying()) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(AudioFixture, StopsAtLengthOverPitch) {
  struct Case {
    float length, pitch;
    int frames;  // of 0.1 s
  };
  const Case cases[] = {{1.0f, 1.0f, 10}, {1.0f, 2.0f, 5}, {1.0f, 0.5f, 20}, {0.3f, 1.0f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length) + " pitch " + std::to_string(c.pitch));
    source->clip = Tone(c.length);
    source->pitch = c.pitch;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(), c.frames);
  }
  // Time scale does not slow sound; pitch 0 holds it.
  source->clip = Tone(1.0f);
  source->pitch = 1;
  engine.time().timeScale = 0;
  source->Play();
  EXPECT_EQ(FramesUntilSilent(), 10);
  engine.time().timeScale = 1;
  source->pitch = 0;
  source->Play();
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioFixture, LoopsWhenTold) {
  source->clip = Tone(1.0f);
  source->loop = true;
  source->Play();
  for (int i = 0; i < 25; ++i) Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3);
  // Turning looping off lets it run out at the end of the current pass.
  source->loop = false;
  EXPECT_EQ(FramesUntilSilent(), 5);
  // Play restarts from the beginning; Stop ends at once.
  source->Play();
  Step();
  Step();
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, GlobalPauseFreezesPlayback) {
  source->clip = Tone(1.0f);
  source->Play();
  for (int i = 0; i < 3; ++i) Step();
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  for (int i = 0; i < 50; ++i) Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 1e-4);
  // A source told to ignore the pause keeps going (a menu click, say).
  auto* other = engine.CreateGameObject("Menu")->AddComponent<AudioSource>();
  other->clip = Tone(0.5f);
  other->ignoreListenerPause = true;
  other->Play();
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_FALSE(other->isPlaying());
  AudioListener::SetPause(false);
  EXPECT_EQ(FramesUntilSilent(), 7);

  // Pausing one source holds it until unpaused.
  source->Play();
  Step();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  for (int i = 0; i < 20; ++i) Step();
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-4);
}

TEST_F(AudioFixture, OneShotsAndSourceLifetime) {
  auto splash = Tone(0.2f);
  source->PlayOneShot(splash, 0.5f);
  source->PlayOneShot(splash, 0.5f);  // they overlap
  EXPECT_TRUE(source->isPlaying());
  auto& audio = engine.System<AudioSystem>();
  EXPECT_EQ(audio.voiceCount(), 2);
  source->loop = true;  // one-shots never loop
  EXPECT_EQ(FramesUntilSilent(), 2);
  EXPECT_EQ(audio.voiceCount(), 0);

  // A looping clip with a one-shot over it: Play restarts only the clip; Stop ends both.
  source->clip = Tone(1.0f);
  source->Play();
  source->PlayOneShot(splash);
  source->Play();
  EXPECT_EQ(audio.voiceCount(), 2);
  source->Stop();
  EXPECT_EQ(audio.voiceCount(), 0);

  // Hiding or destroying the object silences its sources.
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_EQ(audio.voiceCount(), 0);
  source->gameObject()->SetActive(true);
  source->Play();
  engine.Destroy(source->gameObject());
  Step();
  EXPECT_EQ(audio.voiceCount(), 0);

  // A clip set to play when the object shows.
  auto* ambient = engine.CreateGameObject("Ambient");
  ambient->SetActive(false);
  auto* loop = ambient->AddComponent<AudioSource>();
  loop->clip = Tone(1.0f);
  loop->loop = true;
  loop->playOnAwake = true;
  ambient->SetActive(true);
  EXPECT_TRUE(loop->isPlaying());
}

TEST_F(AudioFixture, BackendMirrorsVoices) {
  auto silent = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend* counter = silent.get();
  source->clip = Tone(1.0f);
  source->Play();
  engine.System<AudioSystem>().SetBackend(std::move(silent));
  EXPECT_EQ(counter->started, 1);  // the playing voice moved over
  EXPECT_EQ(counter->live, 1);
  source->PlayOneShot(Tone(0.1f));
  EXPECT_EQ(counter->live, 2);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(counter->live, 0);
}

namespace {
double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}
}  // namespace

TEST_F(AudioFixture, OpenAlLoopbackRendersPlayingSources) {
  const int rate = 22050;
  std::string error;
  auto backend = OpenAlAudioBackend::OpenLoopback(rate, &error);
  ASSERT_TRUE(backend) << error;
  OpenAlAudioBackend* al = backend.get();
  engine.System<AudioSystem>().SetBackend(std::move(backend));
  std::vector<int16_t> out(2 * 2048);
  // The mixer ramps gain changes, so each check lets one block pass first.
  auto render = [&] {
    al->RenderSamples(out.data(), 2048);
    al->RenderSamples(out.data(), 2048);
    return Rms(out);
  };

  EXPECT_LT(render(), 1.0);  // nothing plays yet

  source->clip = Tone(1.0f, 440, rate);
  source->loop = true;
  source->Play();
  Step();
  double playing = render();
  EXPECT_GT(playing, 1000.0);  // a half-scale sine is about 11600

  // Quieter at half volume.
  source->volume = 0.5f;
  Step();
  double half = render();
  EXPECT_LT(half, playing * 0.75);
  EXPECT_GT(half, playing * 0.25);

  // The global pause silences the device; unpausing brings it back.
  AudioListener::SetPause(true);
  Step();
  EXPECT_LT(render(), 1.0);
  AudioListener::SetPause(false);
  Step();
  EXPECT_GT(render(), 500.0);

  source->Stop();
  EXPECT_LT(render(), 1.0);
  EXPECT_EQ(al->playingVoices(), 0);
}

TEST(DesktopAudioTest, HeadlessRunsSilent) {
  std::string note;
  auto b = CreateDesktopAudio(true, &note);
  EXPECT_STREQ(b->name(), "silent");
  // With a device (the null driver in tests) or without, the game gets a working backend.
  auto d = CreateDesktopAudio(false, &note);
  ASSERT_TRUE(d);
  EXPECT_FALSE(note.empty());
}
