// Frame cost of the GL renderer on the real fishing locations at 1280x720 offscreen, each built
// as the game builds it, against a bare reference scene measured in the same run (a height-field
// of 83k lit, fogged triangles in 222 draws). Counters: draws, triangles, and x_reference, the
// location's time per frame over the reference's.
//   --png_dir=DIR   also writes each timed frame as DIR/<scene>_q<level>.png
//   --hide=A,B      switches off the scene's objects of these names or paths (to see what a part
//                   costs); "(sky)" leaves the sky out
//   --shots=DIR     instead of timing, writes every location in clear, rain and storm weather at
//                   dawn, noon and night, at 1280x720 and 390x844, as DIR/<scene>_<weather>_<hour>_<size>.png
//   --only=A,B      with --shots: only the locations of these scene names
//   --breakdown=SCENE/qN  instead of timing, prints what each top-level object, the sky and the
//                   frame logic cost in that location's frame at that quality level
//   --frames=SCENE/qN  instead of timing, draws 4 frames of it (or of "Reference") in RenderFrames, to count the
//                   instructions with valgrind --tool=callgrind --instr-atstart=no
//                   (with LP_NUM_THREADS=0 the rasteriser runs in that call too)
// Location benchmarks are named Location/<SceneName>/q<quality level>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "bench_render_reference.h"
#include "platform/desktop/egl_headless.h"
#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/ui.h"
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
std::string gBreakdown;
std::string gFrames;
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

// The location as the game builds it, settled, at a quality level the way the settings apply
// it to a location (after the scene's own start-up), with the clock fixed at noon.
std::unique_ptr<Engine> BuildLocation(const LocationDescription& d, int quality) {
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
    if (name == "(sky)" && Camera::main()) Camera::main()->clearFlags = CameraClear::SolidColor;
  }
  // Settle: the weather, the angler's idle pose and the water effects start up.
  for (int i = 0; i < 30; ++i) engine->Frame(1.0f / 30.0f);
  engine->System<QualitySettings>().SetQualityLevel(quality);
  if (Terrain* terrain = Terrain::activeTerrain()) {
    terrain->treeDistance = quality * 10.0f;
    terrain->drawTreesAndFoliage = quality != 0;
  }
  engine->System<RenderSettings>().fog = quality > 2;
  return engine;
}

void BM_Location(benchmark::State& state, const LocationDescription& d, int quality) {
  const std::string shotName = d.SceneName + "_q" + std::to_string(quality);
  Gl& gl = Gl::Get();
  if (!gl.renderer) return state.SkipWithError(("no headless GL: " + gl.error).c_str());
  std::unique_ptr<Engine> engine = BuildLocation(d, quality);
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

// Renders frames of a location, for an instruction count under valgrind (--instr-atstart=no),
// which the machine's load does not change.
__attribute__((noinline)) void RenderFrames(Engine& engine, int count) {
  Gl& gl = Gl::Get();
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < count; ++i) {
    engine.Frame(1.0f / 30.0f);
    gl.renderer->RenderOffscreen(engine, kWidth, kHeight);
    gl.renderer->Finish();
  }
  CALLGRIND_STOP_INSTRUMENTATION;
}

// The location by name: "WillowPond/q2".
const LocationDescription* FindLocation(const std::vector<LocationDescription>& locations, const std::string& what,
                                        int* quality) {
  const size_t slash = what.find("/q");
  const std::string scene = what.substr(0, slash);
  *quality = slash == std::string::npos ? 2 : std::atoi(what.c_str() + slash + 2);
  for (const LocationDescription& l : locations)
    if (l.SceneName == scene) return &l;
  std::fprintf(stderr, "no location %s\n", scene.c_str());
  return nullptr;
}

int CountFrames(const std::vector<LocationDescription>& locations, const std::string& what) {
  Gl& gl = Gl::Get();
  if (!gl.renderer) return std::fprintf(stderr, "no headless GL: %s\n", gl.error.c_str()), 1;
  if (what == "Reference") {
    RenderReference::Scene scene;
    std::string error;
    if (!scene.Create(kWidth, kHeight, &error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    scene.Draw();
    glFinish();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < 4; ++i) {
      scene.Draw();
      glFinish();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
  }
  int quality = 2;
  const LocationDescription* d = FindLocation(locations, what, &quality);
  if (!d) return 1;
  std::unique_ptr<Engine> engine = BuildLocation(*d, quality);
  for (int i = 0; i < 3; ++i) {  // every shader the frame uses is compiled
    engine->Frame(1.0f / 30.0f);
    gl.renderer->RenderOffscreen(*engine, kWidth, kHeight);
    gl.renderer->Finish();
  }
  RenderFrames(*engine, 4);
  return 0;
}

// Where a location's frame goes: the frame with each top-level object switched off in turn, the
// sky left out, and the frame logic alone, in interleaved rounds so the machine's load falls on
// all of them alike. Prints the processor milliseconds each part costs.
int Breakdown(const std::vector<LocationDescription>& locations, const std::string& what) {
  Gl& gl = Gl::Get();
  if (!gl.renderer) return std::fprintf(stderr, "no headless GL: %s\n", gl.error.c_str()), 1;
  int quality = 2;
  const LocationDescription* d = FindLocation(locations, what, &quality);
  if (!d) return 1;
  const std::string& scene = d->SceneName;
  std::unique_ptr<Engine> engine = BuildLocation(*d, quality);
  Camera* camera = Camera::main();
  struct Part {
    std::string name;
    GameObject* object;  // switched off while measured; none for the whole frame, sky and logic
    std::vector<double> ms;
    int draws = 0;
    int64_t tris = 0;
  };
  std::vector<Part> parts = {{"(whole frame)", nullptr, {}}, {"(sky)", nullptr, {}}, {"(frame logic)", nullptr, {}}};
  // Objects that draw something; one holding the camera is broken into its children.
  std::function<void(Transform*, const std::string&)> collect = [&](Transform* t, const std::string& path) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    const bool draws = go->GetComponentInChildren<MeshRenderer>() || go->GetComponentInChildren<LineRenderer>() ||
                       go->GetComponentInChildren<Canvas>();
    if (!draws) return;
    if (go->GetComponentInChildren<Camera>()) {
      for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i), path + go->name + "/");
      return;
    }
    parts.push_back({path + go->name, go, {}});
  };
  for (Transform* t : engine->roots()) collect(t, "");
  // Processor time of all the process's threads (the rasteriser's too): waiting for a core
  // that other work holds is not counted, so the parts compare even on a busy machine.
  auto cpuMs = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
  };
  auto frame = [&](bool render) {
    const double t0 = cpuMs();
    engine->Frame(1.0f / 30.0f);
    if (render) {
      gl.renderer->RenderOffscreen(*engine, kWidth, kHeight);
      gl.renderer->Finish();
    }
    return cpuMs() - t0;
  };
  // The least: other work on the machine only ever adds time.
  auto least = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
  parts.push_back({"(everything above)", nullptr, {}});
  // The reference scene's processor time, for scale.
  double referenceMs = 0;
  {
    RenderReference::Scene reference;
    std::string error;
    if (reference.Create(kWidth, kHeight, &error)) {
      std::vector<double> ms;
      for (int i = 0; i < 12; ++i) {
        const double t0 = cpuMs();
        reference.Draw();
        glFinish();
        ms.push_back(cpuMs() - t0);
      }
      referenceMs = least(ms);
    }
  }
  for (int i = 0; i < 3; ++i) frame(true);
  for (int round = 0; round < 15; ++round)
    for (Part& p : parts) {
      const bool all = p.name == "(everything above)";
      const bool sky = p.name == "(sky)" || all, logic = p.name == "(frame logic)";
      if (p.object) p.object->SetActive(false);
      if (all)
        for (Part& q : parts)
          if (q.object) q.object->SetActive(false);
      CameraClear clear = camera ? camera->clearFlags : CameraClear::Skybox;
      if (sky && camera) camera->clearFlags = CameraClear::SolidColor;
      frame(!logic);
      double total = 0;
      for (int i = 0; i < 3; ++i) total += frame(!logic);
      p.ms.push_back(total / 3);
      p.draws = gl.renderer->stats().drawCalls;
      p.tris = gl.renderer->stats().triangles;
      if (camera) camera->clearFlags = clear;
      if (p.object) p.object->SetActive(true);
      if (all)
        for (Part& q : parts)
          if (q.object) q.object->SetActive(true);
    }
  const double whole = least(parts[0].ms);
  std::printf("%s/q%d: %.1f processor ms a frame, %d draws, %lld triangles; what each part costs (the frame without it):\n",
              scene.c_str(), quality, whole, parts[0].draws, static_cast<long long>(parts[0].tris));
  std::printf("  %-30s %6.1f ms\n", "(the reference scene)", referenceMs);
  for (size_t i = 1; i < parts.size(); ++i) {
    const Part& p = parts[i];
    const double m = least(p.ms);
    if (p.name == "(frame logic)")
      std::printf("  %-30s %6.1f ms\n", p.name.c_str(), m);
    else
      std::printf("  %-30s %6.1f ms %4d draws %7lld triangles\n", p.name.c_str(), whole - m, parts[0].draws - p.draws,
                  static_cast<long long>(parts[0].tris - p.tris));
  }
  // The widgets' share of the fill: quads drawn and the screen they cover.
  if (UiSystem* ui = engine->GetSystem<UiSystem>()) {
    std::vector<UiDrawItem> items;
    ui->CollectDrawList(items);
    double images = 0, covered = 0;
    std::vector<std::pair<double, std::string>> largest;
    for (const UiDrawItem& it : items) {
      if (it.kind != UiDrawItem::Kind::Image || it.color.a <= 0) continue;
      const Vec2* c = it.corners;
      const double area = std::fabs((c[2].x - c[0].x) * (c[2].y - c[0].y));
      ++images;
      covered += area;
      largest.push_back({area, it.graphic->gameObject()->name + (it.color.a < 1 ? " (blended)" : "")});
    }
    std::sort(largest.rbegin(), largest.rend());
    std::printf("  widgets: %.0f images covering %.2f screens; the largest:\n", images, covered / (kWidth * kHeight));
    for (size_t i = 0; i < largest.size() && i < 8; ++i)
      std::printf("    %-40s %.3f screens\n", largest[i].second.c_str(), largest[i].first / (kWidth * kHeight));
  }
  return 0;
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
    else if (std::strncmp(argv[i], "--breakdown=", 12) == 0)
      gBreakdown = argv[i] + 12;
    else if (std::strncmp(argv[i], "--frames=", 9) == 0)
      gFrames = argv[i] + 9;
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
  if (!gBreakdown.empty()) return Breakdown(locations, gBreakdown);
  if (!gFrames.empty()) return CountFrames(locations, gFrames);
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
