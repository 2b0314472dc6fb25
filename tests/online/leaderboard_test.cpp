// The rankings screen against the real game server on 127.0.0.1 (SQLite and PostgreSQL):
// reached from the main menu's button, every list fetched and shown with the player's own
// row tinted and the own line in the foot, paging in both directions, each list fetched once
// per visit, and the way back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/leaderboard_manager.h"
#include "online/online_fixture.h"
#include "online/rankings_item.h"
#include "online/running_server.h"
#include "scenes/leaderboard_scene.h"
#include "server/server_fixture.h"
#include "shell/language_manager.h"

namespace {

using onlinetest::Phone;
using onlinetest::serverUrl;

std::vector<RankingItem*> Rows(LeaderboardManager* lb, RankingType type) {
  std::vector<RankingItem*> out;
  GameObject* box = lb->container(type);
  if (!box) return out;
  for (Transform* child : box->transform.children()) {
    GameObject* go = child->gameObject();
    if (go->IsDestroyPending()) continue;
    if (auto* row = go->GetComponent<RankingItem>()) out.push_back(row);
  }
  return out;
}

class LeaderboardTest : public onlinetest::RunningServerTest {
 protected:
  void Configure(gameserver::ServerConfig& config) override { config.speciesCount = 25; }

  // Another angler with a saved profile and, when fish >= 0, one record.
  servertest::Player Angler(const std::string& fish, const std::string& kg, const std::string& level, int species,
                            const std::string& recordKg) {
    servertest::Player p = harness->registerPlayer();
    EXPECT_EQ(harness->ask(servertest::saveFields(p.id, {{"TOTAL_FISH", fish}, {"TOTAL_FISH_WEIGHT", kg},
                                                         {"LEVEL", level}, {"AWARDS", "0"}}),
                           p.token),
              "SUCCESS");
    if (species >= 0) {
      EXPECT_EQ(harness->ask({{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", std::to_string(p.id)},
                              {"FISH_ID", std::to_string(species)}, {"FISH_WEIGHT", recordKg}},
                             p.token),
                "SET_RECORD");
    }
    return p;
  }
};
SERVER_BACKENDS(LeaderboardTest);

TEST_P(LeaderboardTest, EveryListIsShownWithThePlayersOwnRowFromTheMenusButton) {
  servertest::Player big = Angler("30", "40.5", "5", 2, "1.2");
  servertest::Player heavy = Angler("20", "60.25", "2", 3, "4");
  servertest::Player small = Angler("10", "5", "1", -1, "");

  Phone d(url());
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged && d.inMenu(); }));
  d.Settle();
  // The player's own catch, saved, and a roach record of the week.
  d.store().SetInt("TOTAL_FISH", 15);
  d.store().SetFloat("TOTAL_FISH_WEIGHT", 12.5f);
  d.store().SetInt("LEVEL", 1);
  d.store().SetInt("AWARDS", 0);
  d.client()->SevePlayerData();
  d.Settle();
  const int32_t me = d.store().GetInt("PLAYER_ID", -1);
  const std::string myName = d.store().GetString("NAME");
  ASSERT_EQ(harness->ask({{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", std::to_string(me)}, {"FISH_ID", "0"},
                          {"FISH_WEIGHT", "0.8"}},
                         d.store().GetString(ServerManager::kTokenKey)),
            "SET_RECORD");

  d.Step(20);
  d.Tap("Canvas/MenuButtons/LeaderboardButton");
  ASSERT_TRUE(d.RunUntil([&] { return d.engine.activeSceneName() == kLeaderboardSceneName; }));
  d.Step(2);
  d.Settle();
  auto* lb = d.engine.FindObjectOfType<LeaderboardManager>();
  ASSERT_NE(lb, nullptr);

  GameManager* gm = d.game();
  struct List {
    RankingType type;
    std::vector<std::string> names;   // by place; "" = nobody (weekly list)
    std::vector<std::string> scores;  // the score column
    std::string ownLine;              // "" = the own row is shown; otherwise the foot's text
  };
  const std::string roach = LanguageManager::GetText(gm->game_fish[0].Language_key_name);
  const std::string perch = LanguageManager::GetText(gm->game_fish[2].Language_key_name);
  const std::string bream = LanguageManager::GetText(gm->game_fish[3].Language_key_name);
  const List lists[] = {
      // level x 100 + records x 500 + whole kilograms
      {RankingType::WorldRanking, {big.name, heavy.name, myName, small.name}, {"1040", "760", "612", "105"}, ""},
      {RankingType::MostFishes, {big.name, heavy.name, myName, small.name}, {"30", "20", "15", "10"}, ""},
      {RankingType::MostFishesWeight,
       {heavy.name, big.name, myName, small.name},
       {gm->ConvertWeight(60.25f), gm->ConvertWeight(40.5f), gm->ConvertWeight(12.5f), gm->ConvertWeight(5)},
       ""},
      {RankingType::FishWeeklyrecords,
       {myName, "", big.name, heavy.name},
       {roach + " " + gm->ConvertWeight(0.8f), LanguageManager::GetText(gm->game_fish[1].Language_key_name),
        perch + " " + gm->ConvertWeight(1.2f), bream + " " + gm->ConvertWeight(4.0f)},
       LanguageManager::GetText("RANKING_YOUR_WEEKLY_RECORDS") + " 1"},
      {RankingType::FishTotalRecords, {big.name, heavy.name, myName}, {"1", "1", "1"}, ""},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(RankingInfo(l.type).query);
    ASSERT_EQ(lb->rankingType, l.type);
    ASSERT_TRUE(lb->loadedFlag(l.type));
    EXPECT_EQ(lb->RankingNameText->text, LanguageManager::GetText(RankingInfo(l.type).titleKey));
    EXPECT_TRUE(lb->panel(l.type)->activeSelf());
    EXPECT_FALSE(lb->ErrorConectingText->gameObject()->activeSelf());
    EXPECT_FALSE(lb->downloadingImage->gameObject()->activeSelf());
    std::vector<RankingItem*> rows = Rows(lb, l.type);
    const bool weekly = l.type == RankingType::FishWeeklyrecords;
    ASSERT_EQ(rows.size(), weekly ? 25u : l.names.size());
    for (size_t i = 0; i < l.names.size(); ++i) {
      SCOPED_TRACE(i);
      RankingItem* row = rows[i];
      EXPECT_EQ(row->numberPositionText->text, std::to_string(i + 1));
      EXPECT_EQ(row->scoresText->text, l.scores[i]);
      const bool own = l.names[i] == myName;
      EXPECT_EQ(row->background->color == lb->isPlayerColor, own);
      if (l.names[i].empty()) {
        EXPECT_EQ(row->playernameText->text, LanguageManager::GetText("RECORD_TO_SET"));
        EXPECT_EQ(row->playernameText->color, lb->recordToSetColor);
      } else {
        EXPECT_EQ(row->playernameText->text, l.names[i]);
      }
      if (weekly) EXPECT_EQ(row->imageTypeRank->sprite, FindSprite(gm->game_fish[i].Icon));
      else EXPECT_EQ(row->imageTypeRank->gameObject()->activeSelf(), l.type == RankingType::WorldRanking);
    }
    // The foot: the player's own row with its place, or what stands for it.
    if (l.ownLine.empty()) {
      ASSERT_TRUE(lb->ownLine->gameObject()->activeSelf());
      EXPECT_EQ(lb->ownLine->playernameText->text, myName);
      EXPECT_EQ(lb->ownLine->numberPositionText->text, "3");
      EXPECT_FALSE(lb->ownLineEmptyText->gameObject()->activeSelf());
    } else {
      EXPECT_FALSE(lb->ownLine->gameObject()->activeSelf());
      EXPECT_EQ(lb->ownLineEmptyText->text, l.ownLine);
    }
    d.Tap("Canvas/NextRanking");
    d.Settle();
  }

  // Round again: list 4 is followed by list 0, and list 0 is preceded by list 4; a list
  // already shown this visit is not asked for again.
  EXPECT_EQ(lb->rankingType, RankingType::WorldRanking);
  EXPECT_FALSE(lb->fetching(RankingType::WorldRanking));
  EXPECT_EQ(d.engine.System<HttpSystem>().pendingCount(), 0);
  d.Tap("Canvas/PrweRanking");
  EXPECT_EQ(lb->rankingType, RankingType::FishTotalRecords);
  EXPECT_EQ(d.engine.System<HttpSystem>().pendingCount(), 0);
  d.Tap("Canvas/Tabs/Tab1");
  EXPECT_EQ(lb->rankingType, RankingType::MostFishes);
  EXPECT_EQ(d.engine.System<HttpSystem>().pendingCount(), 0);

  // Back to the menu.
  d.Tap("Canvas/BackButton");
  EXPECT_TRUE(d.RunUntil([&] { return d.inMenu(); }));
}

}  // namespace
