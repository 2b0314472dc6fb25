// The account client against the real game server on 127.0.0.1, on SQLite and on PostgreSQL
// (when ./test gives one): registration, login, the main-menu save, the load the server asks
// for, the name change from the player card and a ban; then a server that is not there.
#include <gtest/gtest.h>

#include <string>

#include "online/online_fixture.h"
#include "online/running_server.h"
#include "server/player_token.h"
#include "server/server_fixture.h"
#include "shell/language_manager.h"
#include "shell/main_scene.h"

namespace {

using onlinetest::Phone;
using onlinetest::serverUrl;

class AccountSyncTest : public onlinetest::RunningServerTest {
 protected:
  gameserver::GameStore& serverStore() { return harness->server->service().store(); }

  // A player who registered on a device and left the menu once (so the server holds a profile).
  MemoryPrefStore RegisteredPlayer(const std::function<void(PrefStore&)>& play = {}) {
    Phone d(url());
    EXPECT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged; }));
    if (play) play(d.store());
    EXPECT_TRUE(d.RunUntil([&] { return d.inMenu() && d.Logged("formatted:SUCCESS-"); }));
    return d.store();
  }
};
SERVER_BACKENDS(AccountSyncTest);

TEST_P(AccountSyncTest, NewPlayerIsRegisteredOnTheFirstFrameAndSavedWhenTheMenuOpens) {
  Phone d(url());
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged; }));
  const PrefStore& s = d.store();
  int32_t id = s.GetInt("PLAYER_ID", -1);
  std::optional<gameserver::Account> account = serverStore().account(id);
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(s.GetString("NAME"), account->name);
  EXPECT_EQ(s.GetString("COUNTRY"), account->country);
  EXPECT_EQ(d.game()->PlayerData_.PlayerID, id);
  const std::string token = s.GetString(ServerManager::kTokenKey);
  EXPECT_EQ(token.size(), 64u);
  EXPECT_TRUE(gameserver::tokenMatches(token, account->tokenHash));
  EXPECT_FALSE(d.LoggedStarting("login:"));  // a new player does not log in

  // The start screen hands over to the menu, whose first step saves the whole profile.
  ASSERT_TRUE(d.RunUntil([&] { return d.inMenu() && d.Logged("formatted:SUCCESS-"); }));
  EXPECT_TRUE(d.Logged("isPlayerLoged: True"));
  std::optional<nlohmann::json> saved = serverStore().loadProfile(id);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)["COINS"], s.GetInt("COINS", 0));
  EXPECT_EQ((*saved)["RODS"], s.GetString("RODS", "0;-1"));
  d.Step(20);  // the card fills itself half a second after the menu opens
  EXPECT_EQ(d.card()->playerName_text->text, account->name);
  // The secret is sent, never written anywhere a person reads.
  for (const std::string& line : d.log) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_P(AccountSyncTest, KnownPlayerLogsInTwoSecondsAfterTheFirstFrame) {
  const MemoryPrefStore saved = RegisteredPlayer();
  struct Case {
    const char* what;
    std::function<void(MemoryPrefStore&)> change;
    bool loggedIn;
    bool sameId;
  } cases[] = {
      {"known id and token", [](MemoryPrefStore&) {}, true, true},
      {"someone else's token", [](MemoryPrefStore& s) { s.SetString(ServerManager::kTokenKey, std::string(64, 'a')); },
       false, true},
      {"id the server does not know: a new account", [](MemoryPrefStore& s) { s.SetInt("PLAYER_ID", 999999); }, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefStore start = saved;
    c.change(start);
    Phone d(url(), &start);
    // Just under 2 s of game time, slowly enough that an early request would have come back.
    for (int i = 0; i < 58; ++i) d.Step(), std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(d.LoggedStarting("login:")) << "no login before 2 s";
    ASSERT_TRUE(d.RunUntil([&] { return d.LoggedStarting("login:") && d.Idle(); }));
    EXPECT_EQ(d.client()->isPlayerLoged, c.loggedIn);
    EXPECT_EQ(d.store().GetInt("PLAYER_ID") == start.GetInt("PLAYER_ID"), c.sameId);
    if (!c.sameId) {
      EXPECT_TRUE(d.Logged("start reg"));
      EXPECT_NE(d.store().GetString(ServerManager::kTokenKey), start.GetString(ServerManager::kTokenKey));
    }
    // The menu opened with the login still on its way: that visit saved nothing. The next
    // visit saves when the login was taken.
    ASSERT_TRUE(d.inMenu());
    EXPECT_TRUE(d.Logged("isPlayerLoged: False"));
    EXPECT_FALSE(d.LoggedStarting("formatted:"));
    d.OpenMenu();
    d.Settle();
    EXPECT_EQ(d.LoggedStarting("formatted:"), c.loggedIn);
  }
}

TEST_P(AccountSyncTest, ProfileSavedOnOneDeviceIsLoadedOnAnotherThatIsBehind) {
  const MemoryPrefStore saved = RegisteredPlayer([](PrefStore& s) {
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
  });
  // The same account on a device that has seen fewer fish: the server asks it to load.
  MemoryPrefStore behind;
  behind.SetInt("PLAYER_ID", saved.GetInt("PLAYER_ID"));
  behind.SetString(ServerManager::kTokenKey, saved.GetString(ServerManager::kTokenKey));
  behind.SetInt("TOTAL_FISH", 3);
  behind.SetInt("COINS", 5);
  Phone d(url(), &behind);
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged; }));
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.LoggedStarting("load ") && d.Idle(); }));
  EXPECT_TRUE(d.Logged("formatted:force_load_data-"));
  for (const char* key : {"NAME", "COUNTRY_2", "LICENCE", "FLOATS", "BAITS", "REELS", "HOOKS", "LINES", "RODS", "BOATS",
                          "GROUNDBAITS", "SONARS", "NET_FISHES"})
    EXPECT_EQ(d.store().GetString(key, "?"), saved.GetString(key, "")) << key;
  for (const char* key : {"PLAYER_ID", "COINS", "LEVEL", "AWARDS", "TUTORIAL", "NET", "CATAPULT", "TOTAL_FISH", "SHARE",
                          "RATE"})
    EXPECT_EQ(d.store().GetInt(key, -99), saved.GetInt(key, -98)) << key;
  EXPECT_EQ(d.store().GetFloat("TOTAL_FISH_WEIGHT"), 12.55f);
  EXPECT_EQ(d.store().GetInt("isChangeName", -1), 0);
  // The profile in memory was read again from the store.
  EXPECT_EQ(d.game()->PlayerData_.Coins, 1234);
  EXPECT_EQ(d.game()->PlayerData_.TotalCastFish, 10);
  EXPECT_EQ(d.game()->PlayerData_.PlayerNets.Fishes.size(), 2u);

  // Now level with the server, the next visit's save is taken as it stands.
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.Logged("formatted:SUCCESS-"); }));
}

TEST_P(AccountSyncTest, NameIsChangedFromThePlayerCard) {
  const std::string takenName = RegisteredPlayer().GetString("NAME");
  Phone d(url());
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged && d.inMenu() && d.Idle(); }));
  d.Step(20);  // the card fills itself half a second after the menu opens
  PlayerPanel* card = d.card();
  ASSERT_NE(card, nullptr);
  const std::string before = d.store().GetString("NAME");
  ASSERT_NE(before, takenName);

  d.Tap("Canvas/PlayerPanel/NameButton");
  ASSERT_TRUE(card->changeNamePanel->activeSelf());
  EXPECT_TRUE(card->changeNameField->isFocused());
  EXPECT_EQ(card->changeNameField->text(), before);

  struct Case {
    const char* typed;
    bool sent;
    const char* error;  // the text under the field; "" = hidden
    const char* name;   // the name afterwards; "" = unchanged
  } cases[] = {
      {"", false, "", ""},
      {"   ", false, "", ""},
      {takenName.c_str(), true, "PLAYER_IS_AVAILABLE", ""},
      {"  Pike Hunter ", true, "", "Pike Hunter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    if (!card->changeNamePanel->activeSelf()) d.Tap("Canvas/PlayerPanel/NameButton");
    d.Tap("ChangeNameCanvas/ChangeName/Box/NameField");
    d.Type(c.typed);
    const int sentBefore = d.CountStarting("nowa nazwa: ");
    d.Tap("ChangeNameCanvas/ChangeName/Box/OK");
    d.Settle();
    EXPECT_EQ(d.CountStarting("nowa nazwa: ") - sentBefore, c.sent ? 1 : 0);
    const std::string shown = c.error[0] ? LanguageManager::GetText(c.error) : "";
    EXPECT_EQ(card->changeNameErrorText->gameObject()->activeSelf(), !shown.empty());
    if (!shown.empty()) {
      EXPECT_EQ(card->changeNameErrorText->text, shown);
    }
    const std::string name = c.name[0] ? c.name : before;
    EXPECT_EQ(d.store().GetString("NAME"), name);
    EXPECT_EQ(serverStore().account(d.store().GetInt("PLAYER_ID"))->name, name);
    EXPECT_EQ(d.store().GetInt("isChangeName", 0), c.name[0] ? 1 : 0);
    // A taken name leaves the window open for another try; a new name closes it.
    EXPECT_EQ(card->changeNamePanel->activeSelf(), !c.name[0]);
  }
  EXPECT_EQ(card->playerName_text->text, "Pike Hunter");
  EXPECT_TRUE(card->playerName_text->gameObject()->activeSelf());
  EXPECT_EQ(d.game()->PlayerData_.Name, "Pike Hunter");

  // The field takes no more than the server keeps.
  d.Tap("Canvas/PlayerPanel/NameButton");
  d.Type("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(card->changeNameField->text(), "ABCDEFGHIJKLMNOPQRST");
  d.Tap("ChangeNameCanvas/ChangeName/Box/Cancel");
  EXPECT_FALSE(card->changeNamePanel->activeSelf());
  EXPECT_EQ(card->playerName_text->text, "Pike Hunter");
}

TEST_P(AccountSyncTest, BanEndsTheGameWithTheBanPanelAndALiftedBanIsCleared) {
  MemoryPrefStore saved = RegisteredPlayer();
  const int32_t id = saved.GetInt("PLAYER_ID");
  ASSERT_TRUE(serverStore().setBanned(id, true));
  {
    Phone d(url(), &saved);
    ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged; }));
    d.OpenMenu();
    ASSERT_TRUE(d.RunUntil([&] { return d.engine.quitRequested(); }));
    EXPECT_TRUE(d.Logged("formatted:is_banned-"));
    EXPECT_EQ(d.store().GetInt("BANNED"), 1);
    // The frame the game ends on shows why.
    EXPECT_TRUE(MainScene::Instance()->banPanel->activeSelf());
    saved = d.store();
  }
  // The next run shows the panel at once; once the ban is lifted, a save clears it.
  ASSERT_TRUE(serverStore().setBanned(id, false));
  Phone d(url(), &saved, kMainSceneName);
  d.Step();
  EXPECT_TRUE(MainScene::Instance()->banPanel->activeSelf());
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged; }));
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.Logged("formatted:SUCCESS-"); }));
  EXPECT_EQ(d.store().GetInt("BANNED"), 0);
  EXPECT_EQ(d.game()->PlayerData_.is_banned, 0);
  EXPECT_FALSE(d.engine.quitRequested());
}

TEST_P(AccountSyncTest, ServerThatIsDownChangesNothingAndIsTriedAgainAtTheNextMenu) {
  // The server's port with nobody listening on it for now.
  const int port = harness->server->port();
  harness->server->Stop();
  Phone d(serverUrl(port));
  d.Step();  // the game's own first-frame writes (play day and the like) happen here
  const auto before = d.store().values();
  ASSERT_TRUE(d.RunUntil([&] { return d.LoggedStarting("Error downloading: ") && d.Idle(); }));
  ASSERT_TRUE(d.RunUntil([&] { return d.inMenu(); }));
  d.Settle();
  EXPECT_EQ(d.store().values(), before);
  EXPECT_FALSE(d.client()->isPlayerLoged);
  EXPECT_TRUE(d.Logged("isPlayerLoged: False"));  // that visit's save is lost, not queued
  EXPECT_EQ(d.engine.activeSceneName(), kMainSceneName);  // play goes on

  // Still down at the next visit: one more quiet try, nothing else.
  const int failures = d.CountStarting("Error downloading: ");
  d.OpenMenu();
  d.Settle();
  EXPECT_EQ(d.CountStarting("Error downloading: "), failures + 1);
  EXPECT_EQ(d.store().values(), before);

  // Back up: the next visit registers the player, and the one after saves.
  ASSERT_TRUE(harness->server->Start("127.0.0.1", port));
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged; }));
  EXPECT_GE(d.store().GetInt("PLAYER_ID", -1), 0);
  d.OpenMenu();
  ASSERT_TRUE(d.RunUntil([&] { return d.Logged("formatted:SUCCESS-"); }));
}

}  // namespace
