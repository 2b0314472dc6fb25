// The game server inside the game: by default it runs on a loopback port with its own
// SQLite file in the data folder, so rankings and tournaments work with no set-up.
#pragma once

#include <memory>
#include <string>

namespace gameserver {
class GameServer;
}

// Length of the embedded server's tournaments; each starts as the last one ends.
inline constexpr int kEmbeddedTournamentMinutes = 30;

class EmbeddedServer {
 public:
  ~EmbeddedServer();  // stops listening and waits for requests in flight

  // Opens dataDir/server.sqlite, takes the species bounds from the fish catalog in
  // contentDir and listens on 127.0.0.1 on a free port; nullptr with error on failure.
  static std::unique_ptr<EmbeddedServer> Start(const std::string& dataDir, const std::string& contentDir,
                                               std::string* error);
  // "http://127.0.0.1:PORT/".
  std::string url() const;

 private:
  EmbeddedServer() = default;
  std::unique_ptr<gameserver::GameServer> server_;
};

// The endpoint for a --server value: "" starts the embedded server (kept in embedded),
// "off" gives "" (no server), an address is used as it stands. A server that cannot start
// gives "" and a note on stderr: the game still plays.
std::string ChooseGameServer(const std::string& option, const std::string& dataDir, const std::string& contentDir,
                             std::unique_ptr<EmbeddedServer>& embedded);
