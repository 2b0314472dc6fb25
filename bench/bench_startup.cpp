// Start-up: the time from process start to the first frame of an interactive main menu,
// headless. The start screen's fixed two-second showing is left out by opening the menu
// directly. And a whole headless fishing trip of the bot, 600 s of game time.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/content_files.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/game_scenes.h"

namespace {

std::string GameBinary() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "fishing").string();
}

// A whole process: options, content check, saved game, fonts, scene build, one frame.
// Cold: a new data folder each time, so every picture is painted (goal: under 0.8 s).
// Warm: the folder of an earlier start, whose art cache holds the pictures (goal: 0.5 s).
bool RunGameOnce(const std::string& game, const std::string& data, benchmark::State& state) {
  std::string cmd = game + " --headless --scene MainScene --frames 1 --data-dir " + data + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) == 0) return true;
  state.SkipWithError(("the game did not run: " + cmd).c_str());
  return false;
}

std::string BenchDataFolder(const char* kind) {
  return (std::filesystem::temp_directory_path() / ("bench-startup-" + std::string(kind) + "-" + std::to_string(getpid())))
      .string();
}

void BM_ProcessToFirstMenuFrame(benchmark::State& state) {
  const std::string game = GameBinary();
  const std::string data = BenchDataFolder("cold");
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    if (!RunGameOnce(game, data, state)) break;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProcessToFirstMenuFrameWarm(benchmark::State& state) {
  const std::string game = GameBinary();
  const std::string data = BenchDataFolder("warm");
  std::filesystem::remove_all(data);
  if (RunGameOnce(game, data, state)) {  // the first start fills the art cache
    for (auto _ : state)
      if (!RunGameOnce(game, data, state)) break;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessToFirstMenuFrameWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

// In one process: building the menu and its first frame (pictures already painted after the
// first round, as on every later visit of the menu).
void BM_MenuSceneBuildAndFirstFrame(benchmark::State& state) {
  ContentFiles::SetFolder(FISHING_CONTENT_DIR);
  Camera::SetScreenSize(1280, 720);
  for (auto _ : state) {
    Engine engine;
    RegisterGameScenes(engine);
    engine.LoadSceneNow("MainScene");
    engine.Frame(1.0f / 30.0f);
  }
}
BENCHMARK(BM_MenuSceneBuildAndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bot's 600 s trip (`--bot fish --seconds 600 --seed 1`, 18,000 frames) with the art
// cache warm, against the same number of frames standing in the main menu in the same run:
// the goal is 1.8 s for the trip on an idle machine (10,000 frames a second); the ratio to
// the menu shows what fishing costs over the bare frame loop whatever the machine's load.
double SecondsOfRun(const std::string& cmd, benchmark::State& state) {
  auto t0 = std::chrono::steady_clock::now();
  if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0) {
    state.SkipWithError(("the game did not run: " + cmd).c_str());
    return 0;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BotTrip600sAgainstMenu(benchmark::State& state) {
  const std::string game = GameBinary();
  const std::string warm = BenchDataFolder("bot-warm"), data = BenchDataFolder("bot");
  std::filesystem::remove_all(warm);
  // A short trip paints every picture of the trip once.
  SecondsOfRun(game + " --headless --bot fish --seconds 30 --seed 1 --data-dir " + warm, state);
  double trip = 0, menu = 0;
  for (auto _ : state) {
    for (const char* kind : {"trip", "menu"}) {
      std::filesystem::remove_all(data);
      std::filesystem::create_directories(data);
      std::filesystem::copy(warm + "/ArtCache", data + "/ArtCache", std::filesystem::copy_options::recursive);
      bool isTrip = kind[0] == 't';
      std::string cmd = game + " --headless --seed 1 --data-dir " + data +
                        (isTrip ? " --bot fish --seconds 600" : " --scene MainScene --frames 18000");
      (isTrip ? trip : menu) = SecondsOfRun(cmd, state);
    }
  }
  std::filesystem::remove_all(warm);
  std::filesystem::remove_all(data);
  state.counters["trip_s"] = trip;
  state.counters["menu_s"] = menu;
  state.counters["trip_frames_per_s"] = trip > 0 ? 18000 / trip : 0;
  state.counters["ratio_to_menu"] = menu > 0 ? trip / menu : 0;
  state.counters["ratio_to_goal"] = trip / 1.8;
}
BENCHMARK(BM_BotTrip600sAgainstMenu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
