// Where each part of the content lives, relative to the content folder.
#pragma once

#include <string>

namespace ContentFiles {
inline constexpr const char* kFish = "fish.json";
inline constexpr const char* kQuests = "quests.json";
inline constexpr const char* kLocations = "locations.json";
inline constexpr const char* kWheel = "wheel.json";
// "items/rods.json" and so on; empty for an unknown tag.
std::string ForCategory(const std::string& tag);

// The content folder the game reads: the build's own content unless set (--content-dir).
const std::string& Folder();
void SetFolder(const std::string& folder);
}  // namespace ContentFiles
