// The game executable as a user starts it.
#include <gtest/gtest.h>

#include "app/run_game.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string TempDataDir() {
  auto p = std::filesystem::temp_directory_path() / ("fishing-app-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  return p.string();
}

TEST(AppTest, HeadlessRunGoesFromTheStartScreenToTheMainMenu) {
  std::string dir = TempDataDir();
  RunResult r = RunGame("--headless --seconds 3 --seed 1 --trace --data-dir " + dir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  size_t start = r.output.find("scene load: StartScene");
  size_t menu = r.output.find("scene load: MainScene");
  EXPECT_NE(start, std::string::npos) << r.output;
  EXPECT_NE(menu, std::string::npos) << r.output;
  EXPECT_LT(start, menu);
  EXPECT_NE(r.output.find("ran 90 frames, ending in scene MainScene"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.sqlite"));
  std::filesystem::remove_all(dir);
}

TEST(AppTest, BadOptionsAreRefusedWithUsage) {
  const char* bad[] = {"--bogus",       "--seconds",      "--seconds abc", "--frames -3", "--scene NoSuchScene --headless",
                       "--screen 390",  "--screen 4x4",   "--tap 10,10",   "--tap a,b@1",
                       "--clock 2025-13-01T10:00", "--clock 2025-02-30T10:00", "--clock tomorrow"};
  for (const char* args : bad) {
    RunResult r = RunGame(std::string(args) + " --data-dir " + TempDataDir());
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("fishing:"), std::string::npos) << args;
  }
  RunResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  std::filesystem::remove_all(TempDataDir());
}

TEST(AppTest, ScriptedTapsReachTheMenuLikeAFinger) {
  std::string dir = TempDataDir();
  // The exit button of a portrait phone screen, tapped once the menu is up. On the first of a
  // month a new player's first day is not counted, so the day's lucky wheel stays away.
  RunResult r = RunGame("--headless --screen 390x844 --seconds 10 --trace --clock 2025-06-01T12:00 --tap 290,125@4.8 --data-dir " + dir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ending in scene MainScene"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("ran 300 frames"), std::string::npos) << "the exit button ended the run early\n" << r.output;
  std::filesystem::remove_all(dir);
}

TEST(AppTest, ANewDayOpensTheLuckyWheelOverTheMenu) {
  std::string dir = TempDataDir();
  // The same tap on the exit button, once the menu has been in view for a moment, lands on the
  // wheel that covers it.
  RunResult r = RunGame("--headless --screen 390x844 --seconds 10 --trace --clock 2025-06-10T12:00 --tap 290,125@4.8 --data-dir " + dir);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ran 300 frames, ending in scene MainScene"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
