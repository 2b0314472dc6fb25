/*
 * Looks up catalog entries by tag, index or global id and gathers the language keys they name.
 * Item lookups check the tag and then go through WithList, which picks the typed list for it.
 * CatalogLanguageKeys builds on the same lookups, so its item order follows ItemTag::All and the
 * position in each list.
 */
#include "core/catalog.h"

#include <set>

#include "core/content_files.h"

namespace ItemTag {
const std::vector<std::string>& All() {
  static const std::vector<std::string> tags = {Rod,  Reel,  Line,       Float, Hook,    Bait,
                                                Boat, Sonar, Groundbait, Net,   Catapult};
  return tags;
}
bool IsKnown(const std::string& tag) {
  for (const auto& t : All())
    if (t == tag) return true;
  return false;
}
}  // namespace ItemTag

namespace {
// List may be const or not. Every branch must return the same type, so `fn` has to yield one
// common type for all the lists.
template <class List, class Fn>
auto WithList(List& c, const std::string& tag, Fn fn) {
  if (tag == ItemTag::Rod) return fn(c.game_rods);
  if (tag == ItemTag::Reel) return fn(c.game_reels);
  if (tag == ItemTag::Line) return fn(c.game_lines);
  if (tag == ItemTag::Float) return fn(c.game_floats);
  if (tag == ItemTag::Hook) return fn(c.game_hooks);
  if (tag == ItemTag::Bait) return fn(c.game_baits);
  if (tag == ItemTag::Boat) return fn(c.game_boats);
  if (tag == ItemTag::Sonar) return fn(c.game_sonars);
  if (tag == ItemTag::Groundbait) return fn(c.game_groundbaits);
  if (tag == ItemTag::Net) return fn(c.game_nets);
  // Any tag not matched above lands on the catapults, so callers must rule out unknown tags with
  // IsKnown first.
  return fn(c.game_catapult);
}
}  // namespace

int Catalog::CategorySize(const std::string& tag) const {
  if (!ItemTag::IsKnown(tag)) return -1;
  return WithList(*this, tag, [](const auto& list) { return static_cast<int>(list.size()); });
}

const GameItem* Catalog::FindItem(const std::string& tag, int id) const {
  if (!ItemTag::IsKnown(tag) || id < 0) return nullptr;
  // The return type is spelled out because each list would otherwise give a pointer to its own
  // item type.
  return WithList(*this, tag, [id](const auto& list) -> const GameItem* {
    return id < static_cast<int>(list.size()) ? &list[id] : nullptr;
  });
}

GameItem* Catalog::FindItem(const std::string& tag, int id) {
  // Casting const away is allowed here, as this overload is only called on a non-const catalog.
  return const_cast<GameItem*>(static_cast<const Catalog*>(this)->FindItem(tag, id));
}

const GameLocation* Catalog::FindLocation(int id) const {
  // Compares the stored id rather than indexing, so it doesn't depend on the order of the list.
  for (const auto& l : locations)
    if (l.id == id) return &l;
  return nullptr;
}

// All three arguments are positions in nested lists, not global ids; the first one out of range
// gives nullptr.
const QuestsTargets* Catalog::FindTarget(int country, int location, int target) const {
  if (country < 0 || country >= static_cast<int>(game_quest.size())) return nullptr;
  const auto& locs = game_quest[country].questLocations;
  if (location < 0 || location >= static_cast<int>(locs.size())) return nullptr;
  const auto& targets = locs[location].Targets;
  if (target < 0 || target >= static_cast<int>(targets.size())) return nullptr;
  return &targets[target];
}

std::vector<ContentKey> CatalogLanguageKeys(const Catalog& c) {
  std::vector<ContentKey> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& key, const std::string& english, const std::string& where) {
    // The first entry to name a key supplies its English text and place; later ones are dropped
    // even if their text differs. Empty keys are skipped.
    if (key.empty() || !seen.insert(key).second) return;
    out.push_back({key, english, where});
  };
  auto entry = [](const std::string& file, size_t i) { return file + " entry " + std::to_string(i); };

  for (size_t i = 0; i < c.game_fish.size(); ++i) {
    const auto& f = c.game_fish[i];
    add(f.Language_key_name, f.Name, entry(ContentFiles::kFish, i));
    add(f.Language_key_desc, f.Description, entry(ContentFiles::kFish, i));
  }
  for (const auto& tag : ItemTag::All()) {
    const std::string file = ContentFiles::ForCategory(tag);
    for (int i = 0; i < c.CategorySize(tag); ++i) {
      // Never null here: the tag comes from All and i stays below the category's size.
      const GameItem* it = c.FindItem(tag, i);
      add(it->Language_key_name, it->Name, entry(file, i));
      add(it->Language_key_desc, it->Description, entry(file, i));
    }
  }
  for (size_t i = 0; i < c.locations.size(); ++i) {
    const auto& l = c.locations[i];
    add(l.Language_key_name, l.Namelocation, entry(ContentFiles::kLocations, i));
    add(l.Language_key_desc, l.Description, entry(ContentFiles::kLocations, i));
  }
  for (size_t q = 0; q < c.game_quest.size(); ++q) {
    const auto& country = c.game_quest[q];
    add(country.Language_key_name, country.CountryName, entry(ContentFiles::kQuests, q));
    // Locations are reported under their country's entry number, since they are nested in it.
    for (const auto& l : country.questLocations)
      add(l.Language_key_desc, l.Namelocation, entry(ContentFiles::kQuests, q));
  }
  return out;
}
