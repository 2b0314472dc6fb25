// "SAVE" and the five ranking lists on a small table (10,000 players) and a large one
// (1,000,000 players, FISHING_BENCH_PLAYERS to change it), side by side in one run, over 8
// keep-alive connections on 127.0.0.1. Every player of the table has saved; the table is
// filled by one bulk statement, not through the server. Reports requests per second,
// p50 and p99 of each, and in BM_Ratio the large table's save rate over the small one's.
// The game server uses a temporary SQLite file, or a schema of its own on the PostgreSQL
// server named by FISHING_BENCH_PG (a conninfo) when that is set.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/database.h"
#include "server/game_server.h"
#include "server/player_seed.h"
#include "server/schema.h"

namespace {

constexpr int kServerThreads = 8;
constexpr int kConnections = 8;
constexpr int kRequestsPerConnection = 2000;
constexpr int64_t kSmallTable = 10000;

int64_t largeTable() {
  const char* v = std::getenv("FISHING_BENCH_PLAYERS");
  return v && std::atoll(v) > 0 ? std::atoll(v) : 1000000;
}

const char* postgresConninfo() {
  const char* pg = std::getenv("FISHING_BENCH_PG");
  return pg && *pg ? pg : nullptr;
}

// More fish than any seeded player keeps, so the save is stored.
std::string saveBody(int64_t id, int64_t k) {
  std::string n = std::to_string(gameserver::kSeededFishBelow + k);
  return "QUERY=SAVE&PLAYER_ID=" + std::to_string(id) + "&NAME=Angler&COINS=" + std::to_string(k % 100000) +
         "&LEVEL=" + std::to_string(1 + k % 30) +
         "&AWARDS=1&TUTORIAL=1&GAME_OLD=4&QUEST_COUNTRY_0=1%3B0%3B0&QUEST_COUNTRY_1=&QUEST_COUNTRY_2="
         "&QUEST_COUNTRY_3=&QUEST_COUNTRY_4=&QUEST_COUNTRY_5=&LICENCE=1%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0"
         "&FLOATS=0%3B-1&BAITS=0%3B-1%7C2%3B15&REELS=0%3B-1&HOOKS=0%3B-1&LINES=0%3B-1&RODS=0%3B-1%7C1%3B1"
         "&BOATS=&GROUNDBAITS=&SONARS=&NET=0&NET_FISHES=2%3B1.25%7C4%3B0.5&CATAPULT=-1&TOTAL_FISH=" +
         n + "&TOTAL_FISH_WEIGHT=" + n + ".5&SHARE=0&RATE=1";
}

const char* const kLists[] = {"GET_WORLD_RANKING", "GET_FISHES_RANKING", "FISHES_WEIGHT", "GET_TOTAL_RECORDS_RANKING",
                              "GET_FISH_WEEKLY_RECORDS"};

// One seeded table and a game server on it.
struct World {
  int64_t players = 0;
  std::filesystem::path dir;
  std::string pgSchema;
  std::unique_ptr<gameserver::GameServer> game;
  double seedSeconds = 0;
  double startSeconds = 0;

  explicit World(int64_t n) : players(n) {
    char pattern[] = "/tmp/fishing-bench-scale-XXXXXX";
    dir = mkdtemp(pattern);
    gameserver::ServerConfig config;
    config.threads = kServerThreads;
    if (const char* pg = postgresConninfo()) {
      pgSchema = "bench_scale_" + std::to_string(getpid()) + "_" + std::to_string(n);
      auto admin = gameserver::openDatabase(std::string("postgres:") + pg, 1);
      admin->raw([&](gameserver::Session& s) {
        s.execute("DROP SCHEMA IF EXISTS " + pgSchema + " CASCADE");
        s.execute("CREATE SCHEMA " + pgSchema);
      });
      config.database = std::string("postgres:") + pg + " options='-csearch_path=" + pgSchema + "'";
    } else {
      config.database = "sqlite:" + (dir / "bench.db").string();
    }
    auto t0 = std::chrono::steady_clock::now();
    {
      auto db = gameserver::openDatabase(config.database, 1);
      gameserver::migrateSchema(*db);
      gameserver::seedPlayers(*db, {n, false});
    }
    auto t1 = std::chrono::steady_clock::now();
    game = std::make_unique<gameserver::GameServer>(config);  // reads the lists
    auto t2 = std::chrono::steady_clock::now();
    game->Start("127.0.0.1", 0);
    seedSeconds = std::chrono::duration<double>(t1 - t0).count();
    startSeconds = std::chrono::duration<double>(t2 - t1).count();
    std::fprintf(stderr, "bench_server_scale: %lld players seeded in %.1f s, server started in %.2f s\n",
                 static_cast<long long>(n), seedSeconds, startSeconds);
  }
  ~World() {
    game->Stop();
    game.reset();
    if (!pgSchema.empty()) {
      auto admin = gameserver::openDatabase(std::string("postgres:") + postgresConninfo(), 1);
      admin->raw([&](gameserver::Session& s) { s.execute("DROP SCHEMA IF EXISTS " + pgSchema + " CASCADE"); });
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Both tables, made before the first measurement, so that the two save measurements
// follow each other and the machine's load changes little between them.
std::map<int64_t, std::unique_ptr<World>> worlds;
World& world(int64_t n) {
  if (worlds.empty()) {
    for (int64_t size : {kSmallTable, largeTable()}) worlds[size] = std::make_unique<World>(size);
  }
  return *worlds.at(n);
}

enum class Kind { Save, Lists };

std::atomic<int64_t> saveCounter{0};

struct Latencies {
  std::vector<double> all;
  std::map<std::string, std::vector<double>> byList;
};

// kConnections keep-alive clients at once; returns the elapsed seconds.
double loadRound(World& w, Kind kind, Latencies& out, int round) {
  std::vector<Latencies> perThread(kConnections);
  std::atomic<int> failures{0};
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < kConnections; ++t) {
    threads.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", w.game->port());
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      std::mt19937_64 rng(static_cast<uint64_t>(t * 7919 + round * 104729 + 1));
      Latencies& mine = perThread[t];
      for (int i = 0; i < kRequestsPerConnection; ++i) {
        int64_t id = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(w.players));
        std::string body;
        const char* list = kLists[rng() % 5];
        if (kind == Kind::Save) body = saveBody(id, saveCounter++);
        else body = std::string("QUERY=") + list + "&PLAYER_ID=" + std::to_string(id);
        auto before = std::chrono::steady_clock::now();
        auto res = c.Post("/", body, "application/x-www-form-urlencoded");
        auto after = std::chrono::steady_clock::now();
        // Two connections may save one player at once, the lower count second: that
        // answer is "force_load_data", as it should be.
        bool saved = res && (res->body == "SUCCESS" || res->body == "force_load_data");
        if (!res || res->status != 200 || res->body == "ERROR" || (kind == Kind::Save && !saved)) {
          ++failures;
        }
        double us = std::chrono::duration<double, std::micro>(after - before).count();
        mine.all.push_back(us);
        if (kind == Kind::Lists) mine.byList[list].push_back(us);
      }
    });
  }
  for (auto& t : threads) t.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (auto& p : perThread) {
    out.all.insert(out.all.end(), p.all.begin(), p.all.end());
    for (auto& [list, v] : p.byList) out.byList[list].insert(out.byList[list].end(), v.begin(), v.end());
  }
  if (failures > 0) std::fprintf(stderr, "bench_server_scale: %d failed requests\n", failures.load());
  return seconds;
}

double percentile(std::vector<double>& v, int p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(p) / 100)];
}

std::map<std::string, double> saveRate;  // "small", "large" -> requests per second

void runLoad(benchmark::State& state, int64_t players, Kind kind) {
  World& w = world(players);
  Latencies lat;
  double seconds = 0;
  int round = 0;
  for (auto _ : state) {
    double s = loadRound(w, kind, lat, round++);
    state.SetIterationTime(s);
    seconds += s;
  }
  double rate = static_cast<double>(lat.all.size()) / seconds;
  state.counters["req_per_s"] = rate;
  state.counters["p50_us"] = percentile(lat.all, 50);
  state.counters["p99_us"] = percentile(lat.all, 99);
  for (auto& [list, v] : lat.byList) state.counters[std::string("p99_us_") + list] = percentile(v, 99);
  if (kind == Kind::Save) saveRate[players == kSmallTable ? "small" : "large"] = rate;
  state.counters["players"] = static_cast<double>(players);
  state.counters["start_s"] = w.startSeconds;
  state.SetItemsProcessed(static_cast<int64_t>(lat.all.size()));
}

void BM_SaveSmallTable(benchmark::State& state) { runLoad(state, kSmallTable, Kind::Save); }
void BM_ListsSmallTable(benchmark::State& state) { runLoad(state, kSmallTable, Kind::Lists); }
void BM_SaveLargeTable(benchmark::State& state) { runLoad(state, largeTable(), Kind::Save); }
void BM_ListsLargeTable(benchmark::State& state) { runLoad(state, largeTable(), Kind::Lists); }

// The large table's save rate over the small one's, both measured above in this run.
void BM_Ratio(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(saveRate.size());
  double small = saveRate["small"];
  state.counters["save_large_over_small"] = small > 0 ? saveRate["large"] / small : 0;
  worlds.clear();
}

BENCHMARK(BM_SaveSmallTable)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLargeTable)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListsSmallTable)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListsLargeTable)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
