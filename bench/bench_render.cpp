// Frame cost of the GL renderer on the real fishing locations at 1280x720 offscreen, each built
// as the game builds it, against a bare reference scene measured in the same run (a height-field
// of 83k lit, fogged triangles in 222 draws). Counters: draws, triangles, and x_reference, the
// location's time per frame over the reference's.
//   --png_dir=DIR   also writes each timed frame as DIR/<scene>_q<level>.png
//   --hide=A,B      switches off the scene's objects of these names or paths (to see what a part costs)
//   --shots=DIR     instead of timing, writes every location in clear, rain and storm weather at
//                   dawn, noon and night, at 1280x720 and 390x844, as DIR/<scene>_<weather>_<hour>_<size>.png
//   --only=A,B      with --shots: only the locations of these scene names
// Location benchmarks are named Location/<SceneName>/q<quality level>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_render_reference.h"
#include "platform/desktop/egl_headless.h"
#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "fishing/level_manager.h"
#include "fishing/weather_manager.h"
#include "scenes/location_description.h"
#include "scenes/location_scene.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
std::string gPngDir;
std::vector<std::string> gHide;
std::vector<std::string> gOnly;
std::string gShotsDir;
double gReferenceSeconds = 0;  // per frame, from the reference benchmark (registered first)

struct Gl {
  std::unique_ptr<EglHeadless> context;
  std::unique_ptr<GlRenderer> renderer;
  std::string error;
  static Gl& Get() {
    static Gl gl;
    if (!gl.context && gl.error.empty()) {
      gl.context = EglHeadless::Create(&gl.error);
      if (gl.context) gl.renderer = GlRenderer::Create(&gl.error);
    }
    return gl;
  }
};

std::string PngPath(std::string name) {
  for (char& c : name)
    if (c == '/') c = '_';
  return gPngDir + "/" + name + ".png";
}

template <class Step>
double TimeFrames(benchmark::State& state, Step step) {
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    step();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  return state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
}

void BM_Reference(benchmark::State& state) {
  const std::string shotName = "Reference";
  Gl& gl = Gl::Get();
  if (!gl.renderer) return state.SkipWithError(("no headless GL: " + gl.error).c_str());
  RenderReference::Scene scene;
  std::string error;
  if (!scene.Create(kWidth, kHeight, &error)) return state.SkipWithError(error.c_str());
  scene.Draw();
  glFinish();
  gReferenceSeconds = TimeFrames(state, [&] {
    scene.Draw();
    glFinish();
  });
  state.counters["draws"] = RenderReference::kRows;
  state.counters["tris"] = RenderReference::kTriangles;
  if (!gPngDir.empty() && !WritePng(PngPath(shotName), kWidth, kHeight, scene.Read(), &error))
    std::fprintf(stderr, "%s\n", error.c_str());
}

void BM_Location(benchmark::State& state, const LocationDescription& d, int quality) {
  const std::string shotName = d.SceneName + "_q" + std::to_string(quality);
  Gl& gl = Gl::Get();
  if (!gl.renderer) return state.SkipWithError(("no headless GL: " + gl.error).c_str());
  Random::InitState(7);
  Debug::SetEnabled(false);
  Camera::SetScreenSize(kWidth, kHeight);
  auto engine = std::make_unique<Engine>();
  // Noon of a fixed day, so every run measures the same light.
  engine->device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2026, 6, 1, 12, 0, 0)); });
  LocationScene::Build(*engine, d);
  for (const std::string& name : gHide) {
    if (GameObject* deep = name.find('/') != std::string::npos ? engine->Find(name) : nullptr) deep->SetActive(false);
    for (Transform* t : engine->roots())
      if (t->gameObject()->name == name) t->gameObject()->SetActive(false);
  }
  // Settle: the weather, the angler's idle pose and the water effects start up.
  for (int i = 0; i < 30; ++i) engine->Frame(1.0f / 30.0f);
  // The quality level as the settings apply it to a location (after the scene's own start-up).
  engine->System<QualitySettings>().SetQualityLevel(quality);
  if (Terrain* terrain = Terrain::activeTerrain()) {
    terrain->treeDistance = quality * 10.0f;
    terrain->drawTreesAndFoliage = quality != 0;
  }
  engine->System<RenderSettings>().fog = quality > 2;
  gl.renderer->RenderOffscreen(*engine, kWidth, kHeight);
  gl.renderer->Finish();
  double perFrame = TimeFrames(state, [&] {
    engine->Frame(1.0f / 30.0f);
    gl.renderer->RenderOffscreen(*engine, kWidth, kHeight);
    gl.renderer->Finish();
  });
  state.counters["draws"] = gl.renderer->stats().drawCalls;
  state.counters["tris"] = static_cast<double>(gl.renderer->stats().triangles);
  state.counters["cameras"] = gl.renderer->stats().cameras;
  if (gReferenceSeconds > 0) state.counters["x_reference"] = perFrame / gReferenceSeconds;
  if (!gPngDir.empty()) {
    // The state the last timed frame showed, drawn once more and read back.
    RenderImage image;
    std::string error;
    if (!gl.renderer->RenderToImage(*engine, kWidth, kHeight, image) ||
        !WritePng(PngPath(shotName), image.width, image.height, image.rgba, &error))
      std::fprintf(stderr, "cannot write %s: %s %s\n", PngPath(shotName).c_str(), gl.renderer->lastError().c_str(), error.c_str());
  }
}

// Every location under the weathers and hours a player sees most, for a look at all of them.
std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> out;
  for (size_t at = 0; at <= list.size();) {
    size_t comma = std::min(list.find(',', at), list.size());
    if (comma > at) out.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return out;
}

int WriteShots(const std::vector<LocationDescription>& locations, const std::string& dir) {
  Gl& gl = Gl::Get();
  if (!gl.renderer) return std::fprintf(stderr, "no headless GL: %s\n", gl.error.c_str()), 1;
  const struct {
    int type;
    const char* name;
  } weathers[] = {{0, "clear"}, {3, "rain"}, {4, "storm"}};
  const struct {
    int hour;
    const char* name;
  } hours[] = {{6, "dawn"}, {12, "noon"}, {23, "night"}};
  const struct {
    int w, h;
  } sizes[] = {{1280, 720}, {390, 844}};
  int written = 0;
  for (const LocationDescription& d : locations)
    for (const auto& size : sizes) {
      if (!gOnly.empty() && std::find(gOnly.begin(), gOnly.end(), d.SceneName) == gOnly.end()) continue;
      Random::InitState(7);
      Debug::SetEnabled(false);
      Camera::SetScreenSize(size.w, size.h);
      auto engine = std::make_unique<Engine>();
      int hour = 12;
      engine->device().SetClock([&hour] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2026, 6, 1, hour, 0, 0)); });
      LocationScene::Build(*engine, d);
      for (int i = 0; i < 20; ++i) engine->Frame(1.0f / 30.0f);
      for (const auto& w : weathers)
        for (const auto& h : hours) {
          hour = h.hour;
          if (WeatherManager* wm = WeatherManager::Instance())
            for (LocationsWeather& lw : wm->loctaionsWeather) lw.WeatherTypeID = w.type;
          if (LevelManager* lm = engine->FindObjectOfType<LevelManager>()) lm->SetupWeather();
          for (int i = 0; i < 3; ++i) engine->Frame(1.0f / 30.0f);
          RenderImage image;
          std::string error;
          const std::string path = dir + "/" + d.SceneName + "_" + w.name + "_" + h.name + "_" + std::to_string(size.w) + "x" +
                                   std::to_string(size.h) + ".png";
          if (!gl.renderer->RenderToImage(*engine, size.w, size.h, image) || !WritePng(path, image.width, image.height, image.rgba, &error))
            std::fprintf(stderr, "cannot write %s: %s %s\n", path.c_str(), gl.renderer->lastError().c_str(), error.c_str());
          else
            ++written;
        }
    }
  std::printf("%d pictures in %s\n", written, dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--png_dir=", 10) == 0)
      gPngDir = argv[i] + 10;
    else if (std::strncmp(argv[i], "--shots=", 8) == 0)
      gShotsDir = argv[i] + 8;
    else if (std::strncmp(argv[i], "--hide=", 7) == 0)
      gHide = SplitNames(argv[i] + 7);
    else if (std::strncmp(argv[i], "--only=", 7) == 0)
      gOnly = SplitNames(argv[i] + 7);
    else
      args.push_back(argv[i]);
  }
  int n = static_cast<int>(args.size());
  benchmark::RegisterBenchmark("Reference/HeightField83k", BM_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
  std::vector<std::string> faults;
  static std::vector<LocationDescription> locations =
      LocationDescriptions::LoadFolder(std::string(FISHING_CONTENT_DIR) + "/locations", faults);
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
  if (!gShotsDir.empty()) return WriteShots(locations, gShotsDir);
  for (const LocationDescription& d : locations) {
    std::vector<int> levels = {2};
    if (d.SceneName == "WillowPond") levels = {3, 2, 0};
    for (int q : levels)
      benchmark::RegisterBenchmark(("Location/" + d.SceneName + "/q" + std::to_string(q)).c_str(),
                                   [&d, q](benchmark::State& s) { BM_Location(s, d, q); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  }
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
