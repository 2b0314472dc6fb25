// The game's own scenes with the shipped quests: a quest location opened the way the map opens
// it, fish landed through the keep and release buttons, and the quest map.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "quests/quest_manager.h"
#include "quests/quest_panel.h"
#include "quests/quest_panel_done.h"
#include "quests/quest_scene.h"
#include "shell/menu_fixture.h"

// Progress of a country with the first `reached` targets of its location 0 done.
inline std::string Reached(int reached) {
  std::string s;
  for (int t = 0; t < 6; ++t) s += std::string(t ? "*" : "") + (t < reached ? "1" : "0");
  return s + ";0*0*0*0*0*0";
}

struct QuestFixture : MenuFixture {
  static constexpr const char* kNewProgress = "0*0*0*0*0*0;0*0*0*0*0*0";

  // Opens the first location as quest location `location` of `country`, with the quest
  // progress of that country stored beforehand.
  void PlayQuest(int country, int location, const std::string& progress = kNewProgress) {
    e.prefs().SetString("COUNTRY_" + std::to_string(country), progress);
    Open("QuestScene");
    PlayerData& p = Player();
    p.GetDataFromPrefs();  // the stored profile of this case
    p.CurrentQuestID = country;
    p.CurrentQuestLocationID = location;
    p.CurrentLocationType = LocationType::Quest;
    ASSERT_TRUE(e.LoadSceneNow("WillowPond"));
    Step(kFrame);
  }
  QuestManager* Quest() { return e.FindObjectOfType<QuestManager>(); }
  QuestPanel* Panel() { return e.FindObjectOfType<QuestPanel>(); }
  // A fish of a species and weight in the hands, then kept or released by its button.
  void Land(int species, float kg, bool keep) {
    auto* eq = e.FindObjectOfType<ActiveEqupment>();
    auto* fm = e.FindObjectOfType<FishManager>();
    ASSERT_NE(eq, nullptr);
    ASSERT_NE(fm, nullptr);
    fm->random_fish_id = species;
    fm->fish_weight = kg;
    FishManager::isCatch = true;
    if (keep)
      eq->KeepFishBtn();
    else
      eq->ReleaseFishBtn();
    FishManager::isCatch = false;
    e.Frame(kFrame);
  }
  // The end panel on screen, or nullptr.
  QuestPanelDone* EndPanel() { return e.FindObjectOfType<QuestPanelDone>(); }
  void TearDown() override {
    FishManager::isCatch = FishManager::isTake = false;
    MenuFixture::TearDown();
  }
};
