// The preference store in a SQLite file. Reads come from a copy in memory; every write
// is its own committed transaction before the call returns.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefStore : public PrefStore {
 public:
  // Opens (or creates) the file; nullptr with a reason in error when it cannot.
  static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string* error = nullptr);
  ~SqlitePrefStore() override;

  int32_t GetInt(const std::string& key, int32_t def = 0) const override { return cache_.GetInt(key, def); }
  float GetFloat(const std::string& key, float def = 0.0f) const override { return cache_.GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def = "") const override {
    return cache_.GetString(key, def);
  }
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override { return cache_.HasKey(key); }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::map<std::string, Value> Snapshot() const override { return cache_.values(); }

 private:
  SqlitePrefStore() = default;
  bool Load(std::string* error);
  void Write(const std::string& key, const MemoryPrefStore::Value& v);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  MemoryPrefStore cache_;
};
