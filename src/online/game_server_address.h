// Where the game server is: chosen by the program at start (an in-process server on a
// loopback port, an address given on the command line, or none) and read by the online client.
#pragma once

#include <string>

namespace GameServerAddress {
// The endpoint every game-server request posts to; "" plays without a server.
void Set(const std::string& url);
const std::string& Get();
bool Enabled();
}  // namespace GameServerAddress
