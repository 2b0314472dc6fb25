/*
 * Draws a location for the player's current state and starts it as a quest. QuestScene fills in
 * the scene name and ids and then calls RefreshLocation, which switches between the targets and
 * the licence offer and rebuilds the rows. BuyLicence goes back through RefreshLocation after a
 * purchase, so the panel changes over in place. StartQuest writes the choice into the player data,
 * from where QuestManager picks it up in the loaded scene.
 */
#include "quests/quest_location_panel.h"

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "quests/quest_scene.h"
#include "quests/quest_target_item.h"
#include "shell/language_manager.h"
#include "shell/text_keys.h"

void QuestLocationPanel::Start() { RefreshLocation(); }

void QuestLocationPanel::RefreshLocation() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  PlayerData& p = gm->PlayerData_;
  if (p.HasLicence(location_id)) {
    if (targetsContainer) targetsContainer->SetActive(true);
    if (startButton) startButton->SetActive(true);
    if (lockedContainer) lockedContainer->SetActive(false);
    // The first open target is stored before the rows are built, because the loop below compares
    // its index with this id to pick the highlighted row.
    p.CurrentQuestLocationTargetID = p.GetIdQestTargetLocationIsNotReached(quest_country_id, quest_country_location_id);
  } else {
    if (targetsContainer) targetsContainer->SetActive(false);
    if (startButton) startButton->SetActive(false);
    if (lockedContainer) lockedContainer->SetActive(true);
    if (LicencePriceButtonText) LicencePriceButtonText->text = std::to_string(p.GetLicencePrize(location_id));
    // The first location of the country, by its name in the player's language.
    std::string first;
    if (quest_country_id >= 0 && quest_country_id < static_cast<int>(gm->game_quest.size()) &&
        !gm->game_quest[static_cast<size_t>(quest_country_id)].questLocations.empty()) {
      const QuestsLocation& l = gm->game_quest[static_cast<size_t>(quest_country_id)].questLocations[0];
      first = LanguageManager::GetText(LocationNameKey(l.locationID));
      // A missing translation shows up as empty or "Undefined"; the catalog's own name then stands
      // in.
      if (first.empty() || first == "Undefined") first = l.Namelocation;
    }
    if (LockedInfotext)
      LockedInfotext->text =
          LanguageManager::GetText("QUEST_LOCKED") + "\n" + first + "\n" + LanguageManager::GetText("OR_BUY_LICENCE");
  }
  // The ids are -1 until QuestScene fills them, so a Start before that leaves the list alone.
  if (quest_country_id == -1) return;
  GameObject* list = targetsList ? targetsList.get() : targetsContainer.get();
  if (!list) return;
  for (Transform* child : list->transform.children()) engine().Destroy(child->gameObject());
  // The old rows have been given up by now, so ids outside the catalog leave an empty list rather
  // than the rows of another location.
  if (quest_country_id >= static_cast<int>(gm->game_quest.size())) return;
  const auto& locations = gm->game_quest[static_cast<size_t>(quest_country_id)].questLocations;
  if (quest_country_location_id < 0 || quest_country_location_id >= static_cast<int>(locations.size())) return;
  const auto& targets = locations[static_cast<size_t>(quest_country_location_id)].Targets;
  const bool allReached = p.GetQestTargetsInLocationIsReached(quest_country_id, quest_country_location_id);
  // Overrides the licence branch above: a location with no open target has nothing to start.
  if (allReached && startButton) startButton->SetActive(false);
  if (!engine().HasTemplate(targetItemTemplate)) return;
  for (size_t t = 0; t < targets.size(); ++t) {
    GameObject* row = engine().Instantiate(targetItemTemplate, &list->transform);
    QuestTargetItem* item = row ? row->GetComponent<QuestTargetItem>() : nullptr;
    if (!item) continue;
    const int ti = static_cast<int>(t);
    if (item->Description)
      item->Description->text = p.TranslateQuestTarget(quest_country_id, quest_country_location_id, ti);
    if (item->Timetext) item->Timetext->text = std::to_string(targets[t].TimeTarget) + " " + LanguageManager::GetText("MINUTES");
    const bool reached = p.GetQestTargetIsReached(quest_country_id, quest_country_location_id, ti);
    if (item->CheckImage) item->CheckImage->SetSprite(reached ? item->isCheckIcon : item->unCheckIcon);
    // With three targets and the stored id 1, the second row alone gets CurrentColor; once all are
    // reached, the whole list gets it.
    const bool current = allReached || ti == p.CurrentQuestLocationTargetID;
    item->SetRowColor(current ? item->CurrentColor : item->NormalColor);
  }
}

void QuestLocationPanel::BuyLicence() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->PlayerData_.BuyLicence(location_id)) {
    Debug::Log("nie kupiono licencji");
    return;
  }
  Debug::Log("kupiono licencje");
  RefreshLocation();
  // Markers keep their own icons, so the map must be told or this one would stay locked.
  if (QuestScene* map = engine().FindObjectOfType<QuestScene>()) map->RefreshMapPointers();
}

void QuestLocationPanel::StartQuest() {
  // A location whose scene is not part of the game cannot be opened.
  if (scene_name.empty() || !engine().scenes().Has(scene_name)) return;
  GameManager* gm = GameManager::Instance();
  // A locked location is not opened, even if a start control were reached.
  if (!gm || !gm->PlayerData_.HasLicence(location_id)) return;
  {
    PlayerData& p = gm->PlayerData_;
    // QuestManager::Start reads these ids and the location type, so they must be written before
    // the scene loads.
    p.CurrentQuestID = quest_country_id;
    p.CurrentQuestLocationID = quest_country_location_id;
    p.CurrentLocationType = LocationType::Quest;
    p.CurrentSceneId = location_id;
  }
  if (LoadingPanel) LoadingPanel->SetActive(true);
  engine().LoadScene(scene_name);
}
