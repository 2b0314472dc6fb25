// The ranking lists on a table of 20,000 seeded players (ties, banned players, players
// who never saved, record holders), checked against a count over the whole table:
// the best hundred in order with ties to the lower id, and the asking player's place,
// before and after saves, a record and a ban move players.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/database.h"
#include "server/player_seed.h"
#include "server/ranking_order.h"
#include "server/schema.h"
#include "server/text_number.h"
#include "server_fixture.h"

namespace servertest {
namespace {

constexpr int64_t kSeeded = 20000;

struct Listed {
  int64_t id;
  double value;
};

struct ListCase {
  const char* query;
  const char* column;
  bool recordHolders;  // only players holding a record
};

const ListCase kListCases[] = {{"GET_WORLD_RANKING", "world_score", false},
                               {"GET_FISHES_RANKING", "total_fish", false},
                               {"FISHES_WEIGHT", "total_weight", false},
                               {"GET_TOTAL_RECORDS_RANKING", "records_held", true}};

class RankingScaleTest : public ServerTest {
 protected:
  // Every listed player by a read of the whole table, best first, ties to the lower id.
  std::vector<Listed> bruteForce(const ListCase& list) {
    auto db = gameserver::openDatabase(harness->databaseUrl(), 1);
    std::vector<Listed> out;
    db->read([&](gameserver::Session& s) {
      out.clear();
      for (const auto& r : s.query(std::string("SELECT id, ") + list.column +
                                   " FROM players WHERE banned = 0 AND profile IS NOT NULL" +
                                   (list.recordHolders ? " AND records_held > 0" : ""))) {
        out.push_back({r.asInt(0), r.asDouble(1)});
      }
    });
    std::sort(out.begin(), out.end(),
              [](const Listed& a, const Listed& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; });
    return out;
  }

  std::string score(const ListCase& list, double value) {
    if (std::string(list.column) == "total_weight") return gameserver::formatWeight(value);
    return std::to_string(static_cast<int64_t>(value));
  }

  // The list as the server gives it to each asker, checked against the table.
  void checkList(const ListCase& list, const std::vector<int64_t>& askers) {
    std::vector<Listed> expected = bruteForce(list);
    for (int64_t asking : askers) checkAnswer(list, expected, asking);
  }
  void checkAnswer(const ListCase& list, const std::vector<Listed>& expected, int64_t asking) {
    SCOPED_TRACE(std::string(list.query) + " asked by " + std::to_string(asking));
    auto rows = splitEntries(harness->ask({{"QUERY", list.query}, {"PLAYER_ID", std::to_string(asking)}}));
    size_t best = std::min<size_t>(100, expected.size());
    ASSERT_GE(rows.size(), best);
    for (size_t i = 0; i < best; ++i) {
      ASSERT_GE(rows[i].size(), 4u);
      EXPECT_EQ(rows[i][0], std::to_string(expected[i].id)) << "place " << i + 1;
      EXPECT_EQ(rows[i][2], score(list, expected[i].value)) << "place " << i + 1;
    }
    auto me = std::find_if(expected.begin(), expected.end(), [&](const Listed& l) { return l.id == asking; });
    size_t place = static_cast<size_t>(me - expected.begin()) + 1;
    if (me == expected.end() || place <= 100) {
      EXPECT_EQ(rows.size(), best) << "no own line for a player in the hundred or off the list";
      return;
    }
    ASSERT_EQ(rows.size(), best + 1);
    ASSERT_EQ(rows.back().size(), 5u);
    EXPECT_EQ(rows.back()[0], std::to_string(asking));
    EXPECT_EQ(rows.back()[2], score(list, me->value));
    EXPECT_EQ(rows.back()[4], std::to_string(place));
  }

  // Askers: a spread over the table, both ends of a run of ties, the last player, a banned
  // one and one who never saved.
  std::vector<int64_t> askers(const ListCase& list) {
    std::vector<Listed> all = bruteForce(list);
    std::vector<int64_t> out = {97, 89, all.back().id, all[100].id, all[99].id};
    for (size_t i = 1; i < all.size(); ++i) {
      if (all[i].value == all[i - 1].value && i > 200) {
        size_t end = i;
        while (end + 1 < all.size() && all[end + 1].value == all[i].value) ++end;
        out.push_back(all[i - 1].id);
        out.push_back(all[end].id);
        break;
      }
    }
    std::mt19937 rng(7);
    for (int k = 0; k < 12; ++k) out.push_back(all[rng() % all.size()].id);
    return out;
  }
};

TEST_P(RankingScaleTest, ListsAndPlacesMatchACountOverTheTable) {
  {
    auto db = gameserver::openDatabase(harness->databaseUrl(), 1);
    gameserver::migrateSchema(*db);
    gameserver::seedPlayers(*db, {kSeeded, true});
  }
  harness->start();
  for (const ListCase& list : kListCases) checkList(list, askers(list));

  // Seeded players have no token: saves move them without one.
  auto save = [&](int64_t id, int64_t fish, const std::string& kg) {
    EXPECT_EQ(harness->ask(saveFields(id, {{"TOTAL_FISH", std::to_string(fish)}, {"TOTAL_FISH_WEIGHT", kg}})),
              "SUCCESS");
  };
  save(15001, 6000, "9000.5");  // to the top of two lists
  save(123, 4998, "0");         // to the bottom of the weight list, into a run of ties on the fish list
  save(89, 10, "1.5");          // a first save puts a player on the lists
  auto records = harness->ask({{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", "4321"}, {"FISH_ID", "3"},
                               {"FISH_WEIGHT", "2.5"}});
  EXPECT_EQ(records, "SET_RECORD");
  ASSERT_TRUE(harness->server->service().store().setBanned(7001, true));
  for (const ListCase& list : kListCases) checkList(list, {15001, 123, 89, 4321, 7001, 19999});
}

// A save's move in the lists is applied after its reply: a list asked for by another
// connection right after the reply must already show it, while other players save and
// ask at the same time.
TEST_P(RankingScaleTest, AListAskedAfterASaveShowsItFromAnyConnection) {
  harness->start();
  constexpr int kSavers = 4;
  constexpr int kRounds = 60;
  std::vector<Player> players;
  for (int i = 0; i < kSavers; ++i) players.push_back(harness->registerPlayer());
  std::vector<std::thread> threads;
  std::atomic<int> stale{0};
  for (int t = 0; t < kSavers; ++t) {
    threads.emplace_back([&, t] {
      httplib::Client saver("127.0.0.1", harness->server->port());
      httplib::Client asker("127.0.0.1", harness->server->port());
      const Player& me = players[static_cast<size_t>(t)];
      for (int round = 1; round <= kRounds; ++round) {
        std::string fish = std::to_string(round * 10 + t);
        std::string body;
        for (const auto& [k, v] : saveFields(me.id, {{"TOTAL_FISH", fish}, {"TOTAL_FISH_WEIGHT", "1.5"}})) {
          body += (body.empty() ? "" : "&") + httplib::detail::encode_query_param(k) + '=' +
                  httplib::detail::encode_query_param(v);
        }
        auto saved = saver.Post("/", {{"X-Player-Token", me.token}}, body, "application/x-www-form-urlencoded");
        if (!saved || saved->body != "SUCCESS") {
          ++stale;
          continue;
        }
        auto list = asker.Post("/", "QUERY=GET_FISHES_RANKING&PLAYER_ID=" + std::to_string(me.id),
                               "application/x-www-form-urlencoded");
        bool shown = false;
        for (const auto& row : splitEntries(list ? list->body : "")) {
          if (row.size() >= 4 && row[0] == std::to_string(me.id)) shown = row[2] == fish;
        }
        if (!shown) ++stale;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(stale.load(), 0);
}

SERVER_BACKENDS(RankingScaleTest);

}  // namespace
}  // namespace servertest

namespace servertest {
namespace {

// The in-memory order against a plain sorted list under random moves, entries and
// departures: the order itself, what place() reports as changed, and whether a move
// touched the best n (which renews the cached text of the best), across many blocks.
TEST(RankingOrderTest, MovesMatchASortedListAndReportTheBest) {
  constexpr size_t kBest = 100;
  gameserver::RankingOrder order;
  std::map<int64_t, double> model;  // id -> value of the listed
  auto sorted = [&] {
    std::vector<gameserver::RankingOrder::Entry> all;
    for (const auto& [id, value] : model) all.push_back({value, id});
    std::sort(all.begin(), all.end(), gameserver::RankingOrder::before);
    return all;
  };
  auto amongBest = [&](int64_t id) {
    std::vector<gameserver::RankingOrder::Entry> all = sorted();
    for (size_t i = 0; i < all.size() && i < kBest; ++i) {
      if (all[i].id == id) return true;
    }
    return false;
  };
  std::mt19937 rng(11);
  for (int step = 0; step < 6000; ++step) {
    int64_t id = 1 + static_cast<int64_t>(rng() % 1500);
    // Few distinct values, so ties (broken by the lower id) are common.
    std::optional<double> value;
    if (rng() % 6 != 0) value = static_cast<double>(rng() % 400);
    auto old = model.find(id);
    bool changes = value ? old == model.end() || old->second != *value : old != model.end();
    bool touchesBest = old != model.end() && amongBest(id);
    if (value) model[id] = *value;
    else model.erase(id);
    touchesBest = changes && (touchesBest || (value && amongBest(id)));
    bool nearTop = false;
    ASSERT_EQ(order.place(id, value, kBest, nearTop), changes) << "step " << step;
    ASSERT_EQ(changes && nearTop, touchesBest) << "step " << step;
    if (step % 500 == 0 || step == 5999) {
      std::vector<gameserver::RankingOrder::Entry> want = sorted(), got = order.top(want.size());
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].id, want[i].id) << "place " << i + 1 << " at step " << step;
        ASSERT_EQ(got[i].value, want[i].value);
        ASSERT_EQ(order.ahead(want[i].id, want[i].value), static_cast<int64_t>(i));
      }
    }
  }
}

}  // namespace
}  // namespace servertest
