// The quest of a fishing location. Present in every location, it wakes only when the
// location was opened as a quest: it plays the location's first open target, counts every
// landed fish (kept or released) towards its goals, shows the quest panel with the time
// left, and ends the target with success (level up, target recorded) or time-out.
#pragma once

#include <string>

#include "platform/object.h"

class QuestPanel;

class QuestManager : public Behaviour {
 public:
  // Templates: the panel while fishing, the success end panel and the time-out end panel.
  std::string questPanelTemplate = "QuestPanel";
  std::string questDonePanelTemplate = "QuestPanelDone";
  std::string questTimeOutPanelTemplate = "QuestPanelTimeOut";
  Ref<GameObject> questPanel;

  int QuestCountryId = 0;
  int QuestCountryLocationId = 0;
  int QuestCountryLocationTargetId = 0;
  float questTimerSec = 0;
  float questprogress = 0;
  int currentFishTotalTarget = 0;
  float currentTotalWeightTarget = 0;
  float currentFishWeightTarget = 0;
  int FishIdTarget = -1;
  int FishTotalTarget = -1;
  float FishTotalWeightTarget = -1;
  float FishWeightTarget = -1;
  bool isDone = false;

  void Start() override;
  void Update() override;

  // A landed fish (species id, kg), kept or released.
  void CheckQuestFishTarget(int fish_id, float fish_weight);
  // Ends the target (nothing once it has ended).
  void FinalizeTarget(bool success);
  // Recomputes the progress and redraws the panel; a full progress ends the target.
  void CalculateProgress();

  // "mm:ss" of the minutes and seconds components of a time (hours are not shown).
  static std::string FormatTime(float seconds);

 private:
  QuestPanel* Panel() const;
  GameObject* CreateOnCanvas(const std::string& templateName, bool first);
  bool timeRed_ = false;
};
