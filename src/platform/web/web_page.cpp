/*
 * Connects the game to the page around it through small JavaScript functions and the WebPage
 * wrappers that call them. Calls to the page's own fishingPage object are skipped when it or the
 * wanted hook is absent. Saving the data folder is asynchronous and keeps its progress in two
 * flags on Module, so overlapping requests share one follow-up pass.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/desktop/openal_audio.h"

namespace {

EM_JS(char*, webQueryParam, (const char* name), {
  var v = "";
  try {
    var p = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (p !== null) v = p;
  } catch (e) {
  }
  var n = lengthBytesUTF8(v) + 1;
  var ptr = _malloc(n);
  stringToUTF8(v, ptr, n);
  return ptr;
});

EM_JS(void, webSyncData, (), {
  if (Module.fishingSyncing) {
    // The running pass may already have missed the newest changes, so another is noted. Three
    // calls during one pass lead to a single further pass.
    Module.fishingSyncAgain = true;
    return;
  }
  Module.fishingSyncing = true;
  FS.syncfs(false, function(err) {
    // Cleared before the repeat below, which would otherwise see a pass still running and only set
    // the flag again.
    Module.fishingSyncing = false;
    if (err) console.warn("fishing: saving the data folder failed", err);
    if (Module.fishingSyncAgain) {
      Module.fishingSyncAgain = false;
      _fishing_sync_data();
    }
  });
});

// Emscripten's OpenAL makes one AudioContext per context. Starting a silent sound inside
// the gesture unlocks older mobile browsers as well.
EM_JS(int, webResumeAudio, (), {
  if (typeof AL === "undefined" || !AL.contexts) return 1;
  var running = true;
  for (var id in AL.contexts) {
    var c = AL.contexts[id];
    if (!c || !c.audioCtx) continue;
    var ac = c.audioCtx;
    if (ac.state !== "running") {
      // resume() completes later, so this call reports 0 even when it succeeds; a later call sees
      // the context running.
      running = false;
      try {
        ac.resume();
        var b = ac.createBuffer(1, 1, 22050);
        var s = ac.createBufferSource();
        s.buffer = b;
        s.connect(ac.destination);
        s.start(0);
      } catch (e) {
      }
    }
  }
  return running ? 1 : 0;
});

// out is a byte address and HEAPF64 counts in 8-byte doubles, so 4096 becomes index 512. A value
// that is not a number is written as 0.
EM_JS(void, webSafeArea, (double* out), {
  var a = (typeof fishingPage !== "undefined" && fishingPage.safeArea) || [0, 0, 0, 0];
  for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = +a[i] || 0;
});

// Only an explicit false counts as offline; a browser that does not say is taken as online.
EM_JS(int, webOnline, (), { return navigator.onLine === false ? 0 : 1; });

EM_JS(void, webStartProgress, (int done, int total), {
  if (typeof fishingPage !== "undefined" && fishingPage.startProgress) fishingPage.startProgress(done, total);
});

EM_JS(void, webReady, (), {
  if (typeof fishingPage !== "undefined" && fishingPage.ready) fishingPage.ready();
});

EM_JS(void, webNoWebGl, (), {
  if (typeof fishingPage !== "undefined" && fishingPage.noWebGl) fishingPage.noWebGl();
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fishing_sync_data() { webSyncData(); }

namespace WebPage {

std::string QueryParam(const std::string& name) {
  char* p = webQueryParam(name.c_str());
  std::string v = p ? p : "";
  std::free(p);
  return v;
}

void SyncDataFolder() { webSyncData(); }

bool ResumeAudio() { return webResumeAudio() != 0; }

// Never returns null: when OpenAL cannot open, the silent backend takes its place and the note
// carries the reason. note itself may be null.
std::unique_ptr<AudioBackend> CreateAudio(std::string* note) {
  std::string why;
  if (auto b = OpenAlAudioBackend::Open(&why)) {
    if (note) *note = "openal (web audio)";
    return b;
  }
  if (note) *note = "silent (" + why + ")";
  return std::make_unique<SilentAudioBackend>();
}

void SafeAreaInsets(double out[4]) { webSafeArea(out); }
bool Online() { return webOnline() != 0; }
void StartProgress(int done, int total) { webStartProgress(done, total); }
void Ready() { webReady(); }
void ShowNoWebGl() { webNoWebGl(); }

}  // namespace WebPage
