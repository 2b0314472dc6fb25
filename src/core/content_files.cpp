/*
 * Maps each item category to its JSON file and keeps the content folder in one process-wide
 * string, which SetFolder replaces and Folder returns by reference.
 */
#include "core/content_files.h"

#include "core/catalog.h"

namespace ContentFiles {
namespace {
// A local static is built on first use, so code running during static initialisation can already
// ask for the folder.
std::string& FolderSlot() {
#ifdef FISHING_DEFAULT_CONTENT_DIR
  static std::string folder = FISHING_DEFAULT_CONTENT_DIR;
#else
  static std::string folder = "content";
#endif
  return folder;
}
}  // namespace

std::string ForCategory(const std::string& tag) {
  if (tag == ItemTag::Rod) return "items/rods.json";
  if (tag == ItemTag::Reel) return "items/reels.json";
  if (tag == ItemTag::Line) return "items/lines.json";
  if (tag == ItemTag::Float) return "items/floats.json";
  if (tag == ItemTag::Hook) return "items/hooks.json";
  if (tag == ItemTag::Bait) return "items/baits.json";
  if (tag == ItemTag::Boat) return "items/boats.json";
  if (tag == ItemTag::Sonar) return "items/sonars.json";
  if (tag == ItemTag::Groundbait) return "items/groundbaits.json";
  if (tag == ItemTag::Net) return "items/nets.json";
  if (tag == ItemTag::Catapult) return "items/catapults.json";
  return "";
}

const std::string& Folder() { return FolderSlot(); }
// A reference obtained earlier from Folder sees the new path as well.
void SetFolder(const std::string& folder) { FolderSlot() = folder; }
}  // namespace ContentFiles
