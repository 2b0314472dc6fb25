// Recording a session and playing it back: the same build and content reproduce the run
// exactly, and a recording that cannot be followed says so instead of drifting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay_file.h"
#include "run_game.h"

namespace {

// Records one bot session with the game executable, then replays it whole, altered, or over an
// existing save, and checks exit codes, messages and the final result line. The fixture makes the
// recording once; the tests read it and write their altered copies to other temp files. The last
// test needs no executable: it writes a ReplayFile to text, parses it back and compares the
// fields. Temp gives a path that holds the process id and deletes what an earlier run left there.
std::string Temp(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("fishing-replay-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  return p.string();
}

// Reads byte for byte, without newline translation, because callers compare and cut the text
// exactly. A file that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The result line a recording or replay ends with: the last line on stdout that parses.
nlohmann::json ResultLine(const std::string& output) {
  std::istringstream in(output);
  std::string line;
  nlohmann::json last;
  while (std::getline(in, line)) {
    // With exceptions turned off, a line that is not JSON gives a discarded value instead of
    // throwing; the output mixes stderr and trace lines with the result.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.is_object() && j.contains("state_hash")) last = j;
  }
  // Still null when no line carried a state_hash, which callers catch with is_object().
  return last;
}

// Swaps the first line starting with `tag` for `replacement`.
std::string ReplaceLine(const std::string& text, const std::string& tag, const std::string& replacement) {
  std::istringstream in(text);
  std::ostringstream out;
  std::string line;
  bool done = false;
  while (std::getline(in, line)) {
    // rfind with position 0 matches only at the start of the line. The space in a tag like "reply
    // 1 " keeps "reply 10 " from matching.
    if (!done && line.rfind(tag, 0) == 0) {
      out << replacement << '\n';
      done = true;
    } else {
      out << line << '\n';
    }
  }
  return out.str();
}

// The recorded session is shared because making it takes two runs of the game. Set-up checks
// neither run, so each test first asserts that recorded_ ended with 0.
class ReplayTest : public ::testing::Test {
 protected:
  // A played save (so the recording starts from a real profile), then 60 s recorded with
  // scripted taps and the bot fishing.
  static void SetUpTestSuite() {
    data_ = Temp("data");
    file_ = Temp("session") + ".replay";
    // This run must come first: it fills data_ with the profile that the recorded run below starts
    // from.
    RunGame("--headless --bot fish --seconds 240 --seed 2 --data-dir " + data_);
    recorded_ = RunGame("--headless --bot fish --seconds 60 --seed 4 --tap 640,360@1 --tap 300,200@2.5 --data-dir " +
                        data_ + " --record " + file_);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(data_);
    std::filesystem::remove(file_);
  }
  // Static because the suite's set-up runs before any fixture object exists.
  static std::string data_, file_;
  static RunResult recorded_;
};
std::string ReplayTest::data_, ReplayTest::file_;
RunResult ReplayTest::recorded_;

TEST_F(ReplayTest, AReplayReachesTheRecordedStateExactly) {
  ASSERT_EQ(recorded_.exitCode, 0) << recorded_.output;
  nlohmann::json rec = ResultLine(recorded_.output);
  ASSERT_TRUE(rec.is_object()) << recorded_.output;
  // 60 seconds at 30 frames a second make 1800 frames.
  EXPECT_EQ(rec["frames"].get<int>(), 1800);
  const std::string text = Read(file_);
  // The recording carries the saved game it started from and the server's replies.
  EXPECT_NE(text.find("pref s NET_FISHES "), std::string::npos);
  EXPECT_NE(text.find("\nreply "), std::string::npos);

  for (const char* screen : {"", " --screenshot " /* a drawn replay follows the same course */}) {
    std::string args = "--headless --replay " + file_;
    const std::string shot = Temp("shot") + ".png";
    // The empty first entry skips this, so the first pass replays without drawing and the second
    // also writes a picture.
    if (*screen) args += screen + shot;
    RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json rep = ResultLine(r.output);
    // Compares the whole result object, so every reported value has to agree, not just the hash.
    EXPECT_EQ(rep, rec) << r.output;
    std::filesystem::remove(shot);
  }
}

TEST_F(ReplayTest, ARecordingThatCannotBeFollowedIsRefusedOrStopped) {
  ASSERT_EQ(recorded_.exitCode, 0) << recorded_.output;
  const std::string text = Read(file_);
  // Each case changes one thing in a good recording, except the plain "hello" text. The short one
  // is cut after the last newline at or before the middle: if that newline is at index 47, 48
  // characters stay, so the file ends on a complete line.
  struct Case {
    const char* name;
    std::string file;
    const char* says;
    const char* orSays = nullptr;
  } cases[] = {
      {"other content", ReplaceLine(text, "content ", "content 0123456789abcdef"), "other content"},
      {"other build", ReplaceLine(text, "build ", "build 00"), "another build"},
      {"cut short", text.substr(0, text.rfind('\n', text.size() / 2) + 1), "ends early"},
      {"not a recording", "hello\n", "not a session recording"},
      {"newer version", ReplaceLine(text, "fishing-replay", "fishing-replay 99"), "version"},
      // The server named the player otherwise: the saved game leaves the recording, which
      // shows first in its state or in the next request it sends, whichever comes sooner.
      {"another reply", ReplaceLine(text, "reply 1 ", "reply 1 200 0 % 1*Someone*US*00"), "left the recording",
       "differs from the recorded one"},
  };
  for (const Case& c : cases) {
    const std::string path = Temp("case") + ".replay";
    Write(path, c.file);
    RunResult r = RunGame("--headless --replay " + path);
    EXPECT_EQ(r.exitCode, 3) << c.name << "\n" << r.output;
    // orSays is null for cases with a single accepted message, so it is tested before find, which
    // must not be given a null pointer.
    EXPECT_TRUE(r.output.find(c.says) != std::string::npos || (c.orSays && r.output.find(c.orSays) != std::string::npos))
        << c.name << "\n" << r.output;
    std::filesystem::remove(path);
  }
}

TEST_F(ReplayTest, AReplayNeverWritesOverASavedGame) {
  ASSERT_EQ(recorded_.exitCode, 0) << recorded_.output;
  // The folder still holds the save from the fixture's set-up. Its bytes are kept to show that the
  // refused replay left the file alone.
  const std::string before = Read(data_ + "/prefs.sqlite");
  RunResult r = RunGame("--headless --replay " + file_ + " --data-dir " + data_);
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("holds a saved game"), std::string::npos) << r.output;
  EXPECT_EQ(Read(data_ + "/prefs.sqlite"), before);
}

TEST(ReplayFileTest, TextsAndNumbersComeBackExactly) {
  ReplayFile f;
  f.build = "b1";
  f.content = "c1";
  f.seed = 18446744073709551615ull;
  f.clockStart = -5;
  f.utcOffset = 3600;
  f.language = "Polish";
  f.server = "http://127.0.0.1:1234/";
  // The last text is built with an explicit length of 4, since its leading zero byte would
  // otherwise end it at once.
  const std::string texts[] = {"", " ", "%", "100%", "two words", "line\nbreak", "\xC5\x81\xC3\xB3\xC5\xBA", std::string("\0\x01\x7f\xff", 4)};
  int n = 0;
  for (const std::string& t : texts) {
    f.profile["S" + std::to_string(n)] = t;
    f.files["f" + std::to_string(n)] = t;
    ReplayInput in;
    in.kind = ReplayInput::Reply;
    in.frame = n;
    in.id = n;
    in.status = 200;
    in.text = t;
    in.error = t;
    f.inputs.push_back(in);
    ++n;
  }
  // The smallest 32-bit integer, written as a subtraction because 2147483648 by itself does not
  // fit an int.
  f.profile["I"] = int32_t{-2147483647 - 1};
  // 0.1 has no exact binary form, so writing it with too few digits would bring back a different
  // float.
  f.profile["F"] = 0.1f;
  ReplayInput touch;
  touch.kind = ReplayInput::Move;
  // n is 8 after the eight texts: the replies sit at frames 0 to 7, this touch at frame 8, and
  // frames becomes 9.
  touch.frame = n;
  touch.x = 1.0f / 3.0f;
  touch.y = -0.0f;
  f.inputs.push_back(touch);
  f.frames = n + 1;
  f.stateHash = "0011223344556677";

  ReplayFile back;
  std::string error;
  ASSERT_TRUE(back.Parse(f.Write(), &error)) << error;
  EXPECT_EQ(back.seed, f.seed);
  EXPECT_EQ(back.clockStart, f.clockStart);
  EXPECT_EQ(back.utcOffset, f.utcOffset);
  EXPECT_EQ(back.profile, f.profile);
  EXPECT_EQ(back.files, f.files);
  ASSERT_EQ(back.inputs.size(), f.inputs.size());
  // Replies were added in the order of texts and the touch after them, so index i matches on both
  // sides and back() is the touch.
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(back.inputs[i].text, texts[i]) << i;
    EXPECT_EQ(back.inputs[i].error, texts[i]) << i;
  }
  EXPECT_EQ(back.inputs.back().x, touch.x);
  EXPECT_EQ(back.frames, f.frames);
  EXPECT_EQ(back.stateHash, f.stateHash);
}

}  // namespace
