// One game in the main menu for the fuzz targets that feed replies: the shipped content, a
// fixed clock, and a transport that answers every request at once with the text set for it.
#pragma once

#include <stdlib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/content_files.h"
#include "online/game_server_address.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render.h"
#include "rewards/ads_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"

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

struct MenuGame {
  Engine engine;
  AnswerTransport* transport = nullptr;

  // A registered player (id 17) on a screen of the given size, with a data folder of its own.
  MenuGame(int width, int height) {
    Debug::SetEnabled(false);
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Camera::SetScreenSize(width, height);
    Random::InitState(5);
    char dir[] = "/tmp/fishing-fuzz-XXXXXX";
    if (mkdtemp(dir)) engine.files().SetDataPath(dir);
    engine.device().SetSystemLanguage(SystemLanguage::English);
    engine.device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2025, 6, 1, 12, 0, 0)); });
    engine.prefs().SetInt("PLAYER_ID", 17);
    auto t = std::make_unique<AnswerTransport>();
    transport = t.get();
    engine.System<HttpSystem>().SetTransport(std::move(t));
    GameServerAddress::Set(kServer);
    RegisterGameScenes(engine);
    engine.LoadSceneNow(kMainSceneName);
    if (AdsController* ads = AdsController::Instance()) ads->OnShowOpenGame = false;
    Settle(90);  // the login goes out two seconds in
    Debug::SetEnabled(false);
  }
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }
  void Answer(int status, const std::string& body) { transport->answer = HttpResponse{status, body, "", false}; }

  static constexpr const char* kServer = "http://127.0.0.1:9/";
};
