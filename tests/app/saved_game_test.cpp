// The saved game as a player meets it: damaged files the game still starts from, and the
// export and import of the whole profile through the command line.
#include <gtest/gtest.h>

#include <fstream>

#include "app/run_game.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "platform/store_faults.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PrefStore::Value>;

// Starts the game on damaged saves and moves a profile between data folders by export and import,
// then reads the database rows to see what survived. WriteProfile builds a known save, a case
// damages the file, the game runs briefly, and the rows left are compared with those written. The
// second test lets the bot play, exports, imports over another profile, and then offers bad files
// that must leave the rows unchanged. A data folder path is appended to kRun, so its last option
// has to stay --data-dir with the space after it.
const char* kRun = "--headless --seconds 3 --server off --clock 2026-12-01T12:00 --seed 5 --data-dir ";

// A profile of many rows, its keepnet and coins among them, closed so the file alone holds it.
Values WriteProfile(const std::string& path, const std::string& keepnet = "2;1.25*4;0.5") {
  Values v = {{"COINS", int32_t{4321}}, {"NAME", std::string("Ola")}, {"NET_FISHES", keepnet},
              {"TOTAL_FISH", int32_t{12}}, {"TOTAL_FISH_WEIGHT", 8.5f}};
  // The padding makes the file well over 30,000 bytes, so damage to one part can leave other rows
  // readable. Keys run from NOTE_100 to NOTE_299; NOTE_150 has i = 50, and 50 % 26 = 24 fills it
  // with 'y'.
  for (int i = 0; i < 200; ++i) v["NOTE_" + std::to_string(100 + i)] = std::string(150, static_cast<char>('a' + i % 26));
  auto s = SqlitePrefStore::Open(path);
  // Locals are destroyed in reverse order, so the batch ends before the store it was built on.
  PrefBatch batch(*s);
  for (const auto& [k, value] : v) {
    if (auto* i = std::get_if<int32_t>(&value)) s->SetInt(k, *i);
    else if (auto* f = std::get_if<float>(&value)) s->SetFloat(k, *f);
    else s->SetString(k, std::get<std::string>(value));
  }
  return v;
}

TEST(SavedGameTest, EachDamagedSaveStartsTheGameTellsWhatWasLostAndKeepsTheRest) {
  std::string big;
  // Builds "0;1.5*1;1.5*2;1.5" and so on: no separator before the first entry, and the first
  // number starts again at 0 after 19.
  for (int i = 0; i < 200000; ++i) big += (i ? "*" : "") + std::to_string(i % 20) + ";1.5";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> damage;
    const char* told;       // what the run says without --trace
    bool valuesKept;        // the rows outside the damage read back as they were
  } cases[] = {
      {"truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) * 2 / 3); }, "was damaged", false},
      {"overwritten",
       [](const std::string& p) {
         // Opening for both reading and writing keeps the contents; writing alone would empty the
         // file. The 5000 bytes replace a stretch starting a third of the way in.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 3));
         f << std::string(5000, '\x3c');
       },
       "was damaged", false},
      {"not a database", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "just some text\n"; },
       "was damaged", false},
      {"a row without a key",
       [](const std::string& p) {
         // The table is rebuilt with a key column not declared NOT NULL; SQLite then accepts a
         // NULL in a TEXT primary key.
         StoreFaults::Exec(p,
                           "CREATE TABLE t AS SELECT * FROM prefs; DROP TABLE prefs;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
                           "INSERT INTO prefs SELECT * FROM t; DROP TABLE t; INSERT INTO prefs VALUES(NULL, 0, 1);");
       },
       "unreadable entries", true},
      {"a keepnet of 200,000 fish", [&big](const std::string& p) {
         // The value can be pasted between quotes because it holds only digits, dots, semicolons
         // and asterisks.
         StoreFaults::Exec(p, "UPDATE prefs SET value = '" + big + "' WHERE key = 'NET_FISHES'");
       },
       "damaged entries", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = StoreFaults::TempDir("damaged-save");
    const std::string path = (dir / "prefs.sqlite").string();
    const Values before = WriteProfile(path);
    c.damage(path);
    RunResult r = RunGame(kRun + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.told), std::string::npos) << r.output;
    Values after = StoreFaults::Rows(path);
    EXPECT_FALSE(after.empty());
    if (c.valuesKept) {
      // at() throws when a key is gone, so a lost row fails the test as a changed one does.
      // NET_FISHES is left out because one of these cases damages it.
      for (const char* key : {"COINS", "NAME", "TOTAL_FISH", "NOTE_150"}) EXPECT_EQ(after.at(key), before.at(key)) << key;
    } else {
      // A set-aside file: whatever was recovered is the player's own value.
      for (const auto& [key, value] : after) {
        // Rows may be missing here, and keys the game added itself are skipped; a row that did
        // survive must hold its old value.
        if (before.count(key)) {
          EXPECT_EQ(value, before.at(key)) << key;
        }
      }
    }
    fs::remove_all(dir);
  }
}

TEST(SavedGameTest, AnExportedSaveImportsIntoAFreshDataFolderKeyForKey) {
  fs::path played = StoreFaults::TempDir("export-played"), fresh = StoreFaults::TempDir("export-fresh");
  // The export lies beside the played folder, not in it, so it needs its own removal at the end.
  const std::string file = (played.parent_path() / (played.filename().string() + ".json")).string();
  RunResult run = RunGame("--headless --bot fish --seconds 90 --server off --clock 2026-12-01T12:00 --seed 9 --data-dir " +
                          played.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Taken before the export, as the reference for every comparison below.
  const Values playedRows = StoreFaults::Rows((played / "prefs.sqlite").string());
  ASSERT_TRUE(playedRows.count("NET_FISHES")) << run.output;  // the bot kept fish
  RunResult ex = RunGame("--export-save " + file + " --data-dir " + played.string());
  ASSERT_EQ(ex.exitCode, 0) << ex.output;
  // A fresh folder that already holds another profile: the import replaces it whole.
  WriteProfile((fresh / "prefs.sqlite").string());
  RunResult im = RunGame("--import-save " + file + " --data-dir " + fresh.string());
  ASSERT_EQ(im.exitCode, 0) << im.output;
  // Comparing whole maps also proves the replacement: a NOTE_ row left from the earlier profile
  // would make them differ.
  EXPECT_EQ(StoreFaults::Rows((fresh / "prefs.sqlite").string()), playedRows);

  // Damaged or foreign files change nothing, and say why.
  std::string text;
  {
    std::ifstream in(file);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Each file fails at a different point: unreadable text, valid JSON of another shape, a version
  // above the known one, or a bad value. 9999999999 is beyond 2147483647, the largest 32-bit
  // integer.
  struct Bad {
    const char* what;
    std::string content;
    const char* said;
  } bad[] = {
      {"cut short", text.substr(0, text.size() / 2), "damaged"},
      {"another program's JSON", "{\"settings\": {\"volume\": 3}}", "not a saved game"},
      {"not JSON", "PNG\x01\x02", "not a saved game"},
      {"a newer version", "{\"format\":\"fishing-save\",\"version\":99,\"keys\":{}}", "newer version"},
      {"a value of no known type", "{\"format\":\"fishing-save\",\"version\":1,\"keys\":{\"COINS\":{\"int\":\"x\"}}}",
       "damaged"},
      {"a count beyond 32 bits", "{\"format\":\"fishing-save\",\"version\":1,\"keys\":{\"COINS\":{\"int\":9999999999}}}",
       "damaged"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    const std::string badFile = file + ".bad";
    std::ofstream(badFile, std::ios::trunc | std::ios::binary) << b.content;
    RunResult r = RunGame("--import-save " + badFile + " --data-dir " + fresh.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(b.said), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("nothing was changed"), std::string::npos) << r.output;
    // Checked after each bad file, so a partial import shows up under the case that caused it.
    EXPECT_EQ(StoreFaults::Rows((fresh / "prefs.sqlite").string()), playedRows);
    fs::remove(badFile);
  }
  fs::remove(file);
  fs::remove_all(played);
  fs::remove_all(fresh);
}

}  // namespace
