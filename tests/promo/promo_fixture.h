// The promotion against a scripted server: the game's own main menu with the shipped
// content, a data folder of the test's own (which survives "restarts": a new engine on the
// same folder), the desktop's libcurl transport and a fixed, movable clock.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content_files.h"
#include "online/game_server_address.h"
#include "platform/desktop/curl_http_transport.h"
#include "platform/animator.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "promo/animation_orvane.h"
#include "promo/cross_promo_control.h"
#include "promo/cross_promo_types.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"

namespace promotest {

// A small PNG: w x h of one colour.
std::string Png(int w, int h, uint8_t r, uint8_t g, uint8_t b);

// The promotion server: answers the policy and the promo list as the test says, serves
// pictures, and notes every request with its headers.
class PromoServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };
  struct Seen {
    std::string method;  // "loadConfig", "getGetDataCross" or the picture's path
    std::string apiKey;
    httplib::Headers headers;
  };
  PromoServer() {
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      Seen s;
      s.method = req.has_param("method") ? req.get_param_value("method") : req.path;
      s.apiKey = req.get_param_value("api_key");
      s.headers = req.headers;
      seen.push_back(s);
      auto it = answers.find(s.method);
      Answer a = it == answers.end() ? Answer{404, "no such page"} : it->second;
      res.status = a.status;
      res.set_content(a.body, "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PromoServer() {
    server.stop();
    thread.join();
  }
  void Set(const std::string& method, Answer a) {
    std::lock_guard<std::mutex> lock(mutex);
    answers[method] = std::move(a);
  }
  void SetPolicy(int refreshImmediatly, int timeToRefresh) {
    Set("loadConfig", {200, nlohmann::json{{"refreshImmediatly", refreshImmediatly}, {"timeToRefresh", timeToRefresh}}.dump()});
  }
  void SetList(const nlohmann::json& list) { Set("getGetDataCross", {200, list.dump()}); }
  int Count(const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.method == method; }));
  }
  Seen Last(const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->method == method) return *it;
    return {};
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::map<std::string, Answer> answers;
  std::vector<Seen> seen;
};

// A data folder removed at the end of the test.
struct DataFolder {
  std::string path;
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "promo-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  void WriteSettings(const std::string& server, const std::string& key = "AIzaSyTestKey-0123456789abcdefghijklmn") const;
  std::string Read(const std::string& name) const;
  bool Has(const std::string& name) const { return std::filesystem::exists(path + "/" + name); }
};

// One run of the game, opened in the main menu.
class Game {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;
  // now: the local clock's start, as if UTC; it moves with the game's clock.
  Game(const DataFolder& data, int64_t now, int width = 1080, int height = 1920);
  ~Game();

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
  bool RunUntil(const std::function<bool()>& done, double wallSeconds = 10);
  bool Idle() { return engine.System<HttpSystem>().pendingCount() == 0; }
  // Frames until every request, including the pictures they lead to, has its answer.
  void Settle();

  CrossPromoControl* control() { return engine.RunLongInstance<CrossPromoControl>(); }
  GameObject* Find(const std::string& path) { return engine.Find(path); }
  AnimationOrvane* icon();
  bool IconShown();
  bool PopupShown();
  void Tap(const std::string& path);
  void Tap(GameObject* go);
  // A finger drags from one point to another (screen pixels from the lower left).
  void Drag(Vec2 from, Vec2 to);

  bool Logged(const std::string& start) const;
  bool LogHas(const std::string& part) const;

  Engine engine;
  std::vector<std::string> log;
};

// A promo list with a config that started long ago and the given lists.
nlohmann::json List(const nlohmann::json& popup, const nlohmann::json& list = nlohmann::json::array(),
                    int timeDelay = 0, int showTimes = 0);
nlohmann::json App(int id, const std::string& name, const std::string& url = "", const std::string& img = "");

inline int64_t At(int y, int mo, int d, int h = 12, int mi = 0) { return LocalDateTime::ToUnix(y, mo, d, h, mi, 0); }

}  // namespace promotest
