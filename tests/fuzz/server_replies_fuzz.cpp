// The game server's replies as the game reads them: one game in the main menu, whose every
// request is answered with the input's text. The first byte chooses what asks: the record
// download, a record check, a profile load, a name change, a save, the tournament window,
// the stored copy of the records, a ranking list, or the tournament values read directly.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/menu_game.h"
#include "online/fish_records.h"
#include "online/rankings.h"
#include "online/server_manager.h"
#include "online/tournament_panel.h"
#include "online/tournament_reply.h"

namespace {

// The menu game, brought back to a logged-in player in the menu whatever the last reply did.
MenuGame& TheGame() {
  static MenuGame* game = new MenuGame(1280, 720);
  MenuGame& g = *game;
  if (g.engine.activeSceneName() != kMainSceneName) {
    g.engine.LoadSceneNow(kMainSceneName);
    g.Settle(2);
  }
  if (ServerManager* s = ServerManager::instance()) s->isPlayerLoged = true;
  g.engine.prefs().SetInt("PLAYER_ID", 17);
  return g;
}

void TournamentValues(const std::string& text) {
  auto doc = TournamentReply::Object(text);
  if (!doc) return;
  for (const char* key : {"TIME_STARTED", "PRIZEPOOL", "TARGET_ID", "1_PLAYER_VALUE", "TIME_NEXT"}) {
    TournamentReply::Text(*doc, key);
    TournamentReply::Int(*doc, key);
    if (auto d = TournamentReply::Number(*doc, key)) TournamentReply::TwoDecimals(static_cast<float>(*d));
    if (auto s = TournamentReply::Seconds(*doc, key)) {
      TournamentReply::FormatTime(*s);
      TournamentReply::MinutesComponentZero(*s);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MenuGame& g = TheGame();
  FuzzInput in(data, size);
  const size_t what = in.Choice(14);
  const uint8_t detail = in.Byte();
  const std::string text = in.Rest();
  g.Answer(detail & 1 ? 500 : 200, text);
  GameManager* gm = GameManager::Instance();
  const int species = gm ? static_cast<int>(gm->game_fish.size()) : 0;
  ServerManager* server = ServerManager::instance();
  switch (what) {
    case 0:
      if (server) server->GetFishReccords();
      break;
    case 1:
      if (FishRecords* r = FishRecords::Instance()) r->CheckPlayerFishRecord(species ? detail % species : 0, 1e5f);
      break;
    case 2:
      if (server) server->ForceLoadPlayerData();
      break;
    case 3:
      if (server) server->Changename("Fuzz");
      break;
    case 4:
      if (server) server->SevePlayerData();
      break;
    case 5:
      // Opening the window asks for the current tournament.
      if (GameObject* window = g.engine.Find("Canvas/TournamentWindow")) {
        window->SetActive(false);
        window->SetActive(true);
        g.Settle(2);
        if (auto* panel = g.engine.FindObjectOfType<TournamentPanel>()) panel->JoinToTournament();
      }
      break;
    case 6:
      if (FishRecords* r = FishRecords::Instance()) {
        if (gm)
          for (GameFish& f : gm->game_fish) f.Reccord = -1;
        g.engine.prefs().SetString(FishRecords::kCacheKey, text);
        r->LoadCache();
      }
      break;
    case 7: FishRecords::ApplyRecords(text); break;
    case 8: TournamentValues(text); break;
    default: {
      std::vector<RankingEntry> entries;
      int skipped = 0;
      ParseRankingReply(static_cast<RankingType>(what - 9), text, species, entries, &skipped);
      break;
    }
  }
  g.Settle(4);
  return 0;
}
