// Cost of one 0.02 s physics step in a location-like world: a 129 x 129 terrain with a lake,
// the water volume, ten bodies, the angler's mover walking, and a 20 + 1 link line whose float
// and hook hang on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/character_controller.h"
#include "platform/engine.h"
#include "platform/line_rope.h"
#include "platform/physics.h"

namespace {

// Keeps the mover busy on every physics step: the heading advances 0.01 rad per step at a constant
// speed of 2, so it comes full circle after about 628 steps. Build must set cc before the first
// step, as it is used unchecked.
struct Walker : Behaviour {
  CharacterController* cc = nullptr;
  int n = 0;
  void FixedUpdate() override {
    ++n;
    float a = n * 0.01f;
    cc->SimpleMove({std::cos(a) * 2, 0, std::sin(a) * 2});
  }
};

// Height of about 2 with ripples of at most 0.6, minus a pit 5 deep centred on (64, 64). The
// centre comes out near -3.1, well under the water's top at y = 0.
float Ground(float x, float z) {
  float dx = x - 64, dz = z - 64;
  return 2.0f + 0.6f * std::sin(x * 0.11f) * std::cos(z * 0.07f) - 5.0f * std::exp(-(dx * dx + dz * dz) / 450.0f);
}

void Build(Engine& engine) {
  engine.BeginBuild();
  GameObject* terrain = engine.CreateGameObject("Terrain");
  std::vector<float> h(129 * 129);
  // Rows run along z, so a sample sits at iz * 129 + ix; 129 samples span 128 units, one unit
  // apart.
  for (int iz = 0; iz < 129; ++iz)
    for (int ix = 0; ix < 129; ++ix) h[static_cast<size_t>(iz * 129 + ix)] = Ground(ix * 1.0f, iz * 1.0f);
  terrain->AddComponent<TerrainCollider>()->SetHeights(129, 129, {128, 128}, std::move(h));
  GameObject* water = engine.CreateGameObject("Water");
  water->tag = "Water";
  // Centre -0.5 with height 1 puts the surface at y = 0. The 60-unit sides reach past the
  // shoreline into higher ground, so the terrain shapes the lake's edge.
  water->transform.localPosition = {64, -0.5f, 64};
  auto* wb = water->AddComponent<BoxCollider>();
  wb->size = {60, 1, 60};
  wb->isTrigger = true;
  for (int i = 0; i < 10; ++i) {
    GameObject* go = engine.CreateGameObject("Body" + std::to_string(i));
    // The lowest body starts at y = 6, clear of the ground's 2.6 maximum, so none begins inside
    // the terrain.
    go->transform.localPosition = {40.0f + i * 3, 6.0f + i, 50.0f + (i % 3) * 2};
    if (i % 2) go->AddComponent<SphereCollider>()->radius = 0.3f;
    else go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    go->AddComponent<Rigidbody>()->drag = 0.5f;
  }
  GameObject* angler = engine.CreateGameObject("Angler");
  angler->transform.localPosition = {20, 6, 20};
  auto* cc = angler->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  angler->AddComponent<Walker>()->cc = cc;
  // A child of the angler, so the line's upper end moves as the angler walks.
  GameObject* linePoint = engine.CreateGameObject("LinePoint", &angler->transform);
  linePoint->transform.localPosition = {0, 2, 1};
  GameObject* fl = engine.CreateGameObject("FloatPoint");
  fl->transform.localPosition = {20, 4, 24};
  fl->AddComponent<BoxCollider>()->isTrigger = true;
  fl->AddComponent<Rigidbody>()->mass = 0.05f;
  GameObject* hook = engine.CreateGameObject("Hook");
  hook->transform.localPosition = {20, 3.5f, 24};
  hook->AddComponent<Rigidbody>()->mass = 0.01f;
  auto* rope = engine.CreateGameObject("Line")->AddComponent<LineRope>();
  rope->startObject = linePoint;
  rope->floatPoint = fl;
  rope->endObject = hook;
  rope->section1Length = 4;
  rope->section1Links = 20;
  rope->section2Links = 1;
  engine.EndBuild();
}

// One engine frame of 0.02 s runs exactly one physics step (plus the mover's FixedUpdate).
void BM_LocationStep(benchmark::State& state) {
  Engine engine;
  Build(engine);
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);  // let the bodies settle on the ground
  for (auto _ : state) engine.Frame(0.02f);
}
BENCHMARK(BM_LocationStep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_RaycastTerrain(benchmark::State& state) {
  Engine engine;
  Build(engine);
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  int i = 0;
  for (auto _ : state) {
    RaycastHit hit;
    // One degree further each iteration, so the time averages over all headings instead of
    // repeating one path through the terrain.
    float a = (i++ % 360) * Mathf::Deg2Rad;
    benchmark::DoNotOptimize(world.Raycast({64, 30, 64}, {std::cos(a), -0.4f, std::sin(a)}, hit, 200.0f,
                                           Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  }
}
BENCHMARK(BM_RaycastTerrain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
