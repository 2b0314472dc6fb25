// "Fishmarket", the fish market: the lake behind, the chosen fish of the keepnet turning in
// the middle, its info panel with the sell button, the list of kept fish with the keepnet's
// totals and the sell-all control along the bottom, the coin display and the back button.
#pragma once

class Engine;

inline constexpr const char* kFishMarketSceneName = "Fishmarket";
void BuildFishMarketScene(Engine& engine);
