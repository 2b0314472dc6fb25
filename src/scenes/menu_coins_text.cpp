/*
 * Writes the coin balance into its object's Text each frame, looking for a CoinsPanel at once and
 * then every 30 frames until one is found.
 */
#include "scenes/menu_coins_text.h"

#include "core/game_manager.h"
#include "platform/ui.h"
#include "shop/coins_panel.h"

void MenuCoinsText::LateUpdate() {
  Text* t = GetComponent<Text>();
  if (!t) return;
  if (!panel_ && --lookAgainIn_ <= 0) {
    panel_ = engine().FindObjectOfType<CoinsPanel>(true);
    lookAgainIn_ = 30;
  }
  if (panel_)
    t->text = std::to_string(panel_->current_value);
  else if (GameManager* gm = GameManager::Instance())
    t->text = std::to_string(gm->PlayerData_.Coins);
}
