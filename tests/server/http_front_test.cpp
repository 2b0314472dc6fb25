// The HTTP front over real sockets on 127.0.0.1: slow and idle clients are cut off by
// their deadlines and never keep others waiting, bodies over the limit are refused
// whatever their encoding, connections are capped per address, and REGISTER is limited
// per address.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "server/form_parser.h"
#include "server/http_front.h"
#include "server/rate_limiter.h"
#include "server_fixture.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;

// A plain socket, to send exactly the bytes a test needs.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RawClient() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return fd_ >= 0; }
  bool send(const std::string& data) { return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size()); }
  // Reads what arrives within the time; stops early once the server has closed.
  std::string read(std::chrono::milliseconds within, bool* closed = nullptr) {
    std::string out;
    auto until = std::chrono::steady_clock::now() + within;
    if (closed) *closed = false;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return out;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) != 1) return out;
      char buf[4096];
      ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        return out;
      }
      out.append(buf, static_cast<size_t>(n));
    }
  }
  // True once the server has closed the connection (within the time).
  bool closedWithin(std::chrono::milliseconds within) {
    bool closed = false;
    read(within, &closed);
    return closed;
  }

 private:
  int fd_ = -1;
};

std::string post(const std::string& body, const std::string& extraHeaders = "") {
  return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string chunked(const std::string& body, size_t piece) {
  std::string out;
  for (size_t i = 0; i < body.size(); i += piece) {
    std::string part = body.substr(i, piece);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
    out += size + part + "\r\n";
  }
  return out + "0\r\n\r\n";
}

int statusOf(const std::string& reply) { return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0; }

class FrontTest : public ::testing::Test {
 protected:
  void start() { h.start(); }
  int port() { return h.server->port(); }
  ServerHarness h{"sqlite"};
};

TEST_F(FrontTest, SlowAndIdleClientsNeitherBlockOthersNorStay) {
  h.config.threads = 2;
  h.config.http.headerTimeoutMs = 1000;
  h.config.http.idleTimeoutMs = 1000;
  h.config.http.maxConnectionsPerAddress = 1000;
  start();
  // Far more loiterers than threads: silent ones, and ones stuck inside their header.
  std::vector<std::unique_ptr<RawClient>> loiterers;
  for (int i = 0; i < 300; ++i) {
    loiterers.push_back(std::make_unique<RawClient>(port()));
    ASSERT_TRUE(loiterers.back()->connected());
    if (i % 2) loiterers.back()->send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
  }
  // One that keeps dripping its header: the deadline counts from its first byte, so
  // sending never stops it being cut off.
  RawClient drip(port());
  std::atomic<bool> dripClosed{false};
  std::thread dripper([&] {
    std::string header = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ";
    for (int i = 0; i < 40 && !dripClosed; ++i) {
      if (!drip.send(std::string(1, i < static_cast<int>(header.size()) ? header[i] : 'a'))) dripClosed = true;
      std::this_thread::sleep_for(100ms);
    }
  });
  h.client->set_read_timeout(5, 0);
  for (int i = 0; i < 20; ++i) {
    auto res = h.client->Post("/", "QUERY=GET_FISH_RECORDS", "application/x-www-form-urlencoded");
    EXPECT_TRUE(res && res->status == 200) << "request " << i << " not answered";
  }
  for (auto& c : loiterers) EXPECT_TRUE(c->closedWithin(3000ms));
  EXPECT_TRUE(drip.closedWithin(3000ms));
  dripClosed = true;
  dripper.join();

  // A kept-alive connection that goes quiet after its answer is closed too.
  RawClient quiet(port());
  ASSERT_TRUE(quiet.send(post("QUERY=GET_FISH_RECORDS")));
  bool closed = false;
  std::string reply = quiet.read(3000ms, &closed);
  EXPECT_EQ(statusOf(reply), 200);
  EXPECT_TRUE(closed || quiet.closedWithin(3000ms));
}

TEST_F(FrontTest, BodiesOverTheLimitAreRefusedWhateverTheEncoding) {
  h.config.maxBodyBytes = 4096;
  start();
  Player p = h.registerPlayer();
  std::string save;
  for (const auto& [k, v] : saveFields(p.id)) {
    save += (save.empty() ? "" : "&") + httplib::detail::encode_query_param(k) + "=" + httplib::detail::encode_query_param(v);
  }
  const std::string token = "X-Player-Token: " + p.token + "\r\n";
  const std::string chunkedHead =
      "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Transfer-Encoding: chunked\r\n";
  struct Case {
    const char* what;
    std::string request;
    int status;
    std::string body;  // expected reply body, "" to skip
    bool closes;
  };
  const std::vector<Case> cases = {
      {"chunked save within the limit", chunkedHead + token + "\r\n" + chunked(save, 100), 200, "SUCCESS", false},
      {"chunked body over the limit", chunkedHead + "\r\n" + chunked(std::string(20000, 'a'), 1000), 413, "ERROR", true},
      {"one chunk announcing more than the limit", chunkedHead + "\r\n" + "100000\r\n" + std::string(5000, 'a'), 413, "ERROR", true},
      {"length over the limit, body not sent", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5000000\r\n\r\n", 413, "ERROR", true},
      {"malformed chunk size", chunkedHead + "\r\nzz\r\nabc\r\n0\r\n\r\n", 400, "ERROR", true},
      {"expect 100-continue", "POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 22\r\n\r\nQUERY=GET_FISH_RECORDS", 100, "", false},
  };
  for (const auto& c : cases) {
    RawClient raw(port());
    ASSERT_TRUE(raw.send(c.request)) << c.what;
    bool closed = false;
    std::string reply = raw.read(c.closes ? 3000ms : 500ms, &closed);
    EXPECT_EQ(statusOf(reply), c.status) << c.what << ": " << reply;
    if (!c.body.empty()) {
      EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), c.body) << c.what;
    }
    EXPECT_EQ(closed, c.closes) << c.what;
    if (c.status == 100) {
      EXPECT_NE(reply.find("\r\n\r\nHTTP/1.1 200 OK\r\n"), std::string::npos) << reply;
    }
  }
  // A client still sending a long chunked body gets the refusal and the server stops reading.
  RawClient flood(port());
  ASSERT_TRUE(flood.send(chunkedHead + "\r\n"));
  std::string piece = chunked(std::string(65536, 'a'), 65536);
  piece.resize(piece.size() - 5);  // no last chunk: the body goes on
  size_t sent = 0;
  while (sent < (64u << 20) && flood.send(piece)) sent += piece.size();
  EXPECT_LT(sent, 64u << 20);  // cut off long before 64 MB
  // The server answers the next one as always.
  EXPECT_EQ(h.ask({{"QUERY", "LOGIN"}, {"PLAYER_ID", std::to_string(p.id)}, {"FB_ID", ""}}, p.token), "login_success");
}

TEST_F(FrontTest, PipelinedRequestsAreAnsweredInOrder) {
  start();
  RawClient raw(port());
  ASSERT_TRUE(raw.send(post("QUERY=GET_FISH_RECORDS") + post("QUERY=NO_SUCH") + post("QUERY=GET_FISH_RECORDS")));
  std::string reply = raw.read(1000ms);
  size_t first = reply.find("{}");
  size_t error = reply.find("ERROR");
  ASSERT_NE(first, std::string::npos) << reply;
  ASSERT_NE(error, std::string::npos) << reply;
  EXPECT_LT(first, error);
  EXPECT_NE(reply.find("{}", error), std::string::npos) << reply;
}

TEST_F(FrontTest, ConnectionsAreCappedPerAddress) {
  h.config.http.maxConnectionsPerAddress = 4;
  start();
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawClient>(port()));
  for (auto& c : held) EXPECT_FALSE(c->closedWithin(200ms));
  RawClient fifth(port());
  EXPECT_TRUE(fifth.closedWithin(2000ms));
  held.pop_back();  // one leaves: room for the next
  std::this_thread::sleep_for(200ms);
  RawClient again(port());
  ASSERT_TRUE(again.send(post("QUERY=GET_FISH_RECORDS")));
  EXPECT_EQ(statusOf(again.read(2000ms)), 200);
}

TEST_F(FrontTest, RegisterIsLimitedPerAddress) {
  h.config.registrations = {1, 3};  // a burst of three, then one a minute
  start();
  for (int i = 0; i < 3; ++i) EXPECT_NE(h.ask({{"QUERY", "REGISTER"}}), "ERROR");
  HttpReply refused = h.post({{"QUERY", "REGISTER"}});
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body, "ERROR");
  EXPECT_EQ(httplib::detail::get_header_value(refused.headers, "Retry-After", 0, ""), std::string("60"));
  h.clock += 60000;
  EXPECT_NE(h.ask({{"QUERY", "REGISTER"}}), "ERROR");
}

TEST(RateLimiter, RefillsAndForgetsFullBuckets) {
  gameserver::RateLimiter limiter({60, 2});  // one a second, two at once
  int retry = 0;
  int64_t t = 1000000;
  EXPECT_TRUE(limiter.allow(1, t, retry));
  EXPECT_TRUE(limiter.allow(1, t, retry));
  EXPECT_FALSE(limiter.allow(1, t, retry));
  EXPECT_EQ(retry, 1);
  EXPECT_TRUE(limiter.allow(1, t + 1000, retry));
  for (int64_t key = 2; key < 10002; ++key) EXPECT_TRUE(limiter.allow(key, t + 1000, retry));
  EXPECT_EQ(limiter.size(), 10001u);
  // Refilled buckets hold nothing a new one would not: gone a little after they are full.
  EXPECT_TRUE(limiter.allow(5, t + 1500, retry));
  EXPECT_EQ(limiter.size(), 10001u);
  EXPECT_TRUE(limiter.allow(6, t + 2500, retry));
  EXPECT_EQ(limiter.size(), 3u);  // 1 and 5 are still short of a token, 6 used one
  EXPECT_TRUE(limiter.allow(5, t + 5000, retry));
  EXPECT_EQ(limiter.size(), 1u);
  // A bucket used again is kept for its new refill, not its old one.
  EXPECT_TRUE(limiter.allow(5, t + 5000, retry));
  EXPECT_FALSE(limiter.allow(5, t + 5000, retry));
  EXPECT_FALSE(limiter.allow(5, t + 5500, retry));
  EXPECT_TRUE(limiter.allow(5, t + 6000, retry));
}

TEST(FormParser, BothEncodingsKeepTheFirstOfARepeatedField) {
  const std::string multipart = "multipart/form-data; boundary=\"b0\"";
  auto part = [](const std::string& name, const std::string& value) {
    return "--b0\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  };
  struct Case {
    const char* what;
    std::string contentType;
    std::string body;
    bool ok;
    gameserver::Form form;
  };
  const std::vector<Case> cases = {
      {"url-encoded", "application/x-www-form-urlencoded", "QUERY=LOGIN&PLAYER_ID=1&PLAYER_ID=2&NAME=a+b%21", true,
       {{"QUERY", "LOGIN"}, {"PLAYER_ID", "1"}, {"NAME", "a b!"}}},
      {"url-encoded without a type", "", "A=&B", true, {{"A", ""}, {"B", ""}}},
      {"bad escape", "", "A=%zz", false, {}},
      {"multipart", multipart, part("QUERY", "LOGIN") + part("PLAYER_ID", "1") + part("PLAYER_ID", "2") + "--b0--\r\n", true,
       {{"QUERY", "LOGIN"}, {"PLAYER_ID", "1"}}},
      {"multipart value with line breaks", multipart, part("NET", "a\r\nb--b") + "--b0--", true, {{"NET", "a\r\nb--b"}}},
      {"multipart without its end", multipart, part("QUERY", "LOGIN"), false, {}},
      {"multipart part without a name", multipart, "--b0\r\nContent-Type: text/plain\r\n\r\nx\r\n--b0--", false, {}},
      {"multipart without a boundary", "multipart/form-data", part("A", "1") + "--b0--", false, {}},
  };
  for (const auto& c : cases) {
    gameserver::Form form;
    EXPECT_EQ(gameserver::parseForm(c.contentType, c.body, form), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(form, c.form) << c.what;
    }
  }
}

}  // namespace
}  // namespace servertest
