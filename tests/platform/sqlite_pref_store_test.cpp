// The SQLite saved game under faults: refused writes, refused deletes, damaged files, a file
// another game holds.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/sqlite_pref_store.h"
#include "platform/store_faults.h"

namespace fs = std::filesystem;
using StoreFaults::Rows;

namespace {

using Values = std::map<std::string, PrefStore::Value>;

struct SqliteStoreTest : ::testing::Test {
  fs::path dir = StoreFaults::TempDir("sqlite-store");
  std::string path = (dir / "prefs.sqlite").string();
  void TearDown() override { fs::remove_all(dir); }

  std::unique_ptr<SqlitePrefStore> Open() {
    auto s = SqlitePrefStore::Open(path);
    EXPECT_NE(s, nullptr);
    return s;
  }
  // Files next to the saved game whose names mark them as set aside.
  std::vector<fs::path> SetAside() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string n = e.path().filename().string();
      if (n.rfind("prefs.sqlite.damaged-", 0) == 0 && n.find("-wal") == std::string::npos &&
          n.find("-shm") == std::string::npos)
        out.push_back(e.path());
    }
    return out;
  }
  // A profile of many rows over many pages, written and closed (so the file alone holds it).
  Values WriteProfile() {
    Values v;
    auto s = Open();
    PrefBatch batch(*s);
    for (int i = 0; i < 300; ++i) {
      std::string key = "KEY_" + std::to_string(1000 + i);
      if (i % 3 == 0) v[key] = int32_t{i * 7};
      else if (i % 3 == 1) v[key] = static_cast<float>(i) / 8.0f;
      else v[key] = std::string(200, static_cast<char>('a' + i % 26));
    }
    for (const auto& [k, value] : v) {
      if (auto* i = std::get_if<int32_t>(&value)) s->SetInt(k, *i);
      else if (auto* f = std::get_if<float>(&value)) s->SetFloat(k, *f);
      else s->SetString(k, std::get<std::string>(value));
    }
    EXPECT_TRUE(batch.Commit());
    return v;
  }
};

TEST_F(SqliteStoreTest, ARefusedBatchLeavesTheFileAsItWasAndIsWrittenOnceStorageTakesItAgain) {
  {
    auto s = Open();
    s->SetInt("COINS", 100);
    s->SetString("NET_FISHES", "1;2.5");
    ASSERT_TRUE(StoreFaults::FailWritesOf(path, "TOTAL_FISH"));
    // One action: its first write would go through, its second is refused.
    s->BeginBatch();
    s->SetString("NET_FISHES", "1;2.5*3;1");
    s->SetInt("TOTAL_FISH", 2);
    EXPECT_FALSE(s->EndBatch());
    EXPECT_FALSE(s->saved());
    EXPECT_EQ(Rows(path), (Values{{"COINS", int32_t{100}}, {"NET_FISHES", std::string("1;2.5")}}));
    // The game plays on from memory.
    EXPECT_EQ(s->GetString("NET_FISHES"), "1;2.5*3;1");
    EXPECT_EQ(s->GetInt("TOTAL_FISH"), 2);
    // The next save point takes the refused values along: still refused, still whole.
    s->SetInt("COINS", 150);
    EXPECT_FALSE(s->saved());
    EXPECT_EQ(Rows(path).at("COINS"), PrefStore::Value(int32_t{100}));
    // Space again: the next save point writes everything.
    ASSERT_TRUE(StoreFaults::Heal(path));
    s->SetInt("LEVEL", 2);
    EXPECT_TRUE(s->saved());
    EXPECT_TRUE(s->lastError().empty());
  }
  EXPECT_EQ(Rows(path), (Values{{"COINS", int32_t{150}},
                                {"LEVEL", int32_t{2}},
                                {"NET_FISHES", std::string("1;2.5*3;1")},
                                {"TOTAL_FISH", int32_t{2}}}));
}

TEST_F(SqliteStoreTest, RefusedDeletesAreReportedAndDoneLater) {
  auto s = Open();
  s->SetInt("A", 1);
  s->SetInt("B", 2);
  ASSERT_TRUE(StoreFaults::FailEverything(path));
  s->DeleteKey("A");
  EXPECT_FALSE(s->saved());
  EXPECT_EQ(Rows(path).size(), 2u);
  s->DeleteAll();
  EXPECT_FALSE(s->saved());
  EXPECT_FALSE(s->HasKey("B"));
  EXPECT_EQ(Rows(path).size(), 2u);  // a failed reset would come back at the next start
  EXPECT_FALSE(s->Retry());
  ASSERT_TRUE(StoreFaults::Heal(path));
  EXPECT_TRUE(s->Retry());
  EXPECT_TRUE(Rows(path).empty());
  s.reset();
  EXPECT_TRUE(Open()->values().empty());
}

TEST_F(SqliteStoreTest, DamagedFilesAreSetAsideAndWhatCanBeReadIsKept) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
    bool someRowsSurvive;
  } cases[] = {
      {"not a database", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << std::string(4096, 'x'); },
       false},
      {"truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }, true},
      {"overwritten in the middle",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
         f << std::string(6000, '\x5a');
       },
       true},
      {"header overwritten",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f << std::string(100, '\x01');
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Values before = WriteProfile();
    c.damage(path);
    std::string original;
    {
      std::ifstream in(path, std::ios::binary);
      original.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto s = Open();
    ASSERT_NE(s, nullptr);
    const PrefStore::OpenReport& r = s->openReport();
    EXPECT_TRUE(r.setAside);
    // The damaged file is kept, byte for byte, under a dated name next to the new one.
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].string(), r.setAsidePath);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
    // Whatever was read is the profile's own value.
    for (const auto& [key, value] : s->values()) EXPECT_EQ(value, before.at(key)) << key;
    if (c.someRowsSurvive) {
      EXPECT_GT(s->values().size(), before.size() / 4);
    }
    EXPECT_EQ(r.rowsRecovered, static_cast<int>(s->values().size()));
    // The new file holds it and takes writes.
    s->SetInt("COINS", 5);
    EXPECT_TRUE(s->saved());
    Values expect = s->values();
    s.reset();
    auto again = Open();
    EXPECT_FALSE(again->openReport().setAside);
    EXPECT_EQ(again->values(), expect);
  }
}

TEST_F(SqliteStoreTest, RowsWithoutAKeyOrOfTheWrongKindAreDroppedAndTheRestKept) {
  // An old or hand-edited file: no NOT NULL on the key.
  ASSERT_TRUE(StoreFaults::Exec(path,
                                "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
                                "INSERT INTO prefs VALUES(NULL, 0, 5), ('COINS', 0, 120), ('LEVEL', 0, 'three'),"
                                "('NAME', 2, 'Ola'), ('W', 1, 2.5), (NULL, 2, 'x');"));
  auto s = Open();
  EXPECT_FALSE(s->openReport().setAside);
  EXPECT_EQ(s->openReport().rowsLost, 3);
  EXPECT_EQ(s->values(), (Values{{"COINS", int32_t{120}}, {"NAME", std::string("Ola")}, {"W", 2.5f}}));
  s.reset();
  EXPECT_EQ(Open()->openReport().rowsLost, 1);  // the keyless rows are gone, the odd one stays
}

TEST_F(SqliteStoreTest, AFileAnotherGameHoldsIsReadButNeverWrittenOver) {
  WriteProfile();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  auto s = Open();
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(s->openReport().readError);
  EXPECT_FALSE(s->openReport().setAside);
  const Values before = Rows(path);
  s->SetInt("KEY_1000", -1);
  EXPECT_FALSE(s->saved());
  EXPECT_EQ(Rows(path), before);
  EXPECT_TRUE(SetAside().empty());
}

}  // namespace
