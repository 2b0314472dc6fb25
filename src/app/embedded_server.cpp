/*
 * Runs a game server inside the process and picks the endpoint the game talks to. ChooseGameServer
 * calls Start only for an empty option, hands the running server to the caller and returns its
 * url(); the address works only while that object lives.
 */
#include "app/embedded_server.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "server/game_server.h"

EmbeddedServer::~EmbeddedServer() {
  // server_ is still null if building the GameServer threw in Start.
  if (server_) server_->Stop();
}

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(const std::string& dataDir, const std::string& contentDir,
                                                      std::string* error) {
  try {
    gameserver::ServerConfig config;
    config.database = "sqlite:" + dataDir + "/server.sqlite";
    config.threads = 2;  // one player on this machine
    // Tournaments follow one another without a gap, so the menu always has one to show.
    config.schedule.intervalMinutes = kEmbeddedTournamentMinutes;
    config.schedule.lengthMinutes = kEmbeddedTournamentMinutes;
    std::string catalog = contentDir + "/fish.json";
    // Opened only to see whether the file exists; without it the config keeps its own defaults.
    if (std::ifstream(catalog)) gameserver::loadFishCatalog(catalog, config);
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<EmbeddedServer> out(new EmbeddedServer);
    out->server_ = std::make_unique<gameserver::GameServer>(config);
    // Port 0 lets the system pick a free port, which url() reads back.
    if (!out->server_->Start("127.0.0.1", 0)) {
      if (error) *error = "cannot listen on 127.0.0.1";
      return nullptr;
    }
    return out;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

std::string EmbeddedServer::url() const { return "http://127.0.0.1:" + std::to_string(server_->port()) + "/"; }

std::string ChooseGameServer(const std::string& option, const std::string& dataDir, const std::string& contentDir,
                             std::unique_ptr<EmbeddedServer>& embedded) {
  if (option == "off") return "";
  if (!option.empty()) return option;
  std::string why;
  embedded = EmbeddedServer::Start(dataDir, contentDir, &why);
  if (!embedded) {
    std::fprintf(stderr, "fishing: cannot start the game server (%s); playing without it\n", why.c_str());
    return "";
  }
  return embedded->url();
}
