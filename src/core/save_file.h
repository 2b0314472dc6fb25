// The saved game as one file for the player to keep or carry to another device: every key of
// the store with its type and value, as versioned JSON. An import is checked whole before it
// replaces anything, so a damaged or foreign file changes nothing and says why.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/prefs.h"

namespace SaveFile {

inline constexpr const char* kFormat = "fishing-save";
inline constexpr int kVersion = 1;

enum class Refusal { None, NotASave, Damaged, TooNew };

// The text key that tells the player why an import was refused ("" for None).
const char* RefusalKey(Refusal r);

// {"format":"fishing-save","version":1,"keys":{"COINS":{"int":5},"NAME":{"string":"A"},...}}
std::string Export(const PrefStore& store);

// Reads an exported save; out holds its values only when the whole file is sound.
Refusal Parse(const std::string& text, std::map<std::string, PrefStore::Value>& out, std::string* detail = nullptr);

// Replaces every key of the store with the file's, as one batch; nothing changes when the
// file is refused. storageFailed is set when the store could not write the batch (the
// values are then in memory and written at the next save point).
Refusal Import(PrefStore& store, const std::string& text, std::string* detail = nullptr, bool* storageFailed = nullptr);

// Where the settings window's export and import go: a file next to the data folder on the
// desktop, a download and a file picker in the browser. The app sets both.
struct Channel {
  // Writes the exported text; where names the file for the player ("" when unknown).
  std::function<bool(const std::string& text, std::string* where)> write;
  // Asks for a file; done gets its text (false when there is none or it cannot be read).
  std::function<void(std::function<void(bool ok, const std::string& text)> done)> read;
};
Channel& CurrentChannel();

}  // namespace SaveFile
