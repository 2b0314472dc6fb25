// The tour bot plays a new player's whole game through touches and reports each screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <map>

#include <nlohmann/json.hpp>

#include "platform/desktop/sqlite_pref_store.h"

namespace {

struct Tour {
  int exitCode = -1;
  std::string line;  // the last line on stdout
  nlohmann::json summary;
};

// settings: store keys written into the data folder before the game starts.
Tour RunTour(const std::string& args, const std::string& name, const std::map<std::string, int>& settings = {}) {
  auto dir = std::filesystem::temp_directory_path() / ("fishing-tour-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  if (!settings.empty()) {
    std::filesystem::create_directories(dir);
    std::string error;
    auto store = SqlitePrefStore::Open((dir / "prefs.sqlite").string(), &error);
    EXPECT_TRUE(store) << error;
    for (const auto& [key, value] : settings)
      if (store) store->SetInt(key, value);
  }
  std::string cmd = std::string(FISHING_BINARY_DIR) + "/fishing --headless --bot tour --seconds 1800 " + args +
                    " --data-dir " + dir.string() + " 2>/dev/null";
  Tour t;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return t;
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = pclose(p);
  t.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  size_t nl = out.rfind('\n');
  t.line = nl == std::string::npos ? out : out.substr(nl + 1);
  t.summary = nlohmann::json::parse(t.line, nullptr, false);
  std::filesystem::remove_all(dir);
  return t;
}

const char* const kScreens[] = {"tutorial", "free_fishing", "fish_market", "shop", "equipment", "quest",
                                "tournament", "leaderboard", "lucky_spin", "settings", "language", "boat"};

}  // namespace

TEST(TourBot, PlaysEveryScreenOfANewPlayersGame) {
  Tour t = RunTour("--seed 5", "all");
  ASSERT_FALSE(t.summary.is_discarded()) << t.line;
  for (const char* screen : kScreens) {
    ASSERT_TRUE(t.summary.contains(screen)) << screen << " in " << t.line;
    EXPECT_TRUE(t.summary[screen].get<bool>()) << screen << " in " << t.line;
  }
  EXPECT_EQ(t.summary["errors"].get<int>(), 0) << t.line;
  // A new player starts with nothing; the lesson's reward, sales, prizes and videos pay for
  // the shopping.
  EXPECT_EQ(t.summary["coins_before"].get<int>(), 0) << t.line;
  EXPECT_GT(t.summary["coins_after"].get<int>(), 0) << t.line;
  EXPECT_EQ(t.exitCode, 0) << t.line;
}

// Without a game server the rankings and tournaments cannot be reached: those steps say so,
// the rest of the tour still plays, and the run fails.
TEST(TourBot, ReportsTheScreensItCannotReachAndFails) {
  Tour t = RunTour("--seed 5 --server off", "offline");
  ASSERT_FALSE(t.summary.is_discarded()) << t.line;
  EXPECT_FALSE(t.summary["tournament"].get<bool>()) << t.line;
  EXPECT_GT(t.summary["errors"].get<int>(), 0) << t.line;
  for (const char* screen : {"tutorial", "free_fishing", "fish_market", "settings"})
    EXPECT_TRUE(t.summary[screen].get<bool>()) << screen << " in " << t.line;
  EXPECT_NE(t.exitCode, 0) << t.line;
}

// With the comfort settings on, the same touches find every control where it is drawn: on a
// phone held upright with the largest text (the walk to the tutorial's marker steers from
// where the angler stands), left-handed with the largest text (everything mirrored), and
// upright left-handed.
TEST(TourBot, PlaysEveryScreenWithTheComfortSettings) {
  struct Case {
    const char* args;
    const char* name;
    std::map<std::string, int> settings;
  } cases[] = {
      {"--seed 9 --screen 390x844", "upright", {{"TEXT_SIZE", 2}}},
      {"--seed 5", "lefthanded", {{"LEFT_HANDED", 1}, {"TEXT_SIZE", 2}}},
      // Upright and left-handed, a run whose lures wound in once turned the angler round to
      // face the bank, after which no cast found water.
      {"--seed 9 --screen 390x844", "upright-lefthanded", {{"LEFT_HANDED", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tour t = RunTour(c.args, c.name, c.settings);
    ASSERT_FALSE(t.summary.is_discarded()) << t.line;
    for (const char* screen : kScreens) EXPECT_TRUE(t.summary[screen].get<bool>()) << screen << " in " << t.line;
    EXPECT_EQ(t.summary["errors"].get<int>(), 0) << t.line;
    EXPECT_EQ(t.exitCode, 0) << t.line;
  }
}
