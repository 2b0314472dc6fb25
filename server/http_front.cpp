#include "server/http_front.h"

// Beast speaks std::string_view rather than its own.
#define BOOST_BEAST_USE_STD_STRING_VIEW
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <strings.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace gameserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// After refusing a request whose body is still coming, read and drop this much of it
// before closing: closing with unread data resets the connection, and the client would
// lose the refusal it has not read yet.
constexpr size_t kDrainBytes = 1 << 20;
constexpr auto kDrainTime = std::chrono::seconds(2);

int64_t keyOf(const asio::ip::address& a) {
  if (a.is_v4()) return static_cast<int64_t>(a.to_v4().to_uint());
  asio::ip::address_v6 v6 = a.to_v6();
  if (v6.is_v4_mapped()) return static_cast<int64_t>(asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_uint());
  auto bytes = v6.to_bytes();
  uint64_t prefix = 0;
  for (int i = 0; i < 8; ++i) prefix = (prefix << 8) | bytes[i];
  // Above every IPv4 key; the top bit stays clear so the key is never negative.
  return static_cast<int64_t>((prefix >> 1) | (uint64_t{1} << 62));
}

// A failure to read that leaves nobody to answer: the connection ended, broke or timed
// out, rather than sending something malformed.
bool clientGone(const beast::error_code& ec) {
  static const boost::system::error_category& parseErrors = make_error_code(http::error::bad_target).category();
  return ec.category() != parseErrors || ec == http::error::end_of_stream || ec == http::error::partial_message;
}

}  // namespace

std::string HttpRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers) {
    if (k.size() == name.size() && strncasecmp(k.data(), name.data(), k.size()) == 0) return v;
  }
  return "";
}

int64_t addressKeyOf(const std::string& address) {
  boost::system::error_code ec;
  asio::ip::address a = asio::ip::make_address(address, ec);
  return ec ? 0 : keyOf(a);
}

class HttpFront::Impl {
 public:
  Impl(const ServerConfig& config, HttpHandler handler)
      : limits(config.http),
        maxBody(config.maxBodyBytes),
        threads(config.threads > 0 ? config.threads : 1),
        handler(std::move(handler)) {
    for (int i = 0; i < threads; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    acceptor = std::make_unique<tcp::acceptor>(acceptLoop);
  }

  // False when the address already has its share, or the server its whole.
  bool admit(int64_t key) {
    std::lock_guard<std::mutex> lock(countMutex);
    if (open >= limits.maxConnections) return false;
    int& n = perAddress[key];
    if (n >= limits.maxConnectionsPerAddress) {
      if (n == 0) perAddress.erase(key);
      return false;
    }
    ++n;
    ++open;
    return true;
  }
  void release(int64_t key) {
    std::lock_guard<std::mutex> lock(countMutex);
    --open;
    auto it = perAddress.find(key);
    if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
  }

  void accept();

  const HttpLimits limits;
  const size_t maxBody;
  const int threads;
  const HttpHandler handler;
  mutable std::mutex countMutex;
  int open = 0;
  std::unordered_map<int64_t, int> perAddress;
  std::atomic<bool> stopping{false};
  // One event loop per thread, each owning the connections given to it: a request is read,
  // handled and answered on the thread the kernel woke, with no hand-over between threads.
  // Declared after what sessions use: the loops' end destroys the sessions left.
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  // Accepting has a loop and thread of its own, so a handler that waits on the database
  // never holds back new connections.
  asio::io_context acceptLoop{1};
  std::unique_ptr<tcp::acceptor> acceptor;
  size_t nextContext = 0;
  std::vector<std::thread> pool;
};

namespace {

// One connection: wait for a request, read its header then its body, answer, and again.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(HttpFront::Impl& front, tcp::socket socket, int64_t key, std::string address)
      : front_(front), stream_(std::move(socket)), key_(key), address_(std::move(address)) {}
  ~HttpConnection() { front_.release(key_); }

  void start() { waitForRequest(front_.limits.headerTimeoutMs); }

 private:
  using Parser = http::request_parser<http::string_body>;

  static std::chrono::milliseconds ms(int v) { return std::chrono::milliseconds(v); }

  // The idle stage: nothing of the next request has come yet.
  void waitForRequest(int timeoutMs) {
    if (buffer_.size() > 0) return readHeader();  // pipelined: the next request is here
    stream_.expires_after(ms(timeoutMs));
    stream_.async_read_some(buffer_.prepare(2048), [self = shared_from_this()](beast::error_code ec, size_t n) {
      if (ec) return self->stream_.close();
      self->buffer_.commit(n);
      self->readHeader();
    });
  }

  void readHeader() {
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(front_.limits.maxHeaderBytes));
    parser_->body_limit(front_.maxBody);
    stream_.expires_after(ms(front_.limits.headerTimeoutMs));
    http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      self->onHeader(ec);
    });
  }

  void onHeader(beast::error_code ec) {
    if (ec == http::error::body_limit) return refuse(413);  // a Content-Length over the limit
    if (ec == http::error::header_limit) return refuse(431);
    if (ec && clientGone(ec)) return stream_.close();  // gone, or too slow: nobody to answer
    if (ec) return refuse(400);
    auto& req = parser_->get();
    if (parser_->is_done()) return answer();
    if (beast::iequals(req[http::field::expect], "100-continue")) {
      // The client waits for this before it sends the body.
      auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_, req.version());
      stream_.expires_after(ms(front_.limits.writeTimeoutMs));
      http::async_write(stream_, *cont, [self = shared_from_this(), cont](beast::error_code ec, size_t) {
        if (ec) return self->stream_.close();
        self->readBody();
      });
      return;
    }
    readBody();
  }

  void readBody() {
    stream_.expires_after(ms(front_.limits.bodyTimeoutMs));
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec == http::error::body_limit) return self->refuse(413);
      if (ec && clientGone(ec)) return self->stream_.close();
      if (ec) return self->refuse(400);
      self->answer();
    });
  }

  void answer() {
    auto& msg = parser_->get();
    HttpRequest req;
    req.method = std::string(msg.method_string());
    std::string_view target = msg.target();
    size_t q = target.find('?');
    req.path = std::string(target.substr(0, q));
    if (q != std::string_view::npos) req.query = std::string(target.substr(q + 1));
    req.headers.reserve(8);
    for (const auto& f : msg) req.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
    req.body = std::move(msg.body());
    req.remoteAddress = address_;
    req.addressKey = key_;

    HttpResponse res;
    if (msg.method() == http::verb::options) {
      res.status = 204;
      res.contentType.clear();
      res.headers = {{"Access-Control-Allow-Methods", "GET, POST"},
                     {"Access-Control-Allow-Headers", "Content-Type, X-Player-Token, Accept-Language"},
                     {"Access-Control-Max-Age", "600"}};
    } else if (msg.method() != http::verb::get && msg.method() != http::verb::post) {
      res.status = 405;
      res.body = "ERROR";
    } else {
      try {
        front_.handler(req, res);
      } catch (...) {
        res = HttpResponse{};
        res.body = "ERROR";
      }
    }
    bool keepAlive = msg.keep_alive() && !front_.stopping.load(std::memory_order_relaxed);
    send(res, msg.version(), keepAlive);
  }

  // Refuses what could not be read whole; the connection ends after the reply.
  void refuse(int status) {
    HttpResponse res;
    res.status = status;
    res.body = "ERROR";
    send(res, parser_ && parser_->is_header_done() ? parser_->get().version() : 11, false);
  }

  void send(HttpResponse& res, unsigned version, bool keepAlive) {
    auto reply = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(res.status), version);
    reply->set(http::field::access_control_allow_origin, "*");
    reply->set(http::field::access_control_expose_headers, "Retry-After");
    if (!res.contentType.empty()) reply->set(http::field::content_type, res.contentType);
    for (auto& [k, v] : res.headers) reply->set(k, v);
    reply->body() = std::move(res.body);
    reply->keep_alive(keepAlive);
    reply->prepare_payload();
    bool bodyLeft = parser_ && !parser_->is_done();
    stream_.expires_after(ms(front_.limits.writeTimeoutMs));
    http::async_write(stream_, *reply, [self = shared_from_this(), reply, keepAlive, bodyLeft](beast::error_code ec, size_t) {
      if (ec) return self->stream_.close();
      if (!keepAlive) return self->closeAfterReply(bodyLeft);
      self->parser_.reset();
      self->waitForRequest(self->front_.limits.idleTimeoutMs);
    });
  }

  void closeAfterReply(bool bodyLeft) {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (!bodyLeft || ec) return stream_.close();
    buffer_.clear();
    drained_ = 0;
    stream_.expires_after(kDrainTime);
    drain();
  }

  void drain() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(16384), [self = shared_from_this()](beast::error_code ec, size_t n) {
      self->drained_ += n;
      if (ec || self->drained_ > kDrainBytes) return self->stream_.close();
      self->drain();
    });
  }

  HttpFront::Impl& front_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  int64_t key_;
  std::string address_;
  size_t drained_ = 0;
};

}  // namespace

void HttpFront::Impl::accept() {
  asio::io_context& owner = *contexts[nextContext];
  nextContext = (nextContext + 1) % contexts.size();
  acceptor->async_accept(owner, [this, &owner](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
    if (!ec) {
      beast::error_code ignored;
      tcp::endpoint peer = socket.remote_endpoint(ignored);
      if (!ignored) {
        int64_t key = keyOf(peer.address());
        if (admit(key)) {
          socket.set_option(tcp::no_delay(true), ignored);
          auto session = std::make_shared<HttpConnection>(*this, std::move(socket), key, peer.address().to_string());
          asio::post(owner, [session] { session->start(); });  // from here on on its own thread
        } else {
          socket.close(ignored);  // over its cap: refused before reading anything
        }
      }
    } else if (ec == asio::error::no_descriptors) {
      // Out of file descriptors: let some connections end before accepting again.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    accept();
  });
}

HttpFront::HttpFront(const ServerConfig& config, HttpHandler handler)
    : impl_(std::make_unique<Impl>(config, std::move(handler))) {}

HttpFront::~HttpFront() { stopAndJoin(); }

int HttpFront::listenInBackground(const std::string& host, int port) {
  Impl& f = *impl_;
  if (!f.pool.empty()) return -1;
  beast::error_code ec;
  asio::ip::address address = asio::ip::make_address(host, ec);
  if (ec) return -1;
  tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  f.acceptor->open(endpoint.protocol(), ec);
  if (!ec) f.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) f.acceptor->bind(endpoint, ec);
  // A wide backlog: bursts of new connections would otherwise wait for SYN retries.
  if (!ec) f.acceptor->listen(4096, ec);
  if (ec) {
    f.acceptor->close(ec);
    return -1;
  }
  int bound = f.acceptor->local_endpoint().port();
  f.accept();
  f.pool.emplace_back([&f] { f.acceptLoop.run(); });
  for (auto& context : f.contexts) {
    asio::io_context* io = context.get();
    f.pool.emplace_back([io] {
      auto work = asio::make_work_guard(*io);  // a loop with no connection yet waits for one
      io->run();
    });
  }
  return bound;
}

void HttpFront::stopAndJoin() {
  Impl& f = *impl_;
  if (f.pool.empty()) return;
  f.stopping = true;
  f.acceptLoop.stop();
  for (auto& context : f.contexts) context->stop();
  for (auto& t : f.pool) t.join();
  f.pool.clear();
  beast::error_code ec;
  f.acceptor->close(ec);
}

int HttpFront::openConnections() const {
  std::lock_guard<std::mutex> lock(impl_->countMutex);
  return impl_->open;
}

}  // namespace gameserver
