// The game server's replies as the game reads them: one game in the main menu, whose every
// request is answered with the input's text. The first byte chooses what asks: the record
// download, a record check, a profile load, a name change, a save, the tournament window,
// the stored copy of the records, a ranking list, or the tournament values read directly.
#include <memory>
#include <string>
#include <vector>

#include "core/content_files.h"
#include "core/game_manager.h"
#include "fuzz/fuzz_input.h"
#include "online/fish_records.h"
#include "online/game_server_address.h"
#include "online/rankings.h"
#include "online/server_manager.h"
#include "online/tournament_panel.h"
#include "online/tournament_reply.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render.h"
#include "rewards/ads_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"

namespace {

// Answers every request at once with the text set for it.
class AnswerTransport : public HttpTransport {
 public:
  HttpResponse answer{200, "login_success", "", false};
  const char* name() const override { return "fuzz"; }
  void Start(uint64_t id, const HttpRequest&) override { ready_.push_back({id, answer}); }
  void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override {
    finished.insert(finished.end(), ready_.begin(), ready_.end());
    ready_.clear();
  }

 private:
  std::vector<std::pair<uint64_t, HttpResponse>> ready_;
};

struct Game {
  Engine engine;
  AnswerTransport* transport = nullptr;

  Game() {
    Debug::SetEnabled(false);
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Camera::SetScreenSize(1280, 720);
    Random::InitState(5);
    engine.device().SetSystemLanguage(SystemLanguage::English);
    engine.device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2025, 6, 1, 12, 0, 0)); });
    engine.prefs().SetInt("PLAYER_ID", 17);
    auto t = std::make_unique<AnswerTransport>();
    transport = t.get();
    engine.System<HttpSystem>().SetTransport(std::move(t));
    GameServerAddress::Set("http://127.0.0.1:9/");
    RegisterGameScenes(engine);
    engine.LoadSceneNow(kMainSceneName);
    if (AdsController* ads = AdsController::Instance()) ads->OnShowOpenGame = false;
    Settle(90);  // the login goes out two seconds in
    Debug::SetEnabled(false);
  }
  void Settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }
  // Back to a logged-in player in the menu, whatever the last reply did.
  void Reset() {
    if (engine.activeSceneName() != kMainSceneName) {
      engine.LoadSceneNow(kMainSceneName);
      Settle(2);
    }
    if (ServerManager* s = ServerManager::instance()) s->isPlayerLoged = true;
    engine.prefs().SetInt("PLAYER_ID", 17);
  }
};

Game& TheGame() {
  static Game* game = new Game;
  return *game;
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
  Game& g = TheGame();
  FuzzInput in(data, size);
  const size_t what = in.Choice(14);
  const uint8_t detail = in.Byte();
  const std::string text = in.Rest();
  g.Reset();
  g.transport->answer = HttpResponse{detail & 1 ? 500 : 200, text, "", false};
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
      if (auto* panel = g.engine.FindObjectOfType<TournamentPanel>(true)) {
        panel->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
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
  g.Settle();
  return 0;
}
