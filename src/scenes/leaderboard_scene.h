// "LeaderboardScene", the rankings: the five lists of the game server behind tabs and paging
// arrows, each a scrolling column of rows with the player's own row tinted and the player's
// place in the foot of the frame; a spinner while a list is on its way, the connection error
// when it cannot come, and the back button to the main menu.
#pragma once

class Engine;

inline constexpr const char* kLeaderboardSceneName = "LeaderboardScene";
void BuildLeaderboardScene(Engine& engine);
