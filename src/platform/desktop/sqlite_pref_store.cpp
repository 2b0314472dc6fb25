#include "platform/desktop/sqlite_pref_store.h"

#include <sqlite3.h>

#include "platform/log.h"

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string* error) {
  std::unique_ptr<SqlitePrefStore> s(new SqlitePrefStore());
  if (sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    if (error) *error = s->db_ ? sqlite3_errmsg(s->db_) : "cannot open " + path;
    return nullptr;
  }
  sqlite3_busy_timeout(s->db_, 2000);
  if (!s->Load(error)) return nullptr;
  return s;
}

bool SqlitePrefStore::Load(std::string* error) {
  const char* schema =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
  char* msg = nullptr;
  if (sqlite3_exec(db_, schema, nullptr, nullptr, &msg) != SQLITE_OK) {
    if (error) *error = msg ? msg : "schema failed";
    sqlite3_free(msg);
    return false;
  }
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db_);
    return false;
  }
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    switch (sqlite3_column_int(q, 1)) {
      case kInt: cache_.SetInt(key, static_cast<int32_t>(sqlite3_column_int64(q, 2))); break;
      case kFloat: cache_.SetFloat(key, static_cast<float>(sqlite3_column_double(q, 2))); break;
      default: {
        const unsigned char* t = sqlite3_column_text(q, 2);
        int n = sqlite3_column_bytes(q, 2);
        cache_.SetString(key, t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : "");
      }
    }
  }
  sqlite3_finalize(q);
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

SqlitePrefStore::~SqlitePrefStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close(db_);
}

void SqlitePrefStore::Write(const std::string& key, const MemoryPrefStore::Value& v) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int32_t>(&v)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(v);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE) Debug::LogError(std::string("prefs write failed: ") + sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
}

void SqlitePrefStore::SetInt(const std::string& key, int32_t value) {
  cache_.SetInt(key, value);
  Write(key, value);
}
void SqlitePrefStore::SetFloat(const std::string& key, float value) {
  cache_.SetFloat(key, value);
  Write(key, value);
}
void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
  cache_.SetString(key, value);
  Write(key, value);
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
  cache_.DeleteKey(key);
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

void SqlitePrefStore::DeleteAll() {
  cache_.DeleteAll();
  sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}
