// The account client against a server that answers wrongly: failures, empty and damaged
// texts, and profiles with a key missing or a value of the wrong kind. None of them may
// change what is stored, and none may stop the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "online/online_fixture.h"
#include "shell/main_scene.h"

namespace {

using onlinetest::Phone;
using onlinetest::ScriptedServer;
using Answer = ScriptedServer::Answer;

const std::string kToken(64, 'c');

TEST(BadRepliesTest, RegisterReplies) {
  struct Case {
    const char* what;
    Answer answer;
    int32_t id;  // stored afterwards; -1 = still unregistered
    const char* name;
    const char* country;
    // Whether the token key exists afterwards. A reply of three fields registers the player
    // without one.
    bool token;
  } cases[] = {
      {"refusal", {200, "ERROR"}, -1, "", "", false},
      {"empty", {200, ""}, -1, "", "", false},
      {"server failure", {500, "17*Bob*PL*" + kToken}, -1, "", "", false},
      {"two fields", {200, "17*Bob"}, -1, "", "", false},
      {"id not a number", {200, "x17*Bob*PL"}, -1, "", "", false},
      {"negative id", {200, "-4*Bob*PL"}, -1, "", "", false},
      {"three fields, line breaks removed", {200, "17*Bob*PL\n"}, 17, "Bob", "PL", false},
      {"with the account's secret", {200, "17*Bob*PL*" + kToken}, 17, "Bob", "PL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedServer server;
    // Scripted before the game starts, because an operation with no script is answered "ERROR".
    server.Set("REGISTER", c.answer);
    Phone d(server.url());
    d.Step();
    d.Settle();
    const bool registered = c.id >= 0;
    // Exactly one request, so a bad reply is not followed by another attempt while the game
    // settles.
    EXPECT_EQ(server.Count("REGISTER"), 1);
    EXPECT_EQ(d.client()->isPlayerLoged, registered);
    // The fallback -1 equals the id of the unregistered rows, so one comparison covers both a
    // missing key and a stored id.
    EXPECT_EQ(d.store().GetInt("PLAYER_ID", -1), c.id);
    EXPECT_EQ(d.store().GetString("NAME", ""), c.name);
    EXPECT_EQ(d.store().GetString("COUNTRY", ""), c.country);
    EXPECT_EQ(d.store().HasKey(ServerManager::kTokenKey), c.token);
    if (std::string(c.what) == "refusal") {
      EXPECT_TRUE(d.Logged("ERROR register player"));
    }
    // The only such row is the 500 one. Its body would register Bob if the status were ignored.
    if (c.answer.status != 200) {
      EXPECT_TRUE(d.Logged("Error downloading: HTTP 500"));
    }
  }
}

TEST(BadRepliesTest, RegisterKeepsANameThePlayerChose) {
  ScriptedServer server;
  server.Set("REGISTER", {200, "17*Bob*PL"});
  MemoryPrefStore start;
  start.SetString("NAME", "Marta");
  // With this flag at 1 the reply's "Bob" must not replace the stored name, while the id and the
  // country are still taken from the reply.
  start.SetInt("isChangeName", 1);
  Phone d(server.url(), &start);
  d.Step();
  d.Settle();
  EXPECT_EQ(d.store().GetInt("PLAYER_ID"), 17);
  EXPECT_EQ(d.store().GetString("COUNTRY"), "PL");
  EXPECT_EQ(d.store().GetString("NAME"), "Marta");
}

// A line break after login_success is accepted, but the same word under status 503 is not, so the
// status counts before the text.
TEST(BadRepliesTest, LoginReplies) {
  struct Case {
    Answer answer;
    bool loggedIn;
  } cases[] = {
      {{200, "login_success\n"}, true}, {{200, "login_refused"}, false}, {{200, "ERROR"}, false},
      {{200, ""}, false},               {{503, "login_success"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.body);
    ScriptedServer server;
    server.Set("LOGIN", c.answer);
    MemoryPrefStore start;
    start.SetInt("PLAYER_ID", 5);
    Phone d(server.url(), &start);
    // Idle alone also holds before the login has been sent, so the wait asks for the request to
    // have arrived as well.
    ASSERT_TRUE(d.RunUntil([&] { return server.Count("LOGIN") == 1 && d.Idle(); }));
    EXPECT_EQ(d.client()->isPlayerLoged, c.loggedIn);
    EXPECT_EQ(d.store().GetInt("PLAYER_ID"), 5);
    // A refused login must not fall back to registering, which would put a new id in place of the
    // stored 5.
    EXPECT_EQ(server.Count("REGISTER"), 0);
  }
}

// A logged-in player with a stored ban whose next menu visit saves.
struct SavingDevice {
  // Declared before the phone so that it is destroyed after it: the game is gone before its server
  // stops.
  ScriptedServer server;
  std::unique_ptr<Phone> d;
  explicit SavingDevice(const MemoryPrefStore& extra = {}) {
    server.Set("LOGIN", {200, "login_success"});
    MemoryPrefStore start = extra;
    // Set after the copy of extra, so the id and token here win over values given there. A ban
    // exists only if the caller puts one in extra.
    start.SetInt("PLAYER_ID", 5);
    start.SetString(ServerManager::kTokenKey, kToken);
    d = std::make_unique<Phone>(server.url(), &start, kMainSceneName);
    // The save needs a logged-in player, so the constructor returns only after the login. Callers
    // can still script SAVE afterwards.
    EXPECT_TRUE(d->RunUntil([&] { return d->client()->isPlayerLoged; }));
  }
  void Save() {
    // Loading the main scene again is what sends the save.
    d->OpenMenu();
    d->Settle();
    // Counts from the server's start, so it also proves that nothing was saved during the login.
    // Call this method once per device.
    EXPECT_EQ(server.Count("SAVE"), 1);
  }
};

TEST(BadRepliesTest, SaveReplies) {
  struct Case {
    Answer answer;
    // "ERROR", an empty text and a failed status leave the ban alone. Other texts lift it, even an
    // unknown one such as "whatever", except is_banned.
    int32_t banned;  // "BANNED" afterwards, from 1 before
    bool quits;
  } cases[] = {
      {{200, "ERROR"}, 1, false},        {{200, ""}, 1, false},      {{500, "is_banned"}, 1, false},
      {{200, "SUCCESS"}, 0, false},      {{200, "whatever"}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.body);
    MemoryPrefStore banned;
    // Starting from 1 tells a reply that lifts the ban from one that changes nothing.
    banned.SetInt("BANNED", 1);
    SavingDevice s(banned);
    s.server.Set("SAVE", c.answer);
    s.Save();
    EXPECT_EQ(s.d->store().GetInt("BANNED"), c.banned);
    EXPECT_EQ(s.d->engine.quitRequested(), c.quits);
    // A profile is asked for only when the save's reply demands it, as force_load_data does
    // further down.
    EXPECT_EQ(s.server.Count("LOAD"), 0);
  }
  // A new ban ends the game.
  SavingDevice s;
  // This device starts without a stored ban, so the 1 read below can only come from the reply.
  s.server.Set("SAVE", {200, "is_banned"});
  s.Save();
  EXPECT_EQ(s.d->store().GetInt("BANNED"), 1);
  EXPECT_TRUE(s.d->engine.quitRequested());
}

// A whole profile as the server loads it.
nlohmann::json FullProfile() {
  nlohmann::json j = {{"RESULT", "SUCCESS"}, {"ID", 5},  {"NAME", "Bob"},    {"COINS", 777},   {"LEVEL", 4},
                      {"AWARDS", 1},         {"TUTORIAL", 1}, {"GAME_OLD", 9}, {"NET", 1},       {"CATAPULT", 0},
                      {"FISH_AMOUNT", 40},   {"TOTAL_FISH_WEIGHT", 31.5}, {"SHARE", 0},   {"RATE", 0},
                      {"IS_CHANGE_NAME", 1}, {"NET_FISHES", "3;1.5"}, {"LICENCE", "1;1;0;0;0;0;0;0;0;0;0;0"}};
  for (int i = 0; i < 6; ++i) j["QUEST_COUNTRY_" + std::to_string(i)] = "";
  // In these lists "*" parts the entries and ";" the values inside one, as in the keepnet text
  // built below.
  for (const char* k : {"FLOATS", "BAITS", "REELS", "HOOKS", "LINES", "RODS"}) j[k] = "0;-1*1;1";
  for (const char* k : {"BOATS", "GROUNDBAITS", "SONARS"}) j[k] = "";
  return j;
}

TEST(BadRepliesTest, LoadRepliesThatAreNotAWholeProfileChangeNothing) {
  struct Case {
    const char* what;
    std::string body;
    // Numbers must fit where they are stored: 1e300 is beyond a float and 1e30 beyond 2147483647,
    // so both refuse the whole profile. Text that reads as a number, such as "777", is accepted,
    // while "lots" is not.
    bool written;
  } cases[] = {
      {"no profile", R"({"RESULT":"ERROR"})", false},
      {"not JSON", "<html>busy</html>", false},
      {"a list", "[1,2,3]", false},
      {"a key missing", [] { auto j = FullProfile(); j.erase("RATE"); return j.dump(); }(), false},
      {"a count that is not a number", [] { auto j = FullProfile(); j["COINS"] = "lots"; return j.dump(); }(), false},
      {"a weight that is not a number", [] { auto j = FullProfile(); j["TOTAL_FISH_WEIGHT"] = "heavy"; return j.dump(); }(),
       false},
      {"an object where text belongs", [] { auto j = FullProfile(); j["RODS"] = nlohmann::json::object(); return j.dump(); }(),
       false},
      {"a keepnet of 200,000 fish", [] {
         auto j = FullProfile();
         std::string net = "0;1.5";
         // One fish plus 199,999 more makes about 1.2 million characters. Each entry is well
         // formed, so only the number of them can be the reason to refuse.
         for (int i = 1; i < 200000; ++i) net += "*0;1.5";
         j["NET_FISHES"] = net;
         return j.dump();
       }(), false},
      {"a weight beyond a float", [] { auto j = FullProfile(); j["TOTAL_FISH_WEIGHT"] = 1e300; return j.dump(); }(), false},
      {"a count beyond 32 bits", [] { auto j = FullProfile(); j["COINS"] = 1e30; return j.dump(); }(), false},
      {"numbers as text", [] { auto j = FullProfile(); j["COINS"] = "777"; return j.dump(); }(), true},
      {"the whole profile", FullProfile().dump(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefStore start;
    // Differs from the 777 of the profile, so an unwanted write would show.
    start.SetInt("COINS", 50);
    SavingDevice s(start);
    // This answer makes the client ask for the profile with LOAD.
    s.server.Set("SAVE", {200, "force_load_data"});
    s.server.Set("LOAD", {200, c.body});
    // Taken after the login, which may write to the store itself. Comparing all values catches a
    // profile that was written halfway before its bad key was met.
    const auto before = s.d->store().values();
    s.Save();
    EXPECT_EQ(s.server.Count("LOAD"), 1);
    if (!c.written) {
      EXPECT_EQ(s.d->store().values(), before);
      // The game's own copy of the data must stay too, not just the store.
      EXPECT_EQ(s.d->game()->PlayerData_.Coins, 50);
      continue;
    }
    EXPECT_EQ(s.d->store().GetInt("COINS"), 777);
    EXPECT_EQ(s.d->store().GetString("NAME"), "Bob");
    // The store's keys differ from the profile's: FISH_AMOUNT lands in TOTAL_FISH and
    // IS_CHANGE_NAME in isChangeName.
    EXPECT_EQ(s.d->store().GetInt("TOTAL_FISH"), 40);
    EXPECT_EQ(s.d->store().GetFloat("TOTAL_FISH_WEIGHT"), 31.5f);
    EXPECT_EQ(s.d->store().GetInt("isChangeName"), 1);
    EXPECT_EQ(s.d->game()->PlayerData_.Coins, 777);  // the profile was read again
    EXPECT_EQ(s.d->game()->PlayerData_.Name, "Bob");
  }
}

TEST(BadRepliesTest, NameChangeRepliesOtherThanAnAnswerLeaveTheWindowAsItWas) {
  // The 502 row carries the word SUCCESS to show that the status is checked before the text.
  for (const Answer& answer : {Answer{200, "ERROR"}, Answer{200, ""}, Answer{502, "SUCCESS"}, Answer{200, "MAYBE"}}) {
    SCOPED_TRACE(answer.body);
    // Used here only for a logged-in player in the menu; Save is not called.
    SavingDevice s;
    s.server.Set("CHANGE_NAME", answer);
    Phone& d = *s.d;
    const std::string before = d.store().GetString("NAME");
    d.Tap("Canvas/PlayerPanel/NameButton");
    d.Type("Pike Hunter");
    d.Tap("ChangeNameCanvas/ChangeName/Box/OK");
    d.Settle();
    EXPECT_EQ(s.server.Count("CHANGE_NAME"), 1);
    PlayerPanel* card = d.card();
    EXPECT_TRUE(card->changeNamePanel->activeSelf());
    // The error text stays hidden as well, since none of these replies says anything about the
    // name itself.
    EXPECT_FALSE(card->changeNameErrorText->gameObject()->activeSelf());
    // The typed name is kept, so the player can press OK again without retyping it.
    EXPECT_EQ(card->changeNameField->text(), "Pike Hunter");
    EXPECT_EQ(d.store().GetString("NAME"), before);
    // The flag must stay 0, because 1 marks a name the player chose, as the registration test
    // above relies on.
    EXPECT_EQ(d.store().GetInt("isChangeName", 0), 0);
  }
}

}  // namespace
