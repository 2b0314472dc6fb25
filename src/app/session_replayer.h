// Plays a recorded session back: before each frame it feeds the game what the recording
// holds for it, the server's replies come from the recording instead of the network, and
// the checkpoints tell when the game no longer does what it did while recording.
#pragma once

#include <memory>
#include <string>

#include "app/replay_file.h"
#include "platform/http.h"

class Engine;

class SessionReplayer {
 public:
  SessionReplayer(Engine& engine, ReplayFile file);

  // Why this build cannot play the recording faithfully ("" when it can): another build of
  // the game or other content than the recording's.
  static std::string Mismatch(const ReplayFile& file, const std::string& build, const std::string& content);
  // Puts the recording's data files and saved game in place (a fresh data folder).
  static bool PrepareDataFolder(const ReplayFile& file, const std::string& dataDir, std::string* error);
  static void RestoreProfile(const ReplayFile& file, PrefStore& prefs);

  // The transport that hands out the recorded replies.
  std::unique_ptr<HttpTransport> MakeTransport();

  // Feeds what the recording has before frame `frame`; returns that frame's time.
  float BeforeFrame(int64_t frame);
  // After the frame: false with the reason once the run has left the recording.
  bool AfterFrame(int64_t frame, std::string* why);

  int64_t frames() const { return file_.frames; }
  const ReplayFile& file() const { return file_; }

  struct Shared;

 private:
  Engine& engine_;
  ReplayFile file_;
  std::shared_ptr<Shared> shared_;
  size_t next_ = 0;   // next input to feed
  size_t check_ = 0;  // next checkpoint
  float dt_ = 1.0f / 30.0f;
};
