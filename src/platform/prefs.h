// The persistent key-value store: 32-bit integers, floats and strings by key.
// Each key holds one value of one type; reading it as another type gives the default.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

class PrefStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  // What opening the store found in storage.
  struct OpenReport {
    // The saved game was damaged; the file was moved to setAsidePath and the store started
    // with what could still be read.
    bool setAside = false;
    std::string setAsidePath;
    // Storage could not be read to the end: the values read so far are kept, but the store
    // does not pass them off as the whole profile (nothing is written over the unread rows).
    bool readError = false;
    int rowsRecovered = 0;
    int rowsLost = 0;  // rows that could not be read (damaged, no key)
    std::string detail;  // the storage's own words, for the log
  };

  virtual ~PrefStore() = default;
  virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
  virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  // A write outside a batch reaches storage before the call returns; inside one, when the
  // outermost batch ends. A value storage refuses stays in memory and is written again at
  // the next write or batch end (see saved()).
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Writes between BeginBatch and the matching EndBatch reach storage together or not at
  // all: one player action is one transaction. Batches nest; the outermost one writes.
  virtual void BeginBatch() = 0;
  // False when storage refused the batch (its values stay in memory and are tried again).
  virtual bool EndBatch() = 0;
  // True while everything in memory has reached storage.
  virtual bool saved() const = 0;
  // Tries now to write whatever storage refused before; true when nothing is left over.
  virtual bool Retry() = 0;
  // Every stored key with its value.
  virtual std::map<std::string, Value> Snapshot() const = 0;
  virtual const OpenReport& openReport() const = 0;
};

// One player action's writes as one transaction of the store: begun here, written when the
// object goes (or at Commit).
class PrefBatch {
 public:
  explicit PrefBatch(PrefStore& store) : store_(&store) { store_->BeginBatch(); }
  ~PrefBatch() { Commit(); }
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;
  // Ends the batch now; false when storage refused it. Later calls return the same.
  bool Commit() {
    if (store_) {
      ok_ = store_->EndBatch();
      store_ = nullptr;
    }
    return ok_;
  }

 private:
  PrefStore* store_;
  bool ok_ = true;
};

// Values in memory, with the bookkeeping every store shares: which keys changed since
// storage last took them, batches, and whether storage is keeping up. Without a backend
// (tests, runs that must leave nothing behind) storage always takes everything.
class MemoryPrefStore : public PrefStore {
 public:
  int32_t GetInt(const std::string& key, int32_t def = 0) const override;
  float GetFloat(const std::string& key, float def = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int32_t value) override { Put(key, value); }
  void SetFloat(const std::string& key, float value) override { Put(key, value); }
  void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void BeginBatch() override { ++batchDepth_; }
  bool EndBatch() override;
  bool saved() const override { return saved_; }
  bool Retry() override { return Flush(); }
  std::map<std::string, Value> Snapshot() const override { return values_; }
  const OpenReport& openReport() const override { return report_; }
  const std::map<std::string, Value>& values() const { return values_; }
  // Replaces every value with another profile's as one batch (an imported save).
  bool ReplaceAll(const std::map<std::string, Value>& values);

 protected:
  // One change for storage: the key's new value, or nullptr when the key is gone.
  struct Change {
    const std::string* key;
    const Value* value;
  };
  // Writes the changes (after removing every key when clearFirst) as one transaction; false
  // when storage refused, leaving what it held before untouched.
  virtual bool Persist(bool clearFirst, const std::vector<Change>& changes);
  // Sets a value read from storage, without writing it back.
  void Loaded(const std::string& key, Value value) { values_[key] = std::move(value); }
  OpenReport report_;

 private:
  void Put(const std::string& key, Value value);
  void Changed(const std::string& key);
  bool Flush();
  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;  // changed since storage last took them
  bool clearPending_ = false;   // storage still holds keys DeleteAll removed
  int batchDepth_ = 0;
  bool saved_ = true;
};

// The engine's store (Engine::Current().prefs()).
PrefStore& Prefs();
