// The fishing bot plays a location through touches and reports what happened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_game.h"

namespace {

// The last line the game prints on stdout.
std::string LastLine(const std::string& args) {
  std::string cmd = std::string(FISHING_BINARY_DIR) + "/fishing " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  size_t nl = out.rfind('\n');
  return nl == std::string::npos ? out : out.substr(nl + 1);
}

std::string Dir(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("fishing-bot-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  return p.string();
}

std::string RunBot(uint64_t seed, const std::string& dir) {
  return LastLine("--headless --scene OldMillLake --bot fish --seconds 300 --seed " + std::to_string(seed) +
                  " --data-dir " + dir);
}

}  // namespace

TEST(FishBot, KeepsFishThatTheNextRunFindsInTheKeepnet) {
  std::string dir = Dir("keep");
  std::string first = RunBot(7, dir);
  auto a = nlohmann::json::parse(first, nullptr, false);
  ASSERT_FALSE(a.is_discarded()) << first;
  for (const char* k : {"casts", "bites", "hooked", "landed", "kept", "released", "lost", "keepnet_kg", "coins"})
    EXPECT_TRUE(a.contains(k)) << k << " in " << first;
  EXPECT_GE(a["kept"].get<int>(), 1) << first;
  EXPECT_LE(a["hooked"].get<int>(), a["bites"].get<int>());
  EXPECT_LE(a["landed"].get<int>(), a["hooked"].get<int>());
  EXPECT_GT(a["keepnet_kg"].get<double>(), 0);
  // The same folder again: the kept fish are still there, and more join them.
  auto b = nlohmann::json::parse(RunBot(7, dir), nullptr, false);
  ASSERT_FALSE(b.is_discarded());
  EXPECT_GT(b["keepnet_kg"].get<double>(), a["keepnet_kg"].get<double>());
  std::filesystem::remove_all(dir);
}

TEST(FishBot, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  std::string d1 = Dir("s1"), d2 = Dir("s2"), d3 = Dir("s3");
  std::string seven = RunBot(7, d1);
  EXPECT_EQ(RunBot(7, d2), seven);
  EXPECT_NE(RunBot(8, d3), seven);
  for (auto& d : {d1, d2, d3}) std::filesystem::remove_all(d);
}

// Started without a scene, the bot walks from the start screen through the main menu into the
// first location, fishes, and ends fishing from the pause menu back in the main menu.
TEST(FishBot, WalksTheMenusIntoTheFirstLocationAndBackToTheMainMenu) {
  std::string dir = Dir("menu");
  RunResult r = RunGame("--headless --bot fish --seconds 240 --seed 3 --trace --data-dir " + dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> loads;
  std::string line, last;
  std::istringstream in(r.output);
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    last = line;
    const std::string mark = "scene load: ";
    if (size_t at = line.find(mark); at != std::string::npos) loads.push_back(line.substr(at + mark.size()));
  }
  EXPECT_EQ(loads, (std::vector<std::string>{"StartScene", "MainScene", "WillowPond", "MainScene"})) << r.output;
  EXPECT_NE(r.output.find("ending in scene MainScene"), std::string::npos);
  // The summary is the run's last line, and the session in the location caught something.
  auto j = nlohmann::json::parse(last, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << last;
  EXPECT_GE(j["casts"].get<int>(), 1) << last;
  EXPECT_GE(j["landed"].get<int>(), 1) << last;
  EXPECT_EQ(j["kept"].get<int>() + j["released"].get<int>(), j["landed"].get<int>()) << last;
  std::filesystem::remove_all(dir);
}
