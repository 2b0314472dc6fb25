// Game data: reading the content folder, and loading a well-stocked profile from the store.
#include <benchmark/benchmark.h>

#include "core/catalog.h"
#include "core/content_loader.h"
#include "core/player_data.h"
#include "core/stored_text.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

void BM_LoadContent(benchmark::State& state) {
  for (auto _ : state) {
    Catalog c;
    std::vector<ContentFault> faults;
    benchmark::DoNotOptimize(ContentLoader::Load(FISHING_CONTENT_DIR, c, faults));
  }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

// A player who owns every item and has a full keepnet: the start-up load and one purchase.
void BM_ProfileLoadAndBuy(benchmark::State& state) {
  Engine engine;
  Catalog c;
  std::vector<ContentFault> faults;
  ContentLoader::Load(FISHING_CONTENT_DIR, c, faults);
  const std::pair<const char*, const char*> lists[] = {
      {"Rod", "RODS"},   {"Reel", "REELS"},   {"Line", "LINES"},   {"Float", "FLOATS"},          {"Hook", "HOOKS"},
      {"Bait", "BAITS"}, {"Boat", "BOATS"},   {"Sonar", "SONARS"}, {"Groundbait", "GROUNDBAITS"}};
  for (const auto& [tag, key] : lists) {
    std::vector<StoredText::Count> all;
    for (int id = 0; id < c.CategorySize(tag); ++id) all.push_back({id, id == 0 ? -1 : 5});
    engine.prefs().SetString(key, StoredText::JoinCounted(all));
  }
  std::vector<StoredText::Fish> fish;
  for (int i = 0; i < 200; ++i) fish.push_back({i % 25, 0.37f * (i % 17 + 1)});
  engine.prefs().SetString("NET_FISHES", StoredText::JoinKeepnet(fish));
  PlayerData p;
  p.Bind(&engine, &c);
  for (auto _ : state) {
    p.GetDataFromPrefs();
    benchmark::DoNotOptimize(p.AddSubItem(3, "Bait", 5));
  }
}
BENCHMARK(BM_ProfileLoadAndBuy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
