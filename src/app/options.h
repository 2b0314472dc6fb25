// Command-line options of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A scripted tap: screen pixels from the top-left corner, at a time of the run.
struct ScriptedTap {
  float x = 0, y = 0;
  double seconds = 0;
};

struct AppOptions {
  bool help = false;
  bool headless = false;
  std::optional<double> seconds;  // length of a headless run
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string scene;
  std::string screenshot;  // PNG of the last frame, written when the run ends
  std::vector<double> shotsAt;  // seconds into the run for more pictures beside it (FILE-S.png)
  int screenWidth = 1280, screenHeight = 720;  // headless screen size
  std::vector<ScriptedTap> taps;               // in the order given
  bool trace = false;
  std::string contentDir;      // content folder; empty = the build's own
  bool checkContent = false;   // validate the content, print counts and faults, exit
  bool contentKeys = false;    // print every language key the content names, exit
  std::string bot;             // "fish": a bot plays the location through touches
  std::optional<int64_t> clockStart;  // --clock: the local clock's first moment (seconds, as if UTC)
  std::string server;          // "": the game's own server in-process; "off": none; else its address
  std::string exportSave;      // write the data folder's saved game to this file, exit
  std::string importSave;      // replace the data folder's saved game with this file, exit
  std::string record;          // write a recording of the session to this file at the end
  std::string replay;          // play this recording back instead of taking input
};

// Parses argv; false with a message in error for an unknown flag or a bad value.
bool ParseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
const char* UsageText();
