// World records against the real game server on 127.0.0.1 (SQLite and PostgreSQL): kept fish
// that set, beat, equal or miss a record, from a fishing location and after leaving it; the
// prize paid once; the copy of the records refreshed after a record and at a location's start;
// checks kept in the store while the server is away and sent once it is back.
#include <gtest/gtest.h>

#include <string>

#include "fishing/active_equpment.h"
#include "online/fish_records.h"
#include "online/online_fixture.h"
#include "online/running_server.h"
#include "server/server_fixture.h"
#include "shell/language_manager.h"

namespace {

using onlinetest::Phone;
using onlinetest::serverUrl;

constexpr int kPerch = 2;
const char kLocation[] = "WillowPond";

class FishRecordsTest : public onlinetest::RunningServerTest {
 protected:

  // Logged in, in the menu, with nothing on its way.
  static void Ready(Phone& d) {
    ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged && d.inMenu(); }));
    d.Settle();
  }
  static void GoFishing(Phone& d) {
    ASSERT_TRUE(d.engine.LoadScene(kLocation));
    d.Step(2);
    d.Settle();
    ASSERT_NE(d.engine.FindObjectOfType<ActiveEqupment>(), nullptr);
  }
  // What the keep button does once the fish is in the keepnet.
  static void Keep(Phone& d, int fish, float kg) {
    d.engine.FindObjectOfType<ActiveEqupment>()->CheckPlayerFishRecord(fish, kg);
    d.Settle();
    d.Settle();  // the download a record starts
  }
  static float Record(Phone& d, int fish) { return d.game()->game_fish[static_cast<size_t>(fish)].Reccord; }
  static int Coins(Phone& d) { return d.store().GetInt("COINS", 0); }
  static std::string Notice(Phone& d) {
    GameObject* n = d.engine.Find("FishRecordPanel/MainText");
    return n ? n->GetComponent<Text>()->text : "";
  }
};
SERVER_BACKENDS(FishRecordsTest);

TEST_P(FishRecordsTest, KeptFishSetBeatEqualOrMissTheRecord) {
  MemoryPrefStore first;
  {
    Phone d(url());
    Ready(d);
    GoFishing(d);
    EXPECT_TRUE(d.Logged("START load reccords fish "));
    EXPECT_EQ(Record(d, kPerch), -1.0f);  // the server has no record yet
    const int coins = Coins(d);

    struct Step {
      const char* what;
      float kg;
      const char* log;     // the line the check leaves
      const char* notice;  // "" = none
      int prize;
      float recordAfter;
    } steps[] = {
        {"first perch: the first record", 1.25f, "ustanowiony rekord", "SET_FISH_RECORD", 0, 1.25f},
        {"exactly the record: not sent", 1.25f, "break records not reached", "", 0, 1.25f},
        {"lighter: not sent", 1.0f, "break records not reached", "", 0, 1.25f},
        {"heavier: own record beaten", 1.5f, "wlasny rekord pobity", "REACH_FISH_OWN_RECORD", 50, 1.5f},
    };
    int paid = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      d.log.clear();
      Keep(d, kPerch, s.kg);
      EXPECT_TRUE(d.Logged(s.log));
      EXPECT_EQ(d.LoggedStarting("checking reccord"), s.prize > 0 || std::string(s.notice) == "SET_FISH_RECORD");
      paid += s.prize;
      EXPECT_EQ(Coins(d), coins + paid);
      if (*s.notice) {
        EXPECT_EQ(Notice(d), LanguageManager::GetText(s.notice));
        EXPECT_TRUE(d.LoggedStarting("fish reccord: "));  // downloaded again after the record
        d.Step(150);  // the notice fades away
        EXPECT_EQ(d.engine.Find("FishRecordPanel"), nullptr);
      }
      EXPECT_FLOAT_EQ(Record(d, kPerch), s.recordAfter);
      EXPECT_TRUE(FishRecords::Instance()->PendingChecks().empty());
    }
    first = d.store();
  }

  // Another angler beats it: the big prize.
  MemoryPrefStore second;
  {
    Phone d(url());
    Ready(d);
    GoFishing(d);
    EXPECT_FLOAT_EQ(Record(d, kPerch), 1.5f);  // downloaded as the location started
    const int coins = Coins(d);
    Keep(d, kPerch, 2.0f);
    EXPECT_TRUE(d.Logged("rekord pobity"));
    EXPECT_EQ(Notice(d), LanguageManager::GetText("REACH_FISH_RECORD"));
    EXPECT_EQ(Coins(d), coins + 500);
    EXPECT_FLOAT_EQ(Record(d, kPerch), 2.0f);
  }

  // The first angler's copy is old until the next download: a fish between the two weights
  // goes out, and the server says no record.
  {
    Phone d(url(), &first);
    Ready(d);
    GoFishing(d);
    EXPECT_FLOAT_EQ(Record(d, kPerch), 2.0f);  // refreshed by the location's start
    d.game()->game_fish[kPerch].Reccord = 1.5f;  // as if that download had not come yet
    const int coins = Coins(d);
    d.log.clear();
    Keep(d, kPerch, 1.75f);
    EXPECT_TRUE(d.Logged("checking reccord"));
    EXPECT_FALSE(d.Logged("rekord pobity") || d.Logged("wlasny rekord pobity"));
    EXPECT_EQ(Notice(d), "");
    EXPECT_EQ(Coins(d), coins);
    EXPECT_TRUE(FishRecords::Instance()->PendingChecks().empty());
  }
  std::vector<std::pair<int, double>> records = harness->server->service().store().records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].first, kPerch);
  EXPECT_DOUBLE_EQ(records[0].second, 2.0);
}

TEST_P(FishRecordsTest, AnswerAfterLeavingTheLocationIsPaidOnceAndChecksOutliveAServerThatIsAway) {
  MemoryPrefStore saved;
  {
    Phone d(url());
    Ready(d);
    GoFishing(d);
    const int coins = Coins(d);
    Keep(d, kPerch, 1.0f);  // the first record
    ASSERT_EQ(Coins(d), coins);
    // A record kept just before leaving: the answer comes in the menu.
    d.engine.FindObjectOfType<ActiveEqupment>()->CheckPlayerFishRecord(kPerch, 1.4f);
    d.OpenMenu();
    d.Settle();
    d.Settle();
    EXPECT_TRUE(d.Logged("wlasny rekord pobity"));
    EXPECT_EQ(Coins(d), coins + 50);
    EXPECT_TRUE(FishRecords::Instance()->PendingChecks().empty());
    saved = d.store();
  }

  // The next run pays nothing again.
  {
    Phone d(url(), &saved);
    Ready(d);
    d.Step(60);
    d.Settle();
    EXPECT_EQ(Coins(d), saved.GetInt("COINS", 0));
    EXPECT_FALSE(d.LoggedStarting("checking reccord"));
  }

  // The server is away (nothing listens on its port): the check waits in the store...
  MemoryPrefStore away;
  {
    const int port = harness->server->port();
    harness->stop();
    Phone d(serverUrl(port), &saved);
    d.Step(90);
    GoFishing(d);
    d.engine.FindObjectOfType<ActiveEqupment>()->CheckPlayerFishRecord(kPerch, 2.25f);
    d.Step(200);  // tries and waits again; play goes on
    EXPECT_EQ(d.engine.activeSceneName(), kLocation);
    std::vector<StoredText::Fish> pending = FishRecords::Instance()->PendingChecks();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].ID, kPerch);
    EXPECT_FLOAT_EQ(pending[0].weight, 2.25f);
    EXPECT_EQ(Coins(d), saved.GetInt("COINS", 0));
    away = d.store();
  }

  // ...and goes out in the next run, once the account has logged in.
  harness->config.database = "";
  harness->start();
  {
    Phone d(url(), &away);
    ASSERT_TRUE(d.RunUntil([&] { return d.Logged("wlasny rekord pobity"); }, 30));
    d.Settle();
    EXPECT_EQ(Coins(d), away.GetInt("COINS", 0) + 50);
    EXPECT_TRUE(FishRecords::Instance()->PendingChecks().empty());
    EXPECT_FALSE(d.store().HasKey(FishRecords::kPendingKey));
  }
}

}  // namespace
