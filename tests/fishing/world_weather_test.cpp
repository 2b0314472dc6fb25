// Weather of the locations, the storm's lightning and thunder, and the angler's sounds.
#include "fishing/fish_water_fx.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/real.h"
#include "fishing/water_fx_wave.h"
#include "fishing/weather_manager.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "world_fixture.h"

using world_test::World;

namespace {
// Drives weather and sound in a running location and judges them by light intensity, chosen clips,
// pitch and the number of voices started. ApplyWeather forces one weather type, after which the
// storm test steps frames and compares VoicesStarted before and after to count thunder. That count
// is a running total, so only differences mean anything, and it is -1 when the backend is not the
// silent one. The sound tests instead set the state by hand and call the handlers directly, so
// that no frame runs between setup and check.
int VoicesStarted(Engine& e) {
  auto* silent = dynamic_cast<SilentAudioBackend*>(&e.System<AudioSystem>().backend());
  return silent ? silent->started : -1;
}
void ApplyWeather(World& w, int type) {
  WeatherManager* wm = WeatherManager::Instance();
  ASSERT_NE(wm, nullptr);
  wm->loctaionsWeather.at(0).WeatherTypeID = type;  // WillowPond is location 0
  // An interval and countdown of 1000 s keep a redraw from replacing the forced type during the
  // few seconds a test runs.
  wm->ChangeWeatherTime = 1000;
  wm->currentTimeWeatherChange = 1000;
  LevelManager* lm = w.o.levelManager;
  lm->NextFlashTime = 5;
  lm->FlashTime = 0.2f;
  // Runs last because it applies the type stored above to the level; the caller then finds it in
  // weather_id, the light, the rain and the clip.
  lm->SetupWeather();
}
}  // namespace

TEST(WorldWeather, StormFlashesAndThundersOnlyInWeatherFour) {
  const float sun[5] = {1.4f, 1.2f, 0.8f, 0.6f, 0.4f};
  for (int type = 0; type < 5; ++type) {
    SCOPED_TRACE(type);
    World w;
    w.Frame(1);
    ApplyWeather(w, type);
    Light* light = w.o.levelManager->light_main.get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(w.o.levelManager->weather_id, type);
    EXPECT_FLOAT_EQ(light->intensity, sun[type]);
    EXPECT_EQ(w.o.levelManager->rain->activeSelf(), type >= 3);
    AudioSource* general = w.o.sound->general();
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(general->isPlaying());
    // Types 0 and 1 share clip 2, type 2 has clip 3, and types 3 and 4 share clip 4.
    EXPECT_EQ(general->clip, w.o.sound->Clips[type <= 1 ? 2 : type == 2 ? 3 : 4]);
    // Taken after the weather is set up, so the general sound already playing is not counted as
    // thunder.
    const int before = VoicesStarted(*w.engine);
    float brightest = 0;
    float firstFlash = -1, lastFlash = -1;
    // 180 frames, six seconds at 30 frames per second: enough for the flash at 5 s to end at about
    // 5.2 s and for the light to settle again.
    for (int i = 0; i < 30 * 6; ++i) {
      w.Frame(1);
      if (light->intensity > brightest) brightest = light->intensity;
      // The highest resting intensity is 1.4, so a value of 2 or more can only come from a flash.
      if (light->intensity >= 2.0f) {
        if (firstFlash < 0) firstFlash = (i + 1) * world_test::kFrame;
        lastFlash = (i + 1) * world_test::kFrame;
      }
    }
    const int thunders = VoicesStarted(*w.engine) - before;
    if (type == 4) {
      // The first flash comes 5 s in and lasts 0.2 s; then the light returns and thunder rolls.
      EXPECT_NEAR(firstFlash, 5.0f, 0.1f);
      EXPECT_NEAR(lastFlash - firstFlash, 0.2f, 0.1f);
      EXPECT_GE(brightest, 2.0f);
      EXPECT_LE(brightest, 8.0f);
      EXPECT_FLOAT_EQ(light->intensity, sun[4]);
      EXPECT_EQ(thunders, 1);
      // A new wait of at least 10 s has been set; the allowance of 1 covers what has run off it
      // between the flash at about 5 s and the end of the run.
      EXPECT_GE(w.o.levelManager->NextFlashTime, 10 - 1.0f);
    } else {
      EXPECT_FLOAT_EQ(brightest, sun[type]);
      EXPECT_EQ(thunders, 0);
    }
  }
}

TEST(WorldWeather, AllLocationsAreRedrawnAtTheInterval) {
  World w;
  w.Frame(1);
  WeatherManager* wm = WeatherManager::Instance();
  ASSERT_EQ(wm->loctaionsWeather.size(), 12u);
  std::vector<std::string> lines;
  Debug::SetEnabled(true);
  Debug::SetSink([&](const std::string& l) { lines.push_back(l); });
  // Interval and countdown both start at 2 s: nothing is logged by 1.9 s, one redraw by 2.1 s, and
  // the restarted countdown then stands near 1.9.
  wm->ChangeWeatherTime = 2;
  wm->currentTimeWeatherChange = 2;
  w.Seconds(1.9f);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "change weather"), 0);
  w.Seconds(0.2f);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "change weather"), 1);
  EXPECT_NEAR(wm->currentTimeWeatherChange, 2 - 0.1f, 0.05f);
  // The sink writes into the local lines vector, so it must not outlive this test.
  Debug::SetSink(nullptr);
  Debug::SetEnabled(false);
  // Many draws cover all five types, and only those.
  std::vector<int> seen(5, 0);
  // 40 rounds over 12 locations give 480 draws. The range assertions come before the increment
  // because the type is used as an index into seen.
  for (int i = 0; i < 40; ++i) {
    wm->SetupCurrentWeatherForAll();
    for (auto& lw : wm->loctaionsWeather) {
      ASSERT_GE(lw.WeatherTypeID, 0);
      ASSERT_LE(lw.WeatherTypeID, 4);
      ++seen[static_cast<size_t>(lw.WeatherTypeID)];
    }
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST(WorldSound, ReelPitchFollowsWindingFlightAndStrain) {
  World w;
  w.Frame(2);
  SoundPlayer* s = w.o.sound;
  FishingScript* f = w.o.fishing;
  Animator* reelAnim = s->real->animator.get();
  ASSERT_NE(reelAnim, nullptr);
  // A bare object is enough, since the cases only need currentCastFish to be set or null.
  GameObject* fakeFish = w.engine->CreateGameObject("HookedFish");
  struct Case {
    bool flying;
    bool fish;
    float barValue;
    float velocity;
    float pitch;
  } cases[] = {
      {true, false, 0, 0, 2.0f},     // float in flight
      {false, false, 0, 0.3f, 1.3f}, // winding a free line
      {false, true, 10, 0.3f, 0.5f}, // fighting with the bar at its top
      {false, true, 4, 0.3f, 0.8f},
  };
  for (const Case& c : cases) {
    f->isTrowFly = c.flying;
    w.o.fishManager->currentCastFish = c.fish ? fakeFish : nullptr;
    s->lineBar->value = c.barValue;
    s->steeringWheel->isHold = true;
    s->steeringWheel->velocity = c.velocity;
    reelAnim->speed = 6;
    s->FixedUpdate();
    EXPECT_NEAR(s->reelSource->pitch, c.pitch, 1e-5f) << c.barValue << " " << c.velocity;
    EXPECT_TRUE(s->reelSource->isPlaying());
  }
  // Released handle and no flight: the reel falls silent.
  f->isTrowFly = false;
  // The last case left the reel playing, so the silence checked below is a real change of state.
  s->steeringWheel->isHold = false;
  s->FixedUpdate();
  EXPECT_FALSE(s->reelSource->isPlaying());
}

TEST(WorldSound, SmallFishSplashMakesAUnitRingAndPlaysAtPitchOne) {
  World w;
  w.Frame(2);
  GameObject* fish = w.engine->Instantiate(LocationScene::FishTemplateName(3), nullptr,
                                           w.o.angler->transform.position() + Vec3(0, -0.5f, 6), Quat::identity());
  ASSERT_NE(fish, nullptr);
  fish->transform.localScale = {0.04f, 0.04f, 0.04f};
  w.Frame(1);
  EXPECT_FALSE(w.engine->FindObjectOfType<WaterFxWave>());
  // The trigger handler is called directly with the water's collider, so the splash does not
  // depend on the fish falling in.
  fish->GetComponent<FishWaterFX>()->OnTriggerEnter(*w.o.water->GetComponent<BoxCollider>());
  w.Frame(1);
  WaterFxWave* ring = w.engine->FindObjectOfType<WaterFxWave>();
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->max_size, 1.0f);
  EXPECT_NEAR(ring->transform().position().y, w.o.water->transform.position().y + 0.01f, 1e-4f);
  GameObject* splash = w.engine->Find(LocationScene::kFishSplash);
  ASSERT_NE(splash, nullptr);
  // The splash scale is the fish's scale times a factor from 20 to 60, plus 1: for 0.04 that is
  // 1.8 to 3.4, with a small margin for rounding.
  EXPECT_GE(splash->transform.localScale.x, 0.04f * 20 + 1 - 1e-4f);
  EXPECT_LE(splash->transform.localScale.x, 0.04f * 60 + 1 + 1e-4f);
  AudioSource* holder = w.o.lureHolder->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(holder->pitch, 1.0f);
  EXPECT_EQ(holder->clip, w.o.sound->Clips[1]);
  EXPECT_TRUE(holder->isPlaying());
  // Rings fade and go away by themselves.
  w.Seconds(2);
  EXPECT_FALSE(w.engine->FindObjectOfType<WaterFxWave>());
  EXPECT_FLOAT_EQ(FishWaterFX::RingSize(8.0f), 2.5f);
}
