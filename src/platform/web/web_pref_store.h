// The browser's preference store: every value lives in the page's localStorage under
// "fishing." + key, written there synchronously by each Set, so it survives a reload or a
// closed tab. Reads come from the in-memory copy loaded when the store opens.
#pragma once

#include <string>

#include "platform/prefs.h"
#include "platform/web/web_pref_codec.h"

class WebPrefStore : public MemoryPrefStore {
 public:
  // Loads every stored value; entries this store did not write are left alone.
  WebPrefStore();
  static constexpr const char* kPrefix = "fishing.";

  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  // False once the browser refused a write (storage full or switched off); the value is
  // then kept for this visit only.
  bool storageWorks() const { return storageWorks_; }
  int size() const { return static_cast<int>(values().size()); }

 private:
  void Store(const std::string& key, const WebPrefCodec::Value& value);
  bool storageWorks_ = true;
};
