// The game's entry point: options, backends, the first scene and the loop.
#include <chrono>
#include <memory>
#include <cstdio>
#include <thread>

#include "app/bot_fish.h"
#include "app/bot_tour.h"
#include "app/content_commands.h"
#include "app/embedded_server.h"
#include "app/options.h"
#include "app/replay_run.h"
#include "app/session_recorder.h"
#include "core/pref_keys.h"
#include "app/session_replayer.h"
#include "app/state_hash.h"
#include "boats/control_keys.h"
#include "core/content_files.h"
#include "core/save_file.h"
#include "online/game_server_address.h"
#include "platform/audio.h"
#include "platform/desktop/curl_http_transport.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/egl_headless.h"
#include "platform/desktop/glfw_window.h"
#include "platform/desktop/openal_audio.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/gl/atlas_font_metrics.h"
#include "platform/gl/gl_renderer.h"
#include "platform/http.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/ui_events.h"
#include "scenes/game_scenes.h"

namespace {

// What the player should know about the saved game whatever the run's flags say.
void TellOpenReport(const SqlitePrefStore& store, const std::string& path, const std::string& error) {
  const PrefStore::OpenReport& r = store.openReport();
  if (r.setAside)
    std::fprintf(stderr,
                 "fishing: the saved game %s was damaged (%s); it was moved to %s and the game starts with the %d "
                 "values that could be read\n",
                 path.c_str(), r.detail.c_str(), r.setAsidePath.c_str(), r.rowsRecovered);
  else if (r.readError)
    std::fprintf(stderr, "fishing: the saved game %s could not be read completely (%s); this run will not write over it\n",
                 path.c_str(), r.detail.c_str());
  else if (!error.empty())
    std::fprintf(stderr, "fishing: the saved game %s cannot be opened (%s); progress is kept in memory until it can\n",
                 path.c_str(), error.c_str());
  if (r.rowsLost > 0)
    std::fprintf(stderr, "fishing: %d unreadable entries of the saved game were left out\n", r.rowsLost);
}

// The settings window's export goes next to the data folder: "<folder>-save.json".
std::string SaveFileNextTo(std::string dataDir) {
  while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.pop_back();
  return dataDir + "-save.json";
}

int ExportSave(const PrefStore& store, const Files& files, const std::string& file) {
  if (!files.WriteAllText(file, SaveFile::Export(store))) {
    std::fprintf(stderr, "fishing: cannot write %s\n", file.c_str());
    return 1;
  }
  std::printf("fishing: saved game exported to %s (%zu values)\n", file.c_str(), store.Snapshot().size());
  return 0;
}

int ImportSave(PrefStore& store, const Files& files, const std::string& file) {
  std::string text;
  if (!files.ReadAllText(file, text)) {
    std::fprintf(stderr, "fishing: cannot read %s; nothing was changed\n", file.c_str());
    return 1;
  }
  std::string why;
  bool storageFailed = false;
  SaveFile::Refusal r = SaveFile::Import(store, text, &why, &storageFailed);
  if (r != SaveFile::Refusal::None) {
    const char* what = r == SaveFile::Refusal::TooNew ? "a saved game of a newer version of the game"
                       : r == SaveFile::Refusal::Damaged ? "a damaged saved game"
                                                          : "not a saved game of this game";
    std::fprintf(stderr, "fishing: %s is %s (%s); nothing was changed\n", file.c_str(), what, why.c_str());
    return 1;
  }
  if (storageFailed) {
    std::fprintf(stderr, "fishing: the saved game cannot be written; nothing was changed\n");
    return 1;
  }
  std::printf("fishing: saved game imported from %s (%zu values)\n", file.c_str(), store.Snapshot().size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions opt;
  std::string error;
  if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), opt, error)) {
    std::fprintf(stderr, "fishing: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (opt.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  Trace::SetEnabled(opt.trace);

  if (!opt.contentDir.empty()) ContentFiles::SetFolder(opt.contentDir);
  if (opt.checkContent) return RunContentCheck(ContentFiles::Folder(), stdout);
  if (opt.contentKeys) return RunContentKeys(ContentFiles::Folder(), stdout);
  // Game code indexes the catalogs freely: refuse to start on content it cannot rely on.
  if (!ContentUsable(ContentFiles::Folder(), stderr)) return 1;

  // A replay brings its own starting point and refuses a build or content it was not made with.
  ReplayFile replayFile;
  if (!opt.replay.empty()) {
    if (!LoadReplay(opt.replay, ContentFiles::Folder(), replayFile, error)) {
      std::fprintf(stderr, "fishing: cannot replay %s: %s\n", opt.replay.c_str(), error.c_str());
      return 3;
    }
    ApplyReplayStart(replayFile, opt);
  }
  uint64_t seed = opt.seed ? *opt.seed
                           : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  Trace::Log("seed " + std::to_string(seed));

  // The in-process game server outlives the engine, whose requests may still be open.
  std::unique_ptr<EmbeddedServer> embeddedServer;
  Engine engine;
  std::string dataDir = opt.dataDir.empty() ? Files::DefaultDataPath() : opt.dataDir;
  std::unique_ptr<ReplayFolder> replayFolder;
  if (!opt.replay.empty()) {
    replayFolder = ReplayFolder::Make(opt.dataDir, &error);
    if (!replayFolder || !SessionReplayer::PrepareDataFolder(replayFile, replayFolder->path(), &error)) {
      std::fprintf(stderr, "fishing: cannot replay %s: %s\n", opt.replay.c_str(), error.c_str());
      return 3;
    }
    dataDir = replayFolder->path();
  }
  auto files = std::make_unique<Files>(dataDir);
  if (!files->CreateFolder(dataDir)) {
    std::fprintf(stderr, "fishing: cannot create the data folder %s\n", dataDir.c_str());
    return 1;
  }
  std::string prefsPath = dataDir + "/prefs.sqlite";
  // The store always opens: a damaged file is set aside, an unwritable one kept in memory.
  auto prefs = SqlitePrefStore::Open(prefsPath, &error);
  TellOpenReport(*prefs, prefsPath, error);
  if (!opt.exportSave.empty()) return ExportSave(*prefs, *files, opt.exportSave);
  if (!opt.importSave.empty()) return ImportSave(*prefs, *files, opt.importSave);
  const std::string saveFile = SaveFileNextTo(dataDir);
  Files* saveFiles = files.get();
  SaveFile::CurrentChannel().write = [saveFile, saveFiles](const std::string& text, std::string* where) {
    if (where) *where = saveFile;
    return saveFiles->WriteAllText(saveFile, text);
  };
  SaveFile::CurrentChannel().read = [saveFile, saveFiles](std::function<void(bool, const std::string&)> done) {
    std::string text;
    bool ok = saveFiles->ReadAllText(saveFile, text);
    done(ok, text);
  };
  if (!opt.replay.empty()) SessionReplayer::RestoreProfile(replayFile, *prefs);
  Trace::Log("data folder " + dataDir);
  engine.SetFiles(std::move(files));
  engine.SetPrefs(std::move(prefs));
  engine.SetDevice(std::make_unique<DesktopDevice>());
  // A recorded session runs the device clock from a moment of its own, so a replay sees the
  // same dates; window runs are recorded in memory so F9 can keep one.
  const bool recording = !opt.record.empty() || (!opt.headless && opt.replay.empty());
  int utcOffset = 0;
  // The tour plays half an hour of a player's day in seconds: its device clock keeps the
  // game's time too, so what waits on the clock (the next video for coins) comes as it would.
  const bool gameTimeClock = recording || TourBot::Named(opt.bot);
  if (gameTimeClock && !opt.clockStart) {
    LocalDateTime now = Device::SystemNow();
    opt.clockStart = now.unixSeconds;
    utcOffset = now.utcOffsetSeconds;
  }
  if (!opt.replay.empty()) utcOffset = replayFile.utcOffset;
  if (opt.clockStart) {
    const int64_t start = *opt.clockStart;
    Engine* en = &engine;
    engine.device().SetClock([en, start, utcOffset] {
      return LocalDateTime::FromUnix(start + static_cast<int64_t>(en->time().unscaledTime), utcOffset);
    });
  }
  std::unique_ptr<SessionReplayer> replayer;
  std::unique_ptr<SessionRecorder> recorder;
  if (!opt.replay.empty()) {
    replayer = std::make_unique<SessionReplayer>(engine, replayFile);
    engine.device().SetSystemLanguage(ReplayLanguage(replayFile));
    engine.System<HttpSystem>().SetTransport(replayer->MakeTransport());
    GameServerAddress::Set(replayFile.server);
  } else {
    engine.System<HttpSystem>().SetTransport(std::make_unique<CurlHttpTransport>());
    GameServerAddress::Set(ChooseGameServer(opt.server, dataDir, ContentFiles::Folder(), embeddedServer));
    // A headless run takes each reply on the frame after its request, so it repeats exactly
    // whatever the machine's speed (a replay hands replies over on their recorded frames).
    engine.System<HttpSystem>().SetWaitForReplies(opt.headless);
  }
  Trace::Log(std::string("game server ") + (embeddedServer ? "in-process at " : "") +
             (GameServerAddress::Enabled() ? GameServerAddress::Get() : std::string("off")));
  std::string audioNote;
  engine.System<AudioSystem>().SetBackend(CreateDesktopAudio(opt.headless, &audioNote));
  Trace::Log("audio " + audioNote);

  // Texts measure with the font they are drawn with in every kind of run, so a headless
  // run lays the interface out exactly as a window or a screenshot shows it.
  std::string fontError;
  if (auto font = LoadDefaultFont(&fontError))
    InstallFontMetrics(font);
  else
    Trace::Log("no interface font: " + fontError);

  // Headless runs lay the first scene out for their screen size (a window sets its own).
  if (opt.headless) {
    Camera::SetScreenSize(opt.screenWidth, opt.screenHeight);
    engine.device().SetScreen(opt.screenWidth, opt.screenHeight, engine.device().dpi());
  }
  if (recording) {
    ReplayFile start;
    start.build = RunningBuildId();
    start.content = ContentFolderId(ContentFiles::Folder());
    start.seed = seed;
    start.clockStart = *opt.clockStart;
    start.utcOffset = utcOffset;
    start.language = Device::LanguageName(engine.device().systemLanguage());
    start.headless = opt.headless;
    start.scene = opt.scene;
    start.server = GameServerAddress::Enabled() ? GameServerAddress::Get() : std::string();
    recorder = std::make_unique<SessionRecorder>(engine, std::move(start), dataDir);
    HttpSystem& http = engine.System<HttpSystem>();
    std::unique_ptr<HttpTransport> inner = std::make_unique<CurlHttpTransport>();
    http.SetTransport(recorder->Wrap(std::move(inner)));
  }
  RegisterGameScenes(engine);
  std::string first = opt.scene.empty() ? engine.scenes().NameAt(0) : opt.scene;
  if (!engine.scenes().Has(first)) {
    std::fprintf(stderr, "fishing: unknown scene '%s'\n", first.c_str());
    return 2;
  }
  engine.LoadSceneNow(first);
  const bool headless = opt.headless;
  const bool screenshot = !opt.screenshot.empty();
  const float frameTime = 1.0f / 30.0f;
  int64_t frameLimit = -1;
  if (opt.frames) frameLimit = *opt.frames;
  if (opt.seconds) frameLimit = static_cast<int64_t>(*opt.seconds / frameTime + 0.5);
  if (headless && screenshot && frameLimit < 0) frameLimit = 1;

  std::unique_ptr<FishBot> bot;
  if (replayer) frameLimit = replayer->frames();
  FishBot::Style botStyle;
  if (FishBot::StyleNamed(opt.bot, botStyle) && !replayer) {
    bot = std::make_unique<FishBot>(engine, seed, frameLimit > 0 ? static_cast<float>(frameLimit) * frameTime : 0.0f,
                                    botStyle);
    Debug::SetEnabled(opt.trace);  // its summary is the run's only output
  }
  std::unique_ptr<TourBot> tour;
  if (TourBot::Named(opt.bot) && !replayer)
    tour = std::make_unique<TourBot>(engine, seed, frameLimit > 0 ? static_cast<float>(frameLimit) * frameTime : 0.0f);

  // The renderer: none for a plain headless run, a window-less EGL context for a headless
  // screenshot, the window's context otherwise. The context outlives the renderer.
  std::unique_ptr<EglHeadless> headlessGl;
  std::unique_ptr<GlfwWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  if (headless) {
    Camera::SetScreenSize(opt.screenWidth, opt.screenHeight);
    if (screenshot) {
      headlessGl = EglHeadless::Create(&error);
      if (headlessGl) renderer = GlRenderer::Create(&error);
      if (!renderer) {
        std::fprintf(stderr, "fishing: cannot draw the screenshot: %s\n", error.c_str());
        return 1;
      }
      Trace::Log("headless renderer " + headlessGl->rendererName());
    }
  } else {
    window = GlfwWindow::Create(engine, 1280, 720, "Fishing", &error);
    if (window) renderer = GlRenderer::Create(&error);
    if (!renderer) {
      std::fprintf(stderr, "fishing: %s (use --headless where there is no display)\n", error.c_str());
      return 1;
    }
    // A replay lays the game out for the recorded screen, whatever size the window has.
    if (replayer) Camera::SetScreenSize(opt.screenWidth, opt.screenHeight);
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto nextFrame = last;
  int64_t frames = 0;
  size_t nextTap = 0;
  std::vector<Vec2> tapsUp;
  while (!engine.quitRequested() && (frameLimit < 0 || frames < frameLimit)) {
    float dt = frameTime;
    if (window) {
      window->PollEvents();
      if (window->shouldClose()) break;
      DesktopKeys k = window->keysHeld();
      ControlKeys keys;
      keys.left = k.left, keys.right = k.right, keys.up = k.up, keys.down = k.down;
      keys.a = k.a, keys.d = k.d, keys.w = k.w, keys.s = k.s;
      keys.reel = k.reel;
      keys.action = window->actionPressed();
      FeedControlKeys(engine, keys);
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    if (window && window->keepRecordingPressed() && recorder) KeepWindowRecording(*recorder, engine, frames, dataDir);
    if (bot) bot->BeforeFrame();
    if (tour) tour->BeforeFrame();
    // Scripted taps go down when their time comes and up one frame later.
    const double runTime = engine.time().unscaledTime;
    while (!replayer && nextTap < opt.taps.size() && opt.taps[nextTap].seconds <= runTime + 1e-9) {
      const ScriptedTap& tap = opt.taps[nextTap++];
      Vec2 at{tap.x, static_cast<float>(Camera::screenHeight()) - tap.y};
      EventSystem& events = engine.System<EventSystem>();
      events.PointerDown(0, at);
      tapsUp.push_back(at);
    }
    if (replayer) dt = replayer->BeforeFrame(frames);
    if (recorder) recorder->BeforeFrame(frames, dt);
    engine.Frame(dt);
    if (recorder) recorder->AfterFrame(frames);
    if (replayer && !replayer->AfterFrame(frames, &error)) {
      std::fprintf(stderr, "fishing: the replay stopped: %s\n", error.c_str());
      std::printf("%s\n", ReplayResultLine(frames + 1, StateHash::Of(engine)).c_str());
      return 3;
    }
    ++frames;
    for (double at : opt.shotsAt)
      if (screenshot && renderer && static_cast<int64_t>(at / frameTime + 0.5) == frames) {
        std::string file = opt.screenshot;
        const size_t dot = file.rfind(".png");
        std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
        char secs[32];
        std::snprintf(secs, sizeof secs, "-%g.png", at);
        if (!renderer->SaveScreenshot(engine, stem + secs))
          std::fprintf(stderr, "fishing: cannot write the screenshot: %s\n", renderer->lastError().c_str());
      }
    for (const Vec2& at : tapsUp) engine.System<EventSystem>().PointerUp(0, at);
    tapsUp.clear();
    if (window) {
      const QualitySettings& q = engine.System<QualitySettings>();
      window->SetVSync(q.vSyncCount);
      renderer->SetWindowSize(window->framebufferWidth(), window->framebufferHeight());
      renderer->RenderFrame(engine);
      window->SwapBuffers();
      // Without vertical sync the frame-rate target paces the loop.
      if (q.vSyncCount <= 0 && q.targetFrameRate > 0) {
        nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / q.targetFrameRate));
        auto now = Clock::now();
        if (nextFrame < now - std::chrono::milliseconds(100)) nextFrame = now;  // fell behind: do not rush
        std::this_thread::sleep_until(nextFrame);
      }
    }
  }
  if (screenshot) {
    if (!renderer->SaveScreenshot(engine, opt.screenshot)) {
      std::fprintf(stderr, "fishing: cannot write the screenshot: %s\n", renderer->lastError().c_str());
      return 1;
    }
    Trace::Log("screenshot " + opt.screenshot);
  }
  // With the settings' "record sessions" on, a window session is kept when it ends, as F9 keeps one.
  if (window && recorder && opt.record.empty() && engine.prefs().GetInt(PrefKey::RecordSessions, 0) == 1)
    KeepWindowRecording(*recorder, engine, frames, dataDir);
  Trace::Log("ran " + std::to_string(frames) + " frames, ending in scene " + engine.activeSceneName());
  std::fflush(stderr);
  // The bot's summary is the last line of the run, but for a recording's or replay's result.
  if (bot) std::printf("%s\n", bot->SummaryJson().c_str());
  if (tour) std::printf("%s\n", tour->SummaryJson().c_str());
  if (recorder && !opt.record.empty()) {
    const std::string hash = StateHash::Of(engine);
    if (!SessionRecorder::Save(recorder->Finished(frames, hash), opt.record, &error)) {
      std::fprintf(stderr, "fishing: cannot save the recording: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", ReplayResultLine(frames, hash).c_str());
  }
  if (replayer) {
    const std::string hash = StateHash::Of(engine);
    std::printf("%s\n", ReplayResultLine(frames, hash).c_str());
    if (hash != replayer->file().stateHash) {
      std::fprintf(stderr, "fishing: the replay ended in another state than the recording (%s)\n",
                   replayer->file().stateHash.c_str());
      return 3;
    }
  }
  if (tour && !tour->passed()) return 1;  // a step of the tour failed
  return 0;
}
