#pragma once
// The HTTP/1.1 front: event-driven (every connection is a few kilobytes of state, not a
// thread), so slow and idle clients cost memory, never the threads that serve requests.
// A bounded pool of threads reads, calls the handler and writes. Each request stage has
// its deadline, the body limit holds while reading whatever the transfer encoding (413
// and the connection closed), connections are capped in all and per address. Every reply
// carries the CORS headers the browser game needs; preflights are answered here.
//
//   gameserver::HttpFront front(config, [](const HttpRequest& req, HttpResponse& res) { ... });
//   int port = front.listenInBackground("127.0.0.1", 0);
//   front.stopAndJoin();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/server_config.h"

namespace gameserver {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string path;    // the target before any '?'
  std::string query;   // after the '?', still escaped
  HttpHeaders headers;
  std::string body;
  std::string remoteAddress;  // the peer's address as text
  int64_t addressKey = 0;     // the peer's address (an IPv6 one by its /64) as one number
  // The value of the first header of that name (any case), "" when absent.
  std::string header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  HttpHeaders headers;
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

class HttpFront {
 public:
  // The handler runs on the front's threads (config.threads of them), any number at once.
  HttpFront(const ServerConfig& config, HttpHandler handler);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds host:port (0 picks a free port) and serves on the front's threads; returns the
  // port, or -1 when the address cannot be bound.
  int listenInBackground(const std::string& host, int port);
  // Stops serving and waits for the handlers running.
  void stopAndJoin();

  // Connections open now (for tests and the operator's tools).
  int openConnections() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// One number per client address: IPv4 as it is (IPv4-mapped IPv6 too), IPv6 by its first
// 64 bits, which is what one subscriber is usually given.
int64_t addressKeyOf(const std::string& address);

}  // namespace gameserver
