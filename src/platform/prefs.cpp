/*
 * Keeps typed values in memory and passes changes on to storage. A write or delete marks its key,
 * and Flush hands the marked keys to Persist, at once or when the outermost batch ends. Marks are
 * cleared only after Persist succeeds, so a refused change goes out again with the next flush.
 */
#include "platform/prefs.h"

#include <vector>

#include "platform/engine.h"

int32_t MemoryPrefStore::GetInt(const std::string& key, int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float MemoryPrefStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void MemoryPrefStore::Put(const std::string& key, Value value) {
  values_[key] = std::move(value);
  Changed(key);
}

void MemoryPrefStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  Changed(key);
}

void MemoryPrefStore::DeleteAll() {
  values_.clear();
  // The pending clear covers the earlier marks; keys written later are marked anew and stored
  // after it.
  dirty_.clear();
  clearPending_ = true;
  if (batchDepth_ == 0) Flush();
}

bool MemoryPrefStore::ReplaceAll(const std::map<std::string, Value>& values) {
  // The batch joins the clear and the new values into one Persist call, so a refusal cannot leave
  // storage emptied.
  BeginBatch();
  DeleteAll();
  for (const auto& [key, value] : values) Put(key, value);
  return EndBatch();
}

void MemoryPrefStore::Changed(const std::string& key) {
  dirty_.insert(key);
  if (batchDepth_ == 0) Flush();
}

bool MemoryPrefStore::EndBatch() {
  if (batchDepth_ > 0) --batchDepth_;
  // True from an inner end means the write is still to come, not that storage took it.
  if (batchDepth_ > 0) return true;
  return Flush();
}

bool MemoryPrefStore::Flush() {
  if (dirty_.empty() && !clearPending_) return saved_ = true;
  std::vector<Change> changes;
  changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    // These pointers reach into dirty_ and values_, so they hold only while neither loses the
    // entry.
    changes.push_back(Change{&key, it == values_.end() ? nullptr : &it->second});
  }
  // Whatever storage refused stays marked, so the next write takes it along.
  if (!Persist(clearPending_, changes)) return saved_ = false;
  dirty_.clear();
  clearPending_ = false;
  return saved_ = true;
}

bool MemoryPrefStore::Persist(bool, const std::vector<Change>&) { return true; }

PrefStore& Prefs() { return Engine::Current().prefs(); }
