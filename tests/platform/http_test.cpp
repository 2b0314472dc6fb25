// The engine's HTTP: form encoding, replies handed over between frames, callbacks dropped
// with their component, and the failures a player's game must survive.
#include <gtest/gtest.h>

#include <map>

#include "platform/engine.h"
#include "platform/http.h"

namespace {

// Answers when the test says so, like a network that takes its time.
class ScriptedTransport : public HttpTransport {
 public:
  const char* name() const override { return "scripted"; }
  void Start(uint64_t id, const HttpRequest& request) override { started[id] = request; }
  // The queue is cleared once handed over, or each later poll would deliver the same replies
  // again.
  void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override {
    for (auto& r : ready) finished.push_back(r);
    ready.clear();
  }
  // Only notes the id. A reply can still be queued for a cancelled request, which the component
  // test uses.
  void Cancel(uint64_t id) override { cancelled.push_back(id); }
  // Queues a reply for the next Poll without checking that the id was ever started, so tests can
  // send duplicate and unknown ones.
  void Answer(uint64_t id, int status, const std::string& body) {
    HttpResponse r;
    r.status = status;
    r.body = body;
    ready.push_back({id, r});
  }
  std::map<uint64_t, HttpRequest> started;
  std::vector<std::pair<uint64_t, HttpResponse>> ready;
  std::vector<uint64_t> cancelled;
};

class Asker : public Behaviour {};

}  // namespace

TEST(HttpFormTest, EncodesFieldsAsBrowsersDo) {
  // A space becomes a plus, so a real plus must be escaped. Text is escaped byte by byte: the two
  // UTF-8 bytes of ż give %C5%BC. The case with a zero byte passes its length, since a plain C
  // string would end there.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b", "a+b"},
      {"a+b&c=d", "a%2Bb%26c%3Dd"},
      {"100%", "100%25"},
      {"zażółć", "za%C5%BC%C3%B3%C5%82%C4%87"},
      {std::string("\0\n", 2), "%00%0A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpForm::Escape(c.in), c.out) << c.in;
  // An empty value keeps its name and equals sign.
  EXPECT_EQ(HttpForm::Encode({{"name", "Jan Kowalski"}, {"weight", "1.25"}, {"e", ""}}),
            "name=Jan+Kowalski&weight=1.25&e=");
  EXPECT_EQ(HttpForm::WithQuery("http://h/top", {{"n", "10"}, {"k", "a b"}}), "http://h/top?n=10&k=a+b");
  EXPECT_EQ(HttpForm::WithQuery("http://h/top?x=1", {{"n", "10"}}), "http://h/top?x=1&n=10");
  // With no fields the address gets no trailing question mark.
  EXPECT_EQ(HttpForm::WithQuery("http://h/top", {}), "http://h/top");
}

TEST(HttpSystemTest, RepliesArriveInTheInputPhaseOfALaterFrame) {
  Engine engine;
  // The system takes ownership below; this raw pointer is kept to script replies and stays valid
  // only while the system holds the transport.
  auto* t = new ScriptedTransport;
  engine.System<HttpSystem>().SetTransport(std::unique_ptr<HttpTransport>(t));
  std::vector<std::string> got;
  uint64_t id = engine.System<HttpSystem>().PostForm(
      nullptr, "http://127.0.0.1:1/save", {{"coins", "12"}, {"name", "a&b"}},
      [&](const HttpResponse& r) { got.push_back(std::to_string(r.status) + " " + r.body); }, 3.0f,
      {{"X-Token", "t1"}});
  // The request reaches the transport inside PostForm, before any frame. The assert also guards
  // the lookup below, where operator[] would quietly add an empty request for a missing id.
  ASSERT_EQ(t->started.count(id), 1u);
  const HttpRequest& sent = t->started[id];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "coins=12&name=a%26b");
  EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(sent.timeoutSeconds, 3.0f);
  ASSERT_EQ(sent.headers.size(), 1u);
  EXPECT_EQ(sent.headers[0].name, "X-Token");

  t->Answer(id, 200, "ok");
  EXPECT_TRUE(got.empty()) << "never from inside the transport";
  engine.Frame(0.016f);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "200 ok");
  EXPECT_EQ(engine.System<HttpSystem>().pendingCount(), 0);
  // A duplicate or unknown reply is ignored.
  t->Answer(id, 200, "again");
  t->Answer(999, 200, "stranger");
  engine.Frame(0.016f);
  EXPECT_EQ(got.size(), 1u);
}

TEST(HttpSystemTest, ACallbackDiesWithItsComponent) {
  Engine engine;
  auto* t = new ScriptedTransport;
  HttpSystem& http = engine.System<HttpSystem>();
  http.SetTransport(std::unique_ptr<HttpTransport>(t));
  GameObject* a = engine.CreateGameObject("A");
  GameObject* b = engine.CreateGameObject("B");
  Asker* askA = a->AddComponent<Asker>();
  Asker* askB = b->AddComponent<Asker>();
  // A's callback adds 1 and B's adds 10, so the total tells which of them ran.
  int calls = 0;
  uint64_t idA = http.Get(askA, "http://127.0.0.1:1/a", [&](const HttpResponse&) { ++calls; });
  uint64_t idB = http.Get(askB, "http://127.0.0.1:1/b", [&](const HttpResponse&) { calls += 10; });
  engine.Destroy(a);
  engine.Frame(0.016f);  // A is gone at the end of this frame
  EXPECT_EQ(t->cancelled, std::vector<uint64_t>{idA});
  // Answered although cancelled: the system itself must drop a late reply whose component is gone.
  t->Answer(idA, 200, "");
  t->Answer(idB, 200, "");
  engine.Frame(0.016f);
  EXPECT_EQ(calls, 10);
}

TEST(HttpSystemTest, NoTransportFailsPlainlyAndLater) {
  Engine engine;
  HttpSystem& http = engine.System<HttpSystem>();
  HttpResponse got;
  bool called = false;
  http.Get(nullptr, "http://127.0.0.1:1/x", [&](const HttpResponse& r) {
    got = r;
    called = true;
  });
  // Even an immediate failure waits for a frame, so a caller never sees its callback run before
  // Get has returned.
  EXPECT_FALSE(called);
  engine.Frame(0.016f);
  ASSERT_TRUE(called);
  // Status 0 means that no HTTP reply came at all; the reason is in the error text.
  EXPECT_EQ(got.status, 0);
  EXPECT_FALSE(got.ok());
  EXPECT_EQ(got.error, "no network");

  // Replacing the transport fails what was in flight on the old one.
  auto* t = new ScriptedTransport;
  http.SetTransport(std::unique_ptr<HttpTransport>(t));
  int fails = 0;
  // Counts only replies with status 0, so a success would leave the total at 0.
  http.Get(nullptr, "http://127.0.0.1:1/y", [&](const HttpResponse& r) { fails += r.status == 0; });
  http.SetTransport(std::make_unique<ScriptedTransport>());
  engine.Frame(0.016f);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(http.pendingCount(), 0);
}

TEST(HttpSystemTest, ACallbackMaySendTheNextRequest) {
  Engine engine;
  auto* t = new ScriptedTransport;
  HttpSystem& http = engine.System<HttpSystem>();
  http.SetTransport(std::unique_ptr<HttpTransport>(t));
  std::vector<int> order;
  // The inner Get runs while the system is still delivering replies, so its bookkeeping must allow
  // a request to be added at that moment.
  uint64_t first = http.Get(nullptr, "http://127.0.0.1:1/1", [&](const HttpResponse&) {
    order.push_back(1);
    http.Get(nullptr, "http://127.0.0.1:1/2", [&](const HttpResponse&) { order.push_back(2); });
  });
  t->Answer(first, 200, "");
  engine.Frame(0.016f);
  // The first request stays in this map after its answer, so two entries mean the second was
  // started during that same frame.
  ASSERT_EQ(t->started.size(), 2u);
  // The map is sorted by id, so its last entry is the newest request as long as ids increase.
  t->Answer(t->started.rbegin()->first, 200, "");
  engine.Frame(0.016f);
  // The extra parentheses stop the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
