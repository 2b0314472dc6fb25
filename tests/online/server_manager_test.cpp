// The account client against the real game server on 127.0.0.1 (a fresh SQLite file per
// test), over the desktop's libcurl transport: registration, login, the main-menu save,
// the load the server asks for, name changes, bans and a network that is not there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/content_files.h"
#include "core/game_manager.h"
#include "online/server_manager.h"
#include "platform/desktop/curl_http_transport.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "server/game_server.h"
#include "shell/language_manager.h"
#include "shell/player_panel.h"

namespace {

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char pattern[] = "/tmp/fishing-online-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct LocalServer {
  TempDir dir;
  std::unique_ptr<gameserver::GameServer> server;
  LocalServer() {
    gameserver::ServerConfig config;
    config.database = "sqlite:" + (dir.path / "server.sqlite").string();
    config.threads = 2;
    server = std::make_unique<gameserver::GameServer>(config);
    EXPECT_TRUE(server->Start("127.0.0.1", 0));
  }
  ~LocalServer() { server->Stop(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server->port()) + "/"; }
};

// One player's game: its own engine and store, the run-long components of the start
// scene and a main menu with the player card.
class Device {
 public:
  explicit Device(const std::string& url, const MemoryPrefStore* copyFrom = nullptr) {
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Debug::SetEnabled(true);
    Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    Trace::SetEnabled(true);
    Trace::SetSink([this](const std::string& line) { log.push_back(line); });
    if (copyFrom) {
      for (const auto& [key, value] : copyFrom->values()) {
        if (auto* i = std::get_if<int32_t>(&value)) store().SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) store().SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) store().SetString(key, *s);
      }
    }
    engine.System<HttpSystem>().SetTransport(std::make_unique<CurlHttpTransport>());
    engine.scenes().Register("StartScene", 0, [url](Engine& e) {
      CreateGameManager(e);
      LanguageManager::Create(e);
      CreateServerManager(e)->url = url;
    });
    engine.scenes().Register("MainScene", 1, [](Engine& e) {
      GameObject* card = e.CreateGameObject("PlayerPanel");
      auto* panel = card->AddComponent<PlayerPanel>();
      panel->playerName_text = e.CreateGameObject("Name", &card->transform)->AddComponent<Text>();
      panel->changeNamePanel = e.CreateGameObject("ChangeName", &card->transform);
      panel->changeNameErrorText = e.CreateGameObject("Error", &card->transform)->AddComponent<Text>();
      panel->changeNameErrorText->gameObject()->SetActive(false);
    });
    engine.LoadSceneNow("StartScene");
  }
  ~Device() {
    Debug::SetSink(nullptr);
    Trace::SetSink(nullptr);
    Trace::SetEnabled(false);
  }

  MemoryPrefStore& store() { return static_cast<MemoryPrefStore&>(engine.prefs()); }
  ServerManager* client() { return ServerManager::instance(); }
  PlayerPanel* panel() { return FindObjectOfType<PlayerPanel>(); }
  GameManager* game() { return GameManager::Instance(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }
  // Frames (1/30 s of game time each) until done holds, giving the server real time to answer.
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
  void OpenMenu() {
    engine.LoadScene("MainScene");
    Step();
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  bool LoggedStarting(const std::string& start) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  // Registers on the first frame and waits for the answer.
  void Register() {
    Step();
    ASSERT_TRUE(RunUntil([&] { return client()->isPlayerLoged; }));
  }

  Engine engine;
  std::vector<std::string> log;
};

TEST(ServerManagerTest, NewPlayerRegistersOnTheFirstFrameAndKeepsItsToken) {
  LocalServer server;
  Device d(server.url());
  d.Register();
  const PrefStore& s = d.store();
  int32_t id = s.GetInt("PLAYER_ID", -1);
  EXPECT_GE(id, 0);
  EXPECT_FALSE(s.GetString("NAME").empty());
  EXPECT_EQ(s.GetString("COUNTRY"), "US");
  std::string token = s.GetString(ServerManager::kTokenKey);
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(d.game()->PlayerData_.PlayerID, id);
  EXPECT_EQ(d.game()->PlayerData_.Name, s.GetString("NAME"));
  EXPECT_FALSE(d.LoggedStarting("login:"));  // a new player does not log in

  // The menu's save goes out now that the player is known, and the server takes it.
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.Logged("formatted:SUCCESS-"); }));
  EXPECT_TRUE(d.Logged("isPlayerLoged: True"));
  EXPECT_TRUE(d.Logged("Save data"));
  EXPECT_TRUE(ServerManager::ForceSaveData);
  for (const std::string& line : d.log) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST(ServerManagerTest, KnownPlayerLogsInTwoSecondsLater) {
  LocalServer server;
  MemoryPrefStore saved;
  {
    Device first(server.url());
    first.Register();
    saved = first.store();
  }
  struct Case {
    const char* what;
    std::function<void(MemoryPrefStore&)> change;
    bool loggedIn;
    bool sameId;
  } cases[] = {
      {"known id and token", [](MemoryPrefStore&) {}, true, true},
      {"wrong token", [](MemoryPrefStore& s) { s.SetString(ServerManager::kTokenKey, std::string(64, 'a')); }, false,
       true},
      {"id the server does not know", [](MemoryPrefStore& s) { s.SetInt("PLAYER_ID", 999999); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefStore start = saved;
    c.change(start);
    Device d(server.url(), &start);
    // Just under 2 s of game time, slowly enough that an early request would have come back.
    for (int i = 0; i < 59; ++i) d.Step(), std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(d.LoggedStarting("login:")) << "no login before 2 s";
    d.Step(2);
    ASSERT_TRUE(d.RunUntil([&] { return d.LoggedStarting("login:") && d.Idle(); }));
    EXPECT_EQ(d.client()->isPlayerLoged, c.loggedIn);
    EXPECT_EQ(d.store().GetInt("PLAYER_ID") == start.GetInt("PLAYER_ID"), c.sameId);
    if (!c.sameId) {
      EXPECT_TRUE(d.Logged("login:*REGISTER*-"));
      EXPECT_TRUE(d.Logged("start reg"));
      EXPECT_NE(d.store().GetString(ServerManager::kTokenKey), start.GetString(ServerManager::kTokenKey));
    }
  }
}

TEST(ServerManagerTest, SaveThenLoadOnAnotherDeviceBringsTheWholeProfileBack) {
  LocalServer server;
  MemoryPrefStore saved;
  {
    Device d(server.url());
    d.Register();
    PrefStore& s = d.store();
    s.SetInt("COINS", 1234);
    s.SetInt("LEVEL", 7);
    s.SetInt("AWARDS", 2);
    s.SetInt("TUTORIAL", 1);
    s.SetString("COUNTRY_2", "1*1*0*0*0*0;0*0*0*0*0*0");
    s.SetString("LICENCE", "1;1;0;0;0;0;0;0;0;0;0;0");
    s.SetString("FLOATS", "0;-1*2;1");
    s.SetString("BAITS", "0;-1*1;25");
    s.SetString("REELS", "0;-1*1;1");
    s.SetString("HOOKS", "0;-1*4;1");
    s.SetString("LINES", "0;-1*2;1");
    s.SetString("RODS", "0;-1*3;1");
    s.SetString("BOATS", "1;1");
    s.SetString("GROUNDBAITS", "0;3");
    s.SetString("SONARS", "0;1");
    s.SetInt("NET", 2);
    s.SetString("NET_FISHES", "4;1.25*7;0.3");
    s.SetInt("CATAPULT", 0);
    s.SetInt("TOTAL_FISH", 10);
    s.SetFloat("TOTAL_FISH_WEIGHT", 12.55f);
    s.SetInt("SHARE", 1);
    s.SetInt("RATE", 1);
    d.OpenMenu();
    ASSERT_TRUE(d.RunUntil([&] { return d.Logged("formatted:SUCCESS-"); }));
    saved = d.store();
  }
  // The same account on a device that has seen fewer fish: the server asks it to load.
  MemoryPrefStore behind;
  behind.SetInt("PLAYER_ID", saved.GetInt("PLAYER_ID"));
  behind.SetString(ServerManager::kTokenKey, saved.GetString(ServerManager::kTokenKey));
  behind.SetInt("TOTAL_FISH", 3);
  behind.SetInt("COINS", 5);
  Device d(server.url(), &behind);
  d.Step();
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged; }));
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.LoggedStarting("load ") && d.Idle(); }));
  EXPECT_TRUE(d.Logged("formatted:force_load_data-"));
  EXPECT_TRUE(d.Logged("Force load"));
  for (const char* key : {"NAME", "COUNTRY_2", "LICENCE", "RODS", "BOATS", "NET_FISHES", "REELS", "SONARS"})
    EXPECT_EQ(d.store().GetString(key, "?"), saved.GetString(key, "")) << key;
  for (const char* key : {"PLAYER_ID", "COINS", "LEVEL", "AWARDS", "TUTORIAL", "NET", "CATAPULT", "TOTAL_FISH",
                          "SHARE", "RATE"})
    EXPECT_EQ(d.store().GetInt(key, -99), saved.GetInt(key, -98)) << key;
  EXPECT_EQ(d.store().GetFloat("TOTAL_FISH_WEIGHT"), 12.55f);
  EXPECT_EQ(d.store().GetInt("isChangeName", -1), 0);
  // The profile in memory was read again from the store.
  EXPECT_EQ(d.game()->PlayerData_.Coins, 1234);
  EXPECT_EQ(d.game()->PlayerData_.TotalCastFish, 10);
  EXPECT_EQ(d.game()->PlayerData_.PlayerNets.Fishes.size(), 2u);
}

TEST(ServerManagerTest, NameHeldByAnotherPlayerIsRefusedWithTheErrorShown) {
  LocalServer server;
  std::string takenName;
  {
    Device other(server.url());
    other.Register();
    takenName = other.store().GetString("NAME");
  }
  Device d(server.url());
  d.Register();
  d.OpenMenu();
  const std::string before = d.store().GetString("NAME");
  ASSERT_NE(before, takenName);
  PlayerPanel* panel = d.panel();
  ASSERT_NE(panel, nullptr);

  d.client()->Changename("");  // nothing goes out
  EXPECT_FALSE(d.LoggedStarting("nowa nazwa: "));

  d.client()->Changename(takenName);
  ASSERT_TRUE(d.RunUntil([&] { return d.Logged("IS_ALREADY_USER"); }));
  EXPECT_TRUE(panel->changeNameErrorText->gameObject()->activeSelf());
  EXPECT_EQ(panel->changeNameErrorText->text, LanguageManager::GetText("PLAYER_IS_AVAILABLE"));
  EXPECT_NE(panel->changeNameErrorText->text, "Undefined");
  EXPECT_EQ(d.store().GetString("NAME"), before);
  EXPECT_EQ(d.store().GetInt("isChangeName", 0), 0);

  // A free name is taken, through the card's own hook as the menu wires it.
  panel->OpenChangeName();
  d.client()->Changename("Pike Hunter");
  ASSERT_TRUE(d.RunUntil([&] { return d.Logged("SUCCESS"); }));
  EXPECT_EQ(d.store().GetString("NAME"), "Pike Hunter");
  EXPECT_EQ(d.store().GetInt("isChangeName", 0), 1);
  EXPECT_EQ(d.game()->PlayerData_.Name, "Pike Hunter");
  EXPECT_FALSE(panel->changeNameErrorText->gameObject()->activeSelf());
  EXPECT_FALSE(panel->changeNamePanel->activeSelf());
  EXPECT_EQ(panel->playerName_text->text, "Pike Hunter");
}

TEST(ServerManagerTest, BannedPlayerQuitsOnTheMenuSave) {
  LocalServer server;
  Device d(server.url());
  d.Register();
  ASSERT_TRUE(server.server->service().store().setBanned(d.store().GetInt("PLAYER_ID"), true));
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.engine.quitRequested(); }));
  EXPECT_TRUE(d.Logged("formatted:is_banned-"));
  EXPECT_EQ(d.store().GetInt("BANNED"), 1);
}

TEST(ServerManagerTest, NetworkFailureLogsAndChangesNothingStored) {
  // A port nobody listens on.
  std::string deadUrl;
  {
    LocalServer gone;
    deadUrl = gone.url();
  }
  struct Case {
    const char* what;
    int32_t storedId;
  } cases[] = {{"new player's registration", -1}, {"known player's login", 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefStore start;
    if (c.storedId >= 0) start.SetInt("PLAYER_ID", c.storedId);
    Device d(deadUrl, &start);
    d.Step();  // the game's own first-frame writes (play day and the like) happen here
    auto before = d.store().values();
    ASSERT_TRUE(d.RunUntil([&] { return d.LoggedStarting("Error downloading: ") && d.Idle(); }));
    EXPECT_EQ(d.store().values(), before);
    EXPECT_FALSE(d.client()->isPlayerLoged);
    // The menu's save of this pass is lost, not queued.
    d.OpenMenu();
    d.Step(5);
    EXPECT_TRUE(d.Logged("isPlayerLoged: False"));
    EXPECT_TRUE(d.Idle());
    EXPECT_EQ(d.store().values(), before);
  }
}

}  // namespace
