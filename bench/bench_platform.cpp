// Cost of one engine frame with many live objects, and of destroying many at once.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine.h"

namespace {

struct Spinner : Behaviour {
  float speed = 30.0f;
  float phase = 0.0f;
  void FixedUpdate() override { phase += Time::deltaTime(); }
  void Update() override { transform().Rotate(Vec3::up(), speed * Time::deltaTime()); }
  void LateUpdate() override {
    Vec3 p = transform().localPosition;
    p.y = std::sin(phase);
    transform().localPosition = p;
  }
};

void BM_FrameWithObjects(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  GameObject* root = engine.CreateGameObject("root");
  for (int i = 0; i < n; ++i) {
    // Half at the root, half one level down, as a scene tends to be.
    GameObject* go = engine.CreateGameObject("obj" + std::to_string(i), i % 2 ? &root->transform : nullptr);
    go->AddComponent<Spinner>()->speed = static_cast<float>(i % 90);
  }
  engine.Frame(1.0f / 30.0f);
  for (auto _ : state) {
    engine.Frame(1.0f / 30.0f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) engine.CreateGameObject("tmp")->AddComponent<Spinner>();
    for (auto& t : std::vector<Transform*>(engine.roots())) engine.Destroy(t->gameObject());
    engine.Frame(1.0f / 30.0f);
  }
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

// Seconds to destroy `count` rows at once: children of one list object, each with a
// behaviour, a delayed call and a child of its own, beside as many objects at the root that
// stay (a list emptied while its screen lives on), or the same at the root (a scene left).
double SecondsToDestroy(int count, bool underOneParent) {
  Engine engine;
  GameObject* list = engine.CreateGameObject("list");
  std::vector<GameObject*> rows;
  for (int i = 0; i < count; ++i) {
    engine.CreateGameObject("stays")->AddComponent<Spinner>();
    GameObject* row = engine.CreateGameObject("row", underOneParent ? &list->transform : nullptr);
    row->AddComponent<Spinner>()->Invoke("Later", 5.0f, [] {});
    engine.CreateGameObject("cell", &row->transform);
    rows.push_back(row);
  }
  engine.FindObjectsOfType<Spinner>();  // a registry to keep up to date
  engine.Frame(1.0f / 30.0f);
  auto t0 = std::chrono::steady_clock::now();
  for (GameObject* row : rows) engine.Destroy(row);
  engine.FlushDestroyed();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The goal: destruction cost grows with the number destroyed, not with its square: per row,
// 32,000 at once cost about what 8,000 do (a ratio near 1; 4 would mean quadratic). Both are
// past the caches, which make a few hundred rows cheaper per row still.
void BM_DestroyManyRatio32000To8000(benchmark::State& state) {
  const bool underOneParent = state.range(0) != 0;
  double small = 0, large = 0;
  for (auto _ : state) {
    small = SecondsToDestroy(8000, underOneParent);
    large = SecondsToDestroy(32000, underOneParent);
  }
  state.counters["us_per_row_8000"] = small / 8000 * 1e6;
  state.counters["us_per_row_32000"] = large / 32000 * 1e6;
  state.counters["ratio"] = small > 0 ? (large / 32000) / (small / 8000) : 0;
}
// 1: rows under one list object; 0: rows at the root.
BENCHMARK(BM_DestroyManyRatio32000To8000)->Arg(1)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
