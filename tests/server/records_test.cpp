// Fish records, weekly records, species bounds, rate limits and the five rankings.

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "server_fixture.h"

namespace servertest {
namespace {

class RecordTest : public ServerTest {
 protected:
  std::string check(const Player& p, int fish, const std::string& weight) {
    return harness->ask({{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", std::to_string(p.id)},
                         {"FISH_ID", std::to_string(fish)}, {"FISH_WEIGHT", weight}},
                        p.token);
  }
  std::vector<std::vector<std::string>> list(const std::string& query, const Player& asking) {
    std::string reply = harness->ask({{"QUERY", query}, {"PLAYER_ID", std::to_string(asking.id)}});
    auto out = splitEntries(reply);
    for (const auto& entry : out) EXPECT_FALSE(entry.size() == 1 && entry[0].empty()) << reply;
    return out;
  }
};

TEST_P(RecordTest, RecordAnswersFollowTheHolder) {
  harness->start();
  Player a = harness->registerPlayer();
  Player b = harness->registerPlayer();
  EXPECT_EQ(check(a, 2, "1.5"), "SET_RECORD");
  EXPECT_EQ(check(b, 2, "1.5"), "NO_RECORD");  // equal is not beaten
  EXPECT_EQ(check(b, 2, "1.2"), "NO_RECORD");
  EXPECT_EQ(check(a, 2, "1.75"), "REACH_OWN_RECORD");
  EXPECT_EQ(check(b, 2, "2.05"), "REACH_RECORD");
  EXPECT_EQ(check(a, 0, "0.3"), "SET_RECORD");
  auto records = nlohmann::json::parse(harness->ask({{"QUERY", "GET_FISH_RECORDS"}}));
  // Keys run from 0 without a gap; species 1 has no record yet.
  EXPECT_EQ(records, nlohmann::json({{"FISH_0", 0.3}, {"FISH_1", 0.0}, {"FISH_2", 2.05}}));

  // Record counts follow the holder.
  auto holders = list("GET_TOTAL_RECORDS_RANKING", a);
  EXPECT_TRUE(holders.empty());  // nobody saved a profile yet, so nobody is listed
  harness->ask(saveFields(a.id), a.token);
  harness->ask(saveFields(b.id), b.token);
  holders = list("GET_TOTAL_RECORDS_RANKING", a);
  ASSERT_EQ(holders.size(), 2u);
  EXPECT_EQ(holders[0][2], "1");
  EXPECT_EQ(holders[1][2], "1");
}

TEST_P(RecordTest, SpeciesBoundsRefuseImpossibleCatches) {
  harness->config.speciesMaxWeight = {{0, 2.0}, {3, 40.0}};
  harness->config.speciesCount = 5;
  harness->start();
  Player p = harness->registerPlayer();
  EXPECT_EQ(check(p, 0, "2.5"), "ERROR");
  EXPECT_EQ(check(p, 0, "2"), "SET_RECORD");
  EXPECT_EQ(check(p, 1, "500"), "SET_RECORD");  // no bound for species 1
  EXPECT_EQ(check(p, 5, "1"), "ERROR");        // only five species
  auto records = nlohmann::json::parse(harness->ask({{"QUERY", "GET_FISH_RECORDS"}}));
  EXPECT_EQ(records.size(), 5u);
  EXPECT_EQ(records["FISH_0"], 2.0);
}

TEST_P(RecordTest, RecordChecksAreRateLimitedPerPlayer) {
  harness->config.recordChecks = {6, 3};  // three at once, then one every ten seconds
  harness->start();
  Player a = harness->registerPlayer();
  Player b = harness->registerPlayer();
  for (int i = 0; i < 3; ++i) EXPECT_NE(check(a, 1, std::to_string(i + 1)), "ERROR");
  HttpReply limited = harness->post({{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", std::to_string(a.id)},
                                     {"FISH_ID", "1"}, {"FISH_WEIGHT", "9"}},
                                    a.token);
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.body, "ERROR");
  auto retry = limited.headers.find("Retry-After");
  ASSERT_NE(retry, limited.headers.end());
  EXPECT_EQ(retry->second, "10");
  EXPECT_EQ(check(b, 1, "0.5"), "NO_RECORD");  // another player is not held back
  harness->clock += 10000;
  EXPECT_EQ(check(a, 1, "9"), "REACH_OWN_RECORD");
  // The refused check changed nothing.
  EXPECT_EQ(nlohmann::json::parse(harness->ask({{"QUERY", "GET_FISH_RECORDS"}}))["FISH_1"], 9.0);
}

TEST_P(RecordTest, WeeklyRecordsStartAgainOnMondayUtc) {
  harness->config.speciesCount = 3;
  // Sunday 2023-11-19 23:59:59 UTC.
  harness->clock = 1700438399000;
  harness->start();
  Player a = harness->registerPlayer();
  Player b = harness->registerPlayer();
  harness->ask({{"QUERY", "CHANGE_NAME"}, {"PLAYER_ID", std::to_string(a.id)}, {"NEW_NAME", "Ann"}}, a.token);
  check(a, 1, "3.25");
  check(b, 1, "2");  // lighter: the week's record stays Ann's
  auto week = list("GET_FISH_WEEKLY_RECORDS", a);
  ASSERT_EQ(week.size(), 3u);
  EXPECT_EQ(week[0], (std::vector<std::string>{"-1", "0", "", "0", ""}));
  EXPECT_EQ(week[1], (std::vector<std::string>{std::to_string(a.id), "1", "Ann", "3.25", ""}));
  EXPECT_EQ(week[2][0], "-1");

  harness->clock += 1000;  // Monday 00:00:00
  week = list("GET_FISH_WEEKLY_RECORDS", a);
  ASSERT_EQ(week.size(), 3u);
  EXPECT_EQ(week[1][0], "-1");
  EXPECT_EQ(check(b, 1, "1"), "NO_RECORD");  // the all-time record still stands
  week = list("GET_FISH_WEEKLY_RECORDS", a);
  EXPECT_EQ(week[1][0], std::to_string(b.id));
  EXPECT_EQ(week[1][3], "1");
}

TEST_P(RecordTest, RankingsListTheBestHundredAndTheAskingPlayer) {
  harness->start();
  std::vector<Player> players;
  for (int i = 0; i < 103; ++i) {
    Player p = harness->registerPlayer();
    // Fish counts 103 down to 1; weights rise with the id instead.
    harness->ask(saveFields(p.id, {{"TOTAL_FISH", std::to_string(103 - i)},
                                   {"TOTAL_FISH_WEIGHT", std::to_string(i) + ".5"},
                                   {"LEVEL", "1"}, {"AWARDS", "0"}}),
                 p.token);
    players.push_back(p);
  }
  Player last = players.back();
  auto fish = list("GET_FISHES_RANKING", last);
  ASSERT_EQ(fish.size(), 101u);
  EXPECT_EQ(fish[0][0], std::to_string(players[0].id));
  EXPECT_EQ(fish[0][2], "103");
  EXPECT_EQ(fish[99][2], "4");
  EXPECT_EQ(fish[100][0], std::to_string(last.id));  // the asking player, outside the hundred
  EXPECT_EQ(fish[100][2], "1");
  EXPECT_EQ(fish[100][4], "103");  // its real place follows the picture address
  EXPECT_EQ(fish[0].size(), 4u);

  auto weight = list("FISHES_WEIGHT", last);
  ASSERT_EQ(weight.size(), 100u);  // the asking player leads this one
  EXPECT_EQ(weight[0][0], std::to_string(last.id));
  EXPECT_EQ(weight[0][2], "102.5");

  // World score: level x 100 + awards x 1000 + records x 500 + whole kilograms.
  check(players[5], 0, "1");
  auto world = list("GET_WORLD_RANKING", players[5]);
  ASSERT_EQ(world.size(), 100u);
  EXPECT_EQ(world[0][0], std::to_string(players[5].id));
  EXPECT_EQ(world[0][2], std::to_string(100 + 500 + 5));
  EXPECT_EQ(world[1][2], std::to_string(100 + 102));

  // A banned player leaves every list.
  harness->server->service().store().setBanned(last.id, true);
  weight = list("FISHES_WEIGHT", players[0]);
  EXPECT_NE(weight[0][0], std::to_string(last.id));
}

// Two server processes on one database: changes through this one show at once, changes
// through the other within about a second, and the asking player's own entry at once.
TEST_P(RecordTest, RankingsFollowAnotherServerWithinASecond) {
  harness->start();
  gameserver::ServerConfig otherConfig = harness->config;
  gameserver::GameServer other(otherConfig);
  ASSERT_TRUE(other.Start("127.0.0.1", 0));
  httplib::Client otherClient("127.0.0.1", other.port());
  auto saveThroughOther = [&](const Player& p, const std::string& fish) {
    Fields f = saveFields(p.id, {{"TOTAL_FISH", fish}});
    std::string body;
    for (const auto& [k, v] : f) {
      body += (body.empty() ? "" : "&") + k + "=" + httplib::detail::encode_query_param(v);
    }
    auto res = otherClient.Post("/", {{"X-Player-Token", p.token}}, body, "application/x-www-form-urlencoded");
    return res ? res->body : "";
  };

  std::vector<Player> players;
  for (int i = 0; i < 102; ++i) {
    players.push_back(harness->registerPlayer());
    ASSERT_EQ(harness->ask(saveFields(players.back().id, {{"TOTAL_FISH", std::to_string(200 + i)}}), players.back().token),
              "SUCCESS");
  }
  Player low = harness->registerPlayer();
  ASSERT_EQ(harness->ask(saveFields(low.id, {{"TOTAL_FISH", "1"}}), low.token), "SUCCESS");
  auto fish = list("GET_FISHES_RANKING", low);
  ASSERT_EQ(fish.size(), 101u);
  EXPECT_EQ(fish[0][2], "301");
  EXPECT_EQ(fish[100][2], "1");  // the asking player, outside the hundred

  // Through the other server: the own entry at once, the hundred within about a second.
  ASSERT_EQ(saveThroughOther(low, "5000"), "SUCCESS");
  fish = list("GET_FISHES_RANKING", low);
  ASSERT_FALSE(fish.empty());
  EXPECT_TRUE(fish.back()[0] == std::to_string(low.id) && fish.back()[2] == "5000");
  ASSERT_EQ(fish.back().size(), 5u);
  EXPECT_EQ(fish.back()[4], "1") << "the fresh count puts the player first, ahead of his own older entry";
  auto start = std::chrono::steady_clock::now();
  while (list("GET_FISHES_RANKING", players[0])[0][0] != std::to_string(low.id) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  fish = list("GET_FISHES_RANKING", players[0]);
  ASSERT_EQ(fish.size(), 101u);
  EXPECT_EQ(fish[0][0], std::to_string(low.id));
  EXPECT_EQ(fish[0][2], "5000");
  EXPECT_EQ(fish[100][0], std::to_string(players[0].id));  // pushed out of the hundred
  EXPECT_EQ(fish[100][4], "103");  // behind the new leader and the other 101

  // Through this server the list follows at once.
  ASSERT_EQ(harness->ask(saveFields(players[0].id, {{"TOTAL_FISH", "6000"}}), players[0].token), "SUCCESS");
  fish = list("GET_FISHES_RANKING", low);
  ASSERT_EQ(fish.size(), 100u);
  EXPECT_EQ(fish[0][0], std::to_string(players[0].id));
  EXPECT_EQ(fish[1][0], std::to_string(low.id));
  other.Stop();
}

SERVER_BACKENDS(RecordTest);

}  // namespace
}  // namespace servertest
