// Keeping and releasing the fish in hand, the keepnet panel and its button's arc.
#include <gtest/gtest.h>

#include "fishing/circle_progress.h"
#include "fishing/net_fish_item.h"
#include "fishing_location.h"

using fishing_test::Location;

namespace {

// A location with the keepnet panel, its list, its row template and the button's arc.
struct Keepnet {
  CircleProgress* arc = nullptr;
  GameObject* panel = nullptr;
  GameObject* list = nullptr;
  std::vector<std::pair<int, float>> told;  // what the quest and tournament progress heard
  // Wires the panel, list and button arc into the location's ActiveEqupment by hand, so it must be
  // built before the first keep, release or panel call. The panel starts hidden, which lets a test
  // tell that a refusal opened it.
  explicit Keepnet(Location& loc) {
    Engine& e = *loc.engine;
    ActiveEqupment* eq = loc.equipment;
    GameObject* btn = e.CreateGameObject("FishNetButton");
    arc = btn->AddComponent<CircleProgress>();
    eq->fishNetButton = btn;
    eq->fishNetButtonProgress = arc;
    panel = e.CreateGameObject("FishNetPanel");
    list = e.CreateGameObject("FishNetItems", &panel->transform);
    panel->SetActive(false);
    eq->fishNetPanel = panel;
    eq->fishNetItemsContainer = list;
    // The builder makes a fresh row per instantiation, and the two Text fields have to be set here
    // because the tests read the weight back through them.
    e.RegisterTemplate(eq->fishNetItemTemplate, [](Engine& en) {
      GameObject* row = en.CreateGameObject("NetFishItem");
      auto* item = row->AddComponent<NetFishItem>();
      item->fishName = en.CreateGameObject("Name", &row->transform)->AddComponent<Text>();
      item->fishWeight = en.CreateGameObject("Weight", &row->transform)->AddComponent<Text>();
      return row;
    });
    // The listener holds this object's address: a Keepnet must not be copied or moved, and has to
    // live as long as the location can still report fish.
    eq->fishTargetListeners.push_back([this](int id, float w) { told.push_back({id, w}); });
  }
  // Rows in child order, which the tests match to the order of the kept fish. A destroyed row can
  // remain among the children for a while, so pending ones are skipped; otherwise a rebuilt list
  // would count old and new rows together.
  std::vector<NetFishItem*> rows() const {
    std::vector<NetFishItem*> out;
    for (Transform* t : list->transform.children())
      if (!t->gameObject()->IsDestroyPending())
        if (auto* r = t->gameObject()->GetComponent<NetFishItem>()) out.push_back(r);
    return out;
  }
};

// A fish of `weight` in hand, as after the landing.
void InHand(Location& loc, float weight, int species = 1) {
  loc.Hook(weight, species);
  // Set after Hook, which puts the fish in play. OnIdle alone does not mean a fish in hand:
  // FishManager::isCatch must be true as well.
  loc.fish->random_fish_id = species;
  loc.fish->fishState = FishState::OnIdle;
}

// The net's ID doubles as its index in game_nets, so it must be a valid position there. Volume is
// measured against the summed fish weight.
float NetVolume(Location& loc) { return loc.game->game_nets[static_cast<size_t>(loc.game->PlayerData_.PlayerNets.ID)].Volume; }

}  // namespace

TEST(LandingKeep, KeepAddsToTheKeepnetTheTotalsAndTheArc) {
  Location loc;
  Keepnet net(loc);
  loc.Frame(40);
  PlayerData& p = loc.game->PlayerData_;
  int countBefore = p.TotalCastFish;
  InHand(loc, 1.5f);
  loc.equipment->KeepFishBtn();
  ASSERT_EQ(p.PlayerNets.Fishes.size(), 1u);
  EXPECT_EQ(p.PlayerNets.Fishes[0].ID, 1);
  EXPECT_FLOAT_EQ(p.PlayerNets.Fishes[0].weight, 1.5f);
  EXPECT_EQ(p.TotalCastFish, countBefore + 1);
  EXPECT_NEAR(net.arc->value, 1.5f / NetVolume(loc), 1e-5f);
  EXPECT_FALSE(FishManager::isCatch);
  EXPECT_TRUE(loc.equipment->isAddFishNetShow) << "the keepnet notice waits for an idle angler";
  ASSERT_EQ(net.told.size(), 1u);
  EXPECT_EQ(net.told[0], std::make_pair(1, 1.5f));
}

TEST(LandingKeep, AFullKeepnetRefusesAndOpensThePanel) {
  Location loc;
  Keepnet net(loc);
  loc.Frame(5);
  PlayerData& p = loc.game->PlayerData_;
  float volume = NetVolume(loc);
  ASSERT_TRUE(p.AddFishToNet(0, volume - 0.5f));
  // 0.6 kg does not fit, 0.5 kg fills it exactly.
  InHand(loc, 0.6f);
  // Read after the direct AddFishToNet, so a change here can come from the refused keep alone.
  int totals = p.TotalCastFish;
  loc.equipment->KeepFishBtn();
  EXPECT_EQ(p.PlayerNets.Fishes.size(), 1u);
  EXPECT_EQ(p.TotalCastFish, totals);
  EXPECT_TRUE(FishManager::isCatch) << "the fish stays in hand";
  EXPECT_TRUE(net.panel->activeSelf());
  EXPECT_EQ(net.rows().size(), 1u);
  EXPECT_TRUE(net.told.empty());
  // The refused fish is still in play, so changing its weight is enough for a second try. With
  // volume V, V - 0.5 + 0.6 passes the limit by 0.1, while V - 0.5 + 0.5 equals V and is accepted:
  // the limit is inclusive.
  loc.fish->fish_weight = 0.5f;
  loc.equipment->KeepFishBtn();
  EXPECT_EQ(p.PlayerNets.Fishes.size(), 2u);
  // The successful keep also closes the panel that the refusal opened.
  EXPECT_FALSE(net.panel->activeSelf());
}

TEST(LandingKeep, ReleaseAddsNothingButCountsForQuestsAndTournaments) {
  Location loc;
  Keepnet net(loc);
  loc.Frame(5);
  PlayerData& p = loc.game->PlayerData_;
  int totals = p.TotalCastFish;
  // Species 0 differs from the helper's default of 1, so the id heard below must come from this
  // fish.
  InHand(loc, 2.0f, 0);
  loc.equipment->ReleaseFishBtn();
  EXPECT_TRUE(p.PlayerNets.Fishes.empty());
  EXPECT_EQ(p.TotalCastFish, totals);
  EXPECT_FALSE(loc.equipment->isAddFishNetShow);
  EXPECT_FALSE(FishManager::isCatch);
  ASSERT_EQ(net.told.size(), 1u);
  EXPECT_EQ(net.told[0].first, 0);
}

TEST(LandingKeep, LettingAKeptFishGoFromThePanel) {
  Location loc;
  Keepnet net(loc);
  loc.Frame(5);
  PlayerData& p = loc.game->PlayerData_;
  ASSERT_TRUE(p.AddFishToNet(0, 1.0f));
  ASSERT_TRUE(p.AddFishToNet(1, 2.0f));
  loc.equipment->ShowFishNet();
  ASSERT_EQ(net.rows().size(), 2u);
  EXPECT_EQ(net.rows()[1]->fishWeight->text, loc.game->ConvertWeight(2.0f));
  net.rows()[0]->RemoveFishBtn();
  loc.Frame();
  ASSERT_EQ(p.PlayerNets.Fishes.size(), 1u);
  EXPECT_EQ(p.PlayerNets.Fishes[0].ID, 1);
  ASSERT_EQ(net.rows().size(), 1u);
  // fishIndex is a position in Fishes, not a species. The 2 kg fish moves from position 1 to 0,
  // and a row still holding 1 would point past the end of the one-entry list.
  EXPECT_EQ(net.rows()[0]->fishIndex, 0);
  EXPECT_NEAR(net.arc->value, 2.0f / NetVolume(loc), 1e-5f);
  // A stale row on an emptied keepnet changes nothing.
  ASSERT_TRUE(p.RemoveFishFromNet(0));
  // Removing the fish directly from the player data leaves the row in place, still holding index 0
  // while the list is empty.
  NetFishItem* stale = net.rows()[0];
  stale->RemoveFishBtn();
  EXPECT_TRUE(p.PlayerNets.Fishes.empty());
}

TEST(LandingKeep, TheKeepnetNoticeWaitsForAnIdleAngler) {
  Location loc;
  Keepnet net(loc);
  int popups = 0;
  // Counts instantiations, so a notice repeated on later frames would show up as more than one.
  loc.engine->RegisterTemplate(loc.equipment->addFishNetPanelTemplate, [&popups](Engine& en) {
    ++popups;
    return en.CreateGameObject("AddFishNetPanel");
  });
  loc.Frame(5);
  InHand(loc, 1.0f);
  loc.equipment->KeepFishBtn();
  // Casting again at once: nothing pops up while the angler fishes.
  loc.fishing->Mode = FishingMode::Fishing;
  loc.Frame(10);
  EXPECT_EQ(popups, 0);
  loc.fishing->Mode = FishingMode::Idle;
  // Three idle frames rather than one: the pending flag has to be cleared once the notice shows,
  // or the count would go past 1.
  loc.Frame(3);
  EXPECT_EQ(popups, 1);
  EXPECT_FALSE(loc.equipment->isAddFishNetShow);
}
