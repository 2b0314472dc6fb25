// Cost of one frame of game logic plus physics in a fishing location during a fight: the
// angler, the fish and its runs, the tension bar, the rod bend and the two-section line, with
// the reel handle turning and the rod held up now and then. Goal: at most 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/fishing/fishing_location.h"

namespace {

std::unique_ptr<fishing_test::Location> StartFight(uint64_t seed) {
  auto loc = std::make_unique<fishing_test::Location>(seed);
  loc->drag->SetValue(0.7f);
  loc->Frame(5);
  Vec3 tip = loc->tip->transform.position();
  loc->CastAndLand({tip.x, 0, tip.z + 25});
  loc->Hook(2.4f);
  return loc;
}

void BM_FightFrame(benchmark::State& state) {
  uint64_t seed = 1;
  auto loc = StartFight(seed);
  float angle = 0;
  int frame = 0;
  for (auto _ : state) {
    int phase = (frame / 90) % 4;
    if (phase == 0 || phase == 2) loc->WheelTurn(angle, 25);
    else loc->WheelRelease();
    if (phase == 2) loc->JoystickPush(0, 60);
    else loc->JoystickRelease();
    loc->engine->Frame(fishing_test::kFrame);
    ++frame;
    if (loc->fish->fishState != FishState::OnWater) {
      state.PauseTiming();
      loc = StartFight(++seed);
      frame = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
