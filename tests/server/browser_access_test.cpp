// The browser game's page comes from another origin: preflights are answered and every
// reply, errors too, lets the page read it.
#include <gtest/gtest.h>

#include "server_fixture.h"

// Sends a running SQLite-backed server a preflight, a LOAD with a registered player's token, a
// broken form body and a GET of the promo path. Each reply must allow any origin; the preflight
// must also name the method and header it asked for.
TEST(BrowserAccess, PreflightAndRepliesCarryCorsHeaders) {
  servertest::ServerHarness h("sqlite");
  h.start();
  httplib::Headers ask = {{"Origin", "http://127.0.0.1:8000"},
                          {"Access-Control-Request-Method", "POST"},
                          {"Access-Control-Request-Headers", "content-type, x-player-token"}};
  auto pre = h.client->Options("/", ask);
  ASSERT_TRUE(pre);
  EXPECT_EQ(pre->status, 204);
  EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), "*");
  EXPECT_NE(pre->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  // The search is case-sensitive, so the reply must spell the name this way although the request
  // asked in lower case.
  EXPECT_NE(pre->get_header_value("Access-Control-Allow-Headers").find("X-Player-Token"), std::string::npos);

  servertest::Player p = h.registerPlayer();
  servertest::HttpReply ok = h.post({{"QUERY", "LOAD"}, {"PLAYER_ID", std::to_string(p.id)}}, p.token);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(httplib::detail::get_header_value(ok.headers, "Access-Control-Allow-Origin", 0, ""), std::string("*"));
  // A percent sign without two hex digits is a broken escape; just the header is checked here, not
  // the status.
  servertest::HttpReply bad = h.postRaw("%%%");
  EXPECT_EQ(httplib::detail::get_header_value(bad.headers, "Access-Control-Allow-Origin", 0, ""), std::string("*"));
  auto promo = h.client->Get("/api_v3/cross_api.php?method=loadConfig");
  ASSERT_TRUE(promo);
  EXPECT_EQ(promo->get_header_value("Access-Control-Allow-Origin"), "*");
}
