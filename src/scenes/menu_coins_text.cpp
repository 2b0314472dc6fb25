#include "scenes/menu_coins_text.h"

#include "core/game_manager.h"
#include "platform/ui.h"

void MenuCoinsText::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  Text* t = GetComponent<Text>();
  if (gm && t) t->text = std::to_string(gm->PlayerData_.Coins);
}
