// Tournaments against a server that answers wrongly: failures, empty and damaged replies to
// the window's questions, to the join, to the standings and to the fish reports. None may
// take or pay coins it should not, and none may stop the game; the window tries again by
// itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "online/tournament_helpers.h"
#include "shell/main_scene.h"

namespace {

using onlinetest::Phone;
using onlinetest::ScriptedServer;
using Answer = ScriptedServer::Answer;
using namespace tournamenttest;

// Sent as the fourth field of the registration reply below.
const std::string kToken(64, 'd');

// A tournament that reads well, with a fee of 100. Some numbers are sent as text and some as
// numbers, so the window has to take both. The cases below damage one key of it at a time.
nlohmann::json Current(int joined = 0) {
  return {{"NOT_AVAILABLE", 0},       {"ID", 5},
          {"LOCATION_ID", 0},         {"PARTICIPANTS_COUNT", "3"},
          {"MAX_PARTICIPANTS", "50"}, {"ENTRY_FEE", 100},
          {"PRIZEPOOL", "300"},       {"TARGET_ID", 1},
          {"TIME_STARTED", 1800.5},   {"IS_JOINED", joined}};
}

// Standings of tournament 5 with the player ("Bob") at a place.
nlohmann::json Standings(double timeLeft, int place, int joined = 1) {
  // The player's place goes in as a number and the participants as text. Together they make the "2
  // / 3" that a test below expects.
  nlohmann::json s = {{"NOT_AVAILABLE", 0},
                      {"IS_JOINED", joined},
                      {"TIME_STARTED", timeLeft},
                      {"PRIZEPOOL", 300},
                      {"TARGET_ID", 1},
                      {"PLAYER_POSITION_COUNT", place},
                      {"PARTICIPANTS_COUNT", "3"},
                      {"PLAYER_TARGET_VALUE", "2.50"}};
  const char* names[] = {"Ann", "Cid", "Dee"};
  // Values fall with the place: 3, 2 and 1. Bob replaces whoever stands at the given place, so
  // place 2 gives Ann, Bob, Dee and place 1 gives Bob, Cid, Dee.
  for (int n = 1; n <= 3; ++n) {
    std::string p = std::to_string(n);
    s[p + "_PLAYER_NAME"] = n == place ? "Bob" : names[n - 1];
    s[p + "_PLAYER_VALUE"] = 4.0 - n;
    s[p + "_PLAYER_AVATAR"] = "";
    s[p + "_PLAYER_FISH_ID"] = 2;
  }
  // A fourth entry for the player is sent whatever the place, so Bob appears twice when he is
  // among the first three.
  s["4_PLAYER_NAME"] = "Bob";
  s["4_PLAYER_VALUE"] = 2.5;
  s["4_PLAYER_AVATAR"] = "";
  s["4_PLAYER_FISH_ID"] = 2;
  return s;
}

// Works on its own copy, so the object passed in keeps its key.
nlohmann::json Without(nlohmann::json j, const char* key) {
  j.erase(key);
  return j;
}
// Also on a copy. It replaces the value, or adds the key if it is not there.
nlohmann::json With(nlohmann::json j, const char* key, nlohmann::json v) {
  j[key] = std::move(v);
  return j;
}

// A registered player in the menu of a scripted server.
struct Game {
  ScriptedServer server;
  std::unique_ptr<Phone> d;
  // The tournament answer has to be in place before the phone starts. The player then stands in
  // the menu with 1000 coins, the amount the coin checks below count from.
  explicit Game(const Answer& current) {
    server.Set("REGISTER", {200, "17*Bob*PL*" + kToken});
    server.Set("SAVE", {200, "SUCCESS"});
    server.Set("GET_CURRENT_TOURNAMENT", current);
    d = std::make_unique<Phone>(server.url());
    ReadyInMenu(*d, 1000);
  }
};

TEST(TournamentBadRepliesTest, WindowAnswersThatCannotBeShownAreTriedAgain) {
  struct Case {
    const char* what;
    Answer answer;
  } cases[] = {
      {"refusal", {200, "ERROR"}},
      {"empty", {200, ""}},
      {"server failure", {500, Current().dump()}},
      {"too busy", {429, "ERROR"}},
      {"not JSON", {200, "tournament!"}},
      {"a list", {200, "[1,2]"}},
      {"no keys", {200, "{}"}},
      {"no id", {200, Without(Current(), "ID").dump()}},
      {"unknown location", {200, With(Current(), "LOCATION_ID", 99).dump()}},
      {"fee not a number", {200, With(Current(), "ENTRY_FEE", "lots").dump()}},
      {"time not a number", {200, With(Current(), "TIME_STARTED", "soon").dump()}},
      {"negative fee", {200, With(Current(), "ENTRY_FEE", -100).dump()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(c.answer);
    Phone& d = *g.d;
    // Waits for the state that shows no tournament, which all these answers must lead to, whether
    // they fail by status, by form or by a single value.
    OpenWindow(d, TournamentState::NoAvailable);
    EXPECT_TRUE(shown(d, "Canvas/TournamentWindow/NotAvailableText"));
    EXPECT_FALSE(shown(d, kJoin));
    EXPECT_FALSE(shown(d, kEnter));
    // Quietly asked again while the window stays open; a good answer then shows the tournament.
    int asked = g.server.Count("GET_CURRENT_TOURNAMENT");
    // The bad answer is still in place for this second request, so the window has to keep trying
    // after more than one failure.
    ASSERT_TRUE(d.RunUntil([&] { return g.server.Count("GET_CURRENT_TOURNAMENT") > asked; }));
    g.server.Set("GET_CURRENT_TOURNAMENT", {200, Current().dump()});
    ASSERT_TRUE(d.RunUntil([&] { return panel(d)->state == TournamentState::Available; }));
    EXPECT_TRUE(shown(d, kJoin));
    // Looking at a tournament, however often it is asked for, costs nothing.
    EXPECT_EQ(coins(d), 1000);
  }
}

TEST(TournamentBadRepliesTest, JoinRepliesTakeTheFeeOnlyForAConfirmedJoinAndOnlyOnce) {
  // With 1000 coins and a fee of 100, a join that counts leaves 900. After a failed answer the
  // server's next look decides: IS_JOINED 1 means the join went through and the fee is due, 0
  // means nothing is taken.
  struct Case {
    const char* what;
    Answer join;
    int joinedAfter;  // what the server's next look says
    int32_t coins;
  } cases[] = {
      {"refusal", {200, "ERROR"}, 0, 1000},
      {"empty", {200, ""}, 0, 1000},
      {"not taken (full, over)", {200, "0"}, 0, 1000},
      {"nonsense", {200, "joined!"}, 0, 1000},
      {"server failure, not joined", {500, "1"}, 0, 1000},
      {"joined", {200, "1"}, 1, 900},
      {"joined, the answer lost on the way", {500, ""}, 1, 900},
      {"joined, yet the server forgets it", {200, "1"}, 0, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g({200, Current(0).dump()});
    Phone& d = *g.d;
    g.server.Set("JOIN_TOURNAMENT", c.join);
    OpenWindow(d, TournamentState::Available);
    d.Tap(kJoin);
    d.Settle();
    // Changed only after the join was answered, so the first window still saw the player as not
    // joined.
    g.server.Set("GET_CURRENT_TOURNAMENT", {200, Current(c.joinedAfter).dump()});
    // Closing and opening makes the window ask again, and that answer settles a join whose own
    // reply was lost.
    CloseWindow(d);
    OpenWindow(d, TournamentState::Available);
    d.Settle();
    EXPECT_EQ(shown(d, kEnter), c.joinedAfter == 1);
    // A join control shown again may be tapped again: the same answer takes nothing more.
    if (shown(d, kJoin)) {
      // Matters most for the join the server forgets: the second tap gets "1" again, and the coins
      // must stay at 900 rather than fall to 800.
      d.Tap(kJoin);
      d.Settle();
      CloseWindow(d);
      OpenWindow(d, TournamentState::Available);
      d.Settle();
    }
    EXPECT_EQ(coins(d), c.coins);
    // This key may stay in the store only while a join is unsettled. Left behind, it could lead to
    // a fee being taken later.
    EXPECT_FALSE(d.store().HasKey(TournamentPanel::kJoiningKey)) << "nothing left owing";
  }
}

// Opens tournament 5's location for Bob with the standings the server gives.
void EnterLocation(Game& g, const Answer& standings) {
  // The player's data is set directly instead of through the window, and before the scene is
  // loaded, so the location finds its tournament from the start. A failed ASSERT in here ends only
  // this function, not the test that called it.
  g.server.Set("GET_TOURNAMENT_STARTED", standings);
  Phone& d = *g.d;
  PlayerData& p = d.game()->PlayerData_;
  p.Name = "Bob";
  p.CurrentTournamentId = 5;
  p.CurrentLocationType = LocationType::Tournament;
  p.CurrentSceneId = 0;
  ASSERT_TRUE(d.engine.LoadScene("WillowPond"));
  ASSERT_TRUE(d.RunUntil([&] { return d.engine.activeSceneName() == "WillowPond" && manager(d); }, 30));
  d.Settle();
}

TEST(TournamentBadRepliesTest, StandingsThatCannotBeReadKeepThePlayerFishing) {
  // An answer that fails or cannot be read says nothing about the tournament, so the player stays.
  // ERROR, an empty body, NOT_AVAILABLE or IS_JOINED 0 with status 200 send the player back to the
  // menu.
  struct Case {
    const char* what;
    Answer answer;
    bool leaves;  // the server says the tournament is not there for the player
  } cases[] = {
      {"server failure", {500, Standings(600, 2).dump()}, false},
      {"not JSON", {200, "standings"}, false},
      {"no keys", {200, "{}"}, false},
      {"no time", {200, Without(Standings(600, 2), "TIME_STARTED").dump()}, false},
      {"a name that is a list", {200, With(Standings(600, 2), "1_PLAYER_NAME", nlohmann::json::array()).dump()}, false},
      {"a value that is not a number", {200, With(Standings(600, 2), "1_PLAYER_VALUE", "heavy").dump()}, false},
      {"refusal", {200, "ERROR"}, true},
      {"empty", {200, ""}, true},
      {"not available", {200, nlohmann::json{{"NOT_AVAILABLE", 1}}.dump()}, true},
      {"not joined", {200, Standings(600, 2, 0).dump()}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g({200, Current(1).dump()});
    EnterLocation(g, c.answer);
    Phone& d = *g.d;
    if (c.leaves) {
      ASSERT_TRUE(d.RunUntil([&] { return d.inMenu(); }, 30));
      EXPECT_TRUE(d.Logged("Download ERROR not available"));
    } else {
      // Time for the bad answer to arrive and do harm: the scene must not change and the
      // tournament must count neither as loaded nor as done.
      d.Step(40);
      EXPECT_EQ(d.engine.activeSceneName(), "WillowPond");
      EXPECT_FALSE(manager(d)->isTournamentLoaded);
      EXPECT_FALSE(manager(d)->isDone);
      // The next refresh reads good standings.
      g.server.Set("GET_TOURNAMENT_STARTED", {200, Standings(600, 2).dump()});
      // No tap and no reload: the manager has to ask again by itself and recover from the earlier
      // answer.
      ASSERT_TRUE(d.RunUntil([&] { return manager(d)->isTournamentLoaded; }, 30));
      EXPECT_EQ(textOf(d, "Canvas/TournamentPanel/Box/YourPositionText"), "Your position: 2 / 3");
    }
    EXPECT_EQ(coins(d), 1000);
  }
}

// The player enters with first place already known, then the closing request gets a bad or a good
// answer. All cases must end with the same text and the same coins.
TEST(TournamentBadRepliesTest, EndWithoutFinalStandingsUsesTheLastOnesAndPaysOnce) {
  struct Case {
    const char* what;
    Answer final;
  } cases[] = {
      {"server failure", {500, ""}},
      {"not JSON", {200, "over"}},
      {"no keys", {200, "{}"}},
      {"good final standings", {200, Standings(0, 1).dump()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g({200, Current(1).dump()});
    // The last standings have the player first with half a second to go.
    EnterLocation(g, {200, Standings(0.5, 1).dump()});
    Phone& d = *g.d;
    // Replaced only after the location has loaded, so the earlier standings have been read and can
    // serve as the last ones.
    g.server.Set("GET_TOURNAMENT_STARTED", c.final);
    TournamentManager* m = manager(d);
    ASSERT_TRUE(d.RunUntil([&] { return m->isPanelDone; }, 30));
    // Runs on after the panel is complete, so that a second payment or an unwanted change of scene
    // would show.
    d.Step(150);
    d.Settle();
    EXPECT_EQ(d.engine.activeSceneName(), "WillowPond");
    EXPECT_EQ(textOf(d, "Canvas/TournamentDonePanel/Window/Rows/PlayerWiner/PlayerWinerText"),
              "Congratulations, you took first place! You won 210 coins");
    EXPECT_EQ(textOf(d, "Canvas/TournamentDonePanel/Window/Rows/Place1/Name"), "Bob");
    // The 1000 coins plus 210, which is 70 percent of the prize pool of 300. Paid twice it would
    // be 1420.
    EXPECT_EQ(coins(d), 1210);
  }
}

TEST(TournamentBadRepliesTest, FishReportsTheServerCouldNotTakeAreSentAgain) {
  Game g({200, Current(1).dump()});
  EnterLocation(g, {200, Standings(600, 2).dump()});
  Phone& d = *g.d;
  TournamentManager* m = manager(d);
  // Too busy: sent again a little later, until taken.
  g.server.Set("ADD_TOURNAMENT_FISH", {429, "ERROR"});
  // The report is refused as too busy, which means it was not counted, so sending it again cannot
  // count the fish twice.
  m->AddFishTournamentTarget(2, 1.5f);
  ASSERT_TRUE(d.RunUntil([&] { return g.server.Count("ADD_TOURNAMENT_FISH") >= 2; }));
  // Still one after two sendings: a repeat reuses the waiting report and adds no new one.
  EXPECT_EQ(m->pendingFishReports(), 1);
  g.server.Set("ADD_TOURNAMENT_FISH", {200, "1"});
  ASSERT_TRUE(d.RunUntil([&] { return d.Logged("fish added"); }));
  EXPECT_EQ(m->pendingFishReports(), 0);
  // Answers that may mean it was counted, or that it will never be, are not repeated.
  for (const Answer& a : {Answer{200, "0"}, Answer{200, "ERROR"}, Answer{200, "garbage"}, Answer{500, ""}}) {
    // A failure with status 500 is not repeated here, although a record check is: the server may
    // have counted the fish before it failed, and a repeat could count it again.
    g.server.Set("ADD_TOURNAMENT_FISH", a);
    int sent = g.server.Count("ADD_TOURNAMENT_FISH");
    m->AddFishTournamentTarget(1, 0.75f);
    d.Settle();
    // Long enough for a repeat to be sent if one were waiting. The count may rise by the first
    // sending only.
    d.Step(200);
    EXPECT_EQ(g.server.Count("ADD_TOURNAMENT_FISH"), sent + 1) << a.body;
    EXPECT_EQ(m->pendingFishReports(), 0);
  }
  // Reporting fish pays nothing by itself, whatever the server answers.
  EXPECT_EQ(coins(d), 1000);
}

}  // namespace
