#include "fishing/active_equpment.h"

#include "fishing/fish_manager.h"

void ActiveEqupment::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (currentLineId >= 0 && currentLineId < static_cast<int>(gm->game_lines.size()))
    currentLineTenson = gm->game_lines[static_cast<size_t>(currentLineId)].Tenson;
  if (currentRodId >= 0 && currentRodId < static_cast<int>(gm->game_rods.size()))
    currentRodTenson = gm->game_rods[static_cast<size_t>(currentRodId)].Tenson;
}

int ActiveEqupment::CurrentId(const std::string& item_type) const {
  if (item_type == "Line") return currentLineId;
  if (item_type == "Bait") return currentBaitId;
  if (item_type == "Hook") return currentHookId;
  if (item_type == "Float") return currentFloatId;
  return -1;
}

void ActiveEqupment::SubCurrentPlayerItem(const std::string& item_type, int amount) {
  int id = CurrentId(item_type);
  if (id <= 0 || amount <= 0) return;
  usedUp[item_type] += amount;
}

void ActiveEqupment::KeepFishBtn() {
  if (auto* fm = engine().FindObjectOfType<FishManager>(true)) fm->ResetFish();
}

void ActiveEqupment::ReleaseFishBtn() {
  if (auto* fm = engine().FindObjectOfType<FishManager>(true)) fm->ResetFish();
}
