#include "server/http_front.h"

#include <sys/socket.h>

#include <chrono>

namespace gameserver {

HttpFront::HttpFront(const ServerConfig& config) {
  int threads = config.threads > 0 ? config.threads : 1;
  new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  set_tcp_nodelay(true);
  set_keep_alive_max_count(1000);
  set_keep_alive_timeout(3);
  set_read_timeout(10);
  set_write_timeout(10);
  set_payload_max_length(config.maxBodyBytes);
  set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content("ERROR", "text/plain; charset=utf-8");
  });
  set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 200;
    res.set_content("ERROR", "text/plain; charset=utf-8");
  });
  // The browser game is a page from another origin. Players are told apart by the token
  // they send, never by cookies, so letting any page ask gives away nothing.
  set_default_headers({{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "Retry-After"}});
  Options(".*", [](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST");
    res.set_header("Access-Control-Allow-Headers", "Content-Type, X-Player-Token, Accept-Language");
    res.set_header("Access-Control-Max-Age", "600");
  });
}

HttpFront::~HttpFront() { stopAndJoin(); }

int HttpFront::listenInBackground(const std::string& host, int port) {
  int bound = port;
  if (port == 0) {
    bound = bind_to_any_port(host);
    if (bound <= 0) return -1;
  } else if (!bind_to_port(host, port)) {
    return -1;
  }
  // The library listens with a tiny backlog; bursts of new connections would wait for
  // SYN retries, so widen it once bound.
  socket_t s = svr_sock_;
  if (s != INVALID_SOCKET) ::listen(s, 1024);
  thread_ = std::thread([this] { listen_after_bind(); });
  // stop() before the loop runs would be lost, so hand back only a running server.
  while (!is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bound;
}

void HttpFront::stopAndJoin() {
  stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace gameserver
