// The libcurl transport over real HTTP on 127.0.0.1: what reaches a server, what comes
// back, and the failures (missing page, slow server, nobody listening) a game must survive.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/curl_http_transport.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"

namespace {

// Checks the curl transport end to end by sending real requests to a small HTTP server that runs
// on its own thread inside the test process. The fixture owns that server, an engine with the
// transport installed, and a list of captured trace lines. A test queues requests whose callbacks
// store the reply in locals, runs frames until nothing is pending, and only then looks at the
// replies and the trace. The frames must run before those checks, because the tests rely on them
// to deliver the callbacks. Callbacks capture locals by reference, so requests have to be settled
// or dropped while the test body is still running.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      // A parameter or header that was not sent reads as an empty string, so a bare request gets
      // "hi" followed by two spaces.
      res.set_content("hi " + req.get_param_value("who") + " " + req.get_header_value("X-Player-Token"), "text/plain");
    });
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // The server decodes the form before echoing it, so one string comparison covers the content
      // type, both fields and the header.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("QUERY") + "|" +
                          req.get_param_value("NAME") + "|" + req.get_header_value("X-Player-Token"),
                      "text/plain");
    });
    // Moved elsewhere: a download follows, a form post (carrying the player's token) does not.
    server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(url("/hello")); });
    // The redirect status defaults to 302, which the form post test expects to see unchanged.
    server.Post("/moved", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(url("/hello")); });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Much longer than the 0.3 s limit the timeout test sets, so the client has to give up
      // first.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    // The system picks a free port here. This has to come before the thread starts and before
    // anyone calls url(), which reads the port.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // Stopping makes the listening call return, so the join can finish; destroying a thread that
    // was not joined would end the process.
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// Frames until every request has its reply, as the game's loop would run them.
void RunUntilAnswered(Engine& engine, int seconds = 10) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Reaching the deadline is not reported here. The loop just ends, and the caller's checks on the
  // reply have to notice.
  while (engine.System<HttpSystem>().pendingCount() > 0 && std::chrono::steady_clock::now() < until) {
    engine.Frame(1.0f / 30.0f);
    // Gives the server and the network real time to work. The game clock still moves 1/30 s per
    // pass, whatever this sleep takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

class CurlTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    http().SetTransport(std::make_unique<CurlHttpTransport>());
    Trace::SetEnabled(true);
    Trace::SetSink([this](const std::string& line) {
      const std::string mark = "[trace] ";
      // Searching backwards from position 0 matches only at the start, so "[trace] http GET x" is
      // stored as "http GET x" and other lines stay whole.
      trace.push_back(line.rfind(mark, 0) == 0 ? line.substr(mark.size()) : line);
    });
  }
  void TearDown() override {
    // The sink is global and holds a pointer to this fixture, so it must go before the trace
    // vector is destroyed.
    Trace::SetSink(nullptr);
    Trace::SetEnabled(false);
  }
  HttpSystem& http() { return engine.System<HttpSystem>(); }

  // The server outlives the engine, so the transport's open connections close first.
  LoopbackServer server;
  Engine engine;
  std::vector<std::string> trace;
};

TEST_F(CurlTransportTest, GetAndFormPostCarryFieldsAndHeaders) {
  HttpResponse got, posted;
  http().Get(nullptr, HttpForm::WithQuery(server.url("/hello"), {{"who", "Jan K"}}),
             [&](const HttpResponse& r) { got = r; }, 5.0f, {{"X-Player-Token", "t0k3n"}});
  // The ampersand and the accented letters must be percent-encoded on the way out; a bare & would
  // split the field in two.
  http().PostForm(nullptr, server.url("/form"), {{"QUERY", "SAVE"}, {"NAME", "Zażółć & co"}},
                  [&](const HttpResponse& r) { posted = r; }, 5.0f, {{"X-Player-Token", "s3cret"}});
  RunUntilAnswered(engine);
  EXPECT_EQ(got.status, 200);
  EXPECT_TRUE(got.error.empty()) << got.error;
  EXPECT_EQ(got.body, "hi Jan K t0k3n");
  EXPECT_EQ(posted.status, 200);
  EXPECT_EQ(posted.body, "application/x-www-form-urlencoded|SAVE|Zażółć & co|s3cret");

  // One trace line per request, with neither the body, the query nor the token.
  ASSERT_EQ(trace.size(), 2u);
  for (const std::string& line : trace) {
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(line.find("t0k3n"), std::string::npos) << line;
    EXPECT_EQ(line.find("SAVE"), std::string::npos) << line;
    EXPECT_EQ(line.find("Jan"), std::string::npos) << line;
  }
  // Searched for rather than indexed, since two requests in flight may finish in either order.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "http POST " + server.url("/form") + " -> 200"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "http GET " + server.url("/hello") + " -> 200"), trace.end());
}

// Any status from the server counts as an answer, so error stays empty and only ok() tells that
// the page was not delivered.
TEST_F(CurlTransportTest, MissingPageIsAnAnswerNotAnError) {
  HttpResponse r;
  http().Get(nullptr, server.url("/nothing-here"), [&](const HttpResponse& x) { r = x; });
  RunUntilAnswered(engine);
  EXPECT_EQ(r.status, 404);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.error.empty());
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0], "http GET " + server.url("/nothing-here") + " -> 404");
}

TEST_F(CurlTransportTest, DownloadsFollowARedirectFormPostsDoNot) {
  HttpResponse got, posted;
  http().Get(nullptr, server.url("/moved"), [&](const HttpResponse& r) { got = r; });
  http().PostForm(nullptr, server.url("/moved"), {{"QUERY", "SAVE"}}, [&](const HttpResponse& r) { posted = r; }, 5.0f,
                  {{"X-Player-Token", "s3cret"}});
  RunUntilAnswered(engine);
  EXPECT_EQ(got.status, 200);
  // Neither the query nor the token was given, hence the two spaces.
  EXPECT_EQ(got.body, "hi  ");
  EXPECT_EQ(posted.status, 302);
  EXPECT_FALSE(posted.ok());
}

TEST_F(CurlTransportTest, SlowServerTimesOutWithoutHoldingTheFrame) {
  HttpResponse r;
  bool answered = false;
  http().Get(nullptr, server.url("/slow"), [&](const HttpResponse& x) { r = x, answered = true; }, 0.3f);
  // Frames go on while the request waits: each poll returns at once.
  auto before = std::chrono::steady_clock::now();
  engine.Frame(1.0f / 30.0f);
  // A transport that waited inside the frame would hold it for at least the 300 ms limit, so 250
  // ms tells the two apart.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(250));
  RunUntilAnswered(engine);
  // Proves the callback ran, so the checks below do not read an untouched response.
  ASSERT_TRUE(answered);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(r.body.empty());
}

TEST_F(CurlTransportTest, RefusedConnectionReportsAnError) {
  // A port that was free a moment ago: nobody listens there now.
  int freePort = 0;
  {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the system to choose one; getsockname
    // then reads back its choice.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    freePort = ntohs(a.sin_port);
    close(fd);
  }
  HttpResponse r;
  http().PostForm(nullptr, "http://127.0.0.1:" + std::to_string(freePort) + "/", {{"QUERY", "LOGIN"}},
                  [&](const HttpResponse& x) { r = x; });
  RunUntilAnswered(engine);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.timedOut);
  EXPECT_FALSE(r.error.empty());
  ASSERT_EQ(trace.size(), 1u);
  // Only the beginning is compared, because the reason after it is worded by the library.
  EXPECT_EQ(trace[0].rfind("http POST http://127.0.0.1:" + std::to_string(freePort) + "/ -> failed: ", 0), 0u)
      << trace[0];
}

TEST_F(CurlTransportTest, ReplyOfADeadComponentIsDroppedAndOtherSchemesRefused) {
  struct Asker : Behaviour {};
  GameObject* go = engine.CreateGameObject("asker");
  auto* asker = go->AddComponent<Asker>();
  bool called = false;
  http().Get(asker, server.url("/slow"), [&](const HttpResponse&) { called = true; });
  engine.Destroy(go);
  engine.Frame(1.0f / 30.0f);
  // The request is dropped with its owner after one frame, while the server is still sleeping on
  // it.
  EXPECT_EQ(http().pendingCount(), 0);

  HttpResponse r;
  // Needs no server: the request must fail with an error, and the empty body shows that no file
  // content came through.
  http().Get(nullptr, "file:///etc/passwd", [&](const HttpResponse& x) { r = x; });
  RunUntilAnswered(engine);
  EXPECT_FALSE(called);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(r.body.empty());
}

}  // namespace
