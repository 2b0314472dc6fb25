// Game data: reading the content folder, loading a well-stocked profile from the store, and
// what one player action costs on the SQLite saved game as the keepnet grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "core/catalog.h"
#include "core/content_loader.h"
#include "core/player_data.h"
#include "core/stored_text.h"
#include "platform/desktop/sqlite_pref_store.h"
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
  // 200 fish within what the largest keepnet holds.
  for (int i = 0; i < 200; ++i) fish.push_back({i % 25, 0.11f * static_cast<float>(i % 17 + 1)});
  engine.prefs().SetString("NET_FISHES", StoredText::JoinKeepnet(fish));
  PlayerData p;
  p.Bind(&engine, &c);
  for (auto _ : state) {
    p.GetDataFromPrefs();
    benchmark::DoNotOptimize(p.AddSubItem(3, "Bait", 5));
  }
}
BENCHMARK(BM_ProfileLoadAndBuy)->Unit(benchmark::kMicrosecond);

// A profile on a SQLite file of its own, with the shipped catalogs.
struct SqliteProfile {
  std::filesystem::path dir;
  Engine engine;
  Catalog catalog;
  PlayerData player;
  explicit SqliteProfile(const std::string& name) {
    dir = std::filesystem::temp_directory_path() / ("fishing-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<ContentFault> faults;
    ContentLoader::Load(FISHING_CONTENT_DIR, catalog, faults);
    engine.SetPrefs(SqlitePrefStore::Open((dir / "prefs.sqlite").string()));
    engine.prefs().SetInt("NET", static_cast<int32_t>(catalog.game_nets.size()) - 1);  // the largest keepnet
    engine.prefs().SetInt("COINS", 1000);
    player.Bind(&engine, &catalog);
    player.GetDataFromPrefs();
  }
  ~SqliteProfile() {
    engine.SetPrefs(std::make_unique<MemoryPrefStore>());
    std::filesystem::remove_all(dir);
  }
  // A keepnet of n light fish, stored (not timed).
  void FillKeepnet(int n) {
    std::vector<StoredText::Fish> fish;
    for (int i = 0; i < n; ++i) fish.push_back({i % 25, 0.01f * static_cast<float>(i % 30 + 1)});
    engine.prefs().SetString("NET_FISHES", StoredText::JoinKeepnet(fish));
    player.GetNets();
  }
};

template <class F>
double Seconds(F&& f) {
  auto a = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Keeping one fish and letting it go again, with 1,000 fish kept against 10 kept: both
// measured in the same run, the ratio reported.
void BM_KeepAndReleaseOnSqlite(benchmark::State& state) {
  SqliteProfile big("keep-big"), small("keep-small");
  big.FillKeepnet(1000);
  small.FillKeepnet(10);
  double tBig = 0, tSmall = 0;
  for (auto _ : state) {
    double t[2];
    for (int i = 0; i < 2; ++i) {
      PlayerData& player = (i == 0 ? big : small).player;
      t[i] = Seconds([&] {
        player.KeepFish(3, 0.42f);
        player.RemoveFishFromNet(static_cast<int32_t>(player.PlayerNets.Fishes.size()) - 1);
      });
    }
    tBig += t[0];
    tSmall += t[1];
    state.SetIterationTime(t[0]);
  }
  state.counters["us_1000_kept"] = tBig / static_cast<double>(state.iterations()) * 1e6;
  state.counters["us_10_kept"] = tSmall / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio"] = tBig / tSmall;
}
BENCHMARK(BM_KeepAndReleaseOnSqlite)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The market's "Sell all" of 500 fish (coins and the empty keepnet, one write) against the
// sale of one fish out of the same keepnet.
void BM_SellAllOnSqlite(benchmark::State& state) {
  SqliteProfile p("sell");
  double tAll = 0, tOne = 0;
  for (auto _ : state) {
    p.FillKeepnet(500);
    const double one = Seconds([&] {
      PrefBatch batch(p.engine.prefs());
      p.player.AddSubCoins(5);
      p.player.RemoveFishFromNet(0);
    });
    p.FillKeepnet(500);
    const double all = Seconds([&] {
      PrefBatch batch(p.engine.prefs());
      p.player.AddSubCoins(2500);
      p.player.RemoveAllFishFromNet();
    });
    tOne += one;
    tAll += all;
    state.SetIterationTime(all);
    if (p.player.Coins > 1000000000) p.engine.prefs().SetInt("COINS", 1000);
  }
  state.counters["us_sell_all_500"] = tAll / static_cast<double>(state.iterations()) * 1e6;
  state.counters["us_sell_one"] = tOne / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio"] = tAll / tOne;
}
BENCHMARK(BM_SellAllOnSqlite)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Formatting and reading back a keepnet of 5,000 fish: the stored-text codec alone.
void BM_KeepnetTextRoundTrip(benchmark::State& state) {
  std::vector<StoredText::Fish> fish;
  for (int i = 0; i < 5000; ++i) fish.push_back({i % 25, 0.01f * static_cast<float>(i % 997 + 1)});
  for (auto _ : state) {
    std::string text = StoredText::JoinKeepnet(fish);
    benchmark::DoNotOptimize(StoredText::ParseKeepnet(text, 25));
  }
}
BENCHMARK(BM_KeepnetTextRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
