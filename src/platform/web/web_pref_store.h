// The browser's preference store: every value lives in the page's localStorage under
// "fishing." + key. Each write, or each batch of writes, goes to localStorage in one call
// that puts back what it had changed when the browser refuses part of it, so storage never
// holds half an action. Reads come from the in-memory copy loaded when the store opens.
#pragma once

#include <functional>
#include <string>

#include "platform/prefs.h"
#include "platform/web/web_pref_codec.h"

class WebPrefStore : public MemoryPrefStore {
 public:
  // Loads every stored value; an entry under the prefix that does not read as a value is
  // moved under kAsidePrefix (counted in the open report once, kept for a look).
  WebPrefStore();
  static constexpr const char* kPrefix = "fishing.";
  static constexpr const char* kAsidePrefix = "fishing-damaged.";

  // False while the browser refuses writes (storage full or switched off); the values are
  // then kept for this visit and written again at the next write.
  bool storageWorks() const { return saved(); }
  int size() const { return static_cast<int>(values().size()); }

  // The saved game as a file for the player: the browser downloads text under name.
  static void Download(const std::string& name, const std::string& text);
  // Lets the player choose a file; done gets its text, or nothing when the choice was
  // cancelled or the file could not be read (ok false). Called between frames.
  static void PickFile(std::function<void(bool ok, const std::string& text)> done);

 protected:
  bool Persist(bool clearFirst, const std::vector<Change>& changes) override;
};
