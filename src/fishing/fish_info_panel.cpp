/*
 * Fills the panel from the fish manager's rolled species and weight each time it is enabled, then
 * compares that weight with the keepnet's free room on every fixed step, so the warning follows
 * changes while the panel is open.
 */
#include "fishing/fish_info_panel.h"

#include "fishing/fish_manager.h"
#include "shell/language_manager.h"

namespace {
const GameFish* Species(int id) {
  GameManager* gm = GameManager::Instance();
  if (!gm || id < 0 || id >= static_cast<int>(gm->game_fish.size())) return nullptr;
  return &gm->game_fish[static_cast<size_t>(id)];
}
}  // namespace

void FishInfoPanel::OnEnable() {
  if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>(true);
  if (!fishManager) return;
  const GameFish* f = Species(fishManager->random_fish_id);
  if (fishName) fishName->text = f ? LanguageManager::GetText(f->Language_key_name) : "";
  if (fishWeight)
    if (GameManager* gm = GameManager::Instance()) fishWeight->text = gm->ConvertWeight(fishManager->fish_weight);
  if (infoText) infoText->text = "";
  if (fishImage) {
    bool have = f && fishImage->SetSprite(f->Icon);
    // The picture is switched off for an unknown species or a failed icon, so the previous fish's
    // image does not stay up.
    fishImage->SetEnabled(have);
  }
}

void FishInfoPanel::FixedUpdate() {
  if (!fishManager || !infoText) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  bool noRoom = gm->PlayerData_.GetFreeVolumeNet() < fishManager->fish_weight;
  infoText->text = noRoom ? LanguageManager::GetText("NET_EMPTYSPACE") : "";
}
