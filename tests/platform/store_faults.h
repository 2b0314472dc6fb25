// A real SQLite saved game in trouble, for tests: a second connection to the file that
// makes chosen writes fail the way a full disk does, and a look at what the file holds.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs.h"

namespace StoreFaults {

inline std::filesystem::path TempDir(const std::string& name) {
  std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("fishing-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

inline bool Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// From now on storing `key` fails, and with it the whole transaction it is part of.
inline bool FailWritesOf(const std::string& path, const std::string& key) {
  static int n = 0;
  return Exec(path, "CREATE TRIGGER fault_" + std::to_string(++n) +
                        " BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
                        "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
}

// Every write fails, deletes too.
inline bool FailEverything(const std::string& path) {
  return Exec(path,
              "CREATE TRIGGER fault_ins BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
              "CREATE TRIGGER fault_del BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
}

// Space is free again: every fault goes.
inline bool Heal(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_stmt* q = nullptr;
  std::string drops;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'", -1, &q, nullptr);
  while (sqlite3_step(q) == SQLITE_ROW)
    drops += "DROP TRIGGER " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + ";";
  sqlite3_finalize(q);
  bool ok = sqlite3_exec(db, drops.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// What the file holds, read by a connection of its own (kind 0 int, 1 float, 2 text).
inline std::map<std::string, PrefStore::Value> Rows(const std::string& path) {
  std::map<std::string, PrefStore::Value> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &q, nullptr) == SQLITE_OK) {
    while (sqlite3_step(q) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      switch (sqlite3_column_int(q, 1)) {
        case 0: out[key] = static_cast<int32_t>(sqlite3_column_int64(q, 2)); break;
        case 1: out[key] = static_cast<float>(sqlite3_column_double(q, 2)); break;
        default: {
          const unsigned char* t = sqlite3_column_text(q, 2);
          out[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(q, 2)));
        }
      }
    }
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  return out;
}

}  // namespace StoreFaults
