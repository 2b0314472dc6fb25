#include "platform/desktop/sqlite_pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>

#include "platform/log.h"

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// "YYYYMMDD-HHMMSS" of the local clock, for the name of a set-aside file.
std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A value of one row, or false when the row cannot be one (no key, a value of the wrong kind).
bool RowValue(sqlite3_stmt* q, int kindCol, PrefStore::Value& out) {
  const int type = sqlite3_column_type(q, kindCol + 1);
  switch (sqlite3_column_int(q, kindCol)) {
    case kInt:
      if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return false;
      out = static_cast<int32_t>(sqlite3_column_int64(q, kindCol + 1));
      return true;
    case kFloat:
      if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return false;
      out = static_cast<float>(sqlite3_column_double(q, kindCol + 1));
      return true;
    default: {
      const unsigned char* t = sqlite3_column_text(q, kindCol + 1);
      int n = sqlite3_column_bytes(q, kindCol + 1);
      out = t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
      return true;
    }
  }
}

bool NonEmptyFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string* error) {
  std::unique_ptr<SqlitePrefStore> s(new SqlitePrefStore());
  s->path_ = path;
  OpenReport& report = s->report_;
  const bool existed = FileExists(path);
  std::string why;
  ReadResult read = ReadResult::Unreadable;
  if (s->OpenFile(&why)) read = s->ReadAll(&why);

  if (read == ReadResult::Unreadable && existed) {
    // Storage would not serve the file (a full disk cannot even map its log, a permission):
    // nothing says it is damaged, so it stays where it is, read from a copy of its bytes.
    // When that copy is the whole profile the file is opened again at the first write;
    // otherwise it is never written over.
    s->Close();
    const bool whole = s->Salvage() && !NonEmptyFile(path + "-wal");
    s->fileInMemory_ = whole;
    if (!whole) {
      s->readOnly_ = true;
      report.readError = true;
    }
    report.detail = why;
    if (error) *error = why;
    return s;
  }

  if (read == ReadResult::Busy) {
    // Another running game holds the file: play on what was read, never write over it.
    s->readOnly_ = true;
    report.readError = true;
    report.detail = why;
    if (error) *error = why;
    return s;
  }
  if (read == ReadResult::Damaged && (existed || s->db_)) {
    s->Close();
    if (existed) s->Salvage();
    report.detail = why;
    if (existed && !s->MoveAside()) {
      // Neither readable nor movable (a read-only folder): leave it exactly as it is.
      s->readOnly_ = true;
      report.readError = true;
      if (error) *error = why + "; it cannot be moved aside";
      return s;
    }
    report.setAside = existed;
    report.rowsRecovered = static_cast<int>(s->values().size());
    if (s->OpenFile(&why) && s->Prepare()) {
      std::vector<Change> all;
      for (const auto& [key, value] : s->values()) all.push_back(Change{&key, &value});
      if (!all.empty()) s->Persist(false, all);
    }
    if (error) *error = report.detail;
    return s;
  }
  if (!s->db_ || !s->Prepare()) {
    // Nothing to read and nowhere to write yet (a full disk at the first start): the first
    // write that storage takes creates the file.
    report.detail = why.empty() && s->db_ ? sqlite3_errmsg(s->db_) : why;
    if (error) *error = report.detail;
    return s;
  }
  if (report.rowsLost > 0) {
    // Rows without a key can never be read back: they go, the rest of the file stays.
    s->Exec("DELETE FROM prefs WHERE key IS NULL");
  }
  return s;
}

bool SqlitePrefStore::OpenFile(std::string* error) {
  Close();
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open " + path_;
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

SqlitePrefStore::ReadResult SqlitePrefStore::ReadAll(std::string* error) {
  auto fail = [&](int rc) {
    if (error) *error = sqlite3_errmsg(db_);
    if (IsBusy(rc)) return ReadResult::Busy;
    const int code = rc & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? ReadResult::Damaged : ReadResult::Unreadable;
  };
  sqlite3_stmt* q = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(q);
  bool intact = rc == SQLITE_ROW && sqlite3_column_text(q, 0) &&
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
  std::string check = rc == SQLITE_ROW && sqlite3_column_text(q, 0)
                          ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0))
                          : "";
  sqlite3_finalize(q);
  // A file that is no database at all, or one another game holds, ends here; a damaged one
  // is still read for whatever its pages give.
  if (rc != SQLITE_ROW && fail(rc) != ReadResult::Damaged) return fail(rc);
  if (rc != SQLITE_ROW && check.empty()) check = sqlite3_errmsg(db_);

  rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q, nullptr);
  if (rc != SQLITE_OK) {
    // A new file has no table yet; any other refusal is damage.
    sqlite3_stmt* t = nullptr;
    bool none = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1, &t, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(t) == SQLITE_DONE;
    sqlite3_finalize(t);
    if (none && intact) return ReadResult::Ok;
    return fail(rc);
  }
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    Value v;
    const unsigned char* key = sqlite3_column_text(q, 0);
    if (!key || !RowValue(q, 1, v)) {
      ++report_.rowsLost;
      continue;
    }
    Loaded(std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(q, 0))),
           std::move(v));
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) return fail(rc);
  if (!intact) {
    if (error) *error = "the saved game is damaged (" + check + ")";
    return ReadResult::Damaged;
  }
  return ReadResult::Ok;
}

bool SqlitePrefStore::Salvage() {
  // A copy in memory, grown back to the length its header gives (a truncated file reads as
  // one whose lost pages are empty), read without its journal.
  std::string bytes;
  if (FILE* f = std::fopen(path_.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() < (size_t{1} << 30)) bytes.append(buf, n);
    std::fclose(f);
  }
  static const char kMagic[] = "SQLite format 3";
  if (bytes.size() < 100 || bytes.compare(0, sizeof kMagic, std::string(kMagic, sizeof kMagic)) != 0) return false;
  auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
  uint32_t pageSize = byte(16) << 8 | byte(17);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
  const uint64_t pages = byte(28) << 24 | byte(29) << 16 | byte(30) << 8 | byte(31);
  uint64_t size = std::max<uint64_t>(bytes.size(), pages * pageSize);
  size = (size + pageSize - 1) / pageSize * pageSize;
  if (size > (uint64_t{1} << 30)) return false;
  bytes.resize(static_cast<size_t>(size), '\0');
  bytes[18] = bytes[19] = 1;  // the rollback journal: a copy in memory has no log beside it

  sqlite3* mem = nullptr;
  if (sqlite3_open(":memory:", &mem) != SQLITE_OK) {
    sqlite3_close(mem);
    return false;
  }
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!image) {
    sqlite3_close(mem);
    return false;
  }
  std::memcpy(image, bytes.data(), bytes.size());
  if (sqlite3_deserialize(mem, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                          static_cast<sqlite3_int64>(bytes.size()),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    sqlite3_close(mem);
    return false;
  }
  // The table's own pages in order, as far as they go.
  sqlite3_stmt* q = nullptr;
  int rc = SQLITE_ERROR;
  if (sqlite3_prepare_v2(mem, "SELECT key, kind, value FROM prefs NOT INDEXED", -1, &q, nullptr) == SQLITE_OK) {
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      Value v;
      const unsigned char* key = sqlite3_column_text(q, 0);
      if (!key || !RowValue(q, 1, v)) continue;
      std::string k(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
      if (!HasKey(k)) Loaded(k, std::move(v));
    }
  }
  sqlite3_finalize(q);
  const bool whole = rc == SQLITE_DONE;
  // The key index lies on pages of its own: keys the scan could not reach are looked up one
  // by one, so a damaged page costs the rows on it and no more.
  std::vector<std::string> keys;
  q = nullptr;
  if (sqlite3_prepare_v2(mem, "SELECT key FROM prefs ORDER BY key", -1, &q, nullptr) == SQLITE_OK) {
    while (sqlite3_step(q) == SQLITE_ROW)
      if (const unsigned char* k = sqlite3_column_text(q, 0))
        keys.emplace_back(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
  }
  sqlite3_finalize(q);
  q = nullptr;
  if (sqlite3_prepare_v2(mem, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
    for (const std::string& key : keys) {
      if (HasKey(key)) continue;
      sqlite3_reset(q);
      sqlite3_bind_text(q, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      Value v;
      if (sqlite3_step(q) == SQLITE_ROW && RowValue(q, 0, v))
        Loaded(key, std::move(v));
      else
        ++report_.rowsLost;
    }
  }
  sqlite3_finalize(q);
  sqlite3_close(mem);
  return whole;
}

bool SqlitePrefStore::MoveAside() {
  std::string aside = path_ + ".damaged-" + Stamp();
  for (int n = 2; FileExists(aside); ++n) aside = path_ + ".damaged-" + Stamp() + "-" + std::to_string(n);
  if (std::rename(path_.c_str(), aside.c_str()) != 0) return false;
  // The journal files belong to the damaged file: a new file must not replay them.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string from = path_ + suffix;
    if (FileExists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
  }
  report_.setAsidePath = aside;
  return true;
}

bool SqlitePrefStore::Prepare() {
  if (upsert_ && remove_) return true;
  // Without the write-ahead log (a file system that cannot map it) the plain journal works too.
  Exec("PRAGMA journal_mode=WAL");
  if (!Exec("PRAGMA synchronous=FULL") ||
      !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))
    return false;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    return false;
  }
  return true;
}

bool SqlitePrefStore::Exec(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void SqlitePrefStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

SqlitePrefStore::~SqlitePrefStore() { Close(); }

bool SqlitePrefStore::Persist(bool clearFirst, const std::vector<Change>& changes) {
  std::string why;
  bool ok = false;
  if (readOnly_) {
    why = "the saved game could not be read completely, so it is not written over";
  } else if (!db_ && ((FileExists(path_) && !fileInMemory_) || !OpenFile(&why))) {
    if (why.empty()) why = "cannot open " + path_;
  } else if (!Prepare()) {
    why = sqlite3_errmsg(db_);
  } else if (!Exec("BEGIN IMMEDIATE")) {
    why = sqlite3_errmsg(db_);
  } else {
    ok = !clearFirst || Exec("DELETE FROM prefs");
    for (size_t i = 0; ok && i < changes.size(); ++i) {
      const std::string& key = *changes[i].key;
      sqlite3_stmt* st = changes[i].value ? upsert_ : remove_;
      sqlite3_reset(st);
      sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const Value* v = changes[i].value) {
        if (auto* n = std::get_if<int32_t>(v)) {
          sqlite3_bind_int(st, 2, kInt);
          sqlite3_bind_int64(st, 3, *n);
        } else if (auto* f = std::get_if<float>(v)) {
          sqlite3_bind_int(st, 2, kFloat);
          sqlite3_bind_double(st, 3, static_cast<double>(*f));
        } else {
          const std::string& s = std::get<std::string>(*v);
          sqlite3_bind_int(st, 2, kString);
          sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
      }
      ok = sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
    }
    ok = ok && Exec("COMMIT");
    if (!ok) {
      why = sqlite3_errmsg(db_);
      Exec("ROLLBACK");
    }
  }
  if (ok) {
    if (!lastError_.empty()) std::fprintf(stderr, "fishing: the saved game is written again\n");
    lastError_.clear();
    return true;
  }
  if (lastError_.empty())
    std::fprintf(stderr,
                 "fishing: progress cannot be saved (%s); it is kept in memory and written at the next save point\n",
                 why.c_str());
  lastError_ = why.empty() ? "write refused" : why;
  return false;
}
