// The promotion's answers and cache as the game reads them: one game in the main menu whose
// every request (pictures included) is answered with the input's text. The first byte
// chooses: a promo list handed to the panels, a refresh policy read against cache files
// made from the input, or a date text.
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content_files.h"
#include "fuzz/fuzz_input.h"
#include "online/game_server_address.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "promo/cross_promo_control.h"
#include "promo/cross_promo_types.h"
#include "promo/message_response.h"
#include "promo/promo_date.h"
#include "promo/save_game_manager.h"
#include "rewards/ads_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"

namespace {

class AnswerTransport : public HttpTransport {
 public:
  HttpResponse answer{200, "{}", "", false};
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
    Camera::SetScreenSize(390, 844);
    Random::InitState(5);
    char dir[] = "/tmp/fishing-promo-fuzz-XXXXXX";
    if (mkdtemp(dir)) engine.files().SetDataPath(dir);
    engine.device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2025, 6, 1, 12, 0, 0)); });
    auto t = std::make_unique<AnswerTransport>();
    transport = t.get();
    engine.System<HttpSystem>().SetTransport(std::move(t));
    GameServerAddress::Set("http://127.0.0.1:9/");
    RegisterGameScenes(engine);
    engine.LoadSceneNow(kMainSceneName);
    if (AdsController* ads = AdsController::Instance()) ads->OnShowOpenGame = false;
    Settle(30);
    Debug::SetEnabled(false);
  }
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }
};

Game& TheGame() {
  static Game* game = new Game;
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game& g = TheGame();
  FuzzInput in(data, size);
  const size_t what = in.Choice(3);
  switch (what) {
    case 0: {
      const std::string text = in.Rest();
      g.transport->answer = HttpResponse{200, text, "", false};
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
      g.transport->answer = HttpResponse{200, cross, "", false};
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
