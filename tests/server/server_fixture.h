/*
 * Gives the server tests a running game server that they talk to over HTTP. ServerTest builds a
 * new ServerHarness for each test from the backend's name; the test adjusts config and clock,
 * calls start(), then posts forms with ask() or post(). registerPlayer() supplies an id and token,
 * saveFields() a complete profile form, and splitEntries() cuts list replies into fields. The
 * harness owns both server and database, and stops the server before the database is removed.
 */
#pragma once
// A real server on 127.0.0.1 for each test, on a fresh SQLite file or in a fresh
// PostgreSQL schema (when FISHING_TEST_PG holds a conninfo; ./test starts a server).

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/game_server.h"

namespace servertest {

inline const char* postgresConninfo() {
  const char* v = std::getenv("FISHING_TEST_PG");
  // A variable that is set but empty counts as not set.
  return v && *v ? v : nullptr;
}

// A folder removed with everything in it when the holder dies.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/fishing-server-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code reports a failed removal there instead of throwing out of a
    // destructor.
    std::filesystem::remove_all(path, ec);
  }
};

// A schema of its own per test, so tests run in parallel on one PostgreSQL server.
class PostgresSchema {
 public:
  PostgresSchema() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter the schemas within one:
    // process 4321 makes t4321_0, then t4321_1.
    name_ = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    // Process ids come round again, so a schema left by a run that died may have the same name and
    // has to go first.
    run("DROP SCHEMA IF EXISTS " + name_ + " CASCADE; CREATE SCHEMA " + name_);
  }
  ~PostgresSchema() { run("DROP SCHEMA IF EXISTS " + name_ + " CASCADE"); }
  std::string url() const {
    // The search path sends unqualified table names to this schema. As the option is appended
    // after a space, the conninfo must be in keyword=value form, not a URI.
    return std::string("postgres:") + postgresConninfo() + " options='-csearch_path=" + name_ + "'";
  }

 private:
  void run(const std::string& sql) {
    PGconn* c = PQconnectdb(postgresConninfo());
    if (PQstatus(c) == CONNECTION_OK) {
      // PQexec gives back the result of the last statement only, and runs the whole string as one
      // transaction unless it says otherwise. The raised message level silences the notices of
      // DROP SCHEMA.
      PGresult* r = PQexec(c, ("SET client_min_messages TO warning; " + sql).c_str());
      if (PQresultStatus(r) != PGRES_COMMAND_OK) ADD_FAILURE() << PQresultErrorMessage(r);
      PQclear(r);
    } else {
      ADD_FAILURE() << PQerrorMessage(c);
    }
    // Needed after a failed connection too, as PQconnectdb still allocates the object.
    PQfinish(c);
  }
  std::string name_;
};

// A ";"-list of "*"-separated entries, as fields per entry; empty for an empty reply.
inline std::vector<std::vector<std::string>> splitEntries(const std::string& reply) {
  std::vector<std::vector<std::string>> out;
  // Without this an empty reply would give one entry holding one empty field, and an empty list
  // would look like one player.
  if (reply.empty()) return out;
  size_t from = 0;
  for (;;) {
    size_t semi = reply.find(';', from);
    std::string entry = reply.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t star; (star = entry.find('*', start)) != std::string::npos; start = star + 1) {
      fields.push_back(entry.substr(start, star - start));
    }
    // What follows the last star is a field even when empty: "7*Ann*3.25*" gives four fields, the
    // last one "".
    fields.push_back(entry.substr(start));
    out.push_back(fields);
    if (semi == std::string::npos) return out;
    from = semi + 1;
  }
}

struct HttpReply {
  // Stays 0 when no HTTP response came at all.
  int status = 0;
  std::string body;
  httplib::Headers headers;
};

// Fields in the order given, as the game posts them.
using Fields = std::vector<std::pair<std::string, std::string>>;

struct Player {
  int64_t id = -1;
  std::string name;
  std::string token;
};

// Holds the database (file or schema) and the server; tests set `config` and the clock
// before start().
class ServerHarness {
 public:
  explicit ServerHarness(const std::string& backend) : backend_(backend) {
    // The server asks for the time through this function, so a test that moves the clock moves the
    // server's time without a restart. The clock is atomic because server threads read it
    // meanwhile.
    config.clock = [this] { return clock.load(); };
    clock = 1700000000000;  // a Tuesday, 22:13:20 UTC
    config.schedule.firstStartMs = 0;
    config.threads = 4;
    // Every test player comes from 127.0.0.1; the tests of that limit set their own.
    config.registrations = {1e6, 1e6};
  }
  // Stopping here comes before the members are destroyed; schema is declared last and would
  // otherwise be dropped while the server was still running.
  ~ServerHarness() { stop(); }

  bool available() const { return backend_ == "sqlite" || postgresConninfo(); }

  void start() {
    // Only the default or an empty value is replaced, so a test may name its own database. The URL
    // is written back to config: a second start() finds the same data, and a copy of config can
    // open another server on it.
    if (config.database == "sqlite:fishing-server.db" || config.database.empty()) config.database = databaseUrl();
    server = std::make_unique<gameserver::GameServer>(config);
    // Port 0 lets the system pick a free port, so tests can run side by side; port() then tells
    // the client which one.
    ASSERT_TRUE(server->Start("127.0.0.1", 0));
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
  }
  void stop() {
    // Each step copes with a null pointer, so stop() may be called twice or without a start().
    client.reset();
    if (server) server->Stop();
    server.reset();
  }

  std::string databaseUrl() {
    if (backend_ == "sqlite") return "sqlite:" + (dir.path / "server.db").string();
    // Created on the first call and kept, so a test can fill the database through this URL before
    // start() and the server then opens the same schema.
    if (!schema) schema = std::make_unique<PostgresSchema>();
    return schema->url();
  }

  HttpReply post(const Fields& fields, const std::string& token = "") {
    std::string body;
    for (const auto& [k, v] : fields) {
      if (!body.empty()) body += '&';
      // Encoding keeps an "&" or "=" inside a value from being read as a separator.
      body += httplib::detail::encode_query_param(k) + '=' + httplib::detail::encode_query_param(v);
    }
    return postRaw(body, token);
  }
  HttpReply postRaw(const std::string& body, const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Player-Token", token);
    auto res = client->Post("/", headers, body, "application/x-www-form-urlencoded");
    HttpReply out;
    // A failed request gives status 0 and an empty body, which then fails the caller's comparison.
    if (!res) return out;
    out.status = res->status;
    out.body = res->body;
    out.headers = res->headers;
    return out;
  }
  std::string ask(const Fields& fields, const std::string& token = "") { return post(fields, token).body; }
  std::string changeName(const Player& p, const std::string& name) {
    return ask({{"QUERY", "CHANGE_NAME"}, {"PLAYER_ID", std::to_string(p.id)}, {"NEW_NAME", name}}, p.token);
  }
  // The name a "LOAD" gives back ("(none)" without a profile).
  std::string loadedName(const Player& p) {
    // With exceptions off, a reply that is no JSON, such as "ERROR", parses to a discarded value,
    // which is not an object and ends as "(none)".
    auto j = nlohmann::json::parse(ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", std::to_string(p.id)}}, p.token),
                                   nullptr, false);
    return j.is_object() ? j.value("NAME", std::string("(none)")) : "(none)";
  }

  Player registerPlayer() {
    std::string reply = ask({{"QUERY", "REGISTER"}});
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t star; (star = reply.find('*', start)) != std::string::npos; start = star + 1) {
      parts.push_back(reply.substr(start, star - start));
    }
    parts.push_back(reply.substr(start));
    Player p;
    // The id, name and token are fields 0, 1 and 3 of four. Any other reply fails the test and
    // returns a player with id -1.
    if (parts.size() != 4) {
      ADD_FAILURE() << "register reply: " << reply;
      return p;
    }
    p.id = std::stoll(parts[0]);
    p.name = parts[1];
    p.token = parts[3];
    return p;
  }

  gameserver::ServerConfig config;
  std::atomic<int64_t> clock{0};
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<httplib::Client> client;
  TempDir dir;

 private:
  std::string backend_;
  std::unique_ptr<PostgresSchema> schema;
};

// The 29 profile fields of a save, with a few values chosen by the test.
inline Fields saveFields(int64_t id, const std::map<std::string, std::string>& overrides = {}) {
  Fields f = {{"QUERY", "SAVE"},
              {"PLAYER_ID", std::to_string(id)},
              {"NAME", "Angler"},
              {"COINS", "250"},
              {"LEVEL", "3"},
              {"AWARDS", "1"},
              {"TUTORIAL", "1"},
              {"GAME_OLD", "4"},
              {"QUEST_COUNTRY_0", "1;0;0"},
              {"QUEST_COUNTRY_1", ""},
              {"QUEST_COUNTRY_2", ""},
              {"QUEST_COUNTRY_3", ""},
              {"QUEST_COUNTRY_4", ""},
              {"QUEST_COUNTRY_5", "0;0"},
              {"LICENCE", "1;0;0;0;0;0;0;0;0;0;0;0"},
              {"FLOATS", "0;-1"},
              {"BAITS", "0;-1|2;15"},
              {"REELS", "0;-1"},
              {"HOOKS", "0;-1"},
              {"LINES", "0;-1"},
              {"RODS", "0;-1|1;1"},
              {"BOATS", ""},
              {"GROUNDBAITS", ""},
              {"SONARS", ""},
              {"NET", "0"},
              {"NET_FISHES", "2;1.25|4;0.5"},
              {"CATAPULT", "-1"},
              {"TOTAL_FISH", "12"},
              {"TOTAL_FISH_WEIGHT", "10.4"},
              {"SHARE", "0"},
              {"RATE", "1"}};
  // Replaces values in place, so the order of the form stays. An override whose name is not in the
  // list above is ignored, not added.
  for (auto& [k, v] : f) {
    auto it = overrides.find(k);
    if (it != overrides.end()) v = it->second;
  }
  return f;
}

// Parameterised over the two backends; PostgreSQL cases skip when no server is given.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    harness = std::make_unique<ServerHarness>(GetParam());
    // A skip in SetUp() keeps the test body from running, while TearDown() still does.
    if (!harness->available()) GTEST_SKIP() << "FISHING_TEST_PG is not set: no PostgreSQL server to test against";
  }
  void TearDown() override { harness.reset(); }
  std::unique_ptr<ServerHarness> harness;
};

// Ends test names with the backend, as in "/sqlite", instead of an index.
inline std::string backendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// Used once per suite, at namespace scope; without it the suite's TEST_P cases would not run.
#define SERVER_BACKENDS(suite) \
  INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values("sqlite", "postgres"), servertest::backendName)

}  // namespace servertest
