// The browser's preference store: every value lives in the page's localStorage under
// "fishing." + key, written there synchronously by each Set, so it survives a reload or a
// closed tab. Reads come from a copy loaded when the store opens.
#pragma once

#include <map>
#include <string>

#include "platform/prefs.h"
#include "platform/web/web_pref_codec.h"

class WebPrefStore : public PrefStore {
 public:
  // Loads every stored value; entries this store did not write are left alone.
  WebPrefStore();
  static constexpr const char* kPrefix = "fishing.";

  int32_t GetInt(const std::string& key, int32_t def = 0) const override;
  float GetFloat(const std::string& key, float def = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int32_t value) override { Set(key, value); }
  void SetFloat(const std::string& key, float value) override { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) override { Set(key, value); }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  // False once the browser refused a write (storage full or switched off); the value is
  // then kept for this visit only.
  bool storageWorks() const { return storageWorks_; }
  int size() const { return static_cast<int>(values_.size()); }

 private:
  void Set(const std::string& key, WebPrefCodec::Value value);
  std::map<std::string, WebPrefCodec::Value> values_;
  bool storageWorks_ = true;
};
