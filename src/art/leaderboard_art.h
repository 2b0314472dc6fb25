// Pictures of the rankings screen: a trophy for the world list's rows and the tabs.
#pragma once

#include "platform/render.h"

namespace LeaderboardArt {
TexturePtr TrophyIcon();  // a gold cup on a stand, 64 px
// Registers the screen's sprites ("trophy") once.
void RegisterSprites();
}  // namespace LeaderboardArt
