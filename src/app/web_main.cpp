// The game's entry point in a browser page: the page's query string instead of a command
// line (?scene=NAME, ?seed=N, ?trace=1, ?server=URL), browser backends, and the loop
// driven by the browser's animation frames. The desktop's main() is in main.cpp.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/content_commands.h"
#include "boats/control_keys.h"
#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "core/content_files.h"
#include "core/save_file.h"
#include "online/game_server_address.h"
#include "online/server_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/gl/gl_renderer.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_device.h"
#include "platform/web/web_http_transport.h"
#include "platform/web/web_page.h"
#include "platform/web/web_pref_store.h"
#include "scenes/game_scenes.h"

namespace {

struct WebApp {
  Engine engine;
  std::unique_ptr<WebCanvas> canvas;
  std::unique_ptr<GlRenderer> renderer;
  std::string server;
  uint64_t nextProbe = 1;
  std::map<uint64_t, std::string> probeReplies;
  double lastMs = 0;
  double lastSyncMs = 0;
  long frames = 0;
};
WebApp* gApp = nullptr;

// A long pause (a hidden tab) must not come back as one huge step.
constexpr double kMaxFrameSeconds = 0.25;
// How often changed files of the data folder are written back to IndexedDB.
constexpr double kSyncIntervalMs = 5000;

void RunFrame() {
  WebApp& app = *gApp;
  app.canvas->UpdateSize();
  const WebKeys& k = app.canvas->keysHeld();
  ControlKeys keys;
  keys.left = k.left, keys.right = k.right, keys.up = k.up, keys.down = k.down;
  keys.a = k.a, keys.d = k.d, keys.w = k.w, keys.s = k.s;
  keys.reel = k.reel;
  keys.action = app.canvas->TakeActionPress();
  FeedControlKeys(app.engine, keys);

  double now = emscripten_get_now();
  double dt = (now - app.lastMs) / 1000.0;
  app.lastMs = now;
  if (dt < 0) dt = 0;
  if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
  app.engine.Frame(static_cast<float>(dt));
  ++app.frames;
  app.renderer->SetWindowSize(app.canvas->width(), app.canvas->height());
  app.renderer->RenderFrame(app.engine);
  if (now - app.lastSyncMs > kSyncIntervalMs) {
    app.lastSyncMs = now;
    WebPage::SyncDataFolder();
  }
  if (app.engine.quitRequested()) {
    WebPage::SyncDataFolder();
    emscripten_cancel_main_loop();
  }
}

std::string JsonEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
    else out += c;
  }
  return out;
}

}  // namespace

// A look inside the running game for the page's tests and a developer's console:
//   "state"             {"scene": ..., "frames": ..., "width": ..., "height": ..., ...}
//   "scenes"            the registered scene names, one a line
//   "buttons"           the names of the active buttons, one a line
//   "controls"          the joystick's and the reel handle's state, "" without them
//   "widget PATH"       "x y w h" of an active widget in CSS pixels from the top-left, or ""
//   "text PATH"         the words an active text widget shows, or ""
//   "http METHOD TIMEOUT URL [BODY]"  sends a request through the game's HTTP; answers an id
//   "httpreply ID"      "STATUS TIMEDOUT BODY" once that reply was delivered, else ""
//   "pref KEY"          a preference as the store writes it ("i:5", "f:0.5", "s:text"), or ""
//                       (always "" for the account's secret)
//   "setpref KEY VALUE" stores a preference written that way; "ok" when it could be read
extern "C" EMSCRIPTEN_KEEPALIVE const char* fishing_probe(const char* commandText) {
  static std::string out;
  out.clear();
  if (!gApp || !commandText) return out.c_str();
  WebApp& app = *gApp;
  std::string command = commandText;
  std::string arg;
  if (size_t sp = command.find(' '); sp != std::string::npos) {
    arg = command.substr(sp + 1);
    command = command.substr(0, sp);
  }
  if (command == "state") {
    int held = 0;
    for (const PointerState& p : app.engine.System<EventSystem>().pointers()) held += p.held ? 1 : 0;
    auto* prefs = dynamic_cast<WebPrefStore*>(&app.engine.prefs());
    out = "{\"scene\":\"" + JsonEscape(app.engine.activeSceneName()) + "\",\"frames\":" + std::to_string(app.frames) +
          ",\"width\":" + std::to_string(app.canvas->width()) + ",\"height\":" + std::to_string(app.canvas->height()) +
          ",\"pixelRatio\":" + std::to_string(app.canvas->pixelRatio()) +
          ",\"touches\":" + std::to_string(app.canvas->touchesHeld()) + ",\"held\":" + std::to_string(held) +
          ",\"audio\":\"" +
          JsonEscape(app.engine.System<AudioSystem>().backend().name()) + "\",\"prefs\":" +
          std::to_string(prefs ? prefs->size() : -1) + ",\"server\":\"" + JsonEscape(app.server) + "\"}";
  } else if (command == "controls") {
    // The fishing controls as the fingers left them.
    Joystick* j = app.engine.FindObjectOfType<Joystick>();
    SteeringWheel* w = app.engine.FindObjectOfType<SteeringWheel>(true);
    if (j && w)
      out = "{\"joystickHeld\":" + std::string(j->isPointer ? "true" : "false") +
            ",\"axisX\":" + std::to_string(j->virtualAxes.x) + ",\"axisY\":" + std::to_string(j->virtualAxes.y) +
            ",\"reelShown\":" + std::string(w->gameObject()->activeInHierarchy() ? "true" : "false") +
            ",\"reelHeld\":" + std::string(w->isHold ? "true" : "false") +
            ",\"reelAngle\":" + std::to_string(w->wheelAngle) + "}";
  } else if (command == "scenes") {
    for (const std::string& n : app.engine.scenes().Names()) out += n + "\n";
  } else if (command == "buttons") {
    // Names of the buttons a player can see now, one a line (to find a widget's name).
    for (Button* b : app.engine.FindObjectsOfType<Button>()) out += b->gameObject()->name + "\n";
  } else if (command == "widget") {
    GameObject* go = app.engine.Find(arg);
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (rt) {
      Rect r = rt->screenRect();
      double s = app.canvas->pixelRatio();
      double h = app.canvas->height();
      out = std::to_string(r.x / s) + " " + std::to_string((h - r.y - r.height) / s) + " " +
            std::to_string(r.width / s) + " " + std::to_string(r.height / s);
    }
  } else if (command == "text") {
    GameObject* go = app.engine.Find(arg);
    Text* t = go && go->activeInHierarchy() ? go->GetComponent<Text>() : nullptr;
    if (t) out = t->text;
  } else if (command == "http") {
    // "http METHOD TIMEOUT URL [BODY]": sends a request; its id is the answer.
    std::string method, timeout, url, body;
    size_t a = arg.find(' '), b = a == std::string::npos ? a : arg.find(' ', a + 1);
    if (b != std::string::npos) {
      method = arg.substr(0, a);
      timeout = arg.substr(a + 1, b - a - 1);
      url = arg.substr(b + 1);
      if (size_t c = url.find(' '); c != std::string::npos) body = url.substr(c + 1), url = url.substr(0, c);
      HttpRequest r;
      r.method = method;
      r.url = url;
      r.timeoutSeconds = static_cast<float>(std::atof(timeout.c_str()));
      r.headers.push_back({"X-Player-Token", "probe"});
      if (method == "POST") r.body = body, r.contentType = "application/x-www-form-urlencoded";
      app.engine.System<HttpSystem>().Send(nullptr, r, [id = app.nextProbe](const HttpResponse& res) {
        gApp->probeReplies[id] = std::to_string(res.status) + " " + (res.timedOut ? "1" : "0") + " " + res.body;
      });
      out = std::to_string(app.nextProbe++);
    }
  } else if (command == "httpreply") {
    // "status timedOut body" once the reply came, else "".
    auto it = app.probeReplies.find(std::strtoull(arg.c_str(), nullptr, 10));
    if (it != app.probeReplies.end()) out = it->second;
  } else if (command == "pref") {
    // The account's secret stays out of reach of whatever reads the page's answers.
    if (arg == ServerManager::kTokenKey) return out.c_str();
    if (auto* prefs = dynamic_cast<WebPrefStore*>(&app.engine.prefs())) {
      auto it = prefs->values().find(arg);
      if (it != prefs->values().end()) out = WebPrefCodec::Encode(it->second);
    }
  } else if (command == "setpref") {
    size_t sp = arg.find(' ');
    WebPrefCodec::Value v;
    if (sp != std::string::npos && WebPrefCodec::Decode(arg.substr(sp + 1), v)) {
      PrefStore& p = app.engine.prefs();
      std::string key = arg.substr(0, sp);
      if (const int32_t* i = std::get_if<int32_t>(&v)) p.SetInt(key, *i);
      else if (const float* f = std::get_if<float>(&v)) p.SetFloat(key, *f);
      else p.SetString(key, std::get<std::string>(v));
      out = "ok";
    }
  }
  return out.c_str();
}

int main() {
  Trace::SetEnabled(WebPage::QueryParam("trace") == "1");
  // Game code indexes the catalogs freely: refuse to start on content it cannot rely on.
  if (!ContentUsable(ContentFiles::Folder(), stderr)) return 1;

  uint64_t seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ static_cast<uint64_t>(emscripten_random() * 4e9);
  std::string seedText = WebPage::QueryParam("seed");
  if (!seedText.empty()) seed = std::strtoull(seedText.c_str(), nullptr, 10);
  Random::InitState(seed);
  Trace::Log("seed " + std::to_string(seed));

  gApp = new WebApp();
  WebApp& app = *gApp;
  Engine& engine = app.engine;
  engine.SetFiles(std::make_unique<Files>(WebPage::kDataFolder));
  engine.SetPrefs(std::make_unique<WebPrefStore>());
  // The settings window's saved game: out as a download, in through the file picker.
  SaveFile::CurrentChannel().write = [](const std::string& text, std::string* where) {
    WebPrefStore::Download("fishing-save.json", text);
    if (where) *where = "fishing-save.json";
    return true;
  };
  SaveFile::CurrentChannel().read = [](std::function<void(bool, const std::string&)> done) {
    WebPrefStore::PickFile(std::move(done));
  };
  engine.SetDevice(std::make_unique<WebDevice>());
  std::string error;
  app.canvas = WebCanvas::Create(engine, "#canvas", &error);
  if (!app.canvas) {
    std::fprintf(stderr, "fishing: %s\n", error.c_str());
    return 1;
  }
  // The renderer also installs the interface font that texts measure with.
  app.renderer = GlRenderer::Create(&error);
  if (!app.renderer) {
    std::fprintf(stderr, "fishing: %s\n", error.c_str());
    return 1;
  }
  std::string audioNote;
  engine.System<AudioSystem>().SetBackend(WebPage::CreateAudio(&audioNote));
  Trace::Log("audio " + audioNote);
  app.canvas->onGesture = [] { WebPage::ResumeAudio(); };
  engine.System<HttpSystem>().SetTransport(std::make_unique<WebHttpTransport>());
  // The page cannot run the game server itself: it talks to the one its address names.
  app.server = WebPage::QueryParam("server");
  Trace::Log("server " + (app.server.empty() ? std::string("none") : app.server));
  GameServerAddress::Set(app.server);

  RegisterGameScenes(engine);
  std::string first = WebPage::QueryParam("scene");
  if (first.empty()) first = engine.scenes().NameAt(0);
  if (!engine.scenes().Has(first)) {
    std::fprintf(stderr, "fishing: unknown scene '%s'\n", first.c_str());
    return 2;
  }
  engine.LoadSceneNow(first);
  app.lastMs = app.lastSyncMs = emscripten_get_now();
  // Frames follow the browser's animation frames; this call does not return.
  emscripten_set_main_loop(RunFrame, 0, 1);
  return 0;
}

#endif  // __EMSCRIPTEN__
