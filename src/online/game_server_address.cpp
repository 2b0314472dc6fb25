/*
 * Keeps the one endpoint string behind Set, Get and Enabled; it starts empty, which means no
 * server.
 */
#include "online/game_server_address.h"

namespace {
std::string& address() {
  static std::string url;
  return url;
}
}  // namespace

namespace GameServerAddress {
void Set(const std::string& url) { address() = url; }
const std::string& Get() { return address(); }
bool Enabled() { return !address().empty(); }
}  // namespace GameServerAddress
