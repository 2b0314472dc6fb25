// The page around the game: its address's query string, the persistent data folder kept
// in IndexedDB, and sound that may only start inside a user gesture.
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
}  // namespace WebPage
