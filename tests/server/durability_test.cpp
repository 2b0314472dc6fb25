// The real fishing-server program killed with SIGKILL in the middle of a stream of
// saves: the database must open again and hold, for every player, one whole profile,
// the last acknowledged one or a later one.

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "server_fixture.h"

// Runs the built server binary as a child process, lets one thread per player save in a loop, and
// kills the child after 700 ms. Save number k goes into several fields at once, so a loaded
// profile shows which save it came from, and acknowledged holds the lowest k it may show. A SQLite
// file is first checked directly; then the harness starts on the same database and loads every
// player.
extern char** environ;

namespace servertest {
namespace {

// Owns the child: pid_ is -1 while there is none. The constructor blocks until the child has
// printed its first line or closed its output, and port() stays 0 if no port was read.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& db) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = std::string(FISHING_BINARY_DIR) + "/fishing-server";
    std::vector<std::string> args = {program, "--db", db, "--port", "0", "--threads", "8"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until posix_spawn
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, read would never see end of file, and a child that
    // died before its newline would hang the loop below.
    close(out[1]);
    // First line: "fishing-server listening on 127.0.0.1:PORT".
    std::string line;
    char c;
    while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(out[0]);
    size_t colon = line.rfind(':');
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
  }
  ~ServerProcess() { kill9(); }
  int port() const { return port_; }
  void kill9() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    // Once this returns the process is gone and its files are closed, so the database can be
    // opened again. Resetting pid_ makes the destructor's call do nothing.
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class DurabilityTest : public ServerTest {};

TEST_P(DurabilityTest, KilledServerLeavesWholeProfiles) {
  std::string db = harness->databaseUrl();
  constexpr int kPlayers = 8;
  std::vector<Player> players(kPlayers);
  std::vector<std::atomic<int>> acknowledged(kPlayers);
  {
    ServerProcess process(db);
    ASSERT_GT(process.port(), 0) << "the server program did not start";
    httplib::Client setup("127.0.0.1", process.port());
    for (auto& p : players) {
      auto res = setup.Post("/", "QUERY=REGISTER", "application/x-www-form-urlencoded");
      ASSERT_TRUE(res);
      std::string body = res->body;
      p.id = std::stoll(body.substr(0, body.find('*')));
      p.token = body.substr(body.rfind('*') + 1);
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int i = 0; i < kPlayers; ++i) {
      acknowledged[i] = 0;
      writers.emplace_back([&, i] {
        httplib::Client c("127.0.0.1", process.port());
        for (int k = 1; !stop; ++k) {
          std::string n = std::to_string(k);
          // For k = 57 this sends COINS 57, NET_FISHES "1;57.5" and 207 letters b.
          Fields f = saveFields(players[i].id, {{"COINS", n}, {"TOTAL_FISH", n}, {"NET_FISHES", "1;" + n + ".5"},
                                                {"BAITS", std::string(200 + k % 50, 'b')}});
          std::string body;
          for (const auto& [key, value] : f) {
            body += (body.empty() ? "" : "&") + key + "=" + httplib::detail::encode_query_param(value);
          }
          auto res = c.Post("/", {{"X-Player-Token", players[i].token}}, body, "application/x-www-form-urlencoded");
          // The save in flight may have been stored without its reply arriving, so the database
          // can be ahead of acknowledged.
          if (!res) break;  // the server is gone
          if (res->body == "SUCCESS") acknowledged[i] = k;
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // The kill comes before stop is set, so that it lands while the writers are still saving.
    process.kill9();
    stop = true;
    for (auto& t : writers) t.join();
  }

  if (db.rfind("sqlite:", 0) == 0) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.substr(7).c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
  }

  harness->config.database = db;
  harness->start();
  for (int i = 0; i < kPlayers; ++i) {
    // With no acknowledged save, the lower bound on coins below would prove nothing.
    EXPECT_GT(acknowledged[i].load(), 0) << "no save of player " << i << " went through before the kill";
    auto j = nlohmann::json::parse(
        harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", std::to_string(players[i].id)}}, players[i].token));
    ASSERT_EQ(j["RESULT"], "SUCCESS") << i;
    EXPECT_EQ(j.size(), 32u);
    int coins = j["COINS"];
    EXPECT_GE(coins, acknowledged[i].load()) << "an acknowledged save was lost";
    // Every field comes from one and the same save.
    EXPECT_EQ(j["FISH_AMOUNT"], coins);
    EXPECT_EQ(j["NET_FISHES"], "1;" + std::to_string(coins) + ".5");
    EXPECT_EQ(j["BAITS"], std::string(200 + coins % 50, 'b'));
  }
}

SERVER_BACKENDS(DurabilityTest);

}  // namespace
}  // namespace servertest
