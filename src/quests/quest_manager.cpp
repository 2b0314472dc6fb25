/*
 * Runs a timed target from scene start to its end panel. Start copies the goals out of the
 * catalog; from then on landed fish arrive through CheckQuestFishTarget, which feeds
 * CalculateProgress, while Update counts the time down. Both ways lead into FinalizeTarget,
 * whichever comes first, and isDone keeps the other from ending the target again. On success the
 * player data is updated in the same call that creates the end panel.
 */
#include "quests/quest_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "quests/quest_panel.h"
#include "quests/quest_panel_done.h"
#include "shell/canvas_panels.h"

namespace {
const Color kTimeRed{0.95f, 0.22f, 0.18f, 1};
}

std::string QuestManager::FormatTime(float seconds) {
  long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  char buf[16];
  // 3725 seconds make 62 minutes, shown as 2, and 5 seconds: "02:05".
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
  return buf;
}

void QuestManager::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->PlayerData_.CurrentLocationType != LocationType::Quest) {
    SetEnabled(false);
    return;
  }
  PlayerData& p = gm->PlayerData_;
  QuestCountryId = p.CurrentQuestID;
  QuestCountryLocationId = p.CurrentQuestLocationID;
  // Without a chosen quest the first location of the first country is played.
  if (p.CurrentQuestID == -1) QuestCountryId = QuestCountryLocationId = 0;
  QuestCountryLocationTargetId = p.GetIdQestTargetLocationIsNotReached(QuestCountryId, QuestCountryLocationId);
  const QuestsTargets* t = gm->FindTarget(QuestCountryId, QuestCountryLocationId, QuestCountryLocationTargetId);
  if (!t) {
    // Every target here is reached (or the ids are not in the catalog): nothing to play.
    SetEnabled(false);
    return;
  }
  questPanel = CreateOnCanvas(questPanelTemplate, true);
  questTimerSec = static_cast<float>(t->TimeTarget) * 60.0f;
  FishIdTarget = t->FishIdTarget;
  FishTotalTarget = t->FishTotalTarget;
  FishTotalWeightTarget = t->FishTotalWeightTarget;
  FishWeightTarget = t->FishWeightTarget;
  if (QuestPanel* panel = Panel())
    if (panel->TimeText) panel->TimeText->text = FormatTime(questTimerSec);
  CalculateProgress();
}

void QuestManager::CheckQuestFishTarget(int fish_id, float fish_weight) {
  if (FishIdTarget != -1 && fish_id != FishIdTarget) return;
  if (FishTotalTarget > 0 && currentFishTotalTarget < FishTotalTarget) ++currentFishTotalTarget;
  // Capped at the goal, so surplus weight cannot make up for a goal that is still open.
  if (FishTotalWeightTarget > 0 && currentTotalWeightTarget < FishTotalWeightTarget)
    currentTotalWeightTarget = std::min(FishTotalWeightTarget, currentTotalWeightTarget + fish_weight);
  // All or nothing: with a goal of 2.5 kg, a 2.4 kg fish adds nothing and a 3 kg fish stores 2.5.
  if (FishWeightTarget > 0 && fish_weight >= FishWeightTarget && currentFishWeightTarget == 0)
    currentFishWeightTarget = std::min(FishWeightTarget, fish_weight);
  CalculateProgress();
}

void QuestManager::CalculateProgress() {
  // Goals of -1 are unused and count as 0. With 3 fish and 5 kg wanted, the denominator is 8; two
  // fish of 1 kg each give (2 + 2) / 8, shown as "50 %".
  float denominator = static_cast<float>(std::max(FishTotalTarget, 0)) + std::max(FishTotalWeightTarget, 0.0f) +
                      std::max(FishWeightTarget, 0.0f);
  // Without any goal the sum stays 0, and 0 / 1 keeps the target open where 0 / 0 would not give a
  // number.
  if (denominator == 0) denominator = 1;
  questprogress = std::clamp(
      (currentTotalWeightTarget + static_cast<float>(currentFishTotalTarget) + currentFishWeightTarget) / denominator, 0.0f,
      1.0f);
  QuestPanel* panel = Panel();
  if (panel && panel->ProgressImage) panel->ProgressImage->SetFillAmount(questprogress);
  if (panel && panel->ProgressText) panel->ProgressText->text = std::to_string(std::lround(questprogress * 100)) + " %";
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const PlayerData& p = gm->PlayerData_;
  if (questprogress < 1) {
    if (panel && panel->TargetsText)
      panel->TargetsText->text =
          p.TranslateQuestTargetOnScene(QuestCountryId, QuestCountryLocationId, QuestCountryLocationTargetId,
                                        currentFishTotalTarget, currentTotalWeightTarget, currentFishWeightTarget);
    return;
  }
  if (panel && panel->TargetsText)
    panel->TargetsText->text =
        "<color=orange>" + p.TranslateQuestTarget(QuestCountryId, QuestCountryLocationId, QuestCountryLocationTargetId) +
        "</color>";
  // FinalizeTarget returns at once when isDone is set, so the flag must follow the call.
  FinalizeTarget(true);
  isDone = true;
}

void QuestManager::Update() {
  if (isDone) return;
  // Tested before the subtraction: the frame that takes the timer below zero still draws "00:00",
  // and the time-out follows in the next Update.
  if (questTimerSec < 0) {
    FinalizeTarget(false);
    isDone = true;
    return;
  }
  questTimerSec -= Time::deltaTime();
  QuestPanel* panel = Panel();
  if (!panel) return;
  if (panel->TimeText) panel->TimeText->text = FormatTime(questTimerSec);
  long whole = questTimerSec > 0 ? static_cast<long>(std::floor(questTimerSec)) : 0;
  if (!timeRed_ && (whole / 60) % 60 == 0) {
    timeRed_ = true;
    if (panel->TimeImage) panel->TimeImage->color = kTimeRed;
    if (panel->TimeText) panel->TimeText->color = kTimeRed;
  }
}

void QuestManager::FinalizeTarget(bool success) {
  if (isDone) return;
  GameObject* go = CreateOnCanvas(success ? questDonePanelTemplate : questTimeOutPanelTemplate, false);
  if (QuestPanelDone* done = go ? go->GetComponent<QuestPanelDone>() : nullptr) {
    done->country_id = QuestCountryId;
    done->location_id = QuestCountryLocationId;
  }
  if (!success) return;
  if (GameManager* gm = GameManager::Instance()) {
    gm->PlayerData_.IncLevel();
    // QuestPanelDone::Start looks for the next open target, so this record has to exist before
    // that panel's first frame.
    gm->PlayerData_.AddQestTargetReached(QuestCountryId, QuestCountryLocationId, QuestCountryLocationTargetId);
  }
}

QuestPanel* QuestManager::Panel() const { return questPanel ? questPanel->GetComponent<QuestPanel>() : nullptr; }

GameObject* QuestManager::CreateOnCanvas(const std::string& templateName, bool first) {
  return ::CreateOnCanvas(engine(), "Canvas", templateName, first);
}
