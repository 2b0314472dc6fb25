// One player's game for the account tests: the game's own scenes with the shipped content,
// a memory store and the desktop's libcurl transport, talking to a server on 127.0.0.1
// (the real game server on SQLite or PostgreSQL, or a scripted one that answers badly).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/content_files.h"
#include "core/game_manager.h"
#include "online/game_server_address.h"
#include "online/server_manager.h"
#include "platform/desktop/curl_http_transport.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "rewards/ads_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"
#include "scenes/start_scene.h"
#include "shell/player_panel.h"

namespace onlinetest {

inline std::string serverUrl(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

class Phone {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;

  // Starts the game in `first` (the start scene, as a player's run does) with a copy of a store.
  explicit Phone(const std::string& url, const MemoryPrefStore* copyFrom = nullptr,
                  const std::string& first = kStartSceneName) {
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Camera::SetScreenSize(1280, 720);
    Random::InitState(5);
    engine.device().SetSystemLanguage(SystemLanguage::English);
    // The first of a month: no day's spin offer covers the menu the tests tap.
    engine.device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2025, 6, 1, 12, 0, 0)); });
    if (copyFrom) {
      for (const auto& [key, value] : copyFrom->values()) {
        if (auto* i = std::get_if<int32_t>(&value)) store().SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) store().SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) store().SetString(key, *s);
      }
    }
    engine.System<HttpSystem>().SetTransport(std::make_unique<CurlHttpTransport>());
    GameServerAddress::Set(url);
    RegisterGameScenes(engine);
    EXPECT_TRUE(engine.LoadSceneNow(first));
    // Advertising has its own tests; an app-open ad would only cover the screens these tap.
    if (AdsController* ads = AdsController::Instance()) ads->OnShowOpenGame = false;
    // The notice switches the debug log off as it is made; the tests read it.
    Debug::SetEnabled(true);
    Debug::SetSink([this](const std::string& line) { log.push_back(line); });
  }
  ~Phone() { Debug::SetSink(nullptr); }

  MemoryPrefStore& store() { return static_cast<MemoryPrefStore&>(engine.prefs()); }
  ServerManager* client() { return ServerManager::instance(); }
  GameManager* game() { return GameManager::Instance(); }
  PlayerPanel* card() { return FindObjectOfType<PlayerPanel>(); }
  bool inMenu() { return engine.activeSceneName() == kMainSceneName; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  // Frames until done holds, giving the server real time to answer.
  bool RunUntil(const std::function<bool()>& done, double wallSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool Idle() { return engine.System<HttpSystem>().pendingCount() == 0; }
  // Until every request has its answer.
  void Settle() {
    Step();
    EXPECT_TRUE(RunUntil([&] { return Idle(); }));
  }
  // Back to the main menu (from a location, the shop...): the menu is built anew.
  void OpenMenu() {
    ASSERT_TRUE(engine.LoadScene(kMainSceneName));
    Step(2);  // built at the end of the first frame, its first physics step in the second
  }

  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  bool LoggedStarting(const std::string& start) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  int CountStarting(const std::string& start) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }

  // A finger down and up on the middle of a widget, one frame apart.
  void Tap(const std::string& path) {
    GameObject* go = engine.Find(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    engine.System<UiSystem>().UpdateLayout();
    Rect r = GetRect(go)->screenRect();
    Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    EventSystem& events = engine.System<EventSystem>();
    events.PointerDown(0, at);
    Step();
    events.PointerUp(0, at);
    Step();
  }
  // Clears the focused field and types text into it.
  void Type(const std::string& text) {
    EventSystem& events = engine.System<EventSystem>();
    for (int i = 0; i < 40; ++i) events.KeyPress(UiKey::Backspace);
    events.TypeText(text);
    Step();
  }

  Engine engine;
  std::vector<std::string> log;
};

// A stand-in for the game server that answers each operation with what the test says and
// notes the operations it was asked.
class ScriptedServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };
  ScriptedServer() {
    server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::string query = req.get_param_value("QUERY");
      std::lock_guard<std::mutex> lock(mutex);
      asked.push_back(query);
      auto it = answers.find(query);
      Answer a = it == answers.end() ? Answer{200, "ERROR"} : it->second;
      res.status = a.status;
      res.set_content(a.body, "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedServer() {
    server.stop();
    thread.join();
  }
  void Set(const std::string& query, Answer a) {
    std::lock_guard<std::mutex> lock(mutex);
    answers[query] = std::move(a);
  }
  int Count(const std::string& query) {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(std::count(asked.begin(), asked.end(), query));
  }
  std::string url() const { return serverUrl(port); }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::map<std::string, Answer> answers;
  std::vector<std::string> asked;
};

}  // namespace onlinetest
