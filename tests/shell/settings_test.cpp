// The settings pop-up as a player uses it: opened from the main menu or from a location's
// pause panel, its sliders pressed with a finger. Every choice is stored at once, applied at
// once (renderer, mixer, weight texts, vibration, the touch controls) and is still in force
// when the game starts again on the same saved data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "core/content_files.h"
#include "core/game_manager.h"
#include "platform/audio.h"
#include "platform/desktop/openal_audio.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/ui_text.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"
#include "scenes/game_scenes.h"
#include "scenes/settings_window.h"
#include "shell/language_manager.h"
#include "shell/optimize_main_scene.h"
#include "shell/settings_panel.h"

namespace {

// Plays the settings window end to end without a display: GameRun builds an engine over a save
// folder, synthetic finger presses drive the widgets, and frames are stepped by hand. After a
// press the tests compare several copies of one choice: the slider, the stored integer, the
// PlayerData field and the visible or audible effect. A restart is imitated by destroying one
// GameRun and building another on the same folder, so the two must not overlap. Screen size, time
// scale, log sink, text scale and audio pause are process-wide, which is why runs and tests put
// some of them back when they finish.
constexpr float kFrame = 1.0f / 30.0f;
// Sample rate of the in-memory mixer. At this rate the 2048-frame block that Loudness renders
// lasts about 93 ms.
constexpr int kRate = 22050;

// One run of the game on a saved-data folder: a fresh engine over the SQLite store in it, the
// game's own scenes, and the OpenAL mixer rendering into memory.
struct GameRun {
  // Owns the preference store and the mixer once they have been handed over, so both go away with
  // it.
  std::unique_ptr<Engine> e;
  // Borrowed from the audio system, which owns it. Stays null when the loopback device cannot be
  // opened, and Loudness then answers -1.
  OpenAlAudioBackend* mixer = nullptr;
  std::vector<std::string> log;
  // Screen size in pixels, kept so that a test can tell which half of the screen a control is on.
  int w, h;

  // The store is installed before any scene is loaded, so a scene opened later starts from the
  // saved values. Random seed, language and clock are fixed to make runs repeatable. Failures use
  // EXPECT because a fatal gtest assertion cannot be used in a constructor.
  GameRun(const std::string& dir, int width = 1280, int height = 720) : w(width), h(height) {
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Camera::SetScreenSize(width, height);
    Random::InitState(3);
    e = std::make_unique<Engine>();
    std::string error;
    auto store = SqlitePrefStore::Open(dir + "/prefs.sqlite", &error);
    EXPECT_TRUE(store) << error;
    if (store) e->SetPrefs(std::move(store));
    e->device().SetSystemLanguage(SystemLanguage::English);
    // The clock stands still at noon: each call gives the same moment, however many frames are
    // stepped.
    e->device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2025, 6, 1, 12, 0, 0)); });
    auto backend = OpenAlAudioBackend::OpenLoopback(kRate, &error);
    EXPECT_TRUE(backend) << error;
    // The raw pointer has to be taken before the move below empties the unique_ptr.
    mixer = backend.get();
    if (backend) e->System<AudioSystem>().SetBackend(std::move(backend));
    RegisterGameScenes(*e);
  }
  // Order matters. The sink captures this object and is dropped first, so nothing logged while the
  // engine shuts down reaches it. The time scale is put back because a test may end while the game
  // is paused. The engine is reset by hand so that it is gone before the screen size changes back.
  ~GameRun() {
    Debug::SetSink(nullptr);
    Debug::SetEnabled(true);
    Time::SetTimeScale(1);
    e.reset();
    Camera::SetScreenSize(1280, 720);
  }

  // A failed load returns from this helper only, not from the calling test.
  void Open(const std::string& scene) {
    ASSERT_TRUE(e->LoadSceneNow(scene)) << scene;
    Step(0.2f);  // a location applies the stored graphics and control side 0.1 s in
    // The notice component silences the debug log; the test listens to it.
    Debug::SetEnabled(true);
    // Installed after the scene has loaded and settled, so log holds only what happens from here
    // on. Opening a second scene keeps the earlier lines.
    Debug::SetSink([this](const std::string& line) { log.push_back(line); });
  }
  void Step(float seconds) {
    // Rounds to the nearest whole frame: 0.2 s gives 6.5, cut to 6 frames, and kFrame gives 1.5,
    // cut to 1. Without the added half, a float quotient just under a whole number would lose a
    // frame.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) e->Frame(kFrame);
  }
  // Records a failure for a missing object but still returns null, so callers that go on to use
  // the pointer need their own check, as Tap has.
  GameObject* Get(const std::string& name) {
    GameObject* go = e->Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  // Press and release each get their own frame, so the interface sees them as two separate events,
  // as with a real finger.
  void PressAt(Vec2 at) {
    EventSystem& events = e->System<EventSystem>();
    events.PointerDown(0, at);
    e->Frame(kFrame);
    events.PointerUp(0, at);
    e->Frame(kFrame);
  }
  // Aims at the centre of the widget by screen position alone. The layout is refreshed first
  // because the rectangle may be out of date after a panel has opened or a text has changed.
  void Tap(GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->activeInHierarchy()) << widget->name;
    e->System<UiSystem>().UpdateLayout();
    Rect r = GetRect(widget)->screenRect();
    PressAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  void Tap(const std::string& name) { Tap(Get(name)); }
  // A finger on the slider's track where the given step lies.
  void Press(const Ref<Slider>& slider, int step) {
    ASSERT_TRUE(slider);
    ASSERT_TRUE(slider->gameObject()->activeInHierarchy());
    e->System<UiSystem>().UpdateLayout();
    // The parent of the handle is the track it travels along, so the slider's range is spread over
    // that rectangle and not over the whole widget.
    Rect r = slider->handleRect->parentRect()->screenRect();
    // Fraction of the track for a step: on a slider from 0 to 3, step 1 lies at 1/3 of the width.
    // The minimum and maximum must differ.
    const float t = (static_cast<float>(step) - slider->minValue) / (slider->maxValue - slider->minValue);
    PressAt({r.x + r.width * t, r.y + r.height * 0.5f});
  }

  GameManager* gm() { return GameManager::Instance(); }
  PlayerData& Player() { return gm()->PlayerData_; }
  PrefStore& store() { return e->prefs(); }
  SettingsPanel* Panel() { return e->FindObjectOfType<SettingsPanel>(true); }
  // Reads the text beside the slider, a sibling object called Value. If there is none, the
  // placeholder makes a comparison fail with a readable message.
  std::string ValueText(const Ref<Slider>& slider) {
    Transform* v = slider->transform().parent()->Find("Value");
    return v ? v->gameObject()->GetComponent<Text>()->text : "<no value>";
  }
  // Expected names come from the language table, so rewording a translation does not break the
  // tests.
  std::string Lookup(const std::string& key) { return LanguageManager::Instance()->Lookup(key); }
  // Matches whole lines only, not parts of them.
  bool Logged(const std::string& line) const {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }

  // Loudness of what the mixer plays now (the mixer ramps gain, so one block passes first).
  double Loudness() {
    if (!mixer) return -1;
    // Two channels of 2048 frames, interleaved.
    std::vector<int16_t> out(2 * 2048);
    mixer->RenderSamples(out.data(), 2048);
    // Overwrites the first block, so only the sound after the gain ramp is measured.
    mixer->RenderSamples(out.data(), 2048);
    // Summed as double: 4096 squares of full-scale samples reach about 4.4e12, far beyond a 32-bit
    // integer. The result is the root mean square on the 16-bit scale, so a constant level of 100
    // would give 100.
    double sum = 0;
    for (int16_t v : out) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(out.size()));
  }
};

// Gives each test its own save folder, named after the test so that different tests do not share
// data. It is emptied before use as well as after, because an aborted run could leave a store
// behind that would no longer count as a new game.
struct SavedGame : ::testing::Test {
  std::string dir;
  void SetUp() override {
    dir = (std::filesystem::temp_directory_path() /
           ("settings_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Runs after the locals of the test body are destroyed, so the GameRun has already let go of the
  // database when the folder is deleted.
  void TearDown() override { std::filesystem::remove_all(dir); }
};

// The middle counts as right: on a 1280 wide screen 639 is left and 640 is not.
bool OnLeft(float screenX, int width) { return screenX < width * 0.5f; }

}  // namespace

// Checks the whole chain twice: first while the choices are being made, then in a second run that
// has nothing but the save folder to go by.
TEST_F(SavedGame, MenuChoicesAreStoredAndAppliedAtOnceAndHoldInTheNextRun) {
  {
    // Lives only to the end of this block, so the engine and its store are closed before the
    // second run opens the same folder.
    GameRun run(dir);
    run.Open("MainScene");
    ASSERT_TRUE(run.Get("SettingsButton"));
    run.Tap("SettingsButton");
    SettingsPanel* p = run.Panel();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isOpen());
    // A first run shows the defaults, with their names.
    EXPECT_EQ(p->graphicsOptionSlider->value(), 2);
    EXPECT_EQ(run.ValueText(p->graphicsOptionSlider), run.Lookup("GRAPHICS_HIGH"));
    EXPECT_EQ(p->soundsOptionSlider->value(), 1);
    EXPECT_EQ(p->weightOptionSlider->value(), 0);
    EXPECT_EQ(p->vibrationOptionSlider->value(), 1);
    ASSERT_TRUE(p->joystickOptionSlider);
    // 1 is the right side; 0 carries the name LEFT, as checked further down.
    EXPECT_EQ(p->joystickOptionSlider->value(), 1);
    // Proves there is sound to lose; otherwise the silence checked later would mean nothing.
    EXPECT_GT(run.Loudness(), 50.0) << "the menu music plays";

    run.Press(p->graphicsOptionSlider, 1);
    // The fallback of -1 is not a slider step, so a key that was never written fails here instead
    // of passing for a stored 0. The same fallback is used for the other keys.
    EXPECT_EQ(run.store().GetInt("GRAPHICS", -1), 1);
    EXPECT_EQ(run.Player().graphic_level, 1);
    EXPECT_EQ(run.e->System<QualitySettings>().GetQualityLevel(), 1);
    EXPECT_EQ(run.ValueText(p->graphicsOptionSlider), run.Lookup("GRAPHICS_MEDIUM"));

    run.Press(p->soundsOptionSlider, 0);
    EXPECT_EQ(run.store().GetInt("SOUND", -1), 0);
    EXPECT_EQ(run.Player().sound_switch, 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_LT(run.Loudness(), 1.0) << "the mixer goes quiet at once";
    EXPECT_EQ(run.ValueText(p->soundsOptionSlider), run.Lookup("OFF"));

    // Taken before the unit changes, to compare with the text for the same weight afterwards.
    const std::string kgText = run.gm()->ConvertWeight(2.0f);
    run.Press(p->weightOptionSlider, 1);
    EXPECT_EQ(run.store().GetInt("WEIGHT_UNIT", -1), 1);
    EXPECT_EQ(run.Player().weight_unit, 1);
    EXPECT_TRUE(run.Logged("weight changed 1"));
    // 2 kg is 4.409 lb, shown with two decimals.
    EXPECT_EQ(run.gm()->ConvertWeight(2.0f), "4.41 <i>lb</i>");
    EXPECT_NE(run.gm()->ConvertWeight(2.0f), kgText);

    // Counted relative to this point, since earlier taps may have caused vibrations of their own.
    const int buzzes = run.e->device().vibrationCount();
    run.gm()->Vibrate();
    EXPECT_EQ(run.e->device().vibrationCount(), buzzes + 1) << "vibration is on until switched off";
    run.Press(p->vibrationOptionSlider, 0);
    EXPECT_EQ(run.store().GetInt("VIBRATION", -1), 0);
    EXPECT_EQ(run.Player().vibration_swith, 0);
    // The call still goes through the game manager, but the stored choice keeps it from reaching
    // the device, so the count stays one above the start.
    run.gm()->Vibrate();
    EXPECT_EQ(run.e->device().vibrationCount(), buzzes + 1);

    run.Press(p->joystickOptionSlider, 0);
    EXPECT_EQ(run.store().GetInt("JOYSTICK_SIDE", -1), 0);
    EXPECT_EQ(run.Player().joystick_side, 0);
    EXPECT_EQ(run.ValueText(p->joystickOptionSlider), run.Lookup("LEFT"));

    // Closing hides the window and its advertisement; reopening shows the changed values.
    run.Tap("CloseButton");
    EXPECT_FALSE(p->isOpen());
    EXPECT_FALSE(p->mrecShown());
    EXPECT_TRUE(run.Logged("Save Settings"));
    run.Tap("SettingsButton");
    ASSERT_TRUE(p->isOpen());
    EXPECT_TRUE(p->mrecShown());
    EXPECT_EQ(p->graphicsOptionSlider->value(), 1);
    EXPECT_EQ(p->soundsOptionSlider->value(), 0);
    EXPECT_EQ(p->weightOptionSlider->value(), 1);
    EXPECT_EQ(p->vibrationOptionSlider->value(), 0);
    EXPECT_EQ(p->joystickOptionSlider->value(), 0);
  }

  // The game starts again on the same saved data.
  GameRun run(dir);
  run.Open("MainScene");
  // Nothing has touched the sound slider in this run, so the pause can only come from the saved
  // choice.
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_LT(run.Loudness(), 1.0) << "the music stays silent";
  // 0.5 kg is 1.102 lb; the trailing zero is kept.
  EXPECT_EQ(run.gm()->ConvertWeight(0.5f), "1.10 <i>lb</i>");
  run.Tap("SettingsButton");
  SettingsPanel* p = run.Panel();
  EXPECT_EQ(p->graphicsOptionSlider->value(), 1);
  EXPECT_EQ(p->soundsOptionSlider->value(), 0);
  EXPECT_EQ(p->weightOptionSlider->value(), 1);
  EXPECT_EQ(p->vibrationOptionSlider->value(), 0);
  EXPECT_EQ(p->joystickOptionSlider->value(), 0);
  // This engine has a new device, so the starting count is read again.
  const int buzzes = run.e->device().vibrationCount();
  run.gm()->Vibrate();
  EXPECT_EQ(run.e->device().vibrationCount(), buzzes);

  // A location applies the graphics level and puts the joystick on the chosen side.
  run.Open("WillowPond");
  EXPECT_EQ(run.e->System<QualitySettings>().GetQualityLevel(), 1);
  Terrain* terrain = Terrain::activeTerrain();
  ASSERT_NE(terrain, nullptr);
  // These are the distances level 1 sets by itself. With an OptimizeMainScene in the scene the
  // same level ends at other values, as UnderwaterDetailFollowsTheGraphicsLevel shows.
  EXPECT_FLOAT_EQ(terrain->basemapDistance, 5);
  EXPECT_FLOAT_EQ(terrain->treeDistance, 10);
  EXPECT_FALSE(run.e->System<RenderSettings>().fog);
  EXPECT_TRUE(terrain->drawTreesAndFoliage);
  Joystick* stick = run.e->FindObjectOfType<Joystick>(true);
  SteeringWheel* wheel = run.e->FindObjectOfType<SteeringWheel>(true);
  ASSERT_NE(stick, nullptr);
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(OnLeft(stick->startPosition.x, run.w));
  // The wheel takes the side opposite the joystick, so the two never share a half.
  EXPECT_FALSE(OnLeft(wheel->wheelCenter.x, run.w));
  // Something else resuming the audio is undone on the next frame: sound is off.
  AudioListener::SetPause(false);
  // One frame is enough for the sound setting to be enforced again.
  run.Step(kFrame);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_LT(run.Loudness(), 1.0);
}

// Uses a location because the joystick, wheel and terrain exist there, so each effect can be read
// straight after the press without reloading the scene.
TEST_F(SavedGame, PauseMenuSettingsMoveTheControlsAndChangeTheGraphicsAtOnce) {
  GameRun run(dir);
  run.Open("WillowPond");
  Joystick* stick = run.e->FindObjectOfType<Joystick>(true);
  SteeringWheel* wheel = run.e->FindObjectOfType<SteeringWheel>(true);
  ASSERT_NE(stick, nullptr);
  ASSERT_NE(wheel, nullptr);
  // Must hold first, or finding the joystick on the left later would not show that it moved.
  ASSERT_FALSE(OnLeft(stick->startPosition.x, run.w)) << "the joystick starts on the right";

  run.Tap("PauseButton");
  run.Tap("GamePauseSettingsBtn");
  SettingsPanel* p = run.Panel();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->isOpen());
  ASSERT_TRUE(p->joystickOptionSlider);
  EXPECT_EQ(p->joystickOptionSlider->value(), 1);

  // Changing hands moves both controls while the panel is still open.
  run.Press(p->joystickOptionSlider, 0);
  EXPECT_TRUE(OnLeft(stick->startPosition.x, run.w));
  EXPECT_FALSE(OnLeft(wheel->wheelCenter.x, run.w));
  EXPECT_EQ(run.store().GetInt("JOYSTICK_SIDE", -1), 0);
  // Going back shows that the move works in both directions, not just away from the starting side.
  run.Press(p->joystickOptionSlider, 1);
  EXPECT_FALSE(OnLeft(stick->startPosition.x, run.w));
  EXPECT_TRUE(OnLeft(wheel->wheelCenter.x, run.w));

  // Highest to lowest: no fog, no trees or foliage, every terrain distance 0.
  Terrain* terrain = Terrain::activeTerrain();
  ASSERT_NE(terrain, nullptr);
  // Starts from the highest level so that fog and tree distance are known to be on; the zeros
  // after the next press are then a real change.
  run.Press(p->graphicsOptionSlider, 3);
  EXPECT_TRUE(run.e->System<RenderSettings>().fog);
  EXPECT_EQ(run.e->System<QualitySettings>().GetQualityLevel(), 3);
  EXPECT_FLOAT_EQ(terrain->treeDistance, 30);
  run.Press(p->graphicsOptionSlider, 0);
  EXPECT_EQ(run.store().GetInt("GRAPHICS", -1), 0);
  EXPECT_EQ(run.e->System<QualitySettings>().GetQualityLevel(), 0);
  EXPECT_FALSE(run.e->System<RenderSettings>().fog);
  EXPECT_FALSE(terrain->drawTreesAndFoliage);
  for (float d : {terrain->basemapDistance, terrain->detailObjectDistance, terrain->treeBillboardDistance,
                  terrain->treeDistance})
    EXPECT_FLOAT_EQ(d, 0);

  // The window closes back onto the pause panel, and play resumes from there.
  run.Tap("CloseButton");
  EXPECT_FALSE(p->isOpen());
  ASSERT_TRUE(run.Get("PausePanel")->activeInHierarchy());
  // Closing the settings must not restart time, because the pause panel beneath is still open.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  run.Tap("GamePauseUnSet");
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Builds its own switcher, then checks how its values combine with those the graphics level gives
// the terrain.
TEST_F(SavedGame, UnderwaterDetailFollowsTheGraphicsLevel) {
  GameRun run(dir);
  run.Open("WillowPond");
  // Six pieces of underwater decoration under a switcher, as a scene with them sets it up.
  GameObject* holder = run.e->CreateGameObject("UnderwaterDetail");
  // Kept inactive while the pieces are added, so the switcher does not start with an unfilled
  // list.
  holder->SetActive(false);
  auto* sw = holder->AddComponent<OptimizeMainScene>();
  std::vector<GameObject*> pieces;
  for (int i = 0; i < OptimizeMainScene::kObjects; ++i) {
    pieces.push_back(run.e->CreateGameObject("Piece" + std::to_string(i), &holder->transform));
    sw->mainObjectUnderwater.push_back(pieces.back());
  }
  Terrain* terrain = Terrain::activeTerrain();
  ASSERT_NE(terrain, nullptr);
  // One digit per piece in list order, so 000111 means that the last three are on.
  auto shown = [&] {
    std::string s;
    for (GameObject* g : pieces) s += g->activeSelf() ? '1' : '0';
    return s;
  };
  // Order: base map, detail objects, tree billboards, trees. The expected lists below follow it.
  auto distances = [&] {
    return std::vector<float>{terrain->basemapDistance, terrain->detailObjectDistance, terrain->treeBillboardDistance,
                              terrain->treeDistance};
  };

  // Starting, the switcher applies the stored level (2 on a new game) and then itself.
  holder->SetActive(true);
  run.Step(kFrame);
  EXPECT_EQ(shown(), "000111");
  EXPECT_EQ(distances(), (std::vector<float>{25, 10, 10, 10}));

  run.Tap("PauseButton");
  run.Tap("GamePauseSettingsBtn");
  SettingsPanel* p = run.Panel();
  ASSERT_NE(p, nullptr);
  struct Case {
    int level;
    const char* shown;
    std::vector<float> distances;
  };
  // The order is deliberate. Each level differs from the one before, beginning from the stored 2,
  // so every press changes the slider. Level 1 follows 0, which shows the distances coming back
  // from zero, and 2 comes last to leave 000111 for the final check.
  const Case cases[] = {
      {3, "111111", {25, 10, 10, 10}},
      {0, "000000", {0, 0, 0, 0}},  // the switcher leaves the terrain as the level set it
      {1, "000001", {25, 10, 10, 10}},  // not the 5 and 10 of level 1 itself
      {2, "000111", {25, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    run.Press(p->graphicsOptionSlider, c.level);
    EXPECT_EQ(run.Player().graphic_level, c.level);
    EXPECT_EQ(shown(), c.shown) << "level " << c.level;
    EXPECT_EQ(distances(), c.distances) << "level " << c.level;
  }
  // A level the switcher does not know changes nothing.
  sw->Apply(7);
  EXPECT_EQ(shown(), "000111");
}

// Guards against opening acting like choosing: filling the sliders must not trigger a save.
TEST_F(SavedGame, OpeningThePanelWritesNothingAndAWindowWithoutTheJoystickRowLeavesTheSide) {
  GameRun run(dir);
  run.Open("MainScene");
  // Values the sliders cannot show (a store from elsewhere) stay as stored when the panel opens.
  run.store().SetInt("JOYSTICK_SIDE", 5);
  run.store().SetInt("GRAPHICS", 9);
  // The store and the loaded player data are set alike, so whichever of them is written by mistake
  // shows up.
  run.Player().joystick_side = 5;
  run.Player().graphic_level = 9;
  GameObject* canvas = run.Get("Canvas");
  // The last argument leaves out the joystick row, so the slider reference is empty and the panel
  // has to cope without it.
  SettingsPanel* bare = BuildSettingsWindow(*run.e, &canvas->transform, false);
  ASSERT_FALSE(bare->joystickOptionSlider);
  bare->Open();
  run.Step(kFrame);
  ASSERT_TRUE(bare->isOpen());
  EXPECT_EQ(bare->graphicsOptionSlider->value(), 3) << "shown at the nearest step";
  EXPECT_EQ(run.store().GetInt("JOYSTICK_SIDE", -1), 5);
  EXPECT_EQ(run.Player().joystick_side, 5);
  // The slider shows 9 as 3. If that limited value were passed on as a choice, it would overwrite
  // the stored 9.
  EXPECT_EQ(run.store().GetInt("GRAPHICS", -1), 9);
  EXPECT_EQ(run.Player().graphic_level, 9);
  bare->Close();
  EXPECT_FALSE(bare->isOpen());
}

// The window fits on phone screens both ways up, in the language with the longest names.
TEST_F(SavedGame, WindowFitsPortraitAndLandscapeScreens) {
  struct Screen {
    int w, h;
  };
  for (const Screen s : {Screen{390, 844}, Screen{844, 390}, Screen{1280, 720}, Screen{720, 1280}}) {
    // Each pass destroys its run before the next one opens the shared folder with another screen
    // size.
    GameRun run(dir, s.w, s.h);
    // Written before the scene opens, so the window is built and laid out with the long names.
    run.store().SetInt("LANGUAGE_ID", 2);  // Russian
    run.Open("MainScene");
    run.Tap("SettingsButton");
    SettingsPanel* p = run.Panel();
    ASSERT_NE(p, nullptr);
    run.e->System<UiSystem>().UpdateLayout();
    const std::string tag = std::to_string(s.w) + "x" + std::to_string(s.h);
    auto rect = [](GameObject* go) { return GetRect(go)->screenRect(); };
    // Allows half a pixel on each edge for rounding in the layout.
    auto inside = [](const Rect& in, const Rect& out) {
      return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
             in.y + in.height <= out.y + out.height + 0.5f;
    };
    // Needs more than half a pixel in common on both axes. If a ends at 100, b starting at 99.6
    // does not overlap it, while b starting at 99 does. Neighbours that merely touch pass.
    auto overlap = [](const Rect& a, const Rect& b) {
      return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
             b.y + 0.5f < a.y + a.height;
    };
    const Rect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
    const Rect box = rect(run.Get("Box"));
    EXPECT_TRUE(inside(box, screen)) << tag;
    const Rect frame = p->PanelMrec->screenRect();
    EXPECT_TRUE(inside(frame, box)) << tag;
    EXPECT_FALSE(overlap(frame, rect(run.Get("Options")))) << tag << " the advertisement covers the options";
    EXPECT_FALSE(overlap(frame, rect(run.Get("CloseButton")))) << tag;
    std::vector<Rect> rows;
    for (const char* row : {"GraphicsRow", "SoundRow", "WeightRow", "VibrationRow", "JoystickRow"}) {
      GameObject* r = run.Get(row);
      ASSERT_NE(r, nullptr) << tag;
      const Rect rr = rect(r);
      EXPECT_TRUE(inside(rr, box)) << tag << " " << row;
      // Compares each row with those already accepted, so the five rows are checked as ten pairs
      // without comparing any row with itself.
      for (const Rect& other : rows) EXPECT_FALSE(overlap(rr, other)) << tag << " " << row;
      rows.push_back(rr);
      // The name, the slider and the value sit side by side, each readable.
      Text* label = r->transform.Find("Label")->gameObject()->GetComponent<Text>();
      Text* value = r->transform.Find("Value")->gameObject()->GetComponent<Text>();
      EXPECT_FALSE(label->text.empty());
      EXPECT_NE(label->text, "Undefined");
      EXPECT_GE(label->fontSize, 18) << tag << " " << label->text;
      EXPECT_FALSE(value->text.empty());
      const Rect slider = rect(r->transform.Find("Slider")->gameObject());
      EXPECT_FALSE(overlap(rect(label->gameObject()), slider)) << tag << " " << row;
      EXPECT_FALSE(overlap(rect(value->gameObject()), slider)) << tag << " " << row;
      // Long names must not squeeze the track until its steps are too close for a finger.
      EXPECT_GT(slider.width, 60) << tag << " " << row;
    }
  }
}

// Takes the four comfort options through one table, then checks their effects after a restart and
// in a location.
TEST_F(SavedGame, ComfortChoicesAreStoredAppliedAndHoldInTheNextRun) {
  {
    GameRun run(dir, 390, 844);  // a phone held upright shows every row without scrolling
    run.Open("MainScene");
    run.Tap("SettingsButton");
    SettingsPanel* p = run.Panel();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->textSizeOptionSlider && p->leftHandedOptionSlider && p->highContrastOptionSlider &&
                p->recordSessionsOptionSlider);
    EXPECT_EQ(p->textSizeOptionSlider->value(), 0);
    EXPECT_EQ(run.ValueText(p->textSizeOptionSlider), run.Lookup("TEXT_NORMAL"));
    EXPECT_EQ(TextScale(), 1.0f);
    // One line per option. The member pointer lets the loop read the matching PlayerData field
    // without a branch for each option.
    struct Choice {
      Ref<Slider> slider;
      const char* key;
      int value;
      int32_t PlayerData::*field;
      const char* shown;
    } choices[] = {
        {p->textSizeOptionSlider, "TEXT_SIZE", 2, &PlayerData::text_size, "TEXT_LARGEST"},
        {p->leftHandedOptionSlider, "LEFT_HANDED", 1, &PlayerData::left_handed, "ON"},
        {p->highContrastOptionSlider, "HIGH_CONTRAST", 1, &PlayerData::high_contrast, "ON"},
        {p->recordSessionsOptionSlider, "RECORD_SESSIONS", 1, &PlayerData::record_sessions, "ON"},
    };
    for (const Choice& c : choices) {
      SCOPED_TRACE(c.key);
      // Each option starts at 0 and every table value is above 0, so each press has to change
      // something.
      EXPECT_EQ(c.slider->value(), 0);
      run.Press(c.slider, c.value);
      EXPECT_EQ(run.store().GetInt(c.key, -1), c.value);
      EXPECT_EQ(run.Player().*c.field, c.value);
      EXPECT_EQ(run.ValueText(c.slider), run.Lookup(c.shown));
    }
    run.Step(kFrame);
    EXPECT_FLOAT_EQ(TextScale(), 1.4f) << "every text grows from the next frame";
    run.Tap("CloseButton");
    run.Tap("SettingsButton");
    // Checked with the text already enlarged, so the window has been opened again at the new size.
    for (const Choice& c : choices) EXPECT_EQ(c.slider->value(), c.value) << c.key;
  }

  GameRun run(dir, 390, 844);
  run.Open("MainScene");
  EXPECT_EQ(run.Player().text_size, 2);
  EXPECT_EQ(run.Player().high_contrast, 1);
  EXPECT_EQ(run.Player().record_sessions, 1);
  EXPECT_FLOAT_EQ(TextScale(), 1.4f);

  // A location comes up mirrored: the joystick, on the right for the right hand, on the left.
  run.Open("WillowPond");
  Joystick* stick = run.e->FindObjectOfType<Joystick>(true);
  ASSERT_NE(stick, nullptr);
  run.e->System<UiSystem>().UpdateLayout();
  EXPECT_TRUE(OnLeft(stick->startPosition.x, run.w));
  // Mirroring covers more than the joystick: the pause button crosses over as well, in the
  // opposite direction.
  EXPECT_FALSE(OnLeft(GetRect(run.Get("PauseButton"))->screenRect().x, run.w));
  // Switched off in the pause menu's settings: everything goes back across at once.
  run.Tap("PauseButton");
  run.Tap("GamePauseSettingsBtn");
  SettingsPanel* p = run.Panel();
  ASSERT_NE(p, nullptr);
  run.Press(p->leftHandedOptionSlider, 0);
  EXPECT_EQ(run.store().GetInt("LEFT_HANDED", -1), 0);
  run.Tap("CloseButton");
  // The screen rectangle read below is only current once the layout has been redone.
  run.e->System<UiSystem>().UpdateLayout();
  EXPECT_FALSE(OnLeft(stick->startPosition.x, run.w));
  EXPECT_TRUE(OnLeft(GetRect(run.Get("PauseButton"))->screenRect().x, run.w));
  // The text scale is global and the GameRun destructor does not restore it, so later tests would
  // otherwise start with enlarged text.
  SetTextScale(1);
}
