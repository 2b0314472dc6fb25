// The promotion's answers and cache as the game reads them: one game in the main menu whose
// every request (pictures included) is answered with the input's text. The first byte
// chooses: a promo list handed to the panels, a refresh policy read against cache files
// made from the input, or a date text.
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_input.h"
#include "fuzz/menu_game.h"
#include "promo/cross_promo_control.h"
#include "promo/cross_promo_types.h"
#include "promo/message_response.h"
#include "promo/promo_date.h"
#include "promo/save_game_manager.h"

namespace {

MenuGame& TheGame() {
  static MenuGame* game = new MenuGame(390, 844);
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MenuGame& g = TheGame();
  FuzzInput in(data, size);
  const size_t what = in.Choice(3);
  switch (what) {
    case 0: {
      const std::string text = in.Rest();
      g.Answer(200, text);
      MessageResponse::Receiver(text);
      // The controller and both panels take it; the panels ask for pictures.
      g.Settle(3);
      if (CrossPromoControl* c = CrossPromoControl::instance()) {
        c->ShowPopupPushImmediatly();
        c->OpenCrossLinkPanel();
        g.Settle(12);
        c->CloseAllCross();
      }
      break;
    }
    case 1: {
      const std::string policy = in.Line();
      const std::string config = in.Line();
      const std::string cross = in.Rest();
      if (SaveGameManager* files = SaveGameManager::instance()) {
        files->WriteConfigFile(config);
        files->WriteCrossFile(cross);
      }
      g.Answer(200, cross);
      nlohmann::json p = nlohmann::json::parse(policy, nullptr, false);
      if (CrossPromoControl* c = CrossPromoControl::instance()) {
        if (!c->gameObject()->activeSelf()) c->gameObject()->SetActive(true);
        c->OnPolicy(p);
      }
      g.Settle(3);
      break;
    }
    default: {
      const std::string text = in.Rest();
      PromoDate::Parse(text);
      PromoDate::HasStarted(text, g.engine.device().Now());
      break;
    }
  }
  MessageResponse::ClearQueues();
  return 0;
}
