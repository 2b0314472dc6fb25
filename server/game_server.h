#pragma once
// The game server: HTTP front over the game's operations and its storage. The same
// class runs as the fishing-server program and inside the game on a loopback port.
//
//   gameserver::ServerConfig config;
//   config.database = "sqlite:/path/server.db";
//   gameserver::GameServer server(config);   // opens and migrates the database
//   if (server.Start("127.0.0.1", 0)) { int port = server.port(); ... }
//   server.Stop();
//
// Game endpoint: POST of form fields (application/x-www-form-urlencoded or multipart)
// with "QUERY" to any path. Cross-promotion: GET /api_v3/cross_api.php?method=loadConfig
// and ?method=getGetDataCross&api_key=KEY.

#include <memory>
#include <string>

#include "server/database.h"
#include "server/game_service.h"
#include "server/rate_limiter.h"
#include "server/server_config.h"

namespace gameserver {

class HttpFront;
struct HttpRequest;
struct HttpResponse;

class GameServer {
 public:
  // Throws DbError when the database cannot be opened or migrated.
  explicit GameServer(ServerConfig config);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens on host:port (0 picks a free port) on a thread of its own; false when the
  // address cannot be bound.
  bool Start(const std::string& host, int port);
  int port() const { return port_; }
  // Stops listening and waits for requests in flight.
  void Stop();

  GameService& service() { return *service_; }
  const ServerConfig& config() const { return config_; }

 private:
  void serve(const HttpRequest& req, HttpResponse& res);

  ServerConfig config_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<GameService> service_;
  RateLimiter registerLimiter_;  // per address
  std::unique_ptr<HttpFront> http_;
  int port_ = 0;
};

}  // namespace gameserver
