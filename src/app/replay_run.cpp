/*
 * Prepares a replay and saves a window session on request. LoadReplay comes first;
 * ApplyReplayStart and ReplayLanguage then take the starting state from the file it filled, and
 * ReplayFolder supplies the data folder. KeepWindowRecording works the other way, from a running
 * recorder to a file.
 */
#include "app/replay_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session_recorder.h"
#include "app/session_replayer.h"
#include "app/state_hash.h"
#include "platform/engine.h"
#include "platform/log.h"

bool LoadReplay(const std::string& path, const std::string& contentFolder, ReplayFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!out.Parse(text.str(), &error)) return false;
  // Mismatch gives its reason as text, and an empty text counts as a match. error is therefore
  // empty on success.
  error = SessionReplayer::Mismatch(out, RunningBuildId(), ContentFolderId(contentFolder));
  return error.empty();
}

void ApplyReplayStart(const ReplayFile& file, AppOptions& opt) {
  opt.seed = file.seed;
  opt.clockStart = file.clockStart;
  opt.screenWidth = file.screenWidth;
  opt.screenHeight = file.screenHeight;
  opt.scene = file.scene;
  // Scripted touches would mix with the recorded ones.
  opt.bot.clear();
  opt.taps.clear();
}

SystemLanguage ReplayLanguage(const ReplayFile& file) {
  // Relies on the enum running from 0 to Other without gaps; a language placed after Other would
  // not be found.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Other); ++i)
    if (file.language == Device::LanguageName(static_cast<SystemLanguage>(i))) return static_cast<SystemLanguage>(i);
  return SystemLanguage::Unknown;
}

std::string ReplayResultLine(int64_t frames, const std::string& stateHash) {
  return "{\"frames\":" + std::to_string(frames) + ",\"state_hash\":\"" + stateHash + "\"}";
}

std::unique_ptr<ReplayFolder> ReplayFolder::Make(const std::string& named, std::string* error) {
  auto f = std::unique_ptr<ReplayFolder>(new ReplayFolder());
  std::error_code ec;
  if (!named.empty()) {
    std::filesystem::create_directories(named, ec);
    // Only this file counts as a saved game; the folder may hold others.
    if (std::filesystem::exists(std::filesystem::path(named) / "prefs.sqlite", ec)) {
      if (error) *error = named + " holds a saved game; a replay needs an empty data folder";
      return nullptr;
    }
    f->path_ = named;
    return f;
  }
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "fishing-replay-XXXXXX").string();
  // mkdtemp creates the folder and replaces the X characters in place, so pattern then holds the
  // real path.
  if (!::mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a temporary data folder";
    return nullptr;
  }
  f->path_ = pattern;
  f->temporary_ = true;
  return f;
}

ReplayFolder::~ReplayFolder() {
  std::error_code ec;
  // A folder named by the user stays. The error_code form keeps remove_all from throwing file
  // system errors out of the destructor.
  if (temporary_) std::filesystem::remove_all(path_, ec);
}

void KeepWindowRecording(const SessionRecorder& recorder, Engine& engine, int64_t frames, const std::string& dataDir) {
  if (recorder.full()) {
    std::fprintf(stderr, "fishing: this session is too long to record; start the game again to record one\n");
    return;
  }
  // A copy closes at this frame; the run goes on recording.
  const ReplayFile copy = recorder.Finished(frames, StateHash::Of(engine));
  const LocalDateTime now = engine.device().Now();
  char name[64];
  // The name is exact to the second, so a second recording within the same second replaces the
  // first.
  std::snprintf(name, sizeof name, "session-%04d%02d%02d-%02d%02d%02d.replay", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(dataDir) / "replays";
  std::filesystem::create_directories(folder, ec);
  std::string error;
  const std::string path = (folder / name).string();
  if (SessionRecorder::Save(copy, path, &error))
    std::fprintf(stderr, "fishing: session recorded in %s\n", path.c_str());
  else
    std::fprintf(stderr, "fishing: cannot record the session: %s\n", error.c_str());
}
