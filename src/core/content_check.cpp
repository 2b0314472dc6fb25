// What the game relies on in its content, checked after loading (--check-content and
// every start).
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/content_files.h"
#include "core/content_loader.h"

namespace {

// The quest progress texts and the default licence text assume this shape.
constexpr int kCountries = 6;
// The counts are separate constants that must agree: 6 countries with 2 locations each give the 12
// in kLocations. The fault texts in Locations and Quests spell these numbers out as plain words,
// so a changed constant needs its message changed too.
constexpr int kLocationsPerCountry = 2;
constexpr int kTargetsPerLocation = 6;
constexpr int kLocations = 12;
// The tutorial hands out bait 25 and switches the angler to spinning with it.
constexpr int kTutorialLure = 25;
// A lure's depth moves within +-0.033 of its rest height.
constexpr float kLureDepth = 0.033f;

// Holds references only, so the catalog and the fault list must outlive it. Checks append a fault
// and carry on instead of stopping, which lets one run report many problems.
struct Checker {
  const Catalog& c;
  std::vector<ContentFault>& faults;

  // An empty entry marks a fault of the file as a whole, such as a wrong count.
  void Fault(const std::string& file, const std::string& entry, const std::string& message) {
    faults.push_back({file, entry, message});
  }
  // Index 3 with the name "Pike" gives "entry 3 (Pike)", and an empty name gives just "entry 3".
  // The loader labels list entries in the same form, so faults from both stages read alike.
  static std::string EntryName(size_t i, const std::string& name) {
    return "entry " + std::to_string(i) + (name.empty() ? "" : " (" + name + ")");
  }
  int Species() const { return static_cast<int>(c.game_fish.size()); }
  // A species id is its position in game_fish. Test an id here before using it as an index into
  // game_fish or into a list of the same size.
  bool IsSpecies(int id) const { return id >= 0 && id < Species(); }

  // Looks only for empty keys. Whether a key has a text is a matter for LanguageKeys, which needs
  // the English table.
  void Keys(const std::string& file, const std::string& entry, const std::string& name, const std::string& desc) {
    if (name.empty()) Fault(file, entry, "\"Language_key_name\" is empty");
    if (desc.empty()) Fault(file, entry, "\"Language_key_desc\" is empty");
  }

  void Fish() {
    const std::string f = ContentFiles::kFish;
    if (c.game_fish.empty()) Fault(f, "", "no fish species");
    for (size_t i = 0; i < c.game_fish.size(); ++i) {
      const auto& s = c.game_fish[i];
      std::string e = EntryName(i, s.Name);
      // [0.5, 12] passes, while [3, 2] and [0, 0] fail. Writing the test as !(max > 0) instead of
      // max <= 0 also rejects a maximum that is not a number.
      if (!(s.Weight.y > 0) || s.Weight.x < 0 || s.Weight.x > s.Weight.y)
        Fault(f, e, "\"Weight\" must be [min, max] with 0 <= min <= max and max > 0");
      if (!(s.KgSellValue > 0)) Fault(f, e, "\"KgSellValue\" must be above 0");
      // -1 can be held exactly in a float, so comparing with it directly is reliable. Any other
      // value has to be positive.
      if (s.Reccord != -1 && !(s.Reccord > 0)) Fault(f, e, "\"Reccord\" must be -1 (none) or above 0");
      Keys(f, e, s.Language_key_name, s.Language_key_desc);
    }
  }

  // Fields every item shares; basic = the id-0 item every player owns.
  void Common(const std::string& tag, int id, const GameItem& it) {
    // The id is the position in the list. It serves both for the label and for the price exemption
    // of entry 0.
    const std::string f = ContentFiles::ForCategory(tag);
    std::string e = EntryName(id, it.Name);
    if (it.Price < 0) Fault(f, e, "\"Price\" must not be negative");
    // Testing for exactly 0 keeps a negative price, already reported above, from producing a
    // second fault. A price of 0 is a fault on entry 3 but accepted on entry 0.
    if (it.Price == 0 && id != 0) Fault(f, e, "\"Price\" must be at least 1");
    if (it.Amount < 1) Fault(f, e, "\"Amount\" must be at least 1");
    if (it.Icon.empty() || it.ShopModel.empty()) Fault(f, e, "\"Icon\" and \"ShopModel\" must name assets");
    Keys(f, e, it.Language_key_name, it.Language_key_desc);
  }

  template <class List>
  void Items(const std::string& tag, const List& list, bool needsIdZero) {
    // A template because each category has its own record type, while Common needs only the
    // GameItem part. An empty list is a fault either way; needsIdZero merely picks the wording.
    const std::string f = ContentFiles::ForCategory(tag);
    if (list.empty())
      Fault(f, "", needsIdZero ? "needs an entry 0 (the item a new player owns)" : "no entries");
    for (size_t i = 0; i < list.size(); ++i) Common(tag, static_cast<int>(i), list[i]);
  }

  void ItemDetails() {
    // The shared fields of all categories are checked first, then the fields particular to one
    // category. The faults therefore come out in that order and not grouped by file.
    Items(ItemTag::Rod, c.game_rods, true);
    Items(ItemTag::Reel, c.game_reels, true);
    Items(ItemTag::Line, c.game_lines, true);
    Items(ItemTag::Float, c.game_floats, true);
    Items(ItemTag::Hook, c.game_hooks, true);
    Items(ItemTag::Bait, c.game_baits, true);
    Items(ItemTag::Boat, c.game_boats, false);
    Items(ItemTag::Sonar, c.game_sonars, false);
    Items(ItemTag::Groundbait, c.game_groundbaits, false);
    Items(ItemTag::Net, c.game_nets, true);
    Items(ItemTag::Catapult, c.game_catapult, false);

    // A function pointer used as a short name; the path is built only when a fault is actually
    // reported.
    auto file = ContentFiles::ForCategory;
    for (size_t i = 0; i < c.game_rods.size(); ++i) {
      const auto& r = c.game_rods[i];
      if (!(r.range_cast > 0)) Fault(file(ItemTag::Rod), EntryName(i, r.Name), "\"range_cast\" must be above 0");
      // The upper end is included and the lower is not: 1 passes, 0 and 1.01 fail.
      if (!(r.Tenson > 0) || r.Tenson > 1) Fault(file(ItemTag::Rod), EntryName(i, r.Name), "\"Tenson\" must be in (0, 1]");
    }
    for (size_t i = 0; i < c.game_lines.size(); ++i) {
      const auto& l = c.game_lines[i];
      if (!(l.Tenson > 0) || l.Tenson > 1) Fault(file(ItemTag::Line), EntryName(i, l.Name), "\"Tenson\" must be in (0, 1]");
      if (l.Lenght < 1) Fault(file(ItemTag::Line), EntryName(i, l.Name), "\"Lenght\" must be at least 1");
      if (l.Material_line.empty()) Fault(file(ItemTag::Line), EntryName(i, l.Name), "\"Material_line\" is empty");
    }
    for (size_t i = 0; i < c.game_hooks.size(); ++i)
      if (c.game_hooks[i].size < 1)
        Fault(file(ItemTag::Hook), EntryName(i, c.game_hooks[i].Name), "\"size\" must be at least 1");
    for (size_t i = 0; i < c.game_baits.size(); ++i) {
      const auto& b = c.game_baits[i];
      std::string e = EntryName(i, b.Name);
      if (!(b.weight_factor >= 1)) Fault(file(ItemTag::Bait), e, "\"weight_factor\" must be at least 1");
      if (b.fishIdBaits.empty()) Fault(file(ItemTag::Bait), e, "\"fishIdBaits\" lists no species");
      // The loader accepts any whole number from 0 up, because only the finished fish list tells
      // which ids exist. With 30 species, id 29 is the last valid one and 30 is reported.
      for (const auto& id : b.fishIdBaits)
        if (!IsSpecies(id.id))
          Fault(file(ItemTag::Bait), e, "\"fishIdBaits\" names species " + std::to_string(id.id) + ", which does not exist");
      // The lure fields matter only to spinning baits, so other baits may leave them at their
      // defaults.
      if (b.isSpinningMethod) {
        const Vec2& r = b.lureTakeRegion;
        // [-0.01, 0.02] passes. [0.02, 0.02] fails because the region has no height, and [-0.05,
        // 0] fails because it starts below the lure's lowest depth. The limits themselves are
        // allowed.
        if (!(r.x < r.y) || r.x < -kLureDepth || r.y > kLureDepth)
          Fault(file(ItemTag::Bait), e, "\"lureTakeRegion\" must be [low, high] within -0.033 .. 0.033 with low < high");
        if (!(b.lureWeightGravityUp > 0) || !(b.lureWeightGravityDown > 0))
          Fault(file(ItemTag::Bait), e, "\"lureWeightGravityUp\" and \"lureWeightGravityDown\" must be above 0");
      }
    }
    // The test for an empty list must come first, since entry 0 is read right after it. An empty
    // list has already been reported by Items.
    if (!c.game_baits.empty() && c.game_baits[0].isSpinningMethod)
      Fault(file(ItemTag::Bait), EntryName(0, c.game_baits[0].Name), "the basic bait must not be a spinning lure");
    // Entry 25 exists only from 26 baits on: 25 baits have the ids 0 to 24 and fail here. The
    // branch below may index the list only because this one has ruled out a short list.
    if (static_cast<int>(c.game_baits.size()) <= kTutorialLure)
      Fault(file(ItemTag::Bait), "", "needs an entry 25 (the tutorial's spinning lure)");
    else if (!c.game_baits[kTutorialLure].isSpinningMethod)
      Fault(file(ItemTag::Bait), EntryName(kTutorialLure, c.game_baits[kTutorialLure].Name),
            "bait 25 must be a spinning lure (\"isSpinningMethod\": true)");
    for (size_t i = 0; i < c.game_sonars.size(); ++i)
      if (!(c.game_sonars[i].Range > 0))
        Fault(file(ItemTag::Sonar), EntryName(i, c.game_sonars[i].Name), "\"Range\" must be above 0");
    for (size_t i = 0; i < c.game_catapult.size(); ++i)
      if (!(c.game_catapult[i].Range > 0))
        Fault(file(ItemTag::Catapult), EntryName(i, c.game_catapult[i].Name), "\"Range\" must be above 0");
    for (size_t i = 0; i < c.game_nets.size(); ++i)
      if (!(c.game_nets[i].Volume > 0))
        Fault(file(ItemTag::Net), EntryName(i, c.game_nets[i].Name), "\"Volume\" must be above 0");
    for (size_t i = 0; i < c.game_groundbaits.size(); ++i) {
      const auto& g = c.game_groundbaits[i];
      std::string e = EntryName(i, g.Name);
      // -1 is accepted without a lookup; any other value must be the position of a species.
      if (g.fishIdGroundbaits != -1 && !IsSpecies(g.fishIdGroundbaits))
        Fault(file(ItemTag::Groundbait), e, "\"fishIdGroundbaits\" must be -1 or a species id");
      if (!(g.fishWeightFactor >= 1)) Fault(file(ItemTag::Groundbait), e, "\"fishWeightFactor\" must be at least 1");
      if (!(g.timeLifie > 0)) Fault(file(ItemTag::Groundbait), e, "\"timeLifie\" must be above 0");
      const Color& col = g.color_groundbait;
      // The four channels share one message, so the loop stops at the first bad one and an entry
      // gets a single fault however many channels are out of range.
      for (float v : {col.r, col.g, col.b, col.a})
        if (!(v >= 0 && v <= 1)) {
          Fault(file(ItemTag::Groundbait), e, "\"color_groundbait\" values must lie in 0 .. 1");
          break;
        }
    }
    // A species no bait takes could never be caught.
    std::vector<bool> taken(c.game_fish.size(), false);
    // Ids that name no species were reported above and must be skipped here, or they would write
    // outside taken. With three species and baits listing {0} and {0, 2}, species 1 stays unmarked
    // and is reported against the fish file.
    for (const auto& b : c.game_baits)
      for (const auto& id : b.fishIdBaits)
        if (IsSpecies(id.id)) taken[id.id] = true;
    for (size_t i = 0; i < taken.size(); ++i)
      if (!taken[i]) Fault(ContentFiles::kFish, EntryName(i, c.game_fish[i].Name), "no bait takes this species");
  }

  void Locations() {
    const std::string f = ContentFiles::kLocations;
    // A wrong count does not end the check; the entries that are there are still examined one by
    // one.
    if (static_cast<int>(c.locations.size()) != kLocations)
      Fault(f, "", "needs exactly 12 locations (ids 0 to 11), has " + std::to_string(c.locations.size()));
    std::map<int, int> seen;
    std::map<std::string, int> scenes;
    for (size_t i = 0; i < c.locations.size(); ++i) {
      const auto& l = c.locations[i];
      std::string e = EntryName(i, l.Namelocation);
      // The id must equal the list position. With the ids 0, 1, 1 the last entry gets two faults:
      // its id should be 2, and id 1 is used twice.
      if (l.id != static_cast<int>(i)) Fault(f, e, "\"id\" must be " + std::to_string(i) + " (ids follow the list order)");
      // The map creates a missing count as 0 and the increment returns the old value, so the first
      // use is silent and each later one is reported.
      if (seen[l.id]++) Fault(f, e, "location id " + std::to_string(l.id) + " is used twice");
      // A negative price fails everywhere. A price of 0 passes only for location 0, so one licence
      // may be free.
      if (l.licencePrice < 0 || (l.licencePrice < 1 && l.id != 0))
        Fault(f, e, "\"licencePrice\" must be at least 1 (0 allowed for location 0 only)");
      if (l.SceneName.empty()) Fault(f, e, "\"SceneName\" is empty");
      // Empty scene names are left out of the count, otherwise several of them would be reported
      // as duplicates on top of being empty.
      if (!l.SceneName.empty() && scenes[l.SceneName]++) Fault(f, e, "scene \"" + l.SceneName + "\" is used twice");
      if (l.Namelocation.empty()) Fault(f, e, "\"Namelocation\" is empty");
      Keys(f, e, l.Language_key_name, l.Language_key_desc);
      if (l.normalFish.empty()) Fault(f, e, "\"normalFish\" lists no fish");
      for (size_t k = 0; k < l.normalFish.size(); ++k) {
        const auto& nf = l.normalFish[k];
        if (!IsSpecies(nf.fishID)) Fault(f, e, "fish " + std::to_string(k) + " names a species that does not exist");
        // Only the upper end of the range has to reach 0.2: [0.05, 0.2] passes and [0.05, 0.15]
        // does not.
        if (!(nf.weight.y >= 0.2f)) Fault(f, e, "fish " + std::to_string(k) + " must weigh up to at least 0.2 kg");
      }
    }
    // The loader sizes the price list as highest id plus one, so ids 0 to 11 give 12 prices for 12
    // locations. The ids 0, 1, 5 would give 6 prices for 3 locations and are reported here.
    if (c.LicencesPrize.size() != c.locations.size())
      Fault(f, "", "licence prices must cover location ids 0 to " + std::to_string(c.locations.size() - 1) + " once");
  }

  void Quests() {
    const std::string f = ContentFiles::kQuests;
    if (static_cast<int>(c.game_quest.size()) != kCountries)
      Fault(f, "", "needs 6 countries, has " + std::to_string(c.game_quest.size()));
    // Maps a location id to the label of the quest location that last claimed it, so a duplicate
    // can name the other place.
    std::map<int, std::string> used;
    int targets = 0;
    for (size_t q = 0; q < c.game_quest.size(); ++q) {
      const auto& country = c.game_quest[q];
      std::string ce = EntryName(q, country.CountryName);
      if (country.CountryName.empty()) Fault(f, ce, "\"CountryName\" is empty");
      if (country.Language_key_name.empty()) Fault(f, ce, "\"Language_key_name\" is empty");
      if (!(country.country_zoom > 0) || !(country.camera_zoom > 0)) Fault(f, ce, "zooms must be above 0");
      if (static_cast<int>(country.questLocations.size()) != kLocationsPerCountry)
        Fault(f, ce, "needs 2 locations, has " + std::to_string(country.questLocations.size()));
      for (size_t li = 0; li < country.questLocations.size(); ++li) {
        const auto& l = country.questLocations[li];
        std::string le = "country " + std::to_string(q) + " location " + std::to_string(li);
        // The pointer may be null for an unknown id. It is still handed to Target, which then
        // skips the check that needs the location's fish.
        const GameLocation* gl = c.FindLocation(l.locationID);
        if (!gl)
          Fault(f, le, "\"locationID\" " + std::to_string(l.locationID) + " is not in " + ContentFiles::kLocations);
        else if (used.count(l.locationID))
          Fault(f, le, "\"locationID\" " + std::to_string(l.locationID) + " is already used by " + used[l.locationID]);
        // Set after the duplicate test, or the location would collide with itself. It overwrites
        // the earlier label, so a third use is reported against the second.
        used[l.locationID] = le;
        if (l.SceneName.empty()) Fault(f, le, "\"SceneName\" is empty");
        if (l.Language_key_desc.empty()) Fault(f, le, "\"Language_key_desc\" is empty");
        if (static_cast<int>(l.Targets.size()) != kTargetsPerLocation)
          Fault(f, le, "needs 6 targets, has " + std::to_string(l.Targets.size()));
        // Targets are checked even when their number is wrong, with labels such as "country 2
        // location 1 target 4".
        for (size_t ti = 0; ti < l.Targets.size(); ++ti) {
          ++targets;
          Target(f, le + " target " + std::to_string(ti), l.Targets[ti], gl);
        }
      }
    }
    (void)targets;
  }

  // Checks one goal row, in which -1 switches a condition off. The where argument may be null when
  // the location is unknown; that was already reported by Quests.
  void Target(const std::string& f, const std::string& e, const QuestsTargets& t, const GameLocation* where) {
    if (t.FishIdTarget != -1) {
      // The order of the branches matters: only an id that exists is looked up among the
      // location's fish, so a wrong id gives one fault and not two.
      if (!IsSpecies(t.FishIdTarget)) {
        Fault(f, e, "\"FishIdTarget\" must be -1 (any) or a species id");
      } else if (where) {
        bool lives = false;
        for (const auto& nf : where->normalFish) lives |= nf.fishID == t.FishIdTarget;
        if (!lives) Fault(f, e, "species " + std::to_string(t.FishIdTarget) + " does not live in location " +
                                    std::to_string(where->id));
      }
    }
    if (t.FishWeightTarget != -1 && !(t.FishWeightTarget > 0)) Fault(f, e, "\"FishWeightTarget\" must be -1 or above 0");
    if (t.FishTotalWeightTarget != -1 && !(t.FishTotalWeightTarget > 0))
      Fault(f, e, "\"FishTotalWeightTarget\" must be -1 or above 0");
    // 0 is not a way to switch the goal off; only -1 is.
    if (t.FishTotalTarget != -1 && t.FishTotalTarget < 1) Fault(f, e, "\"FishTotalTarget\" must be -1 or at least 1");
    if (t.TimeTarget < 1) Fault(f, e, "\"TimeTarget\" must be at least 1 minute");
    // Without a goal the progress never reaches its end.
    if (t.FishWeightTarget == -1 && t.FishTotalWeightTarget == -1 && t.FishTotalTarget == -1)
      Fault(f, e, "sets no goal (fish count, total weight or single weight)");
    // A single fish heavier than the species grows could never be caught.
    if (t.FishWeightTarget > 0 && IsSpecies(t.FishIdTarget) && t.FishWeightTarget > c.game_fish[t.FishIdTarget].Weight.y)
      Fault(f, e, "\"FishWeightTarget\" is above the species' largest weight");
  }

  void Wheel() {
    const std::string f = ContentFiles::kWheel;
    // The strip's stop rule watches slots 2 and 10.
    if (c.wheelSlots < 11) Fault(f, "", "\"slots\" must be at least 11");
    for (size_t i = 0; i < c.wheelPrizes.size(); ++i) {
      const auto& r = c.wheelPrizes[i];
      std::string e = EntryName(i, r.itemType);
      // "Coin" is not an item category, so it has to be accepted by name before the category test.
      if (r.itemType != "Coin" && !ItemTag::IsKnown(r.itemType))
        Fault(f, e, "\"itemType\" must be \"Coin\" or an item category");
      // Equal ends are allowed: [20, 20] passes, while [30, 20] and [90, 101] fail. The chain of
      // positive comparisons inside the negation also rejects values that are not numbers.
      if (!(r.interval.x >= 0 && r.interval.x <= r.interval.y && r.interval.y <= 100))
        Fault(f, e, "\"interval\" must be [low, high] within 0 .. 100");
      int size = c.CategorySize(r.itemType);
      // In these categories entry 0 does not count as a prize, so at least two entries are needed.
      // A single rod gives size 1 and a fault, while a single boat is enough. A negative size
      // skips the test.
      bool idFromOne = r.itemType == ItemTag::Rod || r.itemType == ItemTag::Reel || r.itemType == ItemTag::Line ||
                       r.itemType == ItemTag::Float || r.itemType == ItemTag::Hook || r.itemType == ItemTag::Bait;
      if (size >= 0 && size < (idFromOne ? 2 : 1)) Fault(f, e, "the category has no item the wheel could give");
    }
  }

  void LanguageKeys(const std::set<std::string>& english) {
    for (const auto& k : CatalogLanguageKeys(c)) {
      // Splits the place at " entry " and keeps the word itself: "items/rods.json entry 3" becomes
      // the file "items/rods.json" and the entry "entry 3". The + 1 skips only the leading space.
      // Without that marker the whole text is taken as the file.
      auto sep = k.where.find(" entry ");
      std::string file = sep == std::string::npos ? k.where : k.where.substr(0, sep);
      std::string entry = sep == std::string::npos ? "" : k.where.substr(sep + 1);
      if (!english.count(k.key)) Fault(file, entry, "language key \"" + k.key + "\" is not in the English table");
    }
  }
};

}  // namespace

namespace ContentLoader {

// Adds to faults without clearing it, so faults from loading stay in front. Passing null for
// englishKeys skips the language check. The catalog may be incomplete, as bad fields were left at
// their defaults, so one mistake can show up both as a loading fault and here.
void Check(const Catalog& catalog, const std::set<std::string>* englishKeys, std::vector<ContentFault>& faults) {
  Checker ch{catalog, faults};
  ch.Fish();
  ch.ItemDetails();
  ch.Locations();
  ch.Quests();
  ch.Wheel();
  if (englishKeys) ch.LanguageKeys(*englishKeys);
}

// Returns true at the first matching table and false if the folder is missing or holds none. On
// false, keys and path are left as they were. The path argument may be null.
bool ReadEnglishKeys(const std::string& folder, std::set<std::string>& keys, std::string* path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  // Advancing with increment(ec) reports an error through ec, where ++ would throw; a set ec ends
  // the walk. The order of files in a directory walk is unspecified, so there should be just one
  // English table below the folder.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".xml") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // The English table is the "Language" document whose ID is 0.
    size_t root = text.find("<Language");
    if (root == std::string::npos) continue;
    size_t rootEnd = text.find('>', root);
    // Only the text up to the first '>' is searched, so an ID="0" on a nested element does not
    // make another language's file match.
    std::string rootTag = text.substr(root, rootEnd == std::string::npos ? std::string::npos : rootEnd - root);
    // Both quote styles are accepted. The quote right before the digit matters: ID="10" does not
    // match.
    if (rootTag.find("ID=\"0\"") == std::string::npos && rootTag.find("ID='0'") == std::string::npos) continue;
    keys.clear();
    // Starts after the root tag and moves past each closing quote, so the scan always advances. A
    // root tag without '>' leaves the set empty, yet the table counts as found.
    for (size_t pos = rootEnd; pos != std::string::npos && pos < text.size();) {
      size_t k = text.find("key=\"", pos);
      if (k == std::string::npos) break;
      // 5 is the length of key=" including its quote. For key="LOC_3" found at 10, the value
      // starts at 15, the closing quote is at 20, and the length is 20 - 10 - 5 = 5.
      size_t close = text.find('"', k + 5);
      if (close == std::string::npos) break;
      keys.insert(text.substr(k + 5, close - k - 5));
      pos = close + 1;
    }
    if (path) *path = it->path().string();
    return true;
  }
  return false;
}

// Checks run even when loading reported faults, so the report combines both stages. The result of
// Load is not needed, since its faults are already in the report.
ContentReport LoadAndCheck(const std::string& folder, Catalog& out) {
  ContentReport report;
  Load(folder, out, report.faults);
  std::set<std::string> english;
  report.englishTableFound = ReadEnglishKeys(folder, english);
  // Without a table null is passed, because an empty set would make every key look missing.
  Check(out, report.englishTableFound ? &english : nullptr, report.faults);
  int targets = 0;
  for (const auto& q : out.game_quest)
    for (const auto& l : q.questLocations) targets += static_cast<int>(l.Targets.size());
  // Appends one line such as "rods: 14" to the report, so the order of the calls below is the
  // order of the printed counts.
  auto count = [&](const std::string& what, size_t n) { report.counts.push_back(what + ": " + std::to_string(n)); };
  count("fish species", out.game_fish.size());
  count("rods", out.game_rods.size());
  count("reels", out.game_reels.size());
  count("lines", out.game_lines.size());
  count("floats", out.game_floats.size());
  count("hooks", out.game_hooks.size());
  count("baits", out.game_baits.size());
  count("boats", out.game_boats.size());
  count("sonars", out.game_sonars.size());
  count("groundbaits", out.game_groundbaits.size());
  count("keepnets", out.game_nets.size());
  count("catapults", out.game_catapult.size());
  count("quest countries", out.game_quest.size());
  count("quest targets", static_cast<size_t>(targets));
  count("locations", out.locations.size());
  count("wheel prize rows", out.wheelPrizes.size());
  // Counts the keys the catalog refers to, not those in the English table.
  count("language keys", CatalogLanguageKeys(out).size());
  return report;
}

}  // namespace ContentLoader
