// Frames per second of the GL renderer on a location-like scene at 1280x720 offscreen:
// a 129x129 terrain, a water plane, trees, rocks, a boat and a fishing line under a cloudy sky.
// Set FISHING_BENCH_SCREENSHOT=file.png to also write one frame for a look.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/desktop/egl_headless.h"
#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/random.h"
#include "platform/render.h"

namespace {

constexpr float kWaterLevel = 0.0f;

float HeightAt(float x, float z) {
  // A shore rising from a lake in the north (+z) to hills in the south.
  float shore = (-z - 10.0f) * 0.12f;
  float hills = (Mathf::PerlinNoise(x * 0.02f + 3.1f, z * 0.02f + 7.7f) - 0.5f) * 10.0f;
  float bumps = (Mathf::PerlinNoise(x * 0.09f, z * 0.09f) - 0.5f) * 1.5f;
  return std::max(shore + hills * std::clamp(-z / 60.0f + 0.3f, 0.0f, 1.0f) + bumps, -6.0f);
}

MeshPtr MakeTerrain(int n, float size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Terrain";
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float x = (i / float(n - 1) - 0.5f) * size, z = (j / float(n - 1) - 0.5f) * size;
      Vertex v;
      v.position = {x, HeightAt(x, z), z};
      float h = v.position.y - kWaterLevel;
      v.color = h < 0.6f ? Color(0.76f, 0.7f, 0.5f) : (h < 6 ? Color(0.3f, 0.55f, 0.22f) : Color(0.45f, 0.43f, 0.4f));
      if (h < -0.5f) v.color = Color(0.5f, 0.45f, 0.32f);
      v.uv = {x / 8, z / 8};
      m->vertices.push_back(v);
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      uint32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      // Clockwise seen from above.
      m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
    }
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

// A closed cone (or cylinder when top > 0) around +y, wound clockwise seen from outside.
void AddCone(Mesh& m, const Vec3& base, float radius, float top, float height, const Color& color, int sides = 8) {
  uint32_t start = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i <= sides; ++i) {
    float a = i / float(sides) * 2 * Mathf::PI;
    Vec3 dir{std::cos(a), 0, std::sin(a)};
    Vertex lo, hi;
    lo.position = base + dir * radius;
    hi.position = base + Vec3(0, height, 0) + dir * top;
    lo.color = hi.color = color;
    m.vertices.push_back(lo);
    m.vertices.push_back(hi);
  }
  for (int i = 0; i < sides; ++i) {
    uint32_t a = start + i * 2, b = a + 1, c = a + 2, d = a + 3;
    m.indices.insert(m.indices.end(), {a, d, b, a, c, d});
  }
}

MeshPtr MakeTree() {
  auto m = std::make_shared<Mesh>();
  AddCone(*m, {0, 0, 0}, 0.25f, 0.2f, 1.6f, Color(0.4f, 0.28f, 0.16f), 6);
  AddCone(*m, {0, 1.2f, 0}, 1.8f, 0.0f, 3.0f, Color(0.16f, 0.4f, 0.18f));
  AddCone(*m, {0, 2.8f, 0}, 1.3f, 0.0f, 2.6f, Color(0.2f, 0.46f, 0.2f));
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

MeshPtr MakeBox(const Vec3& size, const Color& color) {
  auto m = std::make_shared<Mesh>();
  Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()};
  for (const Vec3& n : normals) {
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::right() : Vec3::up();
    Vec3 v = Vec3::Cross(u, n);
    Vec3 c = Vec3::Scale(n, h);
    Vec3 su = Vec3::Scale(u, h), sv = Vec3::Scale(v, h);
    uint32_t b = static_cast<uint32_t>(m->vertices.size());
    for (Vec3 p : {c - su - sv, c - su + sv, c + su + sv, c + su - sv}) {
      Vertex vx;
      vx.position = p;
      vx.normal = n;
      vx.color = color;
      m->vertices.push_back(vx);
    }
    m->indices.insert(m->indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  m->RecalculateBounds();
  return m;
}

MeshRenderer* Place(Engine& e, const char* name, MeshPtr mesh, MaterialPtr mat, const Vec3& pos, const Quat& rot = {}) {
  GameObject* go = e.CreateGameObject(name);
  go->transform.SetPosition(pos);
  go->transform.SetRotation(rot);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(mat);
  return r;
}

MaterialPtr Mat(ShaderKind kind, const Color& c) {
  auto m = std::make_shared<Material>();
  m->shader = kind;
  m->color = c;
  return m;
}

void BuildLocation(Engine& e) {
  Random::InitState(7);
  RenderSettings& rs = e.System<RenderSettings>();
  rs.fog = true;
  rs.fogMode = FogMode::Exponential;
  rs.fogDensity = 0.006f;
  rs.fogColor = {0.72f, 0.78f, 0.85f, 1};
  rs.sky.cloudCover = 0.45f;
  rs.ambientLight = {0.42f, 0.45f, 0.5f, 1};
  e.System<QualitySettings>().SetQualityLevel(3);

  GameObject* sunGo = e.CreateGameObject("Sun");
  sunGo->transform.SetRotation(Quat::Euler(35, 150, 0));
  Light* sun = sunGo->AddComponent<Light>();
  sun->color = {1, 0.96f, 0.88f, 1};
  rs.sun = sun;

  GameObject* camGo = e.CreateGameObject("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform.SetPosition({0, HeightAt(0, -22) + 1.7f, -22});
  camGo->transform.SetRotation(Quat::Euler(10, 65, 0));
  Camera* cam = camGo->AddComponent<Camera>();
  cam->farClipPlane = 600;

  MeshRenderer* terrain = Place(e, "Terrain", MakeTerrain(129, 256), Mat(ShaderKind::Lit, Color::white()), {0, 0, 0});
  terrain->gameObject()->AddComponent<Terrain>()->treeDistance = 30;
  auto water = Mat(ShaderKind::Water, {0.12f, 0.32f, 0.4f, 0.75f});
  Place(e, "Water", MakeBox({256, 0.0f, 256}, Color::white()), water, {0, kWaterLevel, 0});

  MeshPtr tree = MakeTree();
  auto treeMat = Mat(ShaderKind::Lit, Color::white());
  int trees = 0;
  for (int tries = 0; tries < 2000 && trees < 120; ++tries) {
    float x = Random::Range(-120.0f, 120.0f), z = Random::Range(-120.0f, -8.0f);
    float y = HeightAt(x, z);
    if (y < 1.0f || std::fabs(x) < 6) continue;
    float s = Random::Range(0.8f, 1.4f);
    MeshRenderer* r = Place(e, "Tree", tree, treeMat, {x, y - 0.2f, z}, Quat::Euler(0, Random::Range(0.0f, 360.0f), 0));
    r->transform().localScale = {s, s, s};
    r->isFoliage = true;
    ++trees;
  }
  MeshPtr rock = MakeBox({1.2f, 0.8f, 1}, Color(0.5f, 0.5f, 0.48f));
  for (int i = 0; i < 25; ++i) {
    float x = Random::Range(-60.0f, 60.0f), z = Random::Range(-40.0f, 0.0f);
    Place(e, "Rock", rock, Mat(ShaderKind::Lit, Color::white()), {x, HeightAt(x, z), z},
          Quat::Euler(Random::Range(0.0f, 30.0f), Random::Range(0.0f, 360.0f), 0));
  }
  auto boatMat = Mat(ShaderKind::Lit, Color(0.6f, 0.3f, 0.15f));
  boatMat->shininess = 0.3f;
  Place(e, "Boat", MakeBox({1.4f, 0.5f, 3.5f}, Color::white()), boatMat, {6, 0.15f, 8}, Quat::Euler(0, 30, 0));
  auto floatMat = Mat(ShaderKind::Unlit, Color(1, 0.2f, 0.1f));
  Place(e, "Float", MakeBox({0.06f, 0.25f, 0.06f}, Color::white()), floatMat, {1.5f, 0.05f, 12});

  auto* line = e.CreateGameObject("Line")->AddComponent<LineRenderer>();
  Vec3 tip = camGo->transform.position() + Vec3(0.6f, 1.2f, 2.5f);
  Vec3 end{1.5f, 0.15f, 12};
  for (int i = 0; i <= 20; ++i) {
    float t = i / 20.0f;
    Vec3 p = Vec3::Lerp(tip, end, t);
    p.y -= std::sin(t * Mathf::PI) * 0.6f;
    line->points.push_back(p);
  }
  line->width = 0.004f;
  line->color = {0.9f, 0.9f, 0.9f, 1};
}

struct Fixture {
  std::unique_ptr<EglHeadless> context;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<Engine> engine;
  std::string error;
  Fixture() {
    context = EglHeadless::Create(&error);
    if (context) renderer = GlRenderer::Create(&error);
    if (!renderer) return;
    engine = std::make_unique<Engine>();
    BuildLocation(*engine);
    Camera::SetScreenSize(1280, 720);
    if (const char* shot = std::getenv("FISHING_BENCH_SCREENSHOT"))
      if (!renderer->SaveScreenshot(*engine, shot)) std::fprintf(stderr, "%s\n", renderer->lastError().c_str());
  }
};

void BM_RenderLocation(benchmark::State& state) {
  static Fixture f;
  if (!f.renderer) {
    state.SkipWithError(("no headless GL: " + f.error).c_str());
    return;
  }
  f.engine->System<QualitySettings>().SetQualityLevel(static_cast<int>(state.range(0)));
  f.engine->System<RenderSettings>().fog = state.range(0) > 2;
  for (auto _ : state) {
    f.engine->Frame(1.0f / 30.0f);
    f.renderer->RenderOffscreen(*f.engine, 1280, 720);
    f.renderer->Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = f.renderer->stats().drawCalls;
  state.counters["tris"] = static_cast<double>(f.renderer->stats().triangles);
}
BENCHMARK(BM_RenderLocation)->Arg(3)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
