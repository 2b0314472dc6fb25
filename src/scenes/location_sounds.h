// The clips a fishing location plays, by the synthesized sound names, made once per run.
#pragma once

#include <string>
#include <vector>

#include "fishing/fishing_links.h"

namespace LocationSounds {
// A clip by name ("splash_float", "reel_click", "ambient_rain", "thunder" ...).
AudioClipPtr Get(const std::string& name);
// The angler's clip list: 0 float splash, 1 fish splash, 2..4 weather loops, 5 thunder.
std::vector<AudioClipPtr> Clips();
}  // namespace LocationSounds
