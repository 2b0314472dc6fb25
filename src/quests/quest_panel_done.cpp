/*
 * After a success, hands out what a completed location unlocks, and offers the ways back to the
 * map or into the same scene again.
 */
#include "quests/quest_panel_done.h"

#include "core/game_manager.h"
#include "platform/engine.h"

// Runs on the panel's first frame, after the target it ends has been recorded.
void QuestPanelDone::Start() {
  GameManager* gm = GameManager::Instance();
  if (!SuccessDoneType || !gm) return;
  PlayerData& p = gm->PlayerData_;
  if (p.GetIdQestTargetLocationIsNotReached(country_id, location_id) != -1) return;
  if (NextTargetButton) NextTargetButton->SetActive(false);
  p.isTargetLocationQuestReached = true;
  const auto& countries = gm->game_quest;
  if (country_id < 0 || country_id >= static_cast<int>(countries.size())) return;
  const auto& locations = countries[static_cast<size_t>(country_id)].questLocations;
  // Completing the first location licenses the second; completing a later one unlocks nothing
  // inside its country.
  if (location_id == 0 && locations.size() > 1) p.Addlicence(locations[1].locationID);
  // Completing country 0 licenses the first location of country 1; the last country has no next
  // one.
  if (country_id + 1 < static_cast<int>(countries.size()) && p.GetQestCountryIsReached(country_id)) {
    const auto& next = countries[static_cast<size_t>(country_id) + 1].questLocations;
    if (!next.empty()) p.Addlicence(next[0].locationID);
  }
}

void QuestPanelDone::BackToMapButton() { engine().LoadScene("QuestScene"); }

// Reloading the running scene makes QuestManager::Start pick the open target afresh.
void QuestPanelDone::NextQuestButton() { engine().LoadScene(engine().activeSceneName()); }
