// A recorded play session: what the run started from (build, content, seed, clock, screen,
// language, saved game, data files) and everything that reached the game from outside,
// frame by frame (frame times, touches, keys, typing, focus, screen sizes, server replies).
// Played back into the same build and content it reproduces the run exactly; checkpoints
// of the game's state let a replay notice when it no longer follows the recording.
//
// The file is text, one record a line, so a bug report can be read and diffed:
//   fishing-replay 1
//   build <hex>            content <hex>         seed <n>
//   clock <unix> <utc offset>                    language <name>
//   screen <w> <h> <dpi>   server <url or ->     scene <name or ->   headless <0|1>
//   pref i|f|s <key> <value>                     (the saved game at the start)
//   file <name> <bytes>                          (small files of the data folder)
//   frame <n>                                    (what follows happens before frame n)
//   dt <hex float>   down|move|up <id> <x> <y>   text <t>   key <k>   kbtext <t>   kbclose
//   back <count>   focus <0|1>   keys <bits>   size <w> <h>
//   send <request id> <signature>   reply <request id> <status> <timed out> <error> <body>
//   check <frame> <state hash>
//   end <frames> <state hash>
// Texts are escaped: bytes outside printable ASCII, spaces and '%' become %XX.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/prefs.h"

struct ReplayInput {
  enum Kind { FrameTime, Down, Move, Up, Text, Key, KeyboardText, KeyboardClose, Back, Focus, Keys, Size, Send, Reply };
  Kind kind = FrameTime;
  int64_t frame = 0;  // delivered before this frame
  int id = 0;         // pointer id, key code, back count, focus flag, key bits, width, request id
  float x = 0, y = 0; // pointer position; for Size, y is the height
  float dt = 0;       // FrameTime
  int status = 0;     // Reply
  bool timedOut = false;
  std::string text;   // typed text, reply body, request signature
  std::string error;  // Reply
};

struct ReplayFile {
  static constexpr int kVersion = 1;
  int version = kVersion;
  std::string build, content;
  uint64_t seed = 0;
  int64_t clockStart = 0;
  int utcOffset = 0;
  std::string language;
  int screenWidth = 1280, screenHeight = 720;
  float dpi = 96;
  std::string scene;   // the scene the run started in; "" for the first one
  bool headless = true;
  std::string server;  // "" when the run had none
  std::map<std::string, PrefStore::Value> profile;
  std::map<std::string, std::string> files;
  std::vector<ReplayInput> inputs;                 // in frame order
  std::vector<std::pair<int64_t, std::string>> checks;
  int64_t frames = 0;
  std::string stateHash;

  std::string Write() const;
  // False with a reason for a file that is not a recording this build can read.
  bool Parse(const std::string& text, std::string* error);
};

namespace ReplayText {
std::string Escape(const std::string& raw);
bool Unescape(const std::string& escaped, std::string& out);
}  // namespace ReplayText
