#pragma once
// The HTTP stack with the server's settings: a thread pool of the configured size,
// TCP_NODELAY, keep-alive, the body limit, a wide listen backlog, "ERROR" for whatever
// the library refuses itself, and CORS answers for the browser game. The benchmark puts
// a bare endpoint on it too.

#include <httplib.h>

#include <string>
#include <thread>

#include "server/server_config.h"

namespace gameserver {

class HttpFront : public httplib::Server {
 public:
  explicit HttpFront(const ServerConfig& config);
  ~HttpFront() override;
  // Binds host:port (0 picks a free port) and serves on a thread of its own; returns
  // the port, or -1 when the address cannot be bound.
  int listenInBackground(const std::string& host, int port);
  // Stops serving and waits for requests in flight.
  void stopAndJoin();

 private:
  std::thread thread_;
};

}  // namespace gameserver
