// Records a play session as it runs: the starting point, then before each frame whatever
// reached the game from outside since the last one, and the server's replies as the game
// receives them. The recording stays in memory until it is saved.
#pragma once

#include <memory>
#include <string>

#include "app/replay_file.h"
#include "boats/control_keys.h"
#include "platform/http.h"

class Engine;

class SessionRecorder {
 public:
  // start holds the run's build, content, seed, clock, screen and server; the saved game
  // and the data folder's small files are read from engine and dataDir now.
  SessionRecorder(Engine& engine, ReplayFile start, const std::string& dataDir);
  ~SessionRecorder();

  // Wraps the transport so the replies it brings are recorded.
  std::unique_ptr<HttpTransport> Wrap(std::unique_ptr<HttpTransport> inner);

  // Call right before Engine::Frame(dt) of frame number `frame` (0 first).
  void BeforeFrame(int64_t frame, float dt);
  // Call right after it: every so many frames a checkpoint of the state goes in.
  void AfterFrame(int64_t frame);

  // The recording closed after `frames` frames with the run's state hash then; the run
  // may go on recording.
  ReplayFile Finished(int64_t frames, const std::string& stateHash) const;
  // Writes a recording whole or not at all.
  static bool Save(const ReplayFile& file, const std::string& path, std::string* error);

  // True once the recording has stopped growing (a very long session); it can no longer be kept.
  bool full() const;

  // Frames between two checkpoints.
  static constexpr int64_t kCheckEvery = 150;

 public:
  struct Shared;

 private:
  Engine& engine_;
  ReplayFile file_;
  std::shared_ptr<Shared> shared_;
  int focusListener_ = 0;
  float lastDt_ = -1;
  int64_t lastBack_ = 0;
  int lastKeys_ = 0;
  int lastWidth_ = 0, lastHeight_ = 0;
};

// Control keys packed into bits for a recording (and back); bit 9 says keys were fed.
int PackControlKeys(const ControlKeys& keys, bool fed);
void UnpackControlKeys(int bits, ControlKeys& keys, bool& fed);

// The checks both sides make: the build (a hash of the running program), the content (a
// hash of every file under the content folder).
std::string RunningBuildId();
std::string ContentFolderId(const std::string& folder);
// What a replay compares to be sure the game asks the server the same thing.
std::string RequestSignature(const HttpRequest& request);
