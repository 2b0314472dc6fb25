/*
 * Builds what the promotion tests run on: picture bytes, settings on disk, answer JSON and a whole
 * game stepped frame by frame. The Game constructor puts screen, files, clock and transport in
 * place before it loads the main menu, whose objects need them from their first frame. Game time
 * moves only with stepped frames while answers arrive in wall time, so RunUntil and Settle keep
 * stepping until the answers are in. Tap and Drag send pointer events with frames between them.
 * The log sinks and the camera's size are shared by the process, so only one Game should live at a
 * time.
 */
#include "promo/promo_fixture.h"

#include <fstream>
#include <sstream>
#include <zlib.h>

namespace promotest {

namespace {
// Writes one PNG chunk: length, four-letter type, data, checksum. The length counts the data alone
// while the checksum covers type and data, so an empty IEND takes 4 + 4 + 0 + 4 = 12 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
  auto be = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xff);
  };
  be(static_cast<uint32_t>(data.size()));
  std::string td = std::string(type, 4) + data;
  out += td;
  be(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(td.data()), static_cast<uInt>(td.size()))));
}
}  // namespace

std::string Png(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    // Each row starts with a filter byte, 0 for none. A 64 x 64 picture is thus 64 * (1 + 64 * 4)
    // = 16448 bytes before packing.
    raw += '\0';
    for (int x = 0; x < w; ++x) raw += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b), '\xff'};
  }
  uLongf n = compressBound(static_cast<uLong>(raw.size()));
  std::string z(n, '\0');
  compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  // compress() has put the real length in n. Without the cut, the unused rest of the worst-case
  // buffer would end up in IDAT.
  z.resize(n);
  std::string ihdr;
  for (uint32_t v : {static_cast<uint32_t>(w), static_cast<uint32_t>(h)})
    for (int s = 24; s >= 0; s -= 8) ihdr += static_cast<char>((v >> s) & 0xff);
  // 8 bits a channel and colour type 6 (RGBA), which must match the four bytes a pixel written
  // above; then the standard compression and filter methods and no interlacing.
  ihdr += {8, 6, 0, 0, 0};
  std::string out = "\x89PNG\r\n\x1a\n";
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", "");
  return out;
}

void DataFolder::WriteSettings(const std::string& server, const std::string& key) const {
  nlohmann::json j{{"server", server},
                   {"package_name", "com.example.fishing"},
                   {"SHA1", "AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01"},
                   {"api_key", key}};
  std::ofstream(path + "/promo.json") << j.dump();
}

// A missing file reads as an empty string, just like an empty one; Has() tells them apart.
std::string DataFolder::Read(const std::string& name) const {
  std::ifstream in(path + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Game::Game(const DataFolder& data, int64_t now, int width, int height) {
  ContentFiles::SetFolder(FISHING_CONTENT_DIR);
  Camera::SetScreenSize(width, height);
  engine.device().SetScreen(width, height, 400);
  Random::InitState(11);
  engine.SetFiles(std::make_unique<Files>(data.path));
  engine.device().SetSystemLanguage(SystemLanguage::English);
  Engine* en = &engine;
  // The lambda outlives the constructor, so it copies now and the engine's address. Part seconds
  // are cut off: after 45 frames (1.5 s) the clock reads now + 1.
  engine.device().SetClock([en, now] { return LocalDateTime::FromUnix(now + static_cast<int64_t>(en->time().unscaledTime)); });
  engine.System<HttpSystem>().SetTransport(std::make_unique<CurlHttpTransport>());
  GameServerAddress::Set("");
  RegisterGameScenes(engine);
  Debug::SetSink([this](const std::string& line) { log.push_back(line); });
  Trace::SetSink([this](const std::string& line) { log.push_back(line); });
  Trace::SetEnabled(true);
  // EXPECT, because gtest's ASSERT macros cannot be used in a constructor.
  EXPECT_TRUE(engine.LoadSceneNow(kMainSceneName));
  // The notice and the controller switch the debug log off as they are made; the tests read it.
  Debug::SetEnabled(true);
  Step();
}

// The sinks write into log, which is destroyed before engine, so they must be gone before the
// engine is torn down.
Game::~Game() {
  Debug::SetSink(nullptr);
  Trace::SetSink(nullptr);
  Trace::SetEnabled(false);
  Camera::SetScreenSize(1280, 720);
}

// Tests done before the first step, so no frame runs if it already holds. Each pass is 1/30 s of
// game time but may take little over 1 ms, so game time can run well ahead of the wall clock.
bool Game::RunUntil(const std::function<bool()>& done, double wallSeconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Idle can hold for a moment between an answer and the request it leads to. Each round therefore
// steps a frame first, so the game can act on the last answer.
void Game::Settle() {
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_TRUE(RunUntil([&] { return Idle(); }));
  }
}

AnimationOrvane* Game::icon() {
  CrossPromoControl* c = control();
  return c && c->Orvane ? c->Orvane->GetComponent<AnimationOrvane>() : nullptr;
}

// An icon can be active and still be parked after a dismissal, so the object, its place and the
// animator's showIcon must all agree.
bool Game::IconShown() {
  AnimationOrvane* o = icon();
  if (!o || !o->gameObject()->activeInHierarchy() || o->parked()) return false;
  Animator* a = o->GetComponent<Animator>();
  return a && a->GetInteger("showIcon") == 1;
}

bool Game::PopupShown() {
  CrossPromoControl* c = control();
  return c && c->Popup && c->Popup->activeInHierarchy();
}

void Game::Tap(const std::string& path) {
  GameObject* go = engine.Find(path);
  ASSERT_NE(go, nullptr) << path;
  Tap(go);
}

void Game::Tap(GameObject* go) {
  ASSERT_TRUE(go->activeInHierarchy()) << go->name;
  // Brings the layout up to date first, or the rectangle of something just created could be stale
  // and the tap would miss.
  engine.System<UiSystem>().UpdateLayout();
  Rect r = GetRect(go)->screenRect();
  Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  EventSystem& events = engine.System<EventSystem>();
  events.PointerDown(0, at);
  Step();
  events.PointerUp(0, at);
  Step();
}

void Game::Drag(Vec2 from, Vec2 to) {
  EventSystem& events = engine.System<EventSystem>();
  events.PointerDown(0, from);
  Step();
  // Just past the drag threshold first, so the drag starts where the finger went down.
  Vec2 way = to - from;
  // A drag of 600 px first moves 11 px; one shorter than 11 goes the whole way at once. The max
  // also avoids dividing by zero when both points are the same.
  events.PointerMove(0, from + way * (11.0f / std::max(11.0f, way.magnitude())));
  Step();
  for (int i = 1; i <= 8; ++i) {
    events.PointerMove(0, Vec2::Lerp(from, to, i / 8.0f));
    Step();
  }
  events.PointerUp(0, to);
  Step();
}

// rfind with position 0 matches only at the start of the line, unlike LogHas, which looks anywhere
// in it.
bool Game::Logged(const std::string& start) const {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}
bool Game::LogHas(const std::string& part) const {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// There is no "feature" key; tests that need the banner add it themselves.
nlohmann::json List(const nlohmann::json& popup, const nlohmann::json& list, int timeDelay, int showTimes) {
  return nlohmann::json{{"code", 200},
                        {"status", 200},
                        {"config", {{"start_promo", "01/01/2020 00:00:00"}, {"time_delay", timeDelay}, {"show_times", showTimes}}},
                        {"popup", popup},
                        {"list", list}};
}

nlohmann::json App(int id, const std::string& name, const std::string& url, const std::string& img) {
  return nlohmann::json{{"id", id}, {"name", name}, {"des", name + " is fun"}, {"url", url}, {"img", img}};
}

}  // namespace promotest
