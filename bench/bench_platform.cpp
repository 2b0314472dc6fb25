// Cost of one engine frame with many live objects.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
