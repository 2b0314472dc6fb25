// Keepnet contents, licences and quest progress, with their stored texts.
#include <gtest/gtest.h>

#include "core/text_lookup.h"
#include "profile_fixture.h"

namespace {

// Checks the keepnet, location licences, quest progress and quest goal texts, comparing the loaded
// profile with its stored strings. Fish are "species;weight" records joined by "*", licences are
// flags joined by ";", and a country's progress has its locations split by ";" and their targets
// by "*". Stored text is set before Load parses it, and a change must reach the store at once.
// Goal texts are built from the catalog, so those tests edit the catalog and reset the shared
// lookup so that keys come back as they are.
TEST(Keepnet, FillsExactlyAndRefusesBeyond) {
  ProfileFixture f;  // keepnet 0 holds 10 kg
  f.Load();
  EXPECT_TRUE(f.player.AddFishToNet(4, 2.5f));
  EXPECT_EQ(f.store().GetString("NET_FISHES"), "4;2.5");
  // The limit is inclusive: 2.5 + 7.5 is exactly 10, and both numbers are exact in binary, so no
  // rounding decides the outcome.
  EXPECT_TRUE(f.player.AddFishToNet(1, 7.5f));
  EXPECT_EQ(f.store().GetString("NET_FISHES"), "4;2.5*1;7.5");
  EXPECT_FLOAT_EQ(f.player.GetTotalFishVolumeNet(), 10.0f);
  EXPECT_FLOAT_EQ(f.player.GetFreeVolumeNet(), 0.0f);
  EXPECT_FALSE(f.player.AddFishToNet(2, 0.01f));
  EXPECT_EQ(f.store().GetString("NET_FISHES"), "4;2.5*1;7.5");
  ASSERT_EQ(f.player.PlayerNets.Fishes.size(), 2u);
  EXPECT_EQ(f.player.PlayerNets.Fishes[1], (PlayerData::NetFish{1, 7.5f}));
}

TEST(Keepnet, RemovalByPosition) {
  // Each removal has its expected result at the same position in results. Later fish move down
  // after a removal, so 1, 0, 0 on species 4, 1, 3 takes 1, then 4, then 3.
  struct Case {
    const char* what;
    const char* before;
    std::vector<int> removals;
    std::vector<bool> results;
    const char* after;
  } cases[] = {
      {"middle", "4;2.5*1;7.5*3;1.2", {1}, {true}, "4;2.5*3;1.2"},
      {"all three", "4;2.5*1;7.5*3;1.2", {1, 0, 0}, {true, true, true}, ""},
      {"empty keepnet", "", {0}, {false}, ""},
      {"index past the end", "4;2.5", {1}, {false}, "4;2.5"},
      {"negative index", "4;2.5", {-1}, {false}, "4;2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    f.store().SetString("NET_FISHES", c.before);
    f.Load();
    for (size_t i = 0; i < c.removals.size(); ++i) EXPECT_EQ(f.player.RemoveFishFromNet(c.removals[i]), c.results[i]);
    EXPECT_EQ(f.store().GetString("NET_FISHES"), c.after);
    // An empty text must go with an empty list; the other cases are checked through the text
    // alone.
    if (std::string(c.after).empty()) {
      EXPECT_TRUE(f.player.PlayerNets.Fishes.empty());
    }
  }
}

TEST(Keepnet, SmallerKeepnetKeepsItsFishButTakesNoMore) {
  ProfileFixture f;
  f.store().SetString("NET_FISHES", "1;4*2;3");
  f.Load();
  ASSERT_TRUE(f.player.AddSubItem(2, "Net", 1));  // holds 5 kg
  // The fish weigh 4 + 3 = 7 kg against a limit of 5. The free volume is not clamped at zero, and
  // while it is negative even 0.1 kg is refused, but no fish is lost.
  EXPECT_FLOAT_EQ(f.player.GetFreeVolumeNet(), -2.0f);
  EXPECT_FALSE(f.player.AddFishToNet(0, 0.1f));
  EXPECT_EQ(f.player.PlayerNets.Fishes.size(), 2u);
}

TEST(Keepnet, WeightsReadBackExactly) {
  ProfileFixture f;
  f.store().SetString("NET_FISHES", "");
  // The weights add up to about 37 kg, more than the 10 kg of the basic keepnet would take.
  f.engine.prefs().SetInt("NET", 3);  // 100 kg
  f.Load();
  const float weights[] = {0.01f, 0.1f, 1.2f, 3.31f, 2.125f, 17.77f, 0.2f, 12.34f};
  // The remainder keeps the species within 0 to 5, because 6 is outside this catalog and would be
  // refused.
  for (size_t i = 0; i < std::size(weights); ++i) ASSERT_TRUE(f.player.AddFishToNet(static_cast<int>(i % 6), weights[i]));
  PlayerData again;
  again.Bind(&f.engine, &f.catalog);
  again.GetDataFromPrefs();
  ASSERT_EQ(again.PlayerNets.Fishes.size(), std::size(weights));
  // Compared exactly on purpose: values such as 0.1 have no exact binary form, so the text must
  // carry enough digits to give back the same float.
  for (size_t i = 0; i < std::size(weights); ++i) EXPECT_EQ(again.PlayerNets.Fishes[i].weight, weights[i]);
  // Weights must be written with a decimal point whatever the locale.
  EXPECT_EQ(f.store().GetString("NET_FISHES").find_first_of(","), std::string::npos);
}

TEST(Keepnet, RefusesImpossibleFish) {
  ProfileFixture f;
  f.Load();
  EXPECT_FALSE(f.player.AddFishToNet(6, 1.0f));   // no such species
  EXPECT_FALSE(f.player.AddFishToNet(-1, 1.0f));
  EXPECT_FALSE(f.player.AddFishToNet(1, -1.0f));
  // NaN compares false with everything, so a test such as weight greater than free space would let
  // it through; it has to be refused in its own right.
  EXPECT_FALSE(f.player.AddFishToNet(1, std::nanf("")));
  EXPECT_FALSE(f.store().HasKey("NET_FISHES"));
}

TEST(Keepnet, DamagedTextLoadsTheRestAndIsCleanedOnWrite) {
  // A piece with a bad species or weight is dropped whole and the rest keep their order. A decimal
  // comma is the exception: "1;2,5" is read as 2.5 and comes back with a point. Words that number
  // parsers may accept, such as nan and inf, are bad pieces as well.
  struct Case {
    const char* what;
    const char* stored;
    std::vector<PlayerData::NetFish> parsed;
    const char* afterKeeping;  // after keeping species 5 of 1 kg
  } cases[] = {
      {"species beyond catalog", "9;1.5*2;1", {{2, 1.0f}}, "2;1*5;1"},
      {"bad weight", "1;abc*2;1", {{2, 1.0f}}, "2;1*5;1"},
      {"missing weight", "1*2;1", {{2, 1.0f}}, "2;1*5;1"},
      {"negative weight", "1;-2*2;1", {{2, 1.0f}}, "2;1*5;1"},
      {"decimal comma", "1;2,5", {{1, 2.5f}}, "1;2.5*5;1"},
      {"not a number", "nan;nan*inf;1", {}, "5;1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    f.store().SetString("NET_FISHES", c.stored);
    f.Load();
    EXPECT_EQ(f.player.PlayerNets.Fishes, c.parsed);
    ASSERT_TRUE(f.player.AddFishToNet(5, 1.0f));
    EXPECT_EQ(f.store().GetString("NET_FISHES"), c.afterKeeping);
  }
}

TEST(Keepnet, RemovalIndexesTheParsedFishOfADamagedText) {
  ProfileFixture f;
  // The bad piece sits second in the text but is not in the list, so index 1 means species 2. An
  // index into the raw pieces would remove the wrong one.
  f.store().SetString("NET_FISHES", "1;1*bad*2;2*3;3");
  f.Load();
  ASSERT_EQ(f.player.PlayerNets.Fishes.size(), 3u);
  ASSERT_TRUE(f.player.RemoveFishFromNet(1));  // the fish of species 2, as the market lists it
  EXPECT_EQ(f.store().GetString("NET_FISHES"), "1;1*3;3");
}

TEST(Licences, GrantingAndBuying) {
  ProfileFixture f;
  f.Load();
  f.player.Addlicence(3);
  EXPECT_EQ(f.store().GetString("LICENCE"), "1;0;0;1;0;0;0;0;0;0;0;0");
  EXPECT_TRUE(f.player.HasLicence(3));
  // Locations run from 0 to 11, so 12 and -1 are ignored and the text stays the same.
  f.player.Addlicence(12);
  f.player.Addlicence(-1);
  EXPECT_EQ(f.store().GetString("LICENCE"), "1;0;0;1;0;0;0;0;0;0;0;0");

  // A purchase must leave at least one coin: 500 coins do not buy a licence for 500, while 501 do
  // and leave 1.
  struct Case {
    const char* what;
    int coins;
    int location;  // price 100 x location
    bool bought;
    int coinsAfter;
  } cases[] = {
      {"price equals the balance", 500, 5, false, 500},
      {"one coin more", 501, 5, true, 1},
      {"not enough", 100, 4, false, 100},
      {"no such location", 5000, 12, false, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture g;
    g.store().SetInt("COINS", c.coins);
    g.Load();
    // A location that does not exist has price 0, so the balance check would pass with 5000 coins;
    // the refusal must come from the location itself.
    EXPECT_EQ(g.player.GetLicencePrize(c.location), c.location < 12 ? 100 * c.location : 0);
    EXPECT_EQ(g.player.BuyLicence(c.location), c.bought);
    EXPECT_EQ(g.store().GetInt("COINS"), c.coinsAfter);
    EXPECT_EQ(g.player.HasLicence(c.location), c.bought);
    // A refused purchase writes nothing, not even the default flags.
    EXPECT_EQ(g.store().HasKey("LICENCE"), c.bought);
  }
}

TEST(Licences, StoredTexts) {
  // A null after means that the loop leaves the written text unchecked; that case is repeated
  // below the loop. Granting location 5 on "1;0" first fills the text up to 12 flags, while an
  // empty text holds no licence and the grant does not change it.
  struct Case {
    const char* what;
    const char* stored;
    int grant;
    std::vector<bool> parsed;  // before the grant
    const char* after;
  } cases[] = {
      {"odd flags read as not held", "1;x;2;0", 2, {true, false, false, false}, nullptr},
      {"short text grows to the catalog", "1;0", 5, {true, false}, "1;0;0;0;0;1;0;0;0;0;0;0"},
      {"empty text stays empty", "", 0, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    f.store().SetString("LICENCE", c.stored);
    f.Load();
    std::vector<bool> held;
    for (const auto& l : f.player.PlayerLicence) held.push_back(l.isLicence);
    EXPECT_EQ(held, c.parsed);
    f.player.Addlicence(c.grant);
    if (c.after) {
      EXPECT_EQ(f.store().GetString("LICENCE"), c.after);
    }
  }
  // Odd flags are written back clean.
  ProfileFixture f;
  f.store().SetString("LICENCE", "1;x;2;0");
  f.Load();
  f.player.Addlicence(2);
  // Location 2 lies within the four stored flags, so the text keeps its length; compare "1;0"
  // above, which grows because location 5 is past its end.
  EXPECT_EQ(f.store().GetString("LICENCE"), "1;0;1;0");
}

TEST(QuestProgress, MarkingAndQuerying) {
  ProfileFixture f;
  f.Load();
  // The result is the index of the first open target: 0 at the start, 1 once target 0 is marked,
  // and -1 when all six are reached.
  EXPECT_EQ(f.player.GetIdQestTargetLocationIsNotReached(0, 0), 0);
  f.player.AddQestTargetReached(0, 0, 0);
  EXPECT_EQ(f.store().GetString("COUNTRY_0"), "1*0*0*0*0*0;0*0*0*0*0*0");
  EXPECT_EQ(f.player.GetIdQestTargetLocationIsNotReached(0, 0), 1);
  f.player.AddQestTargetReached(0, 0, 0);  // again: same text
  EXPECT_EQ(f.store().GetString("COUNTRY_0"), "1*0*0*0*0*0;0*0*0*0*0*0");
  for (int t = 1; t < 6; ++t) f.player.AddQestTargetReached(0, 0, t);
  EXPECT_TRUE(f.player.GetQestTargetsInLocationIsReached(0, 0));
  EXPECT_EQ(f.player.GetIdQestTargetLocationIsNotReached(0, 0), -1);
  // A country needs every location finished, and the second group of six is still open.
  EXPECT_FALSE(f.player.GetQestCountryIsReached(0));
  for (int t = 0; t < 6; ++t) f.player.AddQestTargetReached(0, 1, t);
  EXPECT_TRUE(f.player.GetQestCountryIsReached(0));
  EXPECT_EQ(f.store().GetString("COUNTRY_0"), "1*1*1*1*1*1;1*1*1*1*1*1");
  EXPECT_FALSE(f.player.GetQestCountryIsReached(1));
  // Asking about a country must not create its key.
  EXPECT_FALSE(f.store().HasKey("COUNTRY_1"));
}

TEST(QuestProgress, QueriesOutsideTheTextAndDamage) {
  // A location outside the text gives -1, the same answer as a finished one, so -1 alone does not
  // prove completion. In "1*1;0" the missing third target counts as open, giving 2. An empty text
  // reads as nothing reached, so location 1 starts at 0.
  struct Case {
    const char* what;
    const char* stored;
    int location, target;
    bool reached;
    int firstOpen;  // in that location
  } cases[] = {
      {"location -1", "1*0*0*0*0*0;0*0*0*0*0*0", -1, 0, false, -1},
      {"third location", "1*0*0*0*0*0;0*0*0*0*0*0", 2, 0, false, -1},
      {"seventh target", "1*1*1*1*1*1;0*0*0*0*0*0", 0, 6, false, -1},
      {"short group", "1*1;0", 0, 1, true, 2},
      {"odd flags are open", "1*x*1*1*1*1;0", 0, 1, false, 1},
      {"empty text", "", 1, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    f.store().SetString("COUNTRY_2", c.stored);
    f.Load();
    EXPECT_EQ(f.player.GetQestTargetIsReached(2, c.location, c.target), c.reached);
    EXPECT_EQ(f.player.GetIdQestTargetLocationIsNotReached(2, c.location), c.firstOpen);
    f.player.AddQestTargetReached(2, c.location, c.target);  // outside: nothing happens
  }
  // A damaged text is written back in the content's shape.
  ProfileFixture f;
  // The first group reads as 1 and 0 and is filled up to six flags. The second has eight, so its
  // last two, both set, are cut off. The third is dropped, as the country has two locations. Then
  // target 5 of location 1 is marked.
  f.store().SetString("COUNTRY_3", "1*x;0*0*0*0*0*0*1*1;junk");
  f.Load();
  f.player.AddQestTargetReached(3, 1, 5);
  EXPECT_EQ(f.store().GetString("COUNTRY_3"), "1*0*0*0*0*0;0*0*0*0*0*1");
}

// Texts of quest targets, with the key-echo lookup standing in for the language table.
TEST(QuestTargetText, DescribesEachGoal) {
  ProfileFixture f;
  // A reference into the catalog, so these assignments change what the profile reads when it
  // builds the texts.
  auto& targets = f.catalog.game_quest[1].questLocations[0].Targets;
  targets[0] = QuestsTargets{};  // any fish, no goals
  // The first four values are species, weight of a single fish, total weight and number of fish;
  // -1 leaves a goal out. This one asks for 5 fish of species 3 and a single fish of 2 kg.
  targets[1] = QuestsTargets{3, 2.0f, -1, 5, 20};
  targets[2] = QuestsTargets{-1, -1, 1.5f, -1, 20};
  f.Load();
  TextLookup::Reset();
  EXPECT_EQ(f.player.TranslateQuestTarget(1, 0, 0), "ANY_TYPE_FISH_TARGET");
  EXPECT_EQ(f.player.TranslateQuestTarget(1, 0, 1),
            "FISH_3_NAME\nFISH_AMOUNT_TARGET<color=yellow>5</color>"
            "\nFISH_WEIGHT_TARGET<color=yellow>2.00 <i>kg</i></color>");
  EXPECT_EQ(f.player.TranslateQuestTarget(1, 0, 2),
            "ANY_TYPE_FISH_TARGET\nFISH_TOTAL_WEIGHT_TARGET<color=yellow>1.50 <i>kg</i></color>");
  // The goal stays in kilograms in the catalog; only the text is converted, so 1.5 kg becomes 3.31
  // lb.
  f.player.weight_unit = 1;
  EXPECT_EQ(f.player.TranslateQuestTarget(1, 0, 2),
            "ANY_TYPE_FISH_TARGET\nFISH_TOTAL_WEIGHT_TARGET<color=yellow>3.31 <i>lb</i></color>");
  // There is no country 9, and the answer is an empty text, not a bare key.
  EXPECT_EQ(f.player.TranslateQuestTarget(9, 0, 0), "");

  // The brackets prove that the text passes through the lookup; with the key echo a raw key would
  // look the same.
  TextLookup::Install([](const std::string& key) { return "[" + key + "]"; });
  EXPECT_EQ(f.player.TranslateQuestTarget(1, 0, 0), "[ANY_TYPE_FISH_TARGET]");
  TextLookup::Reset();
}

TEST(QuestTargetText, OnSceneShowsWhatIsMissing) {
  ProfileFixture f;
  // Any species, a single fish of 2 kg, 10 kg in total and 5 fish.
  f.catalog.game_quest[0].questLocations[1].Targets[0] = QuestsTargets{-1, 2.0f, 10.0f, 5, 30};
  f.Load();
  TextLookup::Reset();
  // Count and total show the remainder: with 3 fish and 6.5 kg, 2 fish and 3.50 kg are missing.
  // The single weight is all or nothing, so a best fish of 1.5 kg still shows the full 2.00.
  // Reaching a goal exactly meets it and removes its line, as with a heaviest fish of 2.0; once
  // all are met only the species line is left.
  struct Case {
    const char* what;
    int caught;
    float total, heaviest;
    const char* text;
  } cases[] = {
      {"nothing yet", 0, 0, 0,
       "ANY_TYPE_FISH_TARGET\nFISH_AMOUNT_TARGET<color=yellow>5</color>"
       "\nFISH_TOTAL_WEIGHT_TARGET<color=yellow>10.00 <i>kg</i></color>"
       "\nFISH_WEIGHT_TARGET<color=yellow>2.00 <i>kg</i></color>"},
      {"three caught", 3, 6.5f, 1.5f,
       "ANY_TYPE_FISH_TARGET\nFISH_AMOUNT_TARGET<color=yellow>2</color>"
       "\nFISH_TOTAL_WEIGHT_TARGET<color=yellow>3.50 <i>kg</i></color>"
       "\nFISH_WEIGHT_TARGET<color=yellow>2.00 <i>kg</i></color>"},
      {"count and single met", 5, 9.0f, 2.0f,
       "ANY_TYPE_FISH_TARGET\nFISH_TOTAL_WEIGHT_TARGET<color=yellow>1.00 <i>kg</i></color>"},
      {"all met", 6, 10.0f, 3.0f, "ANY_TYPE_FISH_TARGET"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(f.player.TranslateQuestTargetOnScene(0, 1, 0, c.caught, c.total, c.heaviest), c.text) << c.what;
}

}  // namespace
