// The profile on a real SQLite saved game: one action is one write, and an action storage
// refuses half-way leaves the saved game exactly as it was before it; texts no keepnet or
// shop could have produced are cut to size.
#include <gtest/gtest.h>

#include "core/profile_fixture.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "platform/store_faults.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PrefStore::Value>;

struct SqliteProfile : ProfileFixture {
  fs::path dir = StoreFaults::TempDir("profile-store");
  std::string path = (dir / "prefs.sqlite").string();
  SqliteProfile() { Reopen(); }
  ~SqliteProfile() { fs::remove_all(dir); }
  void Reopen() {
    engine.SetPrefs(std::make_unique<MemoryPrefStore>());  // closes the file first
    engine.SetPrefs(SqlitePrefStore::Open(path));
    Load();
  }
};

TEST(ProfileStore, AnActionRefusedHalfWayLeavesTheSavedGameAsItWas) {
  struct Case {
    const char* what;
    const char* refusedKey;  // stored by the action after another of its keys
    std::function<bool(PlayerData&)> action;
  } cases[] = {
      {"keep", "TOTAL_FISH_WEIGHT", [](PlayerData& p) { return p.KeepFish(2, 1.25f); }},
      {"buy a licence", "LICENCE", [](PlayerData& p) { return p.BuyLicence(3); }},
      {"tutorial reward", "TUTORIAL", [](PlayerData& p) {
         p.SetTutorialDone();
         return true;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SqliteProfile f;
    f.store().SetInt("COINS", 1000);
    f.store().SetString("NET_FISHES", "1;2.5*4;0.75");
    f.store().SetInt("TOTAL_FISH", 2);
    f.store().SetFloat("TOTAL_FISH_WEIGHT", 3.25f);
    f.Load();
    const Values before = StoreFaults::Rows(f.path);
    ASSERT_TRUE(StoreFaults::FailWritesOf(f.path, c.refusedKey));
    ASSERT_TRUE(c.action(f.player));
    EXPECT_FALSE(f.store().saved());
    EXPECT_EQ(StoreFaults::Rows(f.path), before);
    // The game goes on with the action done; storage takes it at the next save point.
    const Values played = f.store().Snapshot();
    ASSERT_TRUE(StoreFaults::Heal(f.path));
    f.player.IncLevel();
    EXPECT_TRUE(f.store().saved());
    Values expect = played;
    expect["LEVEL"] = f.store().GetInt("LEVEL");
    f.Reopen();
    EXPECT_EQ(f.store().Snapshot(), expect);
  }
}

TEST(ProfileStore, KeepingAFishIsOneTransaction) {
  SqliteProfile f;
  f.Load();
  ASSERT_TRUE(f.player.KeepFish(3, 2.5f));
  ASSERT_TRUE(f.player.KeepFish(1, 0.5f));
  f.Reopen();
  EXPECT_EQ(f.store().GetString("NET_FISHES"), "3;2.5*1;0.5");
  EXPECT_EQ(f.player.TotalCastFish, 2);
  EXPECT_FLOAT_EQ(f.player.TotalCastFishWeight, 3.0f);
  // A full keepnet refuses the fish and changes nothing.
  const Values before = f.store().Snapshot();
  EXPECT_FALSE(f.player.KeepFish(2, 9.0f));
  EXPECT_EQ(f.store().Snapshot(), before);
}

TEST(ProfileStore, AKeepnetBeyondTheLargestOneIsCutToIt) {
  // 200,000 fish of 1 kg from a damaged save or a server's copy: the largest keepnet of the
  // catalog holds 100 kg.
  ProfileFixture f;
  std::string text;
  for (int i = 0; i < 200000; ++i) text += (i ? "*" : "") + std::to_string(i % 6) + ";1";
  f.store().SetString("NET_FISHES", text);
  f.store().SetInt("NET", 3);
  f.Load();
  EXPECT_EQ(f.player.PlayerNets.Fishes.size(), 100u);
  EXPECT_GE(f.player.damagedPiecesSkipped(), 200000 - 100);
  EXPECT_FLOAT_EQ(f.player.GetFreeVolumeNet(), 0.0f);
  // The next change stores the fish that were kept, and no more.
  ASSERT_TRUE(f.player.RemoveFishFromNet(0));
  EXPECT_EQ(f.store().GetString("NET_FISHES").size(), 99u * 4 - 1);  // 99 records "s;1"
  // Very light fish are bounded by count: 100 kg in hundredths.
  std::string light;
  for (int i = 0; i < 20000; ++i) light += (i ? "*" : "") + std::string("1;0");
  f.store().SetString("NET_FISHES", light);
  f.Load();
  EXPECT_LE(f.player.PlayerNets.Fishes.size(), 10001u);
}

TEST(ProfileStore, TheBasicItemsStayUnlimitedWhateverTheTextSays) {
  ProfileFixture f;
  f.store().SetString("RODS", "0;5*3;1");     // a counted basic rod
  f.store().SetString("BAITS", "4;2*0;1");    // counted and not first
  f.store().SetString("HOOKS", "0;-1*2;3");   // as it should be
  f.Load();
  EXPECT_EQ(f.player.PlayerRods, (std::vector<PlayerData::CItem>{{0, -1}, {3, 1}}));
  EXPECT_EQ(f.player.PlayerBaits, (std::vector<PlayerData::CItem>{{0, -1}, {4, 2}}));
  EXPECT_EQ(f.player.PlayerHooks, (std::vector<PlayerData::CItem>{{0, -1}, {2, 3}}));
  EXPECT_EQ(f.player.damagedPiecesSkipped(), 2);
  // Using up the basic rod never counts it down.
  EXPECT_FALSE(f.player.AddSubItem(0, "Rod", -1));
  ASSERT_TRUE(f.player.AddSubItem(3, "Rod", 1));
  EXPECT_EQ(f.store().GetString("RODS"), "0;-1*3;2");
}

}  // namespace
