// Moving a player through the tournament screens as a person would: the menu's tournament
// window, its join and enter controls, the location's standings and the results panel.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "online/online_fixture.h"
#include "online/tournament_manager.h"
#include "online/tournament_panel.h"
#include "platform/ui_widgets.h"

namespace tournamenttest {

using onlinetest::Phone;

inline const char kWindow[] = "Canvas/TournamentWindow";
inline const char kJoin[] = "Canvas/TournamentWindow/Content/Info/JoinButton";
inline const char kEnter[] = "Canvas/TournamentWindow/Content/Info/EnterButton";

inline TournamentPanel* panel(Phone&) { return FindObjectOfType<TournamentPanel>(true); }
inline TournamentManager* manager(Phone&) { return FindObjectOfType<TournamentManager>(true); }
inline bool shown(Phone& d, const std::string& path) {
  GameObject* go = d.engine.Find(path);
  return go && go->activeInHierarchy();
}
inline std::string textOf(Phone& d, const std::string& path) {
  GameObject* go = d.engine.Find(path);
  Text* t = go ? go->GetComponent<Text>() : nullptr;
  return t ? t->text : "<missing " + path + ">";
}
inline int32_t coins(Phone& d) { return d.store().GetInt("COINS", 0); }

// Logged in and in the menu with a balance to spend.
inline void ReadyInMenu(Phone& d, int32_t balance) {
  ASSERT_TRUE(d.RunUntil([&] { return d.client()->isPlayerLoged && d.inMenu(); }));
  d.Settle();
  d.store().SetInt("COINS", balance);
  d.game()->PlayerData_.Coins = balance;
}

// Opens the window from its menu button and waits for the server's answer.
inline void OpenWindow(Phone& d, TournamentState expected) {
  if (!shown(d, kWindow)) d.Tap("Canvas/MenuButtons/TournamentButton");
  ASSERT_TRUE(shown(d, kWindow));
  ASSERT_TRUE(d.RunUntil([&] { return panel(d)->state == expected; })) << "state " << static_cast<int>(panel(d)->state);
}
inline void CloseWindow(Phone& d) {
  if (shown(d, kWindow)) d.Tap("Canvas/TournamentWindow/CloseButton");
  ASSERT_FALSE(shown(d, kWindow));
}

}  // namespace tournamenttest
