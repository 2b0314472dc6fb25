// Accounts, tokens, names, profiles and refusals of bad input, over HTTP.

#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace servertest {
namespace {

// Adds nothing to ServerTest; it gives these tests a suite name of their own, which
// SERVER_BACKENDS at the end uses to supply the parameter for each TEST_P. A test works through
// harness and must call start() before it sends anything.
class AccountTest : public ServerTest {};

TEST_P(AccountTest, RegisterGivesIdNameCountryAndSecretToken) {
  harness->start();
  Player a = harness->registerPlayer();
  Player b = harness->registerPlayer();
  EXPECT_GT(a.id, 0);
  EXPECT_NE(a.id, b.id);
  EXPECT_EQ(a.name, "Angler" + std::to_string(a.id));
  EXPECT_EQ(a.token.size(), 64u);
  EXPECT_NE(a.token, b.token);
  // A client that reads three fields still gets id, name and country.
  std::string reply = harness->ask({{"QUERY", "REGISTER"}});
  // The reply is one line of text parted by stars. The country must have a star on both sides, so
  // whatever follows it cannot run into the third field.
  EXPECT_EQ(std::count(reply.begin(), reply.end(), '*'), 3);
  EXPECT_NE(reply.find("*US*"), std::string::npos);
}

TEST_P(AccountTest, LoginAndEveryActingOperationNeedTheToken) {
  harness->start();
  Player p = harness->registerPlayer();
  std::string id = std::to_string(p.id);
  EXPECT_EQ(harness->ask({{"QUERY", "LOGIN"}, {"PLAYER_ID", id}, {"FB_ID", ""}}, p.token), "login_success");
  // An id without an account gets an answer of its own, even with no token sent. The first entry
  // of the list below sends the same query for a real id without a token and gets ERROR instead.
  EXPECT_EQ(harness->ask({{"QUERY", "LOGIN"}, {"PLAYER_ID", "999999"}, {"FB_ID", ""}}), "*REGISTER*");

  // QUERY has to stay the first field of each entry, because the failure messages below print
  // f[0].second as the operation's name.
  const std::vector<Fields> acting = {
      {{"QUERY", "LOGIN"}, {"PLAYER_ID", id}, {"FB_ID", ""}},
      saveFields(p.id),
      {{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}},
      {{"QUERY", "CHANGE_NAME"}, {"PLAYER_ID", id}, {"NEW_NAME", "Thief"}},
      {{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", id}, {"FISH_ID", "1"}, {"FISH_WEIGHT", "2.5"}},
      {{"QUERY", "JOIN_TOURNAMENT"}, {"PLAYER_ID", id}, {"TOURNAMENT_ID", "1"}},
      {{"QUERY", "ADD_TOURNAMENT_FISH"}, {"PLAYER_ID", id}, {"TOURNAMENT_ID", "1"}, {"FISH_WEIGHT", "2.50"}, {"FISH_ID", "1"}},
  };
  for (const Fields& f : acting) {
    EXPECT_EQ(harness->ask(f), "ERROR") << f[0].second << " without a token";
    // This token is as long as a real one (64 characters), so the refusal must come from comparing
    // its value, not from its length.
    EXPECT_EQ(harness->ask(f, std::string(64, '0')), "ERROR") << f[0].second << " with a wrong token";
  }
  // Nothing of the refused requests took effect.
  EXPECT_EQ(harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}}, p.token), R"({"RESULT":"ERROR"})");
  // The records can be read without a token. An empty object shows that neither try at
  // CHECK_FISH_RECORD, with fish 1 at 2.5, left a record behind.
  EXPECT_EQ(harness->ask({{"QUERY", "GET_FISH_RECORDS"}}), "{}");
}

TEST_P(AccountTest, SaveThenLoadGivesEveryFieldWithItsKeyAndType) {
  harness->start();
  Player p = harness->registerPlayer();
  ASSERT_EQ(harness->ask(saveFields(p.id), p.token), "SUCCESS");
  auto j = nlohmann::json::parse(harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", std::to_string(p.id)}}, p.token));
  EXPECT_EQ(j["RESULT"], "SUCCESS");
  EXPECT_EQ(j["ID"], p.id);
  EXPECT_EQ(j["NAME"], p.name);  // the account's name, not the device's
  EXPECT_EQ(j["COINS"], 250);
  EXPECT_EQ(j["LEVEL"], 3);
  EXPECT_EQ(j["FISH_AMOUNT"], 12);
  // TOTAL_FISH is a key of the save request only; the reply carries FISH_AMOUNT. The check uses
  // contains() because j["TOTAL_FISH"] on a json that is not const would insert the key as null
  // and spoil the size count at the end.
  EXPECT_FALSE(j.contains("TOTAL_FISH"));
  // Pins the precision as well: a weight that had passed through a float would come back as about
  // 10.3999996 and fail the double comparison.
  EXPECT_DOUBLE_EQ(j["TOTAL_FISH_WEIGHT"].get<double>(), 10.4);
  EXPECT_EQ(j["BAITS"], "0;-1|2;15");
  EXPECT_EQ(j["NET_FISHES"], "2;1.25|4;0.5");
  EXPECT_EQ(j["QUEST_COUNTRY_5"], "0;0");
  EXPECT_EQ(j["QUEST_COUNTRY_1"], "");
  EXPECT_EQ(j["CATAPULT"], -1);
  EXPECT_EQ(j["IS_CHANGE_NAME"], 0);
  const char* keys[] = {"RESULT", "ID", "NAME", "COINS", "LEVEL", "AWARDS", "TUTORIAL", "GAME_OLD", "QUEST_COUNTRY_0",
                        "QUEST_COUNTRY_1", "QUEST_COUNTRY_2", "QUEST_COUNTRY_3", "QUEST_COUNTRY_4", "QUEST_COUNTRY_5",
                        "LICENCE", "FLOATS", "BAITS", "REELS", "HOOKS", "LINES", "RODS", "BOATS", "GROUNDBAITS",
                        "SONARS", "NET_FISHES", "NET", "CATAPULT", "FISH_AMOUNT", "TOTAL_FISH_WEIGHT", "SHARE", "RATE",
                        "IS_CHANGE_NAME"};
  // This loop finds a missing key and the size check after it finds an extra one, so together they
  // fix the exact set. A key added to the LOAD reply has to be added to this list too.
  for (const char* k : keys) EXPECT_TRUE(j.contains(k)) << k;
  EXPECT_EQ(j.size(), std::size(keys));
}

TEST_P(AccountTest, OlderProfileFromAnotherDeviceAsksForALoad) {
  harness->start();
  Player p = harness->registerPlayer();
  std::string id = std::to_string(p.id);
  ASSERT_EQ(harness->ask(saveFields(p.id, {{"TOTAL_FISH", "40"}, {"COINS", "900"}}), p.token), "SUCCESS");
  // The fish total decides which profile is older: 39 is below the stored 40, so the save is
  // turned away and the 900 coins stay. An equal total is not older, so the last save passes even
  // though its coins drop to 700.
  EXPECT_EQ(harness->ask(saveFields(p.id, {{"TOTAL_FISH", "39"}, {"COINS", "5"}}), p.token), "force_load_data");
  auto j = nlohmann::json::parse(harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}}, p.token));
  EXPECT_EQ(j["COINS"], 900);
  EXPECT_EQ(harness->ask(saveFields(p.id, {{"TOTAL_FISH", "40"}, {"COINS", "700"}}), p.token), "SUCCESS");
}

TEST_P(AccountTest, BanIsReportedToSaveAndLiftedAgain) {
  harness->start();
  Player p = harness->registerPlayer();
  // The ban is set straight in the store, not by a request. setBanned returns whether it found the
  // player, which is why the unknown id at the end gives false.
  ASSERT_TRUE(harness->server->service().store().setBanned(p.id, true));
  EXPECT_EQ(harness->ask(saveFields(p.id), p.token), "is_banned");
  // Only the save is told of the ban by name here; a record sent by the same banned player gets
  // the plain ERROR.
  EXPECT_EQ(harness->ask({{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", std::to_string(p.id)}, {"FISH_ID", "0"},
                          {"FISH_WEIGHT", "1.5"}},
                         p.token),
            "ERROR");
  ASSERT_TRUE(harness->server->service().store().setBanned(p.id, false));
  EXPECT_EQ(harness->ask(saveFields(p.id), p.token), "SUCCESS");
  EXPECT_FALSE(harness->server->service().store().setBanned(987654, true));
}

TEST_P(AccountTest, NamesAreUniqueCleanedAndStoredVerbatim) {
  harness->start();
  Player a = harness->registerPlayer();
  Player b = harness->registerPlayer();
  auto rename = [&](const Player& p, const std::string& name) { return harness->changeName(p, name); };
  auto loadedName = [&](const Player& p) { return harness->loadedName(p); };
  // Both players need a saved profile first, since LOAD answers with an error for an account that
  // has none and the names are read back through it.
  ASSERT_EQ(harness->ask(saveFields(a.id), a.token), "SUCCESS");
  ASSERT_EQ(harness->ask(saveFields(b.id), b.token), "SUCCESS");

  EXPECT_EQ(rename(a, "Pike Master"), "SUCCESS");
  // Names that differ only in case count as the same name, so b cannot take a's.
  EXPECT_EQ(rename(b, "pike master"), "IS_ALREADY_USER");
  EXPECT_EQ(rename(b, a.name), "SUCCESS");  // a gave its default name up
  EXPECT_EQ(rename(a, "Pike Master"), "SUCCESS");  // its own name again

  // Exactly 20 characters, the longest length accepted below. The quote and the semicolon must
  // come back as plain text.
  const std::string sql = "';DROP TABLE players";
  EXPECT_EQ(rename(b, sql), "SUCCESS");
  EXPECT_EQ(loadedName(b), sql);
  // Shows each cleaning step: the tab turns into a space, the control characters \x01 and \x7f are
  // dropped, and the spaces at both ends are trimmed. The literal is split after \x01 because the
  // b and e of "bell" are hex digits and would be read as part of the escape.
  EXPECT_EQ(rename(a, " Tab\tand\x01" "bell\x7f "), "SUCCESS");
  EXPECT_EQ(loadedName(a), "Tab andbell");
  auto j = nlohmann::json::parse(
      harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", std::to_string(a.id)}}, a.token));
  EXPECT_EQ(j["IS_CHANGE_NAME"], 1);

  // The first three have nothing left once cleaned, the fourth is one character over the limit of
  // 20, and the last holds a byte that cannot occur in UTF-8.
  for (const std::string& bad : {std::string(""), std::string("   "), std::string("\x01\x02"), std::string(21, 'x'),
                                 std::string("bad\xff" "utf8")}) {
    EXPECT_EQ(rename(a, bad), "ERROR") << bad;
  }
  EXPECT_EQ(rename(a, std::string(20, 'x')), "SUCCESS");
  EXPECT_EQ(rename(a, "\xc5\xbc\xc3\xb3\xc5\x82w"), "SUCCESS");  // four letters, eight bytes

  // The list separators in a name never split a ranking entry.
  std::string list = harness->ask({{"QUERY", "GET_WORLD_RANKING"}, {"PLAYER_ID", std::to_string(a.id)}});
  // Player b's name still contains a semicolon, so writing it into the list as stored would raise
  // this count.
  EXPECT_EQ(std::count(list.begin(), list.end(), ';'), 1) << list;
  EXPECT_EQ(std::count(list.begin(), list.end(), '*'), 6) << list;
}

TEST_P(AccountTest, BadInputIsRefusedWithError) {
  harness->start();
  Player p = harness->registerPlayer();
  std::string id = std::to_string(p.id);
  Fields missingCoins = saveFields(p.id);
  // Relies on COINS being the fourth field that saveFields builds. If that order changes, the case
  // drops another field and no longer tests what its label says.
  missingCoins.erase(missingCoins.begin() + 3);
  // Each case goes out with the player's real token, so a missing token is not the cause of the
  // refusal. Several values would slip through a loose parser: strtod accepts both "nan" and
  // "0x10", and 99999999999 fits in 64 bits though not in 32.
  const std::vector<std::pair<const char*, Fields>> cases = {
      {"no QUERY", {{"PLAYER_ID", id}}},
      {"unknown QUERY", {{"QUERY", "DROP_ALL"}, {"PLAYER_ID", id}}},
      {"save without COINS", missingCoins},
      {"save with words for coins", saveFields(p.id, {{"COINS", "lots"}})},
      {"save with a fraction for level", saveFields(p.id, {{"LEVEL", "2.5"}})},
      {"save with an integer too big", saveFields(p.id, {{"COINS", "99999999999"}})},
      {"save with a weight that is not a number", saveFields(p.id, {{"TOTAL_FISH_WEIGHT", "nan"}})},
      {"save for a player id that is text", saveFields(0, {{"PLAYER_ID", "1 OR 1=1"}})},
      {"login without id", {{"QUERY", "LOGIN"}}},
      {"record without weight", {{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", id}, {"FISH_ID", "1"}}},
      {"record with negative weight", {{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", id}, {"FISH_ID", "1"}, {"FISH_WEIGHT", "-3"}}},
      {"record with hex weight", {{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", id}, {"FISH_ID", "1"}, {"FISH_WEIGHT", "0x10"}}},
      {"record of a species id out of range", {{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", id}, {"FISH_ID", "100000"}, {"FISH_WEIGHT", "1"}}},
      {"ranking with text id", {{"QUERY", "GET_WORLD_RANKING"}, {"PLAYER_ID", "me"}}},
      {"join without tournament", {{"QUERY", "JOIN_TOURNAMENT"}, {"PLAYER_ID", id}}},
      {"standings with text tournament", {{"QUERY", "GET_TOURNAMENT_STARTED"}, {"PLAYER_ID", id}, {"TOURNAMENT_ID", "x"}}},
  };
  for (const auto& [what, fields] : cases) {
    HttpReply r = harness->post(fields, p.token);
    // A refused form is still HTTP 200, and the client learns of the error from the body alone.
    // The oversized request further down is the exception, with status 413 and the same body.
    EXPECT_EQ(r.status, 200) << what;
    EXPECT_EQ(r.body, "ERROR") << what;
  }
  // %zz is not a valid percent escape, as zz are no hex digits. It must fail the whole request and
  // not reach LOGIN as an id.
  EXPECT_EQ(harness->postRaw("QUERY=LOGIN&PLAYER_ID=%zz", p.token).body, "ERROR");
  EXPECT_EQ(harness->postRaw("", p.token).body, "ERROR");
  EXPECT_EQ(harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}}, p.token), R"({"RESULT":"ERROR"})");

  HttpReply huge = harness->post(saveFields(p.id, {{"NET_FISHES", std::string(200000, '1')}}), p.token);
  EXPECT_EQ(huge.status, 413);
  EXPECT_EQ(huge.body, "ERROR");
  // The server is still there and the refused save stored nothing.
  EXPECT_EQ(harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}}, p.token), R"({"RESULT":"ERROR"})");
}

TEST_P(AccountTest, ProfileTextsComeBackExactlyAndBadUtf8IsRefused) {
  harness->start();
  Player p = harness->registerPlayer();
  std::string id = std::to_string(p.id);
  // Unlike names, profile texts keep their control characters. The second part holds UTF-8
  // sequences of two, three, four and four bytes, the last being U+10FFFF, the highest code point
  // there is.
  const std::string odd = std::string("q\"uote\\back/slash\n\r\t\b\f\x01\x1f\x7f ") +
                          "\xc5\xbc\xe2\x82\xac\xf0\x9f\x90\x9f\xf4\x8f\xbf\xbf";
  ASSERT_EQ(harness->ask(saveFields(p.id, {{"BOATS", odd}, {"SONARS", "{\"a\":[1]}"}}), p.token), "SUCCESS");
  auto j = nlohmann::json::parse(harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}}, p.token));
  EXPECT_EQ(j["BOATS"], odd);
  EXPECT_EQ(j["SONARS"], "{\"a\":[1]}");
  // One or more samples of each way UTF-8 can be broken: a surrogate, overlong forms of two, three
  // and four bytes, values above U+10FFFF, sequences cut short at the end, a continuation byte
  // alone, and a lead byte followed by a plain letter.
  for (const std::string& bad : {std::string("\xed\xa0\x80"), std::string("\xc0\xaf"), std::string("\xe0\x80\xaf"),
                                 std::string("\xf0\x8f\xbf\xbf"), std::string("\xf4\x90\x80\x80"), std::string("\xf5\x80\x80\x80"),
                                 std::string("ab\xc5"), std::string("\xe2\x82"), std::string("\x80"), std::string("\xc5\x41")}) {
    EXPECT_EQ(harness->ask(saveFields(p.id, {{"BOATS", bad}}), p.token), "ERROR") << bad.size();
  }
  j = nlohmann::json::parse(harness->ask({{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}}, p.token));
  EXPECT_EQ(j["BOATS"], odd);  // the refused saves stored nothing
}

TEST_P(AccountTest, MultipartFormsWork) {
  harness->start();
  Player p = harness->registerPlayer();
  // Empty file name and content type make these ordinary form fields. FB_ID is left out and the
  // login still succeeds, while a login without PLAYER_ID is refused.
  httplib::MultipartFormDataItems items = {{"QUERY", "LOGIN", "", ""}, {"PLAYER_ID", std::to_string(p.id), "", ""}};
  auto res = harness->client->Post("/", {{"X-Player-Token", p.token}}, items);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "login_success");
}

TEST_P(AccountTest, CrossPromotionAnswersComeFromConfiguration) {
  harness->config.promoConfig = {{"code", 200}, {"refreshImmediatly", 1}, {"timeToRefresh", 30}};
  harness->config.promoList = {{"code", 200}, {"status", 200}, {"list", nlohmann::json::array({{{"id", 7}}})}};
  harness->config.promoApiKey = "key-1";
  harness->start();
  auto get = [&](const std::string& path) {
    auto res = harness->client->Get(path, {{"X-Platform", "ANDROID"}, {"X-Package", "com.example"}});
    // Parsing with exceptions off keeps a body that is not JSON from throwing here. With no
    // response at all the lambda returns null, on which the lookups below give null, so the
    // expectation fails and the test does not crash.
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
  };
  EXPECT_EQ(get("/api_v3/cross_api.php?method=loadConfig")["refreshImmediatly"], 1);
  EXPECT_EQ(get("/api_v3/cross_api.php?method=getGetDataCross&api_key=key-1")["list"][0]["id"], 7);
  // The 403 for a wrong key is read from the JSON body, whereas an unknown method is checked by
  // its real HTTP status, 404.
  EXPECT_EQ(get("/api_v3/cross_api.php?method=getGetDataCross&api_key=wrong")["status"], 403);
  auto res = harness->client->Get("/api_v3/cross_api.php?method=other");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

// Instantiates the suite; without it the TEST_P bodies above would have no parameter to run with.
SERVER_BACKENDS(AccountTest);

}  // namespace
}  // namespace servertest
