// Small pictures of the quests: target ticks, the clock of the quest panel and the markers
// of the quest map.
#pragma once

#include "platform/render.h"

namespace QuestArt {
TexturePtr DoneIcon();    // a green disc with a white tick, 64 px
TexturePtr OpenIcon();    // an empty ring, 64 px
TexturePtr ClockIcon();   // a white clock face, 64 px
TexturePtr PinIcon();     // a round map marker with a point below, 64 x 80 px, white (tinted)
TexturePtr FloatIcon();   // a float standing in water, 64 px (an open location)
// Registers "quest_done", "quest_open", "quest_clock", "quest_pin" and "quest_float". Cheap to call again.
void RegisterSprites();
}  // namespace QuestArt
