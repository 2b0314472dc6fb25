// The parts of a recorded or replayed run that the game's main() sets up.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "app/replay_file.h"
#include "platform/device.h"

class Engine;
class SessionRecorder;

// Reads and checks a recording: false with a reason for an unreadable file, another
// build of the game or other content.
bool LoadReplay(const std::string& path, const std::string& contentFolder, ReplayFile& out, std::string& error);
// The run's options as the recording started: seed, clock, screen, scene.
void ApplyReplayStart(const ReplayFile& file, AppOptions& opt);
SystemLanguage ReplayLanguage(const ReplayFile& file);
// {"frames":N,"state_hash":"..."}
std::string ReplayResultLine(int64_t frames, const std::string& stateHash);

// Where a replay keeps its saved game: the folder named (which must hold no saved game, so
// a replay never overwrites a player's progress) or a fresh temporary one, removed after.
class ReplayFolder {
 public:
  static std::unique_ptr<ReplayFolder> Make(const std::string& named, std::string* error);
  ~ReplayFolder();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool temporary_ = false;
};

// F9 in a window: the session so far goes into the data folder's "replays" folder.
void KeepWindowRecording(const SessionRecorder& recorder, Engine& engine, int64_t frames, const std::string& dataDir);
