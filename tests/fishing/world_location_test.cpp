// Location descriptions: every file reads, makes a playable ground, and bad files are named.
#include <gtest/gtest.h>

#include "scenes/location_description.h"
#include "scenes/location_ground.h"

namespace {

// Loads the location files from the content folder and checks each against the ground generated
// from it, then gives the parser and the checker deliberately bad input. A loader fault is a
// non-fatal failure, so a test carries on with the descriptions that were returned.
std::vector<LocationDescription> All() {
  std::vector<std::string> faults;
  auto all = LocationDescriptions::LoadFolder(std::string(FISHING_CONTENT_DIR) + "/locations", faults);
  for (auto& f : faults) ADD_FAILURE() << f;
  return all;
}

TEST(WorldLocationDescriptions, TwelvePlayablePlaces) {
  auto all = All();
  ASSERT_EQ(all.size(), 12u);
  for (size_t i = 0; i < all.size(); ++i) {
    const LocationDescription& d = all[i];
    // Ids must equal list positions, so the twelve run from 0 to 11 with no gap or repeat, in the
    // order the loader returns them.
    EXPECT_EQ(d.id, static_cast<int>(i));
    LocationGround ground(d);
    for (const std::string& f : LocationChecks::Check(d, ground)) ADD_FAILURE() << d.file << ": " << f;
    EXPECT_FALSE(d.character.empty()) << d.file;
  }
}

TEST(WorldLocationDescriptions, FaultsNameTheEntry) {
  struct Case {
    const char* json;
    const char* expect;
  } cases[] = {
      {"[1,2]", "not a JSON object"},
      {R"({"SceneName":"X","angler":{"position":[1,1]}})", "location.id"},
      {R"({"id":1,"angler":{"position":[1,1]}})", "location.SceneName"},
      {R"({"id":1,"SceneName":"X"})", "location.angler"},
      {R"({"id":1,"SceneName":"X","angler":{"position":[1]}})", "location.angler.position"},
      {R"({"id":1,"SceneName":"X","angler":{"position":[1,1]},"terrain":{"shape":"sea"}})", "location.terrain.shape"},
      {R"({"id":1,"SceneName":"X","angler":{"position":[1,1]},"normalFish":[{"fishID":2,"weight":[0.1,0]}]})",
       "location.normalFish[0].weight"},
      {R"({"id":1,"SceneName":"X","angler":{"position":[1,1]},"fishZones":[{"position":[1,1],"fish":[{"weight":[0,1]}]}]})",
       "location.fishZones[0].fish[0]"},
      {R"({"id":1,"SceneName":"X","angler":{"position":[1,1]},"fishPaths":[{"points":[[1,1]]}]})",
       "location.fishPaths[0].points"},
  };
  for (const Case& c : cases) {
    LocationDescription d;
    std::string error;
    EXPECT_FALSE(LocationDescriptions::Parse(c.json, d, error)) << c.json;
    // Matched as a substring, so a case pins the path of the faulty entry and leaves the rest of
    // the wording free.
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(WorldLocationDescriptions, CheckFindsAnglerInWaterAndDryZones) {
  auto all = All();
  ASSERT_FALSE(all.empty());
  // A copy, so the edits below leave all[0] as loaded for the last check.
  LocationDescription d = all[0];
  LocationGround g0(d);
  // Put the angler in the middle of the water and a zone on the hills.
  d.anglerPosition = {d.terrain.size * 0.5f, d.terrain.size * 0.5f};
  d.fishZones.push_back({{2.0f, 2.0f}, 3.0f, {}});
  // Built after the edits, so the checker gets a description and a ground that belong together.
  LocationGround g(d);
  auto faults = LocationChecks::Check(d, g);
  auto has = [&](const char* s) {
    for (auto& f : faults)
      if (f.find(s) != std::string::npos) return true;
    return false;
  };
  // The added zone is last in the list, hence size - 1 in the next check: with two zones on file
  // it would be fishZones[2].
  EXPECT_TRUE(has("angler.position"));
  EXPECT_TRUE(has(("fishZones[" + std::to_string(d.fishZones.size() - 1) + "]: centre not in the water").c_str()));
  // The unedited description on its own ground gives no faults, which ties the two found above to
  // the edits.
  EXPECT_TRUE(LocationChecks::Check(all[0], g0).empty());
}

}  // namespace
