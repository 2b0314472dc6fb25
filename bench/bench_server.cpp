// Requests per second and 99th-percentile latency of "SAVE" and "GET_WORLD_RANKING"
// beside a bare endpoint on the same HTTP stack, in one run, over keep-alive
// connections on 127.0.0.1. The game server uses a temporary SQLite file, or the
// PostgreSQL server named by FISHING_BENCH_PG (a conninfo) when that is set.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"
#include "server/http_front.h"

namespace {

// Times rounds of HTTP posts against two servers running in this process. runLoad makes sure the
// shared World exists, then calls loadRound once per benchmark iteration; there eight client
// threads post to one of the two ports, and their merged latencies become the counters. The two
// bare benchmarks leave their rates in globals that later ones divide by, so registration order
// matters.
constexpr int kServerThreads = 8;
constexpr int kConnections = 8;
constexpr int kRequestsPerConnection = 2000;
constexpr int kPlayers = 2000;

struct PlayerKey {
  int64_t id;
  std::string token;
};

// k sets coins, level and fish totals: k = 2000 gives 2000 coins, level 1 + 2000 % 30 = 21, 2000
// fish and weight 2000.5. %3B and %7C are ';' and '|' form-encoded.
std::string saveBody(int64_t id, int k) {
  std::string n = std::to_string(k);
  return "QUERY=SAVE&PLAYER_ID=" + std::to_string(id) +
         "&NAME=Angler&COINS=" + n + "&LEVEL=" + std::to_string(1 + k % 30) +
         "&AWARDS=1&TUTORIAL=1&GAME_OLD=4&QUEST_COUNTRY_0=1%3B0%3B0&QUEST_COUNTRY_1=&QUEST_COUNTRY_2="
         "&QUEST_COUNTRY_3=&QUEST_COUNTRY_4=&QUEST_COUNTRY_5=&LICENCE=1%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0%3B0"
         "&FLOATS=0%3B-1&BAITS=0%3B-1%7C2%3B15&REELS=0%3B-1&HOOKS=0%3B-1&LINES=0%3B-1&RODS=0%3B-1%7C1%3B1"
         "&BOATS=&GROUNDBAITS=&SONARS=&NET=0&NET_FISHES=2%3B1.25%7C4%3B0.5&CATAPULT=-1&TOTAL_FISH=" +
         n + "&TOTAL_FISH_WEIGHT=" + n + ".5&SHARE=0&RATE=1";
}

// One game server and one bare endpoint, alive for the whole run.
struct World {
  std::filesystem::path dir;
  std::unique_ptr<gameserver::GameServer> game;
  std::unique_ptr<gameserver::HttpFront> bare;
  int barePort = 0;
  std::vector<PlayerKey> players;

  World() {
    char pattern[] = "/tmp/fishing-bench-XXXXXX";
    // mkdtemp writes the final name into its argument, so pattern has to be a writable array.
    dir = mkdtemp(pattern);
    gameserver::ServerConfig config;
    config.threads = kServerThreads;
    config.registrations = {1e6, 1e6};  // every player of the run comes from 127.0.0.1
    const char* pg = std::getenv("FISHING_BENCH_PG");
    config.database = pg && *pg ? std::string("postgres:") + pg : "sqlite:" + (dir / "bench.db").string();
    game = std::make_unique<gameserver::GameServer>(config);
    // Port 0 lets the system choose a free port; clients get it from game->port().
    game->Start("127.0.0.1", 0);

    bare = std::make_unique<gameserver::HttpFront>(
        config, [](const gameserver::HttpRequest&, gameserver::HttpResponse& res) { res.body = "OK"; });
    barePort = bare->listenInBackground("127.0.0.1", 0);

    httplib::Client c("127.0.0.1", game->port());
    for (int i = 0; i < kPlayers; ++i) {
      auto res = c.Post("/", "QUERY=REGISTER", "application/x-www-form-urlencoded");
      std::string body = res ? res->body : "";
      // The id is the leading number and the token what follows the last '*': "17*abc" gives 17
      // and "abc". Without a '*', npos + 1 wraps to 0 and the whole body is taken.
      PlayerKey p{std::atoll(body.c_str()), body.substr(body.rfind('*') + 1)};
      // These first saves use counts 0 to 1999; loadRound starts at 2000 and adds 2000 a round, so
      // it stays above them.
      c.Post("/", {{"X-Player-Token", p.token}}, saveBody(p.id, i), "application/x-www-form-urlencoded");
      players.push_back(p);
    }
  }
  // Both servers stop before the folder that may hold the SQLite file is removed. The error_code
  // overload keeps a failed removal from throwing out of the destructor.
  ~World() {
    game->Stop();
    bare->stopAndJoin();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

World& world() {
  static World w;
  return w;
}

// BareSaveBody: the bare endpoint sent what a SAVE sends (its body and token header),
// which tells the transport's share of a SAVE from the game's.
enum class Kind { Bare, BareSaveBody, Save, WorldRanking };

// Drives kConnections keep-alive clients at once; returns the elapsed seconds and fills
// the latencies in microseconds.
double loadRound(Kind kind, std::vector<double>& latencies, int round) {
  World& w = world();
  int port = kind == Kind::Bare || kind == Kind::BareSaveBody ? w.barePort : w.game->port();
  // One latency list per thread, so recording needs no lock; they are read only after the joins.
  std::vector<std::vector<double>> perThread(kConnections);
  std::atomic<int> failures{0};
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < kConnections; ++t) {
    threads.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      // The seed depends on thread and round but not on kind, so Save and BareSaveBody post for
      // the same players.
      std::mt19937 rng(static_cast<unsigned>(t * 7919 + round));
      auto& mine = perThread[t];
      mine.reserve(kRequestsPerConnection);
      for (int i = 0; i < kRequestsPerConnection; ++i) {
        const PlayerKey& p = w.players[rng() % w.players.size()];
        std::string body;
        httplib::Headers headers;
        if (kind == Kind::Save || kind == Kind::BareSaveBody) {
          // Counts only grow, so every save is stored rather than answered "force_load_data".
          body = saveBody(p.id, kPlayers + round * kRequestsPerConnection + i);
          headers.emplace("X-Player-Token", p.token);
        } else {
          // Kind::Bare also comes here, so it sends this short body, without the token header.
          body = "QUERY=GET_WORLD_RANKING&PLAYER_ID=" + std::to_string(p.id);
        }
        auto before = std::chrono::steady_clock::now();
        auto res = c.Post("/", headers, body, "application/x-www-form-urlencoded");
        auto after = std::chrono::steady_clock::now();
        // A failed request is counted and reported, but its latency stays in the samples and the
        // rate.
        if (!res || res->status != 200 || res->body == "ERROR") ++failures;
        mine.push_back(std::chrono::duration<double, std::micro>(after - before).count());
      }
    });
  }
  for (auto& t : threads) t.join();
  // Runs until the slowest thread has ended, connecting included.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (auto& v : perThread) latencies.insert(latencies.end(), v.begin(), v.end());
  if (failures > 0) std::fprintf(stderr, "bench_server: %d failed requests\n", failures.load());
  return seconds;
}

// Stays 0 if a filter leaves BM_BareEndpoint out; x_bare is then not reported.
double bareRequestsPerSecond = 0;  // from BM_BareEndpoint, which runs first
double bareSaveBodyPerSecond = 0;  // from BM_BareSaveBody, which runs second

void runLoad(benchmark::State& state, Kind kind) {
  // Registers the players now, outside the clock of the rounds.
  world();
  std::vector<double> latencies;
  double seconds = 0;
  int round = 0;
  for (auto _ : state) {
    double s = loadRound(kind, latencies, round++);
    // UseManualTime reports this value as the iteration's time.
    state.SetIterationTime(s);
    seconds += s;
  }
  std::sort(latencies.begin(), latencies.end());
  // Three rounds give 48,000 samples, so p99 is the one at index 48,000 * 99 / 100 = 47,520.
  double p99 = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  double perSecond = static_cast<double>(latencies.size()) / seconds;
  state.counters["req_per_s"] = perSecond;
  if (kind == Kind::Bare) bareRequestsPerSecond = perSecond;
  else if (bareRequestsPerSecond > 0) state.counters["x_bare"] = perSecond / bareRequestsPerSecond;
  // A SAVE rate of 1,500 against 6,000 here would give x_bare_body = 0.25.
  if (kind == Kind::BareSaveBody) bareSaveBodyPerSecond = perSecond;
  else if (kind == Kind::Save && bareSaveBodyPerSecond > 0) state.counters["x_bare_body"] = perSecond / bareSaveBodyPerSecond;
  state.counters["p99_us"] = p99;
  state.counters["p50_us"] = latencies.empty() ? 0 : latencies[latencies.size() / 2];
  state.SetItemsProcessed(static_cast<int64_t>(latencies.size()));
}

void BM_BareEndpoint(benchmark::State& state) { runLoad(state, Kind::Bare); }
void BM_BareSaveBody(benchmark::State& state) { runLoad(state, Kind::BareSaveBody); }
void BM_Save(benchmark::State& state) { runLoad(state, Kind::Save); }
void BM_WorldRanking(benchmark::State& state) { runLoad(state, Kind::WorldRanking); }

// Benchmarks run in the order registered, so the bare rates are known before the game's are
// divided by them.
BENCHMARK(BM_BareEndpoint)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSaveBody)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldRanking)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
