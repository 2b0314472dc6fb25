// Pictures of the tournaments: a gold cup for the menu button and the results, and the
// podium medals.
#pragma once

#include "platform/render.h"

namespace TournamentArt {
TexturePtr CupIcon();             // a gold cup on a short stand, 64 px
TexturePtr MedalIcon(int place);  // 1 gold, 2 silver, 3 bronze, with the number's notches, 64 px
// Registers "tournament_cup" and "tournament_medal_1" to "_3" (once).
void RegisterSprites();
}  // namespace TournamentArt
