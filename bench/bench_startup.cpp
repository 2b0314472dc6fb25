// Start-up: the time from process start to the first frame of an interactive main menu,
// headless (goal: under 1 s). The start screen's fixed two-second showing is left out by
// opening the menu directly.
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
void BM_ProcessToFirstMenuFrame(benchmark::State& state) {
  const std::string game = GameBinary();
  const std::string data = (std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(getpid()))).string();
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::string cmd = game + " --headless --scene MainScene --frames 1 --data-dir " + data + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    if (rc != 0) {
      state.SkipWithError(("the game did not run: " + cmd).c_str());
      break;
    }
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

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

}  // namespace

BENCHMARK_MAIN();
