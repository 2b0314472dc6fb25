/*
 * Records what reaches the game from outside into a ReplayFile. The constructor takes the starting
 * state, then BeforeFrame and AfterFrame go around each frame, while a wrapped HTTP transport and
 * a focus listener add their own entries. These share one small block with the current frame
 * number, which BeforeFrame sets, so it has to run before the frame's requests and while its
 * events are still queued. Finished returns a closed copy and Save writes it to disk. The ids of
 * the program and the content, which tie a recording to what it was made with, are also computed
 * here.
 */
#include "app/session_recorder.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/state_hash.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui_events.h"

namespace {
// FNV-1a steps: XOR a byte in, then multiply, wrapping at 64 bits. The state comes in as h, so
// calls can be chained: hashing a and then b gives the same as hashing a + b.
uint64_t Fnv(uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}
std::string Hex(uint64_t h) {
  // 16 digits and the closing NUL. Leading zeros are kept, so the length is constant.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}
bool ReadFile(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Data-folder files a run may read besides the saved game: small settings and caches.
// The databases, the art cache and the recordings themselves stay out.
bool RecordableDataFile(const std::filesystem::directory_entry& e) {
  if (!e.is_regular_file()) return false;
  const std::string name = e.path().filename().string();
  for (const char* end : {".sqlite", ".sqlite-wal", ".sqlite-shm", ".sqlite-journal", ".replay"})
    if (name.size() >= std::strlen(end) && name.compare(name.size() - std::strlen(end), std::strlen(end), end) == 0)
      return false;
  std::error_code ec;
  // The limit is 262144 bytes, and a file of exactly that size is still taken. A file whose size
  // cannot be read is left out.
  return e.file_size(ec) <= 256 * 1024 && !ec;
}
}  // namespace

// The shared pointer keeps this block alive, but file points into the recorder itself. The
// recorder must therefore outlive any use of the transport or the listener.
struct SessionRecorder::Shared {
  ReplayFile* file = nullptr;
  int64_t frame = -1;  // the frame running or last run
  // A window session left running for hours stops recording rather than fill the memory.
  static constexpr size_t kMaxInputs = 400000;
  // Counts inputs only. BeforeFrame and Poll test it once at their start, so a batch that began
  // below the limit is stored whole.
  bool full() const { return file->inputs.size() >= kMaxInputs; }
};

namespace {
// Passes each call on to the inner transport and notes requests and replies on the way. Cancel is
// passed on without an entry.
class RecordingTransport : public HttpTransport {
 public:
  RecordingTransport(std::unique_ptr<HttpTransport> inner, std::shared_ptr<SessionRecorder::Shared> shared,
                     ReplayFile* file)
      : inner_(std::move(inner)), shared_(std::move(shared)), file_(file) {}
  const char* name() const override { return inner_->name(); }
  void Start(uint64_t id, const HttpRequest& request) override;
  void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;
  void Cancel(uint64_t id) override { inner_->Cancel(id); }

 private:
  std::unique_ptr<HttpTransport> inner_;
  std::shared_ptr<SessionRecorder::Shared> shared_;
  ReplayFile* file_;
};
}  // namespace

// Covers method, URL and body in this order. A recording gets these 16 digits in place of the
// request's content.
std::string RequestSignature(const HttpRequest& r) {
  return Hex(Fnv(Fnv(Fnv(1469598103934665603ull, r.method), r.url), r.body));
}

namespace {
void RecordingTransport::Start(uint64_t id, const HttpRequest& request) {
  // With the recording full the request still goes out; only the entry is dropped.
  if (shared_->full()) return inner_->Start(id, request);
  ReplayInput in;
  in.kind = ReplayInput::Send;
  in.frame = shared_->frame;
  in.id = static_cast<int>(id);
  in.text = RequestSignature(request);
  file_->inputs.push_back(std::move(in));
  inner_->Start(id, request);
}

void RecordingTransport::Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
  // finished may already hold replies from elsewhere. If it had 2 and now has 3, only index 2 is
  // recorded.
  const size_t before = finished.size();
  inner_->Poll(finished);
  if (shared_->full()) return;
  for (size_t i = before; i < finished.size(); ++i) {
    const HttpResponse& r = finished[i].second;
    ReplayInput in;
    in.kind = ReplayInput::Reply;
    // The frame in which the game receives the reply, not the moment it came over the network.
    in.frame = shared_->frame;
    in.id = static_cast<int>(finished[i].first);
    in.status = r.status;
    in.timedOut = r.timedOut;
    in.error = r.error;
    in.text = r.body;
    file_->inputs.push_back(std::move(in));
  }
}
}  // namespace

// The position in the list is the bit number, and recordings store the result: left (bit 0) with
// reel (bit 8) gives 1 + 256 = 257. New keys belong at the end, with both loops and
// UnpackControlKeys changed alike.
int PackControlKeys(const ControlKeys& k, bool fed) {
  const bool bits[] = {k.left, k.right, k.up, k.down, k.a, k.d, k.w, k.s, k.reel, fed, k.action};
  int v = 0;
  for (int i = 0; i < 11; ++i)
    if (bits[i]) v |= 1 << i;
  return v;
}

// Writes all 11 flags, so a key that was down before is released when its bit is 0. From 257 it
// sets left and reel and clears the other nine.
void UnpackControlKeys(int v, ControlKeys& k, bool& fed) {
  bool* bits[] = {&k.left, &k.right, &k.up, &k.down, &k.a, &k.d, &k.w, &k.s, &k.reel, &fed, &k.action};
  for (int i = 0; i < 11; ++i) *bits[i] = (v >> i) & 1;
}

namespace {
// The linker's build id of the running program: a fingerprint of its code that needs no
// reading of the (large) file.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
  // data is the string that RunningBuildId passes in; the digits are appended to it.
  auto* out = static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    // Segment addresses are relative to where the program was loaded, so the load address is
    // added.
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const unsigned char* name = p + sizeof(ElfW(Nhdr));
      // Name and descriptor are padded to 4 bytes: a size of 4 stays 4, and 5 becomes 8.
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
      // The name size of 4 is "GNU" with its NUL, which memcmp compares too.
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char* hex = "0123456789abcdef";
        for (unsigned j = 0; j < note->n_descsz; ++j) {
          *out += hex[desc[j] >> 4];
          *out += hex[desc[j] & 15];
        }
        // A value other than zero ends dl_iterate_phdr, so the ids of shared libraries are not
        // appended.
        return 1;
      }
      // A segment can hold several notes, so the walk goes on to the next one.
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;  // only the program itself, the first object listed
}
}  // namespace

std::string RunningBuildId() {
  std::string id;
  dl_iterate_phdr(FindBuildId, &id);
  if (!id.empty()) return id;
  // No build id: the program file's size and time stand in.
  std::error_code ec;
  const auto size = std::filesystem::file_size("/proc/self/exe", ec);
  const auto time = std::filesystem::last_write_time(std::filesystem::read_symlink("/proc/self/exe", ec), ec);
  // The size is the starting state of the hash and the time goes in as text. A copy of the program
  // with another file time therefore counts as another build.
  return Hex(Fnv(size, std::to_string(time.time_since_epoch().count())));
}

// Hashes the relative path and the bytes of each file, so renaming a file changes the id but
// moving the whole folder does not. A folder that cannot be opened gives the id of an empty one.
std::string ContentFolderId(const std::string& folder) {
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) paths.push_back(it->path());
  // Directory iteration has no fixed order; without sorting, the same content could give different
  // ids.
  std::sort(paths.begin(), paths.end());
  uint64_t h = 1469598103934665603ull;
  for (const auto& p : paths) {
    std::string bytes;
    h = Fnv(h, std::filesystem::relative(p, folder, ec).generic_string());
    if (ReadFile(p, bytes)) h = Fnv(h, bytes);
  }
  return Hex(h);
}

// start brings the fields the caller knows; profile, data files, screen size and dpi are filled in
// here. It has to be built before the first frame, because the snapshot must show the state the
// run began with.
SessionRecorder::SessionRecorder(Engine& engine, ReplayFile start, const std::string& dataDir)
    : engine_(engine), file_(std::move(start)), shared_(std::make_shared<Shared>()) {
  shared_->file = &file_;
  file_.profile = engine.prefs().Snapshot();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dataDir, ec)) {
    std::string bytes;
    if (RecordableDataFile(e) && ReadFile(e.path(), bytes)) file_.files[e.path().filename().string()] = bytes;
  }
  // The present values are the baseline, so that BeforeFrame records only later changes.
  lastBack_ = engine.device().backKeyPresses();
  lastWidth_ = Camera::screenWidth();
  lastHeight_ = Camera::screenHeight();
  file_.screenWidth = lastWidth_;
  file_.screenHeight = lastHeight_;
  file_.dpi = engine.device().dpi();
  ReplayFile* file = &file_;
  std::shared_ptr<Shared> shared = shared_;
  focusListener_ = engine.device().OnFocusChanged([file, shared](bool focused) {
    if (shared->full()) return;
    ReplayInput in;
    in.kind = ReplayInput::Focus;
    in.frame = shared->frame + 1;  // heard between frames: it belongs to the next one
    in.id = focused ? 1 : 0;
    file->inputs.push_back(std::move(in));
  });
}

// Runs before file_ is destroyed, so the listener cannot write into it afterwards.
SessionRecorder::~SessionRecorder() { engine_.device().RemoveFocusListener(focusListener_); }

std::unique_ptr<HttpTransport> SessionRecorder::Wrap(std::unique_ptr<HttpTransport> inner) {
  return std::make_unique<RecordingTransport>(std::move(inner), shared_, &file_);
}

// Adds entries in a fixed order: frame time, screen size, back presses, held keys, queued events.
// The frame number is set even when the recording is full.
void SessionRecorder::BeforeFrame(int64_t frame, float dt) {
  shared_->frame = frame;
  if (shared_->full()) return;
  // Focus changes heard since the last frame were stamped frame + 1 of that one: the same.
  auto add = [&](ReplayInput in) {
    in.frame = frame;
    file_.inputs.push_back(std::move(in));
  };
  // Only a change is recorded, so a run at a fixed frame time adds at most one line.
  if (dt != lastDt_) {
    ReplayInput in;
    in.kind = ReplayInput::FrameTime;
    in.dt = dt;
    add(in);
    lastDt_ = dt;
  }
  if (Camera::screenWidth() != lastWidth_ || Camera::screenHeight() != lastHeight_) {
    lastWidth_ = Camera::screenWidth();
    lastHeight_ = Camera::screenHeight();
    ReplayInput in;
    in.kind = ReplayInput::Size;
    in.id = lastWidth_;
    in.y = static_cast<float>(lastHeight_);
    add(in);
  }
  const int64_t back = engine_.device().backKeyPresses();
  if (back != lastBack_) {
    ReplayInput in;
    in.kind = ReplayInput::Back;
    // The device counts presses from its start. If the count went from 3 to 5, the entry says 2.
    in.id = static_cast<int>(back - lastBack_);
    add(in);
    lastBack_ = back;
  }
  if (const ControlKeyState* keys = engine_.GetSystem<ControlKeyState>()) {
    // All keys are packed into one number, so a single comparison finds any change.
    const int bits = PackControlKeys(keys->keys, keys->fed);
    if (bits != lastKeys_) {
      ReplayInput in;
      in.kind = ReplayInput::Keys;
      in.id = bits;
      add(in);
      lastKeys_ = bits;
    }
  }
  if (const EventSystem* events = engine_.GetSystem<EventSystem>()) {
    // The queue is read and not emptied, so the game still gets the events. Their order is kept,
    // which matters for a down and an up in the same frame.
    for (const EventSystem::Queued& q : events->queued()) {
      ReplayInput in;
      switch (q.kind) {
        case EventSystem::Queued::Down: in.kind = ReplayInput::Down; break;
        case EventSystem::Queued::Move: in.kind = ReplayInput::Move; break;
        case EventSystem::Queued::Up: in.kind = ReplayInput::Up; break;
        case EventSystem::Queued::Text: in.kind = ReplayInput::Text; break;
        case EventSystem::Queued::Key: in.kind = ReplayInput::Key; break;
        case EventSystem::Queued::KeyboardAll: in.kind = ReplayInput::KeyboardText; break;
        case EventSystem::Queued::KeyboardGone: in.kind = ReplayInput::KeyboardClose; break;
      }
      // Write puts out only id for a key, so the key code has to go there.
      if (in.kind == ReplayInput::Key) {
        in.id = static_cast<int>(q.key);
      } else {
        in.id = q.id;
      }
      in.x = q.pos.x;
      in.y = q.pos.y;
      in.text = q.text;
      add(in);
    }
  }
}

bool SessionRecorder::full() const { return shared_->full(); }

void SessionRecorder::AfterFrame(int64_t frame) {
  // frame counts from 0, so frame + 1 frames have run by now. A check at 60 is the state after
  // frame 59.
  if (!full() && (frame + 1) % kCheckEvery == 0) file_.checks.emplace_back(frame + 1, StateHash::Of(engine_));
}

// Works on a copy, so a session can be saved while it goes on recording.
ReplayFile SessionRecorder::Finished(int64_t frames, const std::string& stateHash) const {
  ReplayFile f = file_;
  f.frames = frames;
  f.stateHash = stateHash;
  // Inputs stamped past the last frame (a focus change at the very end) never reached the game.
  f.inputs.erase(std::remove_if(f.inputs.begin(), f.inputs.end(),
                                [frames](const ReplayInput& in) { return in.frame >= frames; }),
                 f.inputs.end());
  // A check equal to frames stays, as it describes the state after the last frame. With frames at
  // 120, check 120 is kept but an input for frame 120 is not.
  f.checks.erase(std::remove_if(f.checks.begin(), f.checks.end(),
                                [frames](const auto& c) { return c.first > frames; }),
                 f.checks.end());
  // A focus change is stamped one frame ahead and can stand before entries of the current frame,
  // while Write needs frame order. The stable sort keeps the order within a frame.
  std::stable_sort(f.inputs.begin(), f.inputs.end(),
                   [](const ReplayInput& a, const ReplayInput& b) { return a.frame < b.frame; });
  return f;
}

// Writes to a neighbouring ".part" file and then renames it, so path never shows a half-written
// recording. error may be null.
bool SessionRecorder::Save(const ReplayFile& file, const std::string& path, std::string* error) {
  const std::string text = file.Write();
  const std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes the buffered bytes out so that the test below notices a full disk.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + tmp;
      std::filesystem::remove(tmp);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    if (error) *error = "cannot write " + path + ": " + ec.message();
    // The message is built before this call, which overwrites ec.
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}
