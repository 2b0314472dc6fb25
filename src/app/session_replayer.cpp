/*
 * Plays a recording into an engine and reports where the run first differs. The constructor sorts
 * the recorded sends and replies into a state shared with the transport, while a cursor walks the
 * inputs frame by frame. The caller runs BeforeFrame, the engine's frame, then AfterFrame, with
 * rising frame numbers, because the cursors next_ and check_ never move back. BeforeFrame also
 * sets the frame number by which the transport picks its replies, and AfterFrame turns a differing
 * request or state hash into a failure.
 */
#include "app/session_replayer.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/session_recorder.h"
#include "app/state_hash.h"
#include "boats/control_keys.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui_events.h"

// Held jointly by the replayer and its transports, so a transport stays usable even if the
// replayer is destroyed first.
struct SessionReplayer::Shared {
  // Stays -1 until the first BeforeFrame, so a difference found earlier is reported under frame
  // -1.
  int64_t frame = -1;
  // Recorded requests and replies by request id, in the order they happened.
  std::map<uint64_t, std::string> signatures;
  // Several replies may fall on one frame; a multimap keeps equal keys in insertion order, so they
  // come out as recorded.
  std::multimap<int64_t, std::pair<uint64_t, HttpResponse>> replies;  // by frame
  std::string drift;  // the first difference seen
};

namespace {
class ReplayTransport : public HttpTransport {
 public:
  explicit ReplayTransport(std::shared_ptr<SessionReplayer::Shared> shared) : shared_(std::move(shared)) {}
  const char* name() const override { return "recording"; }
  // Sends nothing: it only compares the request with the one recorded under the same id, so ids
  // must be given out in the recorded order. The first difference is kept and later ones are
  // ignored.
  void Start(uint64_t id, const HttpRequest& request) override {
    auto it = shared_->signatures.find(id);
    if (!shared_->drift.empty()) return;
    if (it == shared_->signatures.end())
      shared_->drift = "frame " + std::to_string(shared_->frame) + ": a request the recording does not have (" +
                       request.method + " " + request.url + ")";
    else if (it->second != RequestSignature(request))
      shared_->drift = "frame " + std::to_string(shared_->frame) + ": request " + std::to_string(id) +
                       " differs from the recorded one (" + request.method + " " + request.url + ")";
  }
  // Replies go by frame, not by request: one recorded for frame 12 is handed out only while the
  // shared frame is 12.
  void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override {
    auto range = shared_->replies.equal_range(shared_->frame);
    for (auto it = range.first; it != range.second; ++it) finished.push_back(it->second);
  }

 private:
  std::shared_ptr<SessionReplayer::Shared> shared_;
};
}  // namespace

SessionReplayer::SessionReplayer(Engine& engine, ReplayFile file)
    : engine_(engine), file_(std::move(file)), shared_(std::make_shared<Shared>()) {
  for (const ReplayInput& in : file_.inputs) {
    if (in.kind == ReplayInput::Send) shared_->signatures[static_cast<uint64_t>(in.id)] = in.text;
    if (in.kind == ReplayInput::Reply) {
      HttpResponse r;
      r.status = in.status;
      r.timedOut = in.timedOut;
      r.error = in.error;
      r.body = in.text;
      shared_->replies.emplace(in.frame, std::make_pair(static_cast<uint64_t>(in.id), std::move(r)));
    }
  }
}

// The build is compared first, so when both differ only the build is named.
std::string SessionReplayer::Mismatch(const ReplayFile& file, const std::string& build, const std::string& content) {
  if (file.build != build)
    return "the recording was made by another build of the game (" + file.build + ", this one is " + build + ")";
  if (file.content != content)
    return "the recording was made with other content (" + file.content + ", this content is " + content + ")";
  return "";
}

// The folder must already exist, since opening a stream creates files but no folders. The first
// failure stops the loop and leaves the files before it written.
bool SessionReplayer::PrepareDataFolder(const ReplayFile& file, const std::string& dataDir, std::string* error) {
  for (const auto& [name, bytes] : file.files) {
    std::ofstream out(std::filesystem::path(dataDir) / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
      if (error) *error = "cannot write " + name + " into " + dataDir;
      return false;
    }
  }
  return true;
}

// Only sets the recorded keys; others already in the store remain and would count in the state
// hash, so start from an empty store.
void SessionReplayer::RestoreProfile(const ReplayFile& file, PrefStore& prefs) {
  for (const auto& [key, value] : file.profile) {
    if (const auto* i = std::get_if<int32_t>(&value))
      prefs.SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
      prefs.SetFloat(key, *f);
    else
      prefs.SetString(key, std::get<std::string>(value));
  }
}

std::unique_ptr<HttpTransport> SessionReplayer::MakeTransport() { return std::make_unique<ReplayTransport>(shared_); }

float SessionReplayer::BeforeFrame(int64_t frame) {
  shared_->frame = frame;
  EventSystem& events = engine_.System<EventSystem>();
  Device& device = engine_.device();
  // Inputs must be ordered by frame. Starting at frame 5 consumes the entries of frames 0 to 4
  // without applying them.
  for (; next_ < file_.inputs.size() && file_.inputs[next_].frame <= frame; ++next_) {
    const ReplayInput& in = file_.inputs[next_];
    if (in.frame < frame) continue;
    EventSystem::Queued q;
    q.id = in.id;
    q.pos = {in.x, in.y};
    q.text = in.text;
    switch (in.kind) {
      // The value persists in dt_: a frame without such an input reuses the last time, or 1/30 s
      // if there was none yet.
      case ReplayInput::FrameTime: dt_ = in.dt; break;
      case ReplayInput::Down: q.kind = EventSystem::Queued::Down, events.Enqueue(q); break;
      case ReplayInput::Move: q.kind = EventSystem::Queued::Move, events.Enqueue(q); break;
      case ReplayInput::Up: q.kind = EventSystem::Queued::Up, events.Enqueue(q); break;
      case ReplayInput::Text: q.kind = EventSystem::Queued::Text, events.Enqueue(q); break;
      case ReplayInput::Key:
        q.kind = EventSystem::Queued::Key;
        // For a key the recorded id holds the key code, so it must not go out as the event's id
        // too.
        q.id = 0;
        q.key = static_cast<UiKey>(in.id);
        events.Enqueue(q);
        break;
      case ReplayInput::KeyboardText: q.kind = EventSystem::Queued::KeyboardAll, events.Enqueue(q); break;
      case ReplayInput::KeyboardClose: q.kind = EventSystem::Queued::KeyboardGone, events.Enqueue(q); break;
      case ReplayInput::Back:
        // Here id is a count: 2 queues two back presses.
        for (int i = 0; i < in.id; ++i) device.QueueBackKey();
        break;
      case ReplayInput::Focus: device.NotifyFocus(in.id != 0); break;
      case ReplayInput::Keys: {
        ControlKeys keys;
        bool fed = false;
        UnpackControlKeys(in.id, keys, fed);
        ControlKeyState& state = engine_.System<ControlKeyState>();
        state.keys = keys;
        state.fed = fed;
        break;
      }
      case ReplayInput::Size:
        // The width travels in id and the height in y; the dpi is not recorded here, so the device
        // keeps its own.
        Camera::SetScreenSize(in.id, static_cast<int>(in.y));
        device.SetScreen(in.id, static_cast<int>(in.y), device.dpi());
        break;
      case ReplayInput::Send:
      case ReplayInput::Reply: break;  // the transport's
    }
  }
  return dt_;
}

bool SessionReplayer::AfterFrame(int64_t frame, std::string* why) {
  // Checked before the hashes, since a differing request names the cause more closely than a
  // changed state. It is never cleared, so every later call fails too.
  if (!shared_->drift.empty()) {
    if (why) *why = shared_->drift;
    return false;
  }
  // Checkpoints are numbered by frames completed, while frame counts from 0: the one stored under
  // 150 is compared after frame 149.
  for (; check_ < file_.checks.size() && file_.checks[check_].first <= frame + 1; ++check_) {
    if (file_.checks[check_].first != frame + 1) continue;
    const std::string now = StateHash::Of(engine_);
    if (now != file_.checks[check_].second) {
      if (why)
        *why = "frame " + std::to_string(frame + 1) + ": the game's state left the recording (" + now +
               ", recorded " + file_.checks[check_].second + ")";
      return false;
    }
  }
  return true;
}
