// The promotion client over real HTTP: the refresh policy decides when the promo list is
// asked for, the two cache files carry the answers across restarts, the app's identity goes
// in the headers (the key never into a log), and bad or missing answers show nothing and
// keep what is cached.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "promo/promo_fixture.h"

namespace {

using namespace promotest;
using nlohmann::json;

const int64_t kNow = At(2025, 6, 1, 12, 0);

json OneApp() { return List(json::array({App(1, "Rally", "https://example.com/rally")})); }

// The cache files as an earlier run left them.
void Cache(const DataFolder& d, const json& list, int64_t lastCall, int refresh = 0, int minutes = 60) {
  std::filesystem::create_directories(d.path + "/DataCross");
  std::ofstream(d.path + "/DataCross/crossdata.json") << list.dump();
  LocalDateTime t = LocalDateTime::FromUnix(lastCall);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  std::ofstream(d.path + "/DataCross/config.json")
      << json{{"refreshImmediatly", refresh}, {"timeToRefresh", minutes}, {"lastTimeCall", buf}}.dump();
}

TEST(CrossPromoClientTest, RefreshPolicy) {
  struct Case {
    const char* what;
    int refreshImmediatly;
    bool cached;
    int minutesSinceLastCall;  // with the cache
    int listRequests;
    bool configRewritten;
    bool iconShown;
  } cases[] = {
      {"first run, no cache", 0, false, 0, 1, true, true},
      {"inside the refresh time: the cached list", 0, true, 30, 0, false, true},
      {"refresh time over", 0, true, 61, 1, true, true},
      {"refresh every start", 1, true, 5, 1, true, true},
      {"unknown policy with a cache: the cached list", 2, true, 5, 0, false, true},
      {"unknown policy without a cache: nothing", 2, false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PromoServer server;
    server.SetPolicy(c.refreshImmediatly, 60);
    server.SetList(OneApp());
    DataFolder data;
    data.WriteSettings(server.url());
    if (c.cached) Cache(data, OneApp(), kNow - c.minutesSinceLastCall * 60);
    std::string before = data.Read("DataCross/config.json");
    Game g(data, kNow);
    g.Settle();
    EXPECT_EQ(server.Count("loadConfig"), 1);
    EXPECT_EQ(server.Count("getGetDataCross"), c.listRequests);
    std::string after = data.Read("DataCross/config.json");
    EXPECT_EQ(after != before, c.configRewritten);
    if (c.configRewritten) {
      json saved = json::parse(after);
      EXPECT_EQ(saved["refreshImmediatly"], c.refreshImmediatly);
      EXPECT_EQ(saved["timeToRefresh"], 60);
      EXPECT_EQ(saved["lastTimeCall"], "06/01/2025 12:00:00");
      EXPECT_EQ(json::parse(data.Read("DataCross/crossdata.json")), OneApp());
    }
    EXPECT_EQ(g.IconShown(), c.iconShown);
  }
}

TEST(CrossPromoClientTest, CacheCarriesTheListAcrossRestarts) {
  PromoServer server;
  server.SetPolicy(0, 60);
  server.SetList(OneApp());
  DataFolder data;
  data.WriteSettings(server.url());
  {
    Game first(data, kNow);
    first.Settle();
    EXPECT_TRUE(first.IconShown());
  }
  // The server has nothing new to say, and is not asked: the cached list is shown.
  server.SetList(List(json::array()));
  Game second(data, kNow + 20 * 60);
  second.Settle();
  EXPECT_EQ(server.Count("getGetDataCross"), 1);
  EXPECT_TRUE(second.IconShown());
  ASSERT_TRUE(second.control()->responseMoreApp);
  ASSERT_TRUE(second.control()->responseMoreApp->popup);
  EXPECT_EQ(second.control()->responseMoreApp->popup->at(0).name, "Rally");
}

TEST(CrossPromoClientTest, CachedNotFoundIsAskedAgainAndSwitchesTheControllerOff) {
  PromoServer server;
  server.SetPolicy(0, 60);
  server.SetList(OneApp());
  DataFolder data;
  data.WriteSettings(server.url());
  Cache(data, json{{"status", 404}, {"msg", "no promotion"}}, kNow - 10 * 60);
  Game g(data, kNow);
  g.Settle();
  EXPECT_EQ(server.Count("getGetDataCross"), 1);
  EXPECT_TRUE(g.Logged("==== did not exits ===="));
  EXPECT_FALSE(g.control()->gameObject()->activeSelf());
  EXPECT_FALSE(g.IconShown());
  // The fresh answer replaces the cached 404 for the next run.
  EXPECT_EQ(json::parse(data.Read("DataCross/crossdata.json")), OneApp());
}

TEST(CrossPromoClientTest, RequestsCarryTheAppsIdentityAndNoLogHoldsTheKey) {
  PromoServer server;
  server.SetPolicy(1, 60);
  server.SetList(OneApp());
  DataFolder data;
  const std::string key = "AIzaSy-secret-key-0123456789abcdefghijk";
  data.WriteSettings(server.url(), key);
  Game g(data, kNow);
  g.Settle();
  PromoServer::Seen policy = server.Last("loadConfig");
  EXPECT_EQ(policy.headers.find("X-Platform")->second, "ANDROID");
  EXPECT_EQ(policy.headers.count("X-Package"), 0u);
  EXPECT_EQ(policy.apiKey, "");
  PromoServer::Seen list = server.Last("getGetDataCross");
  EXPECT_EQ(list.apiKey, key);
  EXPECT_EQ(list.headers.find("X-Platform")->second, "ANDROID");
  EXPECT_EQ(list.headers.find("X-Package")->second, "com.example.fishing");
  EXPECT_EQ(list.headers.find("X-Cert")->second, "abcdef0123456789abcdef0123456789abcdef01");
  EXPECT_EQ(list.headers.find("X-Popup-Amount")->second, "50");
  EXPECT_EQ(list.headers.find("X-List-Amount")->second, "50");
  EXPECT_TRUE(g.Logged("-- received GET --"));
  EXPECT_FALSE(g.LogHas(key));
}

TEST(CrossPromoClientTest, BadAnswersShowNothingAndKeepTheCache) {
  struct Case {
    const char* what;
    PromoServer::Answer list;
    const char* logged;
  } cases[] = {
      {"server failure", {500, OneApp().dump()}, "==== err ====HTTP 500"},
      {"not JSON", {200, "<html>oops</html>"}, "the promotion server's answer is not JSON"},
      {"a JSON array", {200, "[1, 2, 3]"}, "not a promo list"},
      {"empty", {200, ""}, "the promotion server's answer is not JSON"},
      {"config of the wrong kind", {200, R"({"config": "soon", "popup": 7, "list": {"a": 1}})"}, "-- received GET --"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PromoServer server;
    server.SetPolicy(1, 60);
    server.Set("getGetDataCross", c.list);
    DataFolder data;
    data.WriteSettings(server.url());
    json old = List(json::array({App(9, "Old", "https://example.com/old")}));
    Cache(data, old, kNow - 5 * 60, 1);
    Game g(data, kNow);
    g.Settle();
    EXPECT_EQ(server.Count("getGetDataCross"), 1);
    EXPECT_TRUE(g.LogHas(c.logged));
    EXPECT_FALSE(g.IconShown());
    EXPECT_FALSE(g.PopupShown());
    if (std::string(c.what) != "config of the wrong kind") {
      EXPECT_EQ(json::parse(data.Read("DataCross/crossdata.json")), old);
    }
  }
}

TEST(CrossPromoClientTest, NobodyListeningAndBadPolicies) {
  struct Case {
    const char* what;
    bool listening;
    PromoServer::Answer policy;
  } cases[] = {
      {"nobody listening", false, {}},
      {"policy refused", true, {503, "busy"}},
      {"policy not JSON", true, {200, "refresh please"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    std::unique_ptr<PromoServer> server;
    std::string url = "http://127.0.0.1:9";  // discard port: nothing answers
    if (c.listening) {
      server = std::make_unique<PromoServer>();
      server->Set("loadConfig", c.policy);
      url = server->url();
    }
    data.WriteSettings(url);
    Game g(data, kNow);
    g.Settle();
    EXPECT_FALSE(g.IconShown());
    EXPECT_FALSE(data.Has("DataCross/config.json"));
    if (server) {
      EXPECT_EQ(server->Count("getGetDataCross"), 0);
    } else {
      EXPECT_TRUE(g.Logged("==== err ===="));
    }
  }
}

TEST(CrossPromoClientTest, WithoutAServerTheMenuHasNoPromotion) {
  struct Case {
    const char* what;
    const char* settings;  // nullptr: no settings file
  } cases[] = {
      {"no settings", nullptr},
      {"no server", R"({"api_key": "k"})"},
      {"not a web address", R"({"server": "file:///etc"})"},
      {"damaged file", "{server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    if (c.settings) std::ofstream(data.path + "/promo.json") << c.settings;
    Game g(data, kNow);
    g.Seconds(1);
    EXPECT_EQ(g.control(), nullptr);
    EXPECT_EQ(g.Find("CrossPromoCanvas"), nullptr);
    EXPECT_EQ(g.engine.System<HttpSystem>().pendingCount(), 0);
    EXPECT_FALSE(data.Has("DataCross"));
  }
}

}  // namespace
