// The persistent key-value store: 32-bit integers, floats and strings by key.
// Each key holds one value of one type; reading it as another type gives the default.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

class PrefStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  virtual ~PrefStore() = default;
  virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
  virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  // Every write is stored before the call returns.
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every stored key with its value.
  virtual std::map<std::string, Value> Snapshot() const = 0;
};

// In memory only: tests and runs that must leave nothing behind.
class MemoryPrefStore : public PrefStore {
 public:
  int32_t GetInt(const std::string& key, int32_t def = 0) const override;
  float GetFloat(const std::string& key, float def = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
  void SetFloat(const std::string& key, float value) override { values_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  const std::map<std::string, Value>& values() const { return values_; }
  std::map<std::string, Value> Snapshot() const override { return values_; }

 private:
  std::map<std::string, Value> values_;
};

// The engine's store (Engine::Current().prefs()).
PrefStore& Prefs();
