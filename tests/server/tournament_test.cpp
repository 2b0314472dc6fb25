// Scheduled tournaments: availability, joins, the boundaries of the end, standings.

#include <nlohmann/json.hpp>

#include <thread>

#include "server_fixture.h"

namespace servertest {
namespace {

// Drives the tournament queries through the server harness, with a clock that the tests set by
// hand. The fixture fills the schedule and puts the clock ten minutes into slot 0; a test may
// still change the config, then starts the server, registers players, and joins, hands in fish and
// reads the summary or the standings. Moving the clock forward is what crosses the end of a
// tournament or reaches the next slot.
constexpr int64_t kMinute = 60000;
// Slot 0 starts at this moment; a slot every 60 minutes, each running 30 minutes.
constexpr int64_t kFirst = 1700000000000;

// SetUp does not start the server, so each test can adjust harness->config first and then has to
// call start() before it registers a player.
class TournamentTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one must stop by itself
    // before it touches the harness.
    if (IsSkipped()) return;
    auto& s = harness->config.schedule;
    s.firstStartMs = kFirst;
    s.intervalMinutes = 60;
    s.lengthMinutes = 30;
    // With two locations and two goals the tests expect slot 0 to give location 4 and goal 1, slot
    // 1 location 6 and goal 1, and slot 2 goal 2.
    s.locations = {4, 6};
    s.goals = {1, 2};
    s.entryFee = 250;
    s.maxParticipants = 3;
    harness->config.tournamentFish = {6000, 1000};
    harness->clock = kFirst + 10 * kMinute;
  }
  // The two reading helpers send no token, while join and fish pass the player's.
  nlohmann::json current(const Player& p) {
    return nlohmann::json::parse(
        harness->ask({{"QUERY", "GET_CURRENT_TOURNAMENT"}, {"PLAYER_ID", std::to_string(p.id)}}));
  }
  std::string join(const Player& p, int64_t t) {
    return harness->ask(
        {{"QUERY", "JOIN_TOURNAMENT"}, {"PLAYER_ID", std::to_string(p.id)}, {"TOURNAMENT_ID", std::to_string(t)}},
        p.token);
  }
  // The weight is passed as text, so a test decides exactly what is sent. The answer is "1" for a
  // counted fish and "0" for a refused one.
  std::string fish(const Player& p, int64_t t, const std::string& weight, int species = 1) {
    return harness->ask({{"QUERY", "ADD_TOURNAMENT_FISH"}, {"PLAYER_ID", std::to_string(p.id)},
                         {"TOURNAMENT_ID", std::to_string(t)}, {"FISH_WEIGHT", weight},
                         {"FISH_ID", std::to_string(species)}},
                        p.token);
  }
  nlohmann::json standings(const Player& p, int64_t t) {
    return nlohmann::json::parse(harness->ask(
        {{"QUERY", "GET_TOURNAMENT_STARTED"}, {"PLAYER_ID", std::to_string(p.id)}, {"TOURNAMENT_ID", std::to_string(t)}}));
  }
};

TEST_P(TournamentTest, SummaryWhileRunningAndMinutesToTheNextOne) {
  harness->start();
  Player p = harness->registerPlayer();
  auto t = current(p);
  EXPECT_EQ(t["NOT_AVAILABLE"], 0);
  EXPECT_EQ(t["LOCATION_ID"], 4);
  EXPECT_EQ(t["TARGET_ID"], 1);
  EXPECT_EQ(t["ENTRY_FEE"], 250);
  // The JSON type is part of the check: some counts are sent as strings and others as numbers, and
  // "3" does not equal 3.
  EXPECT_EQ(t["MAX_PARTICIPANTS"], "3");
  EXPECT_EQ(t["PARTICIPANTS_COUNT"], "0");
  EXPECT_EQ(t["PRIZEPOOL"], "0");
  EXPECT_EQ(t["IS_JOINED"], 0);
  // Despite its name the field holds the seconds left: the tournament runs 30 minutes, 10 have
  // passed, so 20 * 60 = 1200.
  EXPECT_DOUBLE_EQ(t["TIME_STARTED"].get<double>(), 20 * 60.0);
  int64_t id = t["ID"];
  EXPECT_EQ(current(p)["ID"], id);  // one tournament per slot, however often asked

  ASSERT_EQ(join(p, id), "1");
  t = current(p);
  EXPECT_EQ(t["IS_JOINED"], 1);
  EXPECT_EQ(t["PARTICIPANTS_COUNT"], "1");
  EXPECT_EQ(t["PRIZEPOOL"], "250");
  EXPECT_EQ(join(p, id), "0");  // a second join would charge the fee twice

  // For the summary the tournament is already over at this very millisecond, although a fish
  // handed in at the same moment still counts (see the next test).
  harness->clock = kFirst + 30 * kMinute;  // the end of slot 0
  t = current(p);
  EXPECT_EQ(t["NOT_AVAILABLE"], 1);
  EXPECT_EQ(t["TIME_NEXT"], "30");
  // 59999 ms remain, just under a minute, and are rounded up to 1 rather than down to 0.
  harness->clock = kFirst + 59 * kMinute + 1;
  EXPECT_EQ(current(p)["TIME_NEXT"], "1");
  harness->clock = kFirst + 60 * kMinute;  // slot 1: the next location and the same goal
  t = current(p);
  EXPECT_EQ(t["LOCATION_ID"], 6);
  EXPECT_EQ(t["TARGET_ID"], 1);
  EXPECT_NE(t["ID"], id);
  harness->clock = kFirst + 120 * kMinute;  // slot 2: every location meets the next goal
  EXPECT_EQ(current(p)["TARGET_ID"], 2);
  // An unknown tournament answers "ERROR", unlike the plain "0" of a refused join.
  EXPECT_EQ(join(p, 99999), "ERROR");
}

TEST_P(TournamentTest, EndBoundariesForFishAndJoins) {
  harness->start();
  Player a = harness->registerPlayer();
  Player late = harness->registerPlayer();
  int64_t id = current(a)["ID"];
  ASSERT_EQ(join(a, id), "1");
  EXPECT_EQ(fish(a, id, "1.00"), "1");
  // The two rules differ at this moment: the fish is still accepted, the join no longer is.
  harness->clock = kFirst + 30 * kMinute;  // the exact end
  EXPECT_EQ(fish(a, id, "2.00"), "1");
  EXPECT_EQ(join(late, id), "0");
  harness->clock += 1;  // one millisecond after it
  EXPECT_EQ(fish(a, id, "4.00"), "0");
  auto s = standings(a, id);
  EXPECT_EQ(s["NOT_AVAILABLE"], 0);
  // 1.00 + 2.00 = 3; the 4.00 came one millisecond too late and adds nothing.
  EXPECT_EQ(s["PLAYER_TARGET_VALUE"], "3");  // goal 1: total weight of the two counted fish
  // The time left stops at zero after the end and does not turn negative.
  EXPECT_DOUBLE_EQ(s["TIME_STARTED"].get<double>(), 0.0);
  harness->clock += kMinute;
  EXPECT_EQ(join(late, id), "0");
  EXPECT_EQ(fish(late, id, "1.00"), "0");
}

TEST_P(TournamentTest, FullTournamentAndTwoJoinsRacingForTheLastPlace) {
  // Two places, one of them taken by first, leave exactly one for the racers.
  harness->config.schedule.maxParticipants = 2;
  harness->start();
  Player first = harness->registerPlayer();
  int64_t id = current(first)["ID"];
  ASSERT_EQ(join(first, id), "1");
  for (int round = 0; round < 5; ++round) {
    if (round > 0) {
      // Each round: a fresh tournament with one place left.
      harness->clock += 60 * kMinute;
      id = current(first)["ID"];
      ASSERT_EQ(join(first, id), "1");
    }
    Player x = harness->registerPlayer();
    Player y = harness->registerPlayer();
    std::string rx, ry;
    {
      ServerHarness& h = *harness;
      // Each racer uses its own HTTP client and writes to its own string, so the threads meet only
      // inside the server.
      auto racer = [&h, id](const Player& p, std::string& out) {
        httplib::Client c("127.0.0.1", h.server->port());
        auto res = c.Post("/", {{"X-Player-Token", p.token}},
                          "QUERY=JOIN_TOURNAMENT&PLAYER_ID=" + std::to_string(p.id) + "&TOURNAMENT_ID=" + std::to_string(id),
                          "application/x-www-form-urlencoded");
        // Without a response this text matches neither "1" nor "0", so the check below fails and
        // shows the reason.
        out = res ? res->body : "transport error";
      };
      // std::thread copies its arguments unless they are wrapped. The wrapped players and strings
      // must outlive both threads, which the joins ensure.
      std::thread tx(racer, std::cref(x), std::ref(rx));
      std::thread ty(racer, std::cref(y), std::ref(ry));
      tx.join();
      ty.join();
    }
    // Either racer may win, but never both or neither.
    EXPECT_TRUE((rx == "1" && ry == "0") || (rx == "0" && ry == "1")) << rx << " / " << ry;
    EXPECT_EQ(current(first)["PARTICIPANTS_COUNT"], "2");
  }
  // id still names the last round's tournament, which is full by now.
  Player third = harness->registerPlayer();
  EXPECT_EQ(join(third, id), "0");
}

TEST_P(TournamentTest, StandingsPodiumOwnLineAndPrizePool) {
  // Six players join, more than the fixture's three places would allow.
  harness->config.schedule.maxParticipants = 10;
  harness->config.schedule.goals = {2};  // heaviest fish
  harness->start();
  std::vector<Player> players;
  for (int i = 0; i < 6; ++i) players.push_back(harness->registerPlayer());
  int64_t id = current(players[0])["ID"];
  for (const Player& p : players) ASSERT_EQ(join(p, id), "1");
  harness->ask({{"QUERY", "CHANGE_NAME"}, {"PLAYER_ID", std::to_string(players[1].id)}, {"NEW_NAME", "Big One"}},
               players[1].token);
  fish(players[0], id, "1.10", 3);
  fish(players[1], id, "5.25", 7);
  fish(players[1], id, "0.40", 2);  // lighter: the best stays
  fish(players[2], id, "2.00", 4);
  fish(players[3], id, "2.00", 4);  // same weight later: behind players[2]
  fish(players[4], id, "0.50", 1);

  // The order is 5.25, 2.00, 2.00, 1.10, 0.50, so the asking player is fifth. The fields starting
  // with 4_ carry the asker's own line, not fourth place, which belongs to players[0] with 1.10.
  auto s = standings(players[4], id);
  EXPECT_EQ(s["NOT_AVAILABLE"], 0);
  EXPECT_EQ(s["IS_JOINED"], 1);
  EXPECT_EQ(s["TARGET_ID"], 2);
  // A number here, while the summary sends the prize pool as a string.
  EXPECT_EQ(s["PRIZEPOOL"], 6 * 250);
  EXPECT_EQ(s["PARTICIPANTS_COUNT"], "6");
  EXPECT_EQ(s["1_PLAYER_NAME"], "Big One");
  EXPECT_DOUBLE_EQ(s["1_PLAYER_VALUE"].get<double>(), 5.25);
  EXPECT_EQ(s["1_PLAYER_FISH_ID"], 7);
  EXPECT_EQ(s["1_PLAYER_AVATAR"], "");
  EXPECT_EQ(s["2_PLAYER_NAME"], players[2].name);
  EXPECT_EQ(s["3_PLAYER_NAME"], players[3].name);
  EXPECT_EQ(s["4_PLAYER_NAME"], players[4].name);
  EXPECT_EQ(s["PLAYER_POSITION_COUNT"], 5);
  EXPECT_EQ(s["PLAYER_TARGET_VALUE"], "0.5");
  EXPECT_EQ(s["4_PLAYER_FISH_ID"], 1);

  // Without a fish a player has no result and no podium place.
  s = standings(players[5], id);
  EXPECT_EQ(s["PLAYER_TARGET_VALUE"], "0");
  // Five players have a result, so the one without any comes after them, at 6.
  EXPECT_EQ(s["PLAYER_POSITION_COUNT"], 6);

  // Not joined, and an unknown tournament.
  Player outsider = harness->registerPlayer();
  s = standings(outsider, id);
  EXPECT_EQ(s["IS_JOINED"], 0);
  EXPECT_EQ(s["4_PLAYER_NAME"], "-1");
  EXPECT_EQ(fish(outsider, id, "1.00"), "0");
  // The whole object is compared: an unknown tournament returns this one field and nothing else.
  EXPECT_EQ(standings(outsider, 424242), nlohmann::json({{"NOT_AVAILABLE", 1}}));
}

TEST_P(TournamentTest, EmptyPlacesAndMostFishGoal) {
  // Goal 0 counts fish, so the two catches below give 2 whatever they weigh.
  harness->config.schedule.goals = {0};
  harness->start();
  Player a = harness->registerPlayer();
  int64_t id = current(a)["ID"];
  ASSERT_EQ(join(a, id), "1");
  fish(a, id, "0.25");
  fish(a, id, "0.75");
  auto s = standings(a, id);
  EXPECT_EQ(s["1_PLAYER_NAME"], a.name);
  EXPECT_EQ(s["1_PLAYER_VALUE"], 2);
  EXPECT_EQ(s["2_PLAYER_NAME"], "-1");
  EXPECT_EQ(s["3_PLAYER_NAME"], "-1");
  EXPECT_EQ(s["PLAYER_POSITION_COUNT"], 1);
  EXPECT_EQ(s["PLAYER_TARGET_VALUE"], "2");
}

TEST_P(TournamentTest, TournamentNowStartsOneAtOnce) {
  // Slot 0 ended 15 minutes ago and slot 1 is 15 minutes away, so the schedule alone would offer
  // nothing now.
  harness->clock = kFirst + 45 * kMinute;  // between two slots
  harness->config.tournamentNow = true;
  harness->start();
  Player p = harness->registerPlayer();
  auto t = current(p);
  EXPECT_EQ(t["NOT_AVAILABLE"], 0);
  // The full 30 minutes are left, so the tournament began at the current clock and not at a slot
  // border.
  EXPECT_DOUBLE_EQ(t["TIME_STARTED"].get<double>(), 30 * 60.0);
  EXPECT_EQ(t["LOCATION_ID"], 4);
}

SERVER_BACKENDS(TournamentTest);

}  // namespace
}  // namespace servertest
