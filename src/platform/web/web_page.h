// The page around the game: its address's query string, the persistent data folder kept
// in IndexedDB, sound that may only start inside a user gesture, the safe-area insets the
// page measures, and the page's own status line (start-up progress, a browser that cannot
// run the game). The page's side of these is in index.html.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace WebPage {
// The value of name in the page's query string ("?server=http://127.0.0.1:8080"),
// decoded; "" when absent.
std::string QueryParam(const std::string& name);

// The data folder the page mounts from IndexedDB before the game starts (web_pre.js).
inline constexpr const char* kDataFolder = "/data";
// Writes changed files of the data folder back to IndexedDB. Cheap when nothing changed;
// called now and then and when the page is hidden.
void SyncDataFolder();

// Resumes the sound of the page (browsers start it suspended until a touch, a click or a
// key, and phones suspend it for a call). Call inside a gesture; true when sound was running.
bool ResumeAudio();
// OpenAL over Web Audio, or silence when the browser has none; note says which.
std::unique_ptr<AudioBackend> CreateAudio(std::string* note);

// The safe-area insets (env(safe-area-inset-*)) as the page last measured them, in CSS
// pixels: left, top, right, bottom. Zero where the page has none.
void SafeAreaInsets(double out[4]);
// Whether the browser believes it is online.
bool Online();

// The game's own start after the files came: step done of total (the page's loading line).
void StartProgress(int done, int total);
// The first frame that takes touches is on screen: the page hides its loading line and
// keeps its files for the next start (its service worker).
void Ready();
// The browser made no WebGL2 context: the page shows its message in the player's language.
void ShowNoWebGl();
}  // namespace WebPage
