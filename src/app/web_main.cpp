// The game's entry point in a browser page: the page's query string instead of a command
// line (?scene=NAME, ?seed=N, ?trace=1, ?debug=1, ?server=URL), browser backends, a start
// cut into steps across frames, and the loop driven by the browser's animation frames,
// which runs for as long as the page is open. The desktop's main() is in main.cpp.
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
#include "platform/web/web_render_ratio.h"
#include "scenes/game_scenes.h"

namespace {

// The start is cut into steps, one a frame, so the page keeps drawing its loading line and
// answering the browser while the game sets itself up.
enum class Boot { Renderer, Content, Services, Scenes, FirstScene, FirstFrame, Running };
constexpr int kBootSteps = static_cast<int>(Boot::Running);

struct WebApp {
  Engine engine;
  std::unique_ptr<WebCanvas> canvas;
  std::unique_ptr<GlRenderer> renderer;
  WebDevice* device = nullptr;
  WebRenderRatio renderRatio;
  std::string server;
  std::string firstScene;
  Boot boot = Boot::Renderer;
  // The game server named by the address is tried once at the start; unreachable, the run
  // plays without one, as with no server at all.
  enum class ServerCheck { None, Asked, Answered } serverCheck = ServerCheck::None;
  double serverAskedMs = 0;
  uint64_t nextProbe = 1;
  std::map<uint64_t, std::string> probeReplies;
  double lastMs = 0;
  double lastSyncMs = 0;
  double bootStartMs = 0;
  long frames = 0;
  int restarts = 0;
};
WebApp* gApp = nullptr;

// A long pause (a hidden tab) must not come back as one huge step.
constexpr double kMaxFrameSeconds = 0.25;
// How often changed files of the data folder are written back to IndexedDB.
constexpr double kSyncIntervalMs = 5000;
// How long the first scene waits for the game server's first answer before playing without.
constexpr double kServerWaitMs = 2500;

void Fail(const std::string& why) {
  std::fprintf(stderr, "fishing: %s\n", why.c_str());
}

void AskServer(WebApp& app) {
  if (app.server.empty()) return;
  if (!WebPage::Online()) {
    Trace::Log("offline: playing without the game server");
    app.server.clear();
    GameServerAddress::Set("");
    return;
  }
  // A plain form post needs no preflight; any answer at all means the server is there.
  HttpRequest r;
  r.method = "POST";
  r.url = app.server;
  r.body = "QUERY=PING";
  r.contentType = "application/x-www-form-urlencoded";
  r.timeoutSeconds = static_cast<float>(kServerWaitMs / 1000.0);
  app.serverCheck = WebApp::ServerCheck::Asked;
  app.serverAskedMs = emscripten_get_now();
  app.engine.System<HttpSystem>().Send(nullptr, r, [](const HttpResponse& res) {
    WebApp& a = *gApp;
    a.serverCheck = WebApp::ServerCheck::Answered;
    if (res.status <= 0) {
      Trace::Log("game server unreachable: playing without it");
      a.server.clear();
      GameServerAddress::Set("");
    }
  });
}

// One step of the start; false when the page cannot go on.
bool BootStep(WebApp& app) {
  Engine& engine = app.engine;
  const double began = emscripten_get_now();
  const Boot step = app.boot;
  std::string error;
  switch (step) {
    case Boot::Renderer:
      // The renderer also installs the interface font that texts measure with.
      app.renderer = GlRenderer::Create(&error);
      if (!app.renderer) {
        Fail(error);
        WebPage::ShowNoWebGl();
        return false;
      }
      break;
    case Boot::Content:
      // Game code indexes the catalogs freely: refuse to start on content it cannot rely on.
      if (!ContentUsable(ContentFiles::Folder(), stderr)) return false;
      break;
    case Boot::Services: {
      std::string audioNote;
      engine.System<AudioSystem>().SetBackend(WebPage::CreateAudio(&audioNote));
      Trace::Log("audio " + audioNote);
      app.canvas->onGesture = [] { WebPage::ResumeAudio(); };
      engine.System<HttpSystem>().SetTransport(std::make_unique<WebHttpTransport>());
      // The page cannot run the game server itself: it talks to the one its address names.
      Trace::Log("server " + (app.server.empty() ? std::string("none") : app.server));
      GameServerAddress::Set(app.server);
      AskServer(app);
      break;
    }
    case Boot::Scenes:
      RegisterGameScenes(engine);
      app.firstScene = WebPage::QueryParam("scene");
      if (app.firstScene.empty()) app.firstScene = engine.scenes().NameAt(0);
      if (!engine.scenes().Has(app.firstScene)) {
        Fail("unknown scene '" + app.firstScene + "'");
        return false;
      }
      break;
    case Boot::FirstScene:
      // The first scene signs the player in: it waits (a little) for the server check.
      if (app.serverCheck == WebApp::ServerCheck::Asked && began - app.serverAskedMs < kServerWaitMs) {
        engine.System<HttpSystem>().Deliver();
        return true;
      }
      engine.LoadSceneNow(app.firstScene);
      break;
    case Boot::FirstFrame:
    case Boot::Running:
      return true;
  }
  Trace::Log("start step " + std::to_string(static_cast<int>(step)) + ": " +
             std::to_string(static_cast<int>(emscripten_get_now() - began)) + " ms");
  app.boot = static_cast<Boot>(static_cast<int>(step) + 1);
  WebPage::StartProgress(static_cast<int>(app.boot), kBootSteps);
  return true;
}

void RunFrame() {
  WebApp& app = *gApp;
  const double deviceRatio = app.canvas->pixelRatio();
  app.canvas->UpdateSize();
  if (app.canvas->pixelRatio() != deviceRatio) app.renderRatio.Reset(app.canvas->pixelRatio());
  double now = emscripten_get_now();
  double dt = (now - app.lastMs) / 1000.0;
  app.lastMs = now;
  if (app.boot < Boot::FirstFrame) {
    if (!BootStep(app)) emscripten_cancel_main_loop();
    return;
  }
  const WebKeys& k = app.canvas->keysHeld();
  ControlKeys keys;
  keys.left = k.left, keys.right = k.right, keys.up = k.up, keys.down = k.down;
  keys.a = k.a, keys.d = k.d, keys.w = k.w, keys.s = k.s;
  keys.reel = k.reel;
  keys.action = app.canvas->TakeActionPress();
  FeedControlKeys(app.engine, keys);

  if (app.boot == Boot::Running && app.renderRatio.Frame(dt)) {
    app.renderer->SetSceneScale(static_cast<float>(app.renderRatio.sceneScale()));
    Trace::Log("render ratio " + std::to_string(app.renderRatio.ratio()));
  }
  if (dt < 0) dt = 0;
  if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
  app.engine.Frame(static_cast<float>(dt));
  ++app.frames;
  app.renderer->SetWindowSize(app.canvas->width(), app.canvas->height());
  app.renderer->RenderFrame(app.engine);
  if (app.boot == Boot::FirstFrame) {
    app.boot = Boot::Running;
    Trace::Log("first frame " + std::to_string(static_cast<int>(now - app.bootStartMs)) + " ms after main");
    WebPage::Ready();
  }
  if (now - app.lastSyncMs > kSyncIntervalMs) {
    app.lastSyncMs = now;
    WebPage::SyncDataFolder();
  }
  // A page cannot close itself: a request to quit starts the game over at its start screen,
  // and the loop goes on.
  if (app.device->TakeRestart()) {
    ++app.restarts;
    WebPage::SyncDataFolder();
    app.engine.LoadScene(0);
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

// "x y w h" in CSS pixels from the top-left of a rectangle in drawing pixels from the lower-left.
std::string CssRect(const WebApp& app, const Rect& r) {
  double s = app.canvas->pixelRatio();
  double h = app.canvas->height();
  return std::to_string(r.x / s) + " " + std::to_string((h - r.y - r.height) / s) + " " + std::to_string(r.width / s) +
         " " + std::to_string(r.height / s);
}

}  // namespace

// A look inside the running game for the page's tests and a developer's console:
//   "state"             {"scene": ..., "frames": ..., "width": ..., "height": ..., ...}
//   "scenes"            the registered scene names, one a line
//   "buttons"           the names of the active buttons, one a line
//   "interactive"       every button, slider, field, joystick or reel handle a finger can use now:
//                       "name x y w h" lines
//   "quit"              asks the game to quit, as its own code would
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
    const Rect safe = ScreenSafeRect();
    int held = 0;
    for (const PointerState& p : app.engine.System<EventSystem>().pointers()) held += p.held ? 1 : 0;
    auto* prefs = dynamic_cast<WebPrefStore*>(&app.engine.prefs());
    out = "{\"scene\":\"" + JsonEscape(app.engine.activeSceneName()) + "\",\"frames\":" + std::to_string(app.frames) +
          ",\"width\":" + std::to_string(app.canvas->width()) + ",\"height\":" + std::to_string(app.canvas->height()) +
          ",\"pixelRatio\":" + std::to_string(app.canvas->pixelRatio()) +
          ",\"touches\":" + std::to_string(app.canvas->touchesHeld()) + ",\"held\":" + std::to_string(held) +
          ",\"audio\":\"" +
          JsonEscape(app.engine.System<AudioSystem>().backend().name()) + "\",\"prefs\":" +
          std::to_string(prefs ? prefs->size() : -1) + ",\"server\":\"" + JsonEscape(app.server) +
          "\",\"renderRatio\":" + std::to_string(app.renderRatio.ratio()) +
          ",\"sceneScale\":" + std::to_string(app.renderer ? app.renderer->sceneScale() : 1.0f) +
          ",\"ready\":" + (app.boot == Boot::Running ? "true" : "false") + ",\"restarts\":" + std::to_string(app.restarts) +
          ",\"safe\":[" + std::to_string(safe.x) + "," + std::to_string(safe.y) + "," + std::to_string(safe.width) + "," +
          std::to_string(safe.height) + "]}";
  } else if (command == "quit") {
    // What the game does when it asks to quit (a banned account; Exit where a menu offers it).
    app.engine.device().Quit();
    out = "ok";
  } else if (command == "interactive") {
    // Every widget a finger could use now, as "name x y w h" lines in CSS pixels.
    std::vector<GameObject*> found;
    for (Selectable* b : app.engine.FindObjectsOfType<Selectable>()) found.push_back(b->gameObject());
    for (Joystick* j : app.engine.FindObjectsOfType<Joystick>()) found.push_back(j->gameObject());
    for (SteeringWheel* w : app.engine.FindObjectsOfType<SteeringWheel>()) found.push_back(w->gameObject());
    for (GameObject* go : found) {
      // Hidden by its group (a panel slid away) it takes no touch.
      if (!GroupsAllowInteraction(go) || !GroupsBlockRaycasts(go) || GroupAlpha(go) <= 0) continue;
      if (RectTransform* rt = go->GetComponent<RectTransform>())
        out += go->name + " " + CssRect(app, rt->screenRect()) + "\n";
    }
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
    if (rt) out = CssRect(app, rt->screenRect());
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
#ifdef NDEBUG
  // A release page keeps the console quiet; ?debug=1 shows the game's debug lines.
  Debug::SetEnabled(WebPage::QueryParam("debug") == "1" || Trace::Enabled());
#endif

  uint64_t seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ static_cast<uint64_t>(emscripten_random() * 4e9);
  std::string seedText = WebPage::QueryParam("seed");
  if (!seedText.empty()) seed = std::strtoull(seedText.c_str(), nullptr, 10);
  Random::InitState(seed);
  Trace::Log("seed " + std::to_string(seed));

  gApp = new WebApp();
  WebApp& app = *gApp;
  app.bootStartMs = emscripten_get_now();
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
  auto device = std::make_unique<WebDevice>();
  app.device = device.get();
  engine.SetDevice(std::move(device));
  std::string error;
  app.canvas = WebCanvas::Create(engine, "#canvas", &error);
  if (!app.canvas) {
    Fail(error);
    WebPage::ShowNoWebGl();
    return 1;
  }
  app.renderRatio.Reset(app.canvas->pixelRatio());
  app.server = WebPage::QueryParam("server");
  WebPage::StartProgress(0, kBootSteps);
  app.lastMs = app.lastSyncMs = emscripten_get_now();
  // Frames follow the browser's animation frames; this call does not return.
  emscripten_set_main_loop(RunFrame, 0, 1);
  return 0;
}

#endif  // __EMSCRIPTEN__
