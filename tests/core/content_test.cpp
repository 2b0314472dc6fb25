// The shipped content, and the check that names the file and entry of every fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/content_loader.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

TEST(ShippedContent, PassesTheCheckAndHasWhatTheGameNeeds) {
  Catalog c;
  ContentReport report = ContentLoader::LoadAndCheck(FISHING_CONTENT_DIR, c);
  // Each fault becomes a failure of its own, so one run lists them all instead of stopping at the
  // first.
  for (const auto& f : report.faults) ADD_FAILURE() << f.ToString();
  EXPECT_GE(c.game_fish.size(), 20u);
  for (size_t n : {c.game_rods.size(), c.game_reels.size(), c.game_lines.size(), c.game_floats.size(),
                   c.game_hooks.size()})
    EXPECT_GE(n, 6u);
  // A fatal check, because the next line indexes entry 25, which must be a lure.
  ASSERT_GE(c.game_baits.size(), 26u);
  EXPECT_TRUE(c.game_baits[25].isSpinningMethod);
  int lures = 0;
  for (const auto& b : c.game_baits) lures += b.isSpinningMethod;
  EXPECT_GE(lures, 3);
  ASSERT_EQ(c.game_boats.size(), 4u);
  EXPECT_EQ(c.game_boats[0].kind, BoatKind::Rowing);
  EXPECT_EQ(c.game_boats[1].kind, BoatKind::Motor);
  EXPECT_EQ(c.game_boats[2].kind, BoatKind::Wheel);
  EXPECT_EQ(c.game_boats[3].kind, BoatKind::Yacht);
  EXPECT_EQ(c.game_sonars.size(), 3u);
  EXPECT_GE(c.game_groundbaits.size(), 4u);
  EXPECT_GE(c.game_nets.size(), 4u);
  EXPECT_EQ(c.game_catapult.size(), 3u);
  ASSERT_EQ(c.game_quest.size(), 6u);
  for (const auto& q : c.game_quest) {
    ASSERT_EQ(q.questLocations.size(), 2u);
    for (const auto& l : q.questLocations) EXPECT_EQ(l.Targets.size(), 6u);
  }
  // One price per location: 6 countries with 2 locations each.
  EXPECT_EQ(c.LicencesPrize.size(), 12u);
  // Finishing location 0 of a country grants its location 1: ids follow the map.
  for (size_t q = 0; q < c.game_quest.size(); ++q)
    for (size_t l = 0; l < 2; ++l) EXPECT_EQ(c.game_quest[q].questLocations[l].locationID, static_cast<int>(q * 2 + l));
  EXPECT_EQ(c.game_quest[0].questLocations[0].SceneName, c.locations[0].SceneName);
  EXPECT_EQ(c.game_quest[0].questLocations[0].Language_key_desc, "LOC_0");
}

// Average coins of one kept fish from a location's table with a given bait: a raw weight
// uniform in [0.2, y], less up to half of it, sold at the species' rate.
double AverageFishValue(const Catalog& c, const GameLocation& loc, const GameItemBaits& bait) {
  double sum = 0;
  int n = 0;
  for (const auto& entry : loc.normalFish) {
    // Only species the bait lists are counted, and each table entry weighs the same in the
    // average, however likely its bite is.
    bool takes = std::any_of(bait.fishIdBaits.begin(), bait.fishIdBaits.end(),
                             [&](const FishIdBaits& b) { return b.id == entry.fishID; });
    if (!takes) continue;
    // The mean of the raw weight is (0.2 + y) / 2, and losing between nothing and half of it
    // leaves 0.75 on average. For y = 1.0 that gives 0.75 * 0.6 = 0.45.
    double weight = 0.75 * (0.2 + entry.weight.y) / 2;
    // A location's table may allow more than the species can weigh, so the species' own upper
    // weight caps the result.
    weight = std::min(weight, static_cast<double>(c.game_fish[entry.fishID].Weight.y));
    sum += weight * c.game_fish[entry.fishID].KgSellValue;
    ++n;
  }
  // A bait that takes nothing here yields 0 rather than a division by zero. The economy test
  // therefore asserts a positive starter value before dividing by it.
  return n ? sum / n : 0;
}

TEST(ShippedContent, EconomyRewardsPlayWithoutGivingItAway) {
  Catalog c;
  std::vector<ContentFault> faults;
  ASSERT_TRUE(ContentLoader::Load(FISHING_CONTENT_DIR, c, faults));
  double starterFish = AverageFishValue(c, c.locations[0], c.game_baits[0]);
  ASSERT_GT(starterFish, 0);

  // The cheapest upgrade over the basic tackle is a few starter fish away.
  int cheapest = INT32_MAX;
  // Ids start at 1 because entry 0 of each category is the basic tackle. Every id below
  // CategorySize must be found, as the result is dereferenced directly.
  for (const std::string tag : {"Rod", "Reel", "Line", "Float", "Hook", "Bait"})
    for (int id = 1; id < c.CategorySize(tag); ++id) cheapest = std::min(cheapest, c.FindItem(tag, id)->Price);
  // With a cheapest price of 30 and an average fish worth 10 this is 3 fish, inside the allowed
  // 1.5 to 6. Changing fish values, starter bait or the lowest price can each push it out.
  double fishForFirstUpgrade = cheapest / starterFish;
  EXPECT_GE(fishForFirstUpgrade, 1.5);
  EXPECT_LE(fishForFirstUpgrade, 6.0);
  // A starter keepnet holds enough fish to afford it.
  EXPECT_GE(c.game_nets[0].Volume / (0.75 * 0.5), fishForFirstUpgrade);

  // The strongest tackle takes many fish even at the richest location with its best bait
  // and the hook that adds the most weight.
  double bestFish = 0;
  for (const auto& loc : c.locations)
    for (const auto& bait : c.game_baits)
      bestFish = std::max(bestFish, AverageFishValue(c, loc, bait) * (1 + bait.weight_factor) / 2);
  int smallestHook = INT32_MAX;
  for (const auto& h : c.game_hooks) smallestHook = std::min(smallestHook, h.size);
  // A smaller size number adds more weight: size 6 gives 1 + 1/12, about 1.083, while size 12
  // gives about 1.042. That is why the minimum is searched for.
  bestFish *= 1 + 1.0 / (2 * smallestHook);
  // Takes the last entry of each list as the strongest, so the content must stay sorted from weak
  // to strong. The loops below hold rods to this by Tenson and Price, and lines by Price.
  int strongest = c.game_rods.back().Price + c.game_reels.back().Price + c.game_lines.back().Price;
  EXPECT_GE(strongest / bestFish, 80.0) << "strongest tackle " << strongest << ", best fish " << bestFish;

  // Stronger tackle costs more.
  for (size_t i = 1; i < c.game_rods.size(); ++i) {
    // Strictly greater: two neighbouring rods with equal strength or price fail too.
    EXPECT_GT(c.game_rods[i].Tenson, c.game_rods[i - 1].Tenson);
    EXPECT_GT(c.game_rods[i].Price, c.game_rods[i - 1].Price);
  }
  for (size_t i = 1; i < c.game_lines.size(); ++i) EXPECT_GT(c.game_lines[i].Price, c.game_lines[i - 1].Price);
  // Licences grow along the map.
  for (size_t i = 1; i < c.LicencesPrize.size(); ++i) EXPECT_GT(c.LicencesPrize[i], c.LicencesPrize[i - 1]);
}

TEST(ShippedContent, LanguageKeysAreUniqueAndNamed) {
  Catalog c;
  std::vector<ContentFault> faults;
  ASSERT_TRUE(ContentLoader::Load(FISHING_CONTENT_DIR, c, faults));
  auto keys = CatalogLanguageKeys(c);
  std::set<std::string> seen;
  for (const auto& k : keys) {
    // The second member of insert's result is false when the key was already there, so a duplicate
    // is reported by its own name.
    EXPECT_TRUE(seen.insert(k.key).second) << k.key;
    EXPECT_FALSE(k.english.empty()) << k.key << " has no English text";
  }
  EXPECT_TRUE(seen.count("FISH_ROACH_NAME"));
  EXPECT_TRUE(seen.count("LOC_11"));
  EXPECT_TRUE(seen.count("COUNTRY_NAME_POLAND"));
  // Names and descriptions of every record, locations and countries.
  size_t items = 0;
  for (const auto& tag : ItemTag::All()) items += static_cast<size_t>(c.CategorySize(tag));
  // Fish, items and locations have two keys each, a country only one. For example 20 fish, 100
  // items, 12 locations and 6 countries give 2 * 132 + 6 = 270.
  EXPECT_EQ(keys.size(), 2 * (c.game_fish.size() + items + c.locations.size()) + c.game_quest.size());
}

// A copy of the shipped content in a temporary folder, changed by each case.
struct ContentCopy {
  fs::path dir;
  explicit ContentCopy(const std::string& name) {
    // The process id keeps test processes running at the same time out of each other's folders.
    // Within one process the name alone separates copies, so two live copies must not share a
    // name.
    dir = fs::temp_directory_path() / ("fishing-content-" + name + "-" + std::to_string(::getpid()));
    // Clears what an interrupted earlier run may have left, so the copy starts from the shipped
    // files alone.
    fs::remove_all(dir);
    fs::copy(FISHING_CONTENT_DIR, dir, fs::copy_options::recursive);
  }
  // The folder lives as long as this object. Pass it by reference: a copied ContentCopy would
  // delete the folder when it is destroyed, while the original still needs it.
  ~ContentCopy() { fs::remove_all(dir); }
  json Read(const std::string& file) const {
    std::ifstream in(dir / file);
    // Throws if the file is not valid JSON, so a file broken through WriteText cannot be edited
    // afterwards.
    return json::parse(in);
  }
  // The temporary stream is flushed and closed at the end of the statement, so the loader called
  // next reads the complete file.
  void Write(const std::string& file, const json& j) const { std::ofstream(dir / file) << j.dump(1); }
  void Edit(const std::string& file, const std::function<void(json&)>& fn) const {
    json j = Read(file);
    fn(j);
    Write(file, j);
  }
  void WriteText(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
};

// One way to damage the content and the fault it must cause. The file has to match exactly, while
// entry and message need only occur somewhere in the reported text, so rewording a message in the
// checker can break a case.
struct BrokenCase {
  const char* what;
  std::function<void(const ContentCopy&)> breakIt;
  const char* file;
  const char* entry;    // part of the entry text
  const char* message;  // part of the message
};

TEST(ContentCheck, NamesTheFileAndEntryOfEachFault) {
  const BrokenCase cases[] = {
      {"bait 25 not a lure",
       [](const ContentCopy& c) { c.Edit("items/baits.json", [](json& j) { j["items"][25]["isSpinningMethod"] = false; }); },
       "items/baits.json", "entry 25 (Spinner)", "spinning lure"},
      {"too few baits",
       [](const ContentCopy& c) {
         // Keeps baits 0 to 9, so the required lure at index 25 no longer exists.
         c.Edit("items/baits.json", [](json& j) { j["items"].erase(j["items"].begin() + 10, j["items"].end()); });
       },
       "items/baits.json", "", "entry 25"},
      {"no basic rod", [](const ContentCopy& c) { c.Edit("items/rods.json", [](json& j) { j["items"] = json::array(); }); },
       "items/rods.json", "", "entry 0"},
      {"no basic keepnet", [](const ContentCopy& c) { c.Edit("items/nets.json", [](json& j) { j["items"] = json::array(); }); },
       "items/nets.json", "", "entry 0"},
      {"misspelt field",
       [](const ContentCopy& c) { c.Edit("items/reels.json", [](json& j) { j["items"][2]["Prise"] = 5; }); },
       "items/reels.json", "entry 2 (Match reel)", "unknown field \"Prise\""},
      {"price of the wrong kind",
       [](const ContentCopy& c) { c.Edit("items/hooks.json", [](json& j) { j["items"][3]["Price"] = "cheap"; }); },
       "items/hooks.json", "entry 3", "\"Price\""},
      {"negative price",
       [](const ContentCopy& c) { c.Edit("items/floats.json", [](json& j) { j["items"][4]["Price"] = -5; }); },
       "items/floats.json", "entry 4", "Price"},
      {"zero pack", [](const ContentCopy& c) { c.Edit("items/lines.json", [](json& j) { j["items"][1]["Amount"] = 0; }); },
       "items/lines.json", "entry 1", "Amount"},
      {"wrong category",
       [](const ContentCopy& c) { c.Edit("items/sonars.json", [](json& j) { j["category"] = "Sonars"; }); },
       "items/sonars.json", "", "\"category\""},
      {"bait for a species that does not exist",
       [](const ContentCopy& c) { c.Edit("items/baits.json", [](json& j) { j["items"][3]["fishIdBaits"].push_back(77); }); },
       "items/baits.json", "entry 3 (Sweetcorn)", "species 77"},
      {"lure band outside the depth range",
       [](const ContentCopy& c) {
         c.Edit("items/baits.json", [](json& j) { j["items"][26]["lureTakeRegion"] = {0.01, 0.5}; });
       },
       "items/baits.json", "entry 26", "lureTakeRegion"},
      {"groundbait for no species",
       [](const ContentCopy& c) {
         c.Edit("items/groundbaits.json", [](json& j) { j["items"][1]["fishIdGroundbaits"] = 99; });
       },
       "items/groundbaits.json", "entry 1", "fishIdGroundbaits"},
      {"fish without weight",
       [](const ContentCopy& c) { c.Edit("fish.json", [](json& j) { j["fish"][5]["Weight"] = {0, 0}; }); },
       "fish.json", "entry 5 (Crucian carp)", "Weight"},
      {"species nobody catches",
       [](const ContentCopy& c) {
         // The clone of fish 0 gets its own name and keys, so it does not collide with the
         // original. Appending it leaves the existing species ids as they were, and no bait lists
         // the new one.
         c.Edit("fish.json", [](json& j) {
           json extra = j["fish"][0];
           extra["Name"] = "Ghost fish";
           extra["Language_key_name"] = "FISH_GHOST_NAME";
           extra["Language_key_desc"] = "FISH_GHOST_DESC";
           j["fish"].push_back(extra);
         });
       },
       "fish.json", "(Ghost fish)", "no bait"},
      {"missing key", [](const ContentCopy& c) { c.Edit("fish.json", [](json& j) { j["fish"][2]["Language_key_name"] = ""; }); },
       "fish.json", "entry 2 (Perch)", "Language_key_name"},
      {"country short of a target",
       [](const ContentCopy& c) {
         // Removes one of the six targets, leaving five.
         c.Edit("quests.json", [](json& j) { j["countries"][3]["questLocations"][1]["Targets"].erase(0); });
       },
       "quests.json", "country 3 location 1", "6 targets"},
      {"five countries",
       [](const ContentCopy& c) { c.Edit("quests.json", [](json& j) { j["countries"].erase(5); }); }, "quests.json", "",
       "6 countries"},
      {"location used twice",
       [](const ContentCopy& c) {
         // By the id scheme this location should be 4. Id 1 belongs to country 0, which comes
         // earlier in the file, so the fault is expected at the later user of the id.
         c.Edit("quests.json", [](json& j) { j["countries"][2]["questLocations"][0]["locationID"] = 1; });
       },
       "quests.json", "country 2 location 0", "already used"},
      {"target species not in the location",
       [](const ContentCopy& c) {
         // Relies on species 23 being absent from the fish table of country 0's first location.
         // Adding it there would make this case stop failing as expected.
         c.Edit("quests.json", [](json& j) { j["countries"][0]["questLocations"][0]["Targets"][1]["FishIdTarget"] = 23; });
       },
       "quests.json", "country 0 location 0 target 1", "does not live"},
      {"target without a goal",
       [](const ContentCopy& c) {
         // Replaces the whole target with an object holding only TimeTarget: a time alone does not
         // count as a goal.
         c.Edit("quests.json", [](json& j) { j["countries"][1]["questLocations"][0]["Targets"][0] = {{"TimeTarget", 10}}; });
       },
       "quests.json", "country 1 location 0 target 0", "no goal"},
      {"licence price missing",
       [](const ContentCopy& c) { c.Edit("locations.json", [](json& j) { j["locations"][5]["licencePrice"] = 0; }); },
       "locations.json", "entry 5", "licencePrice"},
      {"location ids out of order",
       [](const ContentCopy& c) { c.Edit("locations.json", [](json& j) { j["locations"][4]["id"] = 7; }); },
       "locations.json", "entry 4", "\"id\" must be 4"},
      {"eleven locations",
       [](const ContentCopy& c) { c.Edit("locations.json", [](json& j) { j["locations"].erase(11); }); },
       "locations.json", "", "12 locations"},
      {"unknown wheel prize",
       [](const ContentCopy& c) { c.Edit("wheel.json", [](json& j) { j["gifts"][1]["itemType"] = "Fish"; }); },
       "wheel.json", "entry 1", "itemType"},
      {"broken JSON", [](const ContentCopy& c) { c.WriteText("items/catapults.json", "{\"items\": [ {\"Name\": }"); },
       "items/catapults.json", "", "not valid JSON"},
      {"missing file", [](const ContentCopy& c) { fs::remove(c.dir / "items/boats.json"); }, "items/boats.json", "",
       "cannot be read"},
      {"English table without a key",
       [](const ContentCopy& c) {
         // The table has a single key, so many are missing and many faults may follow; the case
         // looks for the one about FISH_RUDD_NAME. An output stream creates no folders, so the
         // copied content must already contain lang.
         c.WriteText("lang/english.xml",
                     "<?xml version=\"1.0\"?>\n<Language ID=\"0\" LANG=\"English\">\n"
                     "  <text key=\"FISH_ROACH_NAME\">Roach</text>\n</Language>\n");
       },
       "fish.json", "entry 1", "FISH_RUDD_NAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, removed at the end of the iteration, so damage from one case
    // never reaches the next although all share one folder name.
    ContentCopy copy("broken");
    c.breakIt(copy);
    Catalog catalog;
    ContentReport report = ContentLoader::LoadAndCheck(copy.dir.string(), catalog);
    EXPECT_FALSE(report.ok());
    bool found = false;
    // One matching fault is enough, since a single edit may upset several checks. Extra faults do
    // not fail the case.
    for (const auto& f : report.faults)
      found |= f.file == c.file && f.entry.find(c.entry) != std::string::npos &&
               f.message.find(c.message) != std::string::npos;
    // On a mismatch every reported fault is printed, which shows whether the check was silent or
    // only worded differently.
    std::string all;
    for (const auto& f : report.faults) all += "  " + f.ToString() + "\n";
    EXPECT_TRUE(found) << "faults:\n" << all;
  }
}

TEST(ContentCheck, EnglishTableWithEveryKeyPasses) {
  ContentCopy copy("english");
  Catalog catalog;
  std::vector<ContentFault> faults;
  // Loaded once without the check, only to learn the keys from which a complete table is then
  // written.
  ASSERT_TRUE(ContentLoader::Load(copy.dir.string(), catalog, faults));
  std::string xml = "<Language ID=\"0\" LANG=\"English\">\n";
  for (const auto& k : CatalogLanguageKeys(catalog)) xml += "  <t key=\"" + k.key + "\">" + k.english + "</t>\n";
  xml += "</Language>\n";
  copy.WriteText("lang/english.xml", xml);
  // Another language's table is not the English one.
  copy.WriteText("lang/polish.xml", "<Language ID=\"1\" LANG=\"Polski\"><t key=\"X\">x</t></Language>");
  ContentReport report = ContentLoader::LoadAndCheck(copy.dir.string(), catalog);
  // Without this, an absence of faults could also mean that the table was not found and its keys
  // never compared.
  EXPECT_TRUE(report.englishTableFound);
  for (const auto& f : report.faults) ADD_FAILURE() << f.ToString();
}

TEST(ContentCheck, DefaultsFillWhatAnEntryLeavesOut) {
  ContentCopy copy("defaults");
  // The entry is replaced as a whole, so every field not named here must come from the defaults.
  // The hook and fish edits below remove single fields and keep the rest.
  copy.Edit("items/lines.json", [](json& j) { j["items"][2] = {{"Name", "Plain"}, {"Price", 10}, {"Language_key_name", "A"}, {"Language_key_desc", "B"}}; });
  copy.Edit("items/hooks.json", [](json& j) { j["items"][2].erase("size"); j["items"][2].erase("Amount"); });
  copy.Edit("items/groundbaits.json", [](json& j) { j["items"][0] = {{"Price", 10}}; });
  copy.Edit("fish.json", [](json& j) { j["fish"][0].erase("KgSellValue"); });
  Catalog c;
  std::vector<ContentFault> faults;
  // Uses Load rather than LoadAndCheck: the groundbait above has nothing but a price, and this
  // test is about how gaps are filled, not whether such an entry is acceptable.
  ASSERT_TRUE(ContentLoader::Load(copy.dir.string(), c, faults));
  EXPECT_FLOAT_EQ(c.game_lines[2].Tenson, 0.1f);
  EXPECT_EQ(c.game_lines[2].Lenght, 150);
  // The default pack size depends on the category: 150 for lines, 3 for hooks and 20 for
  // groundbaits.
  EXPECT_EQ(c.game_lines[2].Amount, 150);
  EXPECT_EQ(c.game_hooks[2].size, 12);
  EXPECT_EQ(c.game_hooks[2].Amount, 3);
  EXPECT_EQ(c.game_groundbaits[0].fishIdGroundbaits, -1);
  EXPECT_FLOAT_EQ(c.game_groundbaits[0].fishWeightFactor, 1.1f);
  EXPECT_FLOAT_EQ(c.game_groundbaits[0].timeLifie, 60.0f);
  EXPECT_EQ(c.game_groundbaits[0].Amount, 20);
  EXPECT_FLOAT_EQ(c.game_fish[0].KgSellValue, 10.0f);
  // Nothing above touches Reccord, so this also depends on what the shipped entry 0 of fish.json
  // says or leaves out.
  EXPECT_FLOAT_EQ(c.game_fish[0].Reccord, -1.0f);
  // The icon name is built from the category and the entry's index, so moving an entry that names
  // no icon changes which picture it asks for.
  EXPECT_EQ(c.game_lines[2].Icon, "line_2_icon");
}

}  // namespace
