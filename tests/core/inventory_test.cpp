// Owned items: the counted lists, the single-id keepnet and catapult, and AddSubItem.
#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "profile_fixture.h"

namespace {

// Checks how owned items change in the loaded profile and in the stored values behind it. Counted
// categories are kept as "id;count" records joined by "*", where the basic item 0 carries count -1
// and is left alone by changes; the keepnet and the catapult are one integer id each. Raw values
// go into the store before Load parses them, then a change through AddSubItem must show up in both
// places. Damaged text is skipped on loading but not rewritten until the next change.
struct ItemCase {
  const char* what;
  const char* key;       // store key of the category
  const char* before;    // stored text before (nullptr = key absent)
  int id;
  const char* tag;
  int amount;
  bool result;
  const char* after;     // stored text after
};

TEST(AddSubItem, CountedListsFollowTheirRules) {
  // Taking 2 from "3;2" reaches zero, so the record goes and item 5 keeps its place. Taking 10 of
  // 6 hooks also just removes them; no negative count is stored. Rods, hooks, baits, lines and
  // floats begin with the basic record, while boats, sonars and groundbaits begin empty, so their
  // last removal leaves an empty text under a key that still exists.
  const ItemCase cases[] = {
      {"new rod added", "RODS", nullptr, 3, "Rod", 1, true, "0;-1*3;1"},
      {"owned rod increased", "RODS", "0;-1*3;1", 3, "Rod", 1, true, "0;-1*3;2"},
      {"record removed, order kept", "RODS", "0;-1*3;2*5;1", 3, "Rod", -2, true, "0;-1*5;1"},
      {"taking more than owned removes", "HOOKS", "0;-1*4;3*6;2", 4, "Hook", -10, true, "0;-1*6;2"},
      {"count changed in place", "BAITS", "0;-1*7;12*2;5", 7, "Bait", -3, true, "0;-1*7;9*2;5"},
      {"basic bait untouched", "BAITS", nullptr, 0, "Bait", 5, false, nullptr},
      {"basic line never removed", "LINES", "0;-1*2;150", 0, "Line", -1, false, "0;-1*2;150"},
      {"take from unowned hook refused", "HOOKS", nullptr, 4, "Hook", -1, false, nullptr},
      {"zero of unowned float refused", "FLOATS", nullptr, 2, "Float", 0, false, nullptr},
      {"boat from empty", "BOATS", nullptr, 0, "Boat", 1, true, "0;1"},
      {"last boat sold", "BOATS", "0;1", 0, "Boat", -1, true, ""},
      {"sonar from empty", "SONARS", nullptr, 2, "Sonar", 1, true, "2;1"},
      {"groundbait pack", "GROUNDBAITS", nullptr, 1, "Groundbait", 20, true, "1;20"},
      {"last groundbait used", "GROUNDBAITS", "2;1", 2, "Groundbait", -1, true, ""},
      {"second groundbait appended", "GROUNDBAITS", "2;1", 4, "Groundbait", 20, true, "2;1*4;20"},
      {"unknown tag", "RODS", nullptr, 3, "Fish", 1, false, nullptr},
      {"tags are case-sensitive", "RODS", nullptr, 3, "rod", 1, false, nullptr},
      {"id beyond the catalog refused", "RODS", nullptr, 8, "Rod", 1, false, nullptr},
      {"negative id refused", "SONARS", nullptr, -1, "Sonar", 1, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    // An absent key and an empty text are different starting points, so null writes nothing at
    // all.
    if (c.before) f.store().SetString(c.key, c.before);
    f.Load();
    EXPECT_EQ(f.player.AddSubItem(c.id, c.tag, c.amount), c.result);
    // A refused change on an absent key must not create it, not even with the default list.
    if (c.after)
      EXPECT_EQ(f.store().GetString(c.key, "<absent>"), c.after);
    else
      EXPECT_FALSE(f.store().HasKey(c.key)) << f.store().GetString(c.key);
    // The parsed list always equals the parse of the stored text.
    PlayerData again;
    again.Bind(&f.engine, &f.catalog);
    again.GetDataFromPrefs();
    // Unknown tags have no list to dereference below, so "Rod" stands in; the cases with such tags
    // use the rods key.
    const std::string tag = ItemTag::IsKnown(c.tag) ? c.tag : "Rod";
    EXPECT_EQ(*f.player.OwnedItems(tag), *again.OwnedItems(tag));
  }
}

// Text and list must empty together: splitting an empty text must not leave one blank boat behind.
TEST(AddSubItem, EmptyingACategoryLeavesAnEmptyParsedList) {
  ProfileFixture f;
  f.Load();
  ASSERT_TRUE(f.player.AddSubItem(0, "Boat", 1));
  ASSERT_EQ(f.player.PlayerBoats.size(), 1u);
  ASSERT_TRUE(f.player.AddSubItem(0, "Boat", -1));
  EXPECT_TRUE(f.player.PlayerBoats.empty());
  EXPECT_EQ(f.player.boats, "");
}

// One keepnet or catapult change. Where it is refused, stored equals the default used when reading
// the absent key.
struct SingleCase {
  const char* what;
  int id;
  const char* tag;
  int amount;
  bool result;
  const char* key;
  int stored;  // value under key afterwards
};

TEST(AddSubItem, KeepnetAndCatapultAreSingleIds) {
  // Id 0 means different things here: keepnet 0 is the basic one and cannot be bought, while
  // catapult 0 is a real purchase, because having no catapult is -1.
  const SingleCase cases[] = {
      {"buy keepnet 2", 2, "Net", 1, true, "NET", 2},
      {"basic keepnet refused", 0, "Net", 1, false, "NET", 0},
      {"catapult 0 is a real catapult", 0, "Catapult", 1, true, "CATAPULT", 0},
      {"catapult 2", 2, "Catapult", 1, true, "CATAPULT", 2},
      {"keepnet beyond catalog refused", 9, "Net", 1, false, "NET", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    f.Load();
    EXPECT_EQ(f.player.AddSubItem(c.id, c.tag, c.amount), c.result);
    // Wrapping "NET" in a string compares the characters; comparing two char pointers would
    // compare addresses.
    EXPECT_EQ(f.store().GetInt(c.key, c.key == std::string("NET") ? 0 : -1), c.stored);
  }
}

TEST(AddSubItem, SellingKeepnetOrCatapultFallsBack) {
  ProfileFixture f;
  f.store().SetString("NET_FISHES", "1;2.5");
  f.Load();
  ASSERT_TRUE(f.player.AddSubItem(2, "Net", 1));
  EXPECT_EQ(f.player.idcurrentNet, 2);
  EXPECT_EQ(f.player.PlayerNets.ID, 2);
  ASSERT_TRUE(f.player.AddSubItem(2, "Net", -1));
  // The default -5 is a value the game is not expected to store, so a missing key would fail here
  // instead of passing as 0.
  EXPECT_EQ(f.store().GetInt("NET", -5), 0);
  EXPECT_EQ(f.player.idcurrentNet, 0);
  // Changing the keepnet keeps its fish.
  EXPECT_EQ(f.store().GetString("NET_FISHES"), "1;2.5");
  ASSERT_EQ(f.player.PlayerNets.Fishes.size(), 1u);

  ASSERT_TRUE(f.player.AddSubItem(0, "Catapult", 1));
  EXPECT_EQ(f.player.idcurrentCatapult, 0);
  EXPECT_EQ(f.player.PlayerCatapult.ID, 0);
  ASSERT_TRUE(f.player.AddSubItem(0, "Catapult", -1));
  EXPECT_EQ(f.store().GetInt("CATAPULT", 5), -1);
  EXPECT_EQ(f.player.PlayerCatapult.ID, -1);
}

TEST(CheckIsOwnedItem, AnswersForBaitsOnly) {
  ProfileFixture f;
  f.store().SetString("RODS", "0;-1*25;1");
  f.store().SetString("BAITS", "0;-1*25;1*3;-1");
  f.Load();
  EXPECT_TRUE(f.player.CheckIsOwnedItem(25, "Bait"));
  // Bait 3 has count -1 and still counts as owned, so ownership cannot be tested as a count above
  // zero.
  EXPECT_TRUE(f.player.CheckIsOwnedItem(3, "Bait"));
  EXPECT_TRUE(f.player.CheckIsOwnedItem(0, "Bait"));
  EXPECT_FALSE(f.player.CheckIsOwnedItem(24, "Bait"));
  EXPECT_FALSE(f.player.CheckIsOwnedItem(25, "Rod"));
}

// One damaged text, its list after loading, and the text after one item 1 is added. Id 1 is in
// none of the parsed lists, so adding it appends a record at the end.
struct DamagedCase {
  const char* what;
  const char* key;
  const char* stored;
  const char* tag;
  std::vector<PlayerData::CItem> parsed;
  const char* afterAddingItem1;  // the clean text written by the next change
};

TEST(DamagedItemTexts, BadPiecesAreSkippedAndTheNextWriteIsClean) {
  // "5;2*5;7" keeps count 2, the first one. A basic record that is lost is restored, and one found
  // later is moved to the front; boats and sonars have none to restore. A space before an id makes
  // the piece bad, as it is not trimmed.
  const DamagedCase cases[] = {
      {"piece without separator", "RODS", "0;-1*abc*3;1", "Rod", {{0, -1}, {3, 1}}, "0;-1*3;1*1;1"},
      {"non-number count", "REELS", "0;-1*2;x*4;2", "Reel", {{0, -1}, {4, 2}}, "0;-1*4;2*1;1"},
      {"id beyond the catalog", "HOOKS", "0;-1*99;3*2;3", "Hook", {{0, -1}, {2, 3}}, "0;-1*2;3*1;1"},
      {"negative id", "FLOATS", "0;-1*-4;3", "Float", {{0, -1}}, "0;-1*1;1"},
      {"repeated id keeps the first", "BAITS", "0;-1*5;2*5;7", "Bait", {{0, -1}, {5, 2}}, "0;-1*5;2*1;1"},
      {"zero count", "LINES", "0;-1*3;0", "Line", {{0, -1}}, "0;-1*1;1"},
      {"empty pieces", "RODS", "0;-1**3;1*", "Rod", {{0, -1}, {3, 1}}, "0;-1*3;1*1;1"},
      {"spaces", "RODS", "0;-1* 3;1", "Rod", {{0, -1}}, "0;-1*1;1"},
      {"basic record lost", "RODS", "garbage", "Rod", {{0, -1}}, "0;-1*1;1"},
      {"basic record not first", "BAITS", "4;2*0;-1", "Bait", {{0, -1}, {4, 2}}, "0;-1*4;2*1;1"},
      {"number too large", "BOATS", "1;99999999999*2;1", "Boat", {{2, 1}}, "2;1*1;1"},
      {"all damaged", "SONARS", "x;y*;*", "Sonar", {}, "1;1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileFixture f;
    f.store().SetString(c.key, c.stored);
    f.Load();
    EXPECT_EQ(*f.player.OwnedItems(c.tag), c.parsed);
    // This holds even for "4;2*0;-1", where both pieces can be read: a basic record out of place
    // counts as damage.
    EXPECT_GT(f.player.damagedPiecesSkipped(), 0);
    // Loading alone writes nothing back.
    EXPECT_EQ(f.store().GetString(c.key), c.stored);
    ASSERT_TRUE(f.player.AddSubItem(1, c.tag, 1));
    EXPECT_EQ(f.store().GetString(c.key), c.afterAddingItem1);
  }
}

// Ids beyond the catalog give the same state as owning nothing: keepnet 0 with its 10 kg, and
// catapult -1.
TEST(DamagedItemTexts, OutOfCatalogSingleIdsFallBack) {
  ProfileFixture f;
  f.store().SetInt("NET", 42);
  f.store().SetInt("CATAPULT", 17);
  f.Load();
  EXPECT_EQ(f.player.idcurrentNet, 0);
  EXPECT_FLOAT_EQ(f.player.GetFreeVolumeNet(), 10.0f);
  EXPECT_EQ(f.player.idcurrentCatapult, -1);
  // The id that stands for no catapult must not match itself and be counted as one owned.
  EXPECT_EQ(f.player.OwnedCount("Catapult", -1), 0);
}

}  // namespace
