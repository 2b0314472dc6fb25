// The content commands of the game executable.
#include <gtest/gtest.h>

#include "app/run_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the executable's content commands and judges them by exit code and printed text: 0 for
// accepted content, 1 for refused content, 2 for a malformed command line. Tests that damage
// content first copy the content folder to a temp folder named after the process id, so the source
// folder stays as it was. BrokenContent makes such a copy with a net list that holds no items, and
// its caller deletes the folder.
fs::path BrokenContent() {
  fs::path dir = fs::temp_directory_path() / ("fishing-app-content-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(FISHING_CONTENT_DIR, dir, fs::copy_options::recursive);
  std::ofstream(dir / "items" / "nets.json") << "{\"category\": \"Net\", \"items\": []}";
  return dir;
}

TEST(ContentCommands, CheckOfTheShippedContentPasses) {
  RunResult r = RunGame("--check-content");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("content ok"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("fish species: "), std::string::npos) << r.output;
  // The count is pinned to the shipped content, so adding or removing quest targets means changing
  // 72 here.
  EXPECT_NE(r.output.find("quest targets: 72"), std::string::npos) << r.output;
}

TEST(ContentCommands, BrokenContentIsNamedAndRefused) {
  fs::path dir = BrokenContent();
  RunResult check = RunGame("--check-content --content-dir " + dir.string());
  EXPECT_EQ(check.exitCode, 1) << check.output;
  EXPECT_NE(check.output.find("items/nets.json"), std::string::npos) << check.output;
  // A normal start refuses it too, before opening a window.
  RunResult start = RunGame("--headless --frames 1 --data-dir " + (dir / "data").string() + " --content-dir " + dir.string());
  EXPECT_EQ(start.exitCode, 1) << start.output;
  EXPECT_NE(start.output.find("items/nets.json"), std::string::npos) << start.output;
  // A folder that does not exist has to fail with a file name too, not pass as empty content.
  RunResult missing = RunGame("--check-content --content-dir " + (dir / "nothing-here").string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("fish.json"), std::string::npos) << missing.output;
  // The data folder of the headless run lies inside this copy, so one removal clears both.
  fs::remove_all(dir);
}

TEST(ContentCommands, TheCheckReadsTheLocationsAndTheTutorialOfTheFolderGiven) {
  struct Case {
    const char* file;  // under the content folder
    const char* text;
  } cases[] = {
      {"locations/03_misty_lake.json", "{\"id\": \"three\", \"SceneName\": \"MistyLake\"}"},
      {"locations/05_reed_bay.json", "not json"},
      {"locations/tutorial/tutorial_pond.json", "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::path dir = fs::temp_directory_path() / ("fishing-app-locations-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(FISHING_CONTENT_DIR, dir, fs::copy_options::recursive);
    // The untouched copy must pass first; the refusal below can then come only from the one file
    // overwritten.
    RunResult good = RunGame("--check-content --content-dir " + dir.string());
    EXPECT_EQ(good.exitCode, 0) << good.output;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the game starts.
    std::ofstream(dir / c.file) << c.text;
    RunResult check = RunGame("--check-content --content-dir " + dir.string());
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find(fs::path(c.file).filename().string()), std::string::npos) << check.output;
    fs::remove_all(dir);
  }
}

TEST(ContentCommands, KeysAreListedWithTheirEnglishText) {
  RunResult r = RunGame("--content-keys");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The tab and the newline pin the whole line: a longer name such as "Roach X" would not match.
  EXPECT_NE(r.output.find("FISH_ROACH_NAME\tRoach\n"), std::string::npos);
  EXPECT_NE(r.output.find("LOC_0\tWillow Pond\n"), std::string::npos);
  // The option without its value is a usage error, hence 2 and not 1.
  EXPECT_EQ(RunGame("--content-dir").exitCode, 2);
}

}  // namespace
