// The game server's form reading and every operation: the input's first byte names the
// operation ("QUERY"), the second whether the request speaks for a registered player (its
// id and token) and whether the body is multipart; the rest is the body as a client would
// post it. One server on
// a SQLite file serves the whole run.
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "server/database.h"
#include "server/form_parser.h"
#include "server/game_service.h"
#include "server/schema.h"
#include "server/server_config.h"

namespace {

using namespace gameserver;

const char* const kQueries[] = {"REGISTER",
                                "LOGIN",
                                "SAVE",
                                "LOAD",
                                "CHANGE_NAME",
                                "GET_FISH_RECORDS",
                                "CHECK_FISH_RECORD",
                                "GET_WORLD_RANKING",
                                "GET_FISHES_RANKING",
                                "FISHES_WEIGHT",
                                "GET_TOTAL_RECORDS_RANKING",
                                "GET_FISH_WEEKLY_RECORDS",
                                "GET_CURRENT_TOURNAMENT",
                                "JOIN_TOURNAMENT",
                                "GET_TOURNAMENT_STARTED",
                                "ADD_TOURNAMENT_FISH"};

struct Server {
  ServerConfig config;
  std::unique_ptr<Database> db;
  std::unique_ptr<GameService> service;
  std::string playerId, token;

  Server() {
    char dir[] = "/tmp/fishing-server-fuzz-XXXXXX";
    std::string folder = mkdtemp(dir) ? dir : "/tmp";
    config.database = "sqlite:" + folder + "/server.db";
    config.threads = 1;
    config.tournamentNow = true;
    // Rate limits would turn most checks away; the fuzzer is one busy client.
    config.recordChecks = {1e9, 1e9};
    config.tournamentFish = {1e9, 1e9};
    loadFishCatalog(std::string(FISHING_CONTENT_DIR) + "/fish.json", config);
    db = openDatabase(config.database, 1);
    migrateSchema(*db);
    service = std::make_unique<GameService>(*db, config);
    service->store().startRankings();
    service->tournaments().startNow(service->now());
    Reply r = service->handle(Form{{"QUERY", "REGISTER"}}, RequestInfo{});
    size_t a = r.body.find('*');
    size_t b = r.body.rfind('*');
    playerId = r.body.substr(0, a);
    token = b == std::string::npos ? "" : r.body.substr(b + 1);
  }
};

Server& TheServer() {
  static Server* server = new Server;
  return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Server& s = TheServer();
  FuzzInput in(data, size);
  const char* query = kQueries[in.Choice(sizeof kQueries / sizeof kQueries[0])];
  const uint8_t who = in.Byte();
  std::string body = in.Rest();

  Form form;
  const std::string type = who & 8 ? "multipart/form-data; boundary=fuzz" : "application/x-www-form-urlencoded";
  if (!parseForm(type, body, form)) return 0;
  form.emplace("QUERY", query);
  if (who & 1) form.emplace("PLAYER_ID", s.playerId);
  RequestInfo info;
  if (who & 2) info.playerToken = s.token;
  if (who & 4) info.acceptLanguage = body.substr(0, 40);
  info.remoteAddress = "127.0.0.1";
  Reply reply = s.service->handle(form, info);
  FUZZ_CHECK(reply.status >= 100 && reply.status < 600);
  return 0;
}
