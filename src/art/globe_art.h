// The quest map's world: coarse coastlines painted into the globe's picture, the outlines of
// the quest countries, and where each country's fishing locations lie.
#pragma once

#include <string>
#include <vector>

#include "platform/globe.h"

namespace GlobeArt {
// The globe picture and the quest countries, by the names the quest catalog uses
// ("Poland", "Germany", "France", "Norway", "Vietnam", "Russia"). Painted once, then cached.
const GlobeGeography& Geography();
// Points of a country's fishing locations, in its quest order; empty for an unknown name.
std::vector<GeoPoint> LocationPoints(const std::string& country);
// Flag code of a quest country for FlagArt ("pl", "de", "fr", "no", "vi", "ru"), "" if unknown.
std::string FlagCode(const std::string& country);
}  // namespace GlobeArt
