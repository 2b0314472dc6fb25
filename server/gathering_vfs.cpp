#include "server/gathering_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace gameserver {

namespace {

// SQLite's log layout: a frame is a 24-byte header, then the page; bytes 4-7 of a
// frame's header hold the database's size in pages after the commit on a commit's last
// frame, and zero on every other frame.
constexpr int kFrameHeaderBytes = 24;
constexpr size_t kMaxGathered = size_t{1} << 20;  // a bigger transaction writes in steps
// The default layer writes at most 128 KB less a byte per call (it masks the length).
constexpr size_t kMaxWrite = size_t{64} << 10;

std::atomic<int64_t> commitFlushes{0};
std::atomic<int64_t> otherFlushes{0};
std::atomic<int64_t> lateFlushes{0};

sqlite3_vfs* base = nullptr;  // the system's default layer, which does the real work

struct File {
  sqlite3_file self;     // first: SQLite sees this
  sqlite3_file* real;    // the default layer's file, placed right after this struct
  const char* name;      // a database's name as SQLite passed it: pairs it with its log
  File* log = nullptr;   // a database's open log (same connection)
  File* owner = nullptr; // a log's database; a log without one is written through
  std::vector<char> gathered;
  sqlite3_int64 gatheredAt = 0;  // the log offset of gathered[0]
  bool commitHeaderSeen = false;  // the next write is a commit's last page
};

size_t fileHeaderBytes() { return (sizeof(File) + 15) / 16 * 16; }

std::mutex openDatabasesMutex;
std::vector<File*> openDatabases;

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods& realMethods(File* f) { return *f->real->pMethods; }

int flush(File* log, std::atomic<int64_t>& counter) {
  if (log->gathered.empty()) return SQLITE_OK;
  int rc = SQLITE_OK;
  for (size_t at = 0; at < log->gathered.size() && rc == SQLITE_OK; at += kMaxWrite) {
    size_t n = std::min(kMaxWrite, log->gathered.size() - at);
    rc = realMethods(log).xWrite(log->real, log->gathered.data() + at, static_cast<int>(n),
                                 log->gatheredAt + static_cast<sqlite3_int64>(at));
  }
  log->gathered.clear();
  log->commitHeaderSeen = false;
  counter.fetch_add(1, std::memory_order_relaxed);
  return rc;
}

int flushOther(File* log) { return flush(log, otherFlushes); }

// Called where SQLite is about to let other connections see the log: anything still
// gathered must be in the file first. SQLite offers no way to fail here, and a log
// index that names frames missing from the file must never be published: a process
// that ends here has acknowledged nothing of the commit, and the next one rebuilds the
// index from what the file holds.
void flushBeforePublish(File* database) {
  File* log = database->log;
  if (!log || log->gathered.empty()) return;
  if (flush(log, lateFlushes) != SQLITE_OK) std::abort();
}

// --- the log ------------------------------------------------------------------------

int logClose(sqlite3_file* f) {
  File* log = of(f);
  int rc = flushOther(log);
  if (log->owner) log->owner->log = nullptr;
  int closed = realMethods(log).xClose(log->real);
  log->~File();
  return rc != SQLITE_OK ? rc : closed;
}

int logRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  File* log = of(f);
  int rc = flushOther(log);
  return rc != SQLITE_OK ? rc : realMethods(log).xRead(log->real, buffer, amount, offset);
}

int logWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  File* log = of(f);
  if (!log->owner) return realMethods(log).xWrite(log->real, data, amount, offset);
  if (!log->gathered.empty() && offset != log->gatheredAt + static_cast<sqlite3_int64>(log->gathered.size())) {
    // Not a continuation (a page rewritten in place): what is gathered goes first.
    int rc = flushOther(log);
    if (rc != SQLITE_OK) return rc;
    return realMethods(log).xWrite(log->real, data, amount, offset);
  }
  if (log->gathered.empty()) log->gatheredAt = offset;
  const char* bytes = static_cast<const char*>(data);
  log->gathered.insert(log->gathered.end(), bytes, bytes + amount);
  if (log->commitHeaderSeen) return flush(log, commitFlushes);  // the commit's last page is in
  if (amount == kFrameHeaderBytes && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0) {
    log->commitHeaderSeen = true;
  } else if (log->gathered.size() >= kMaxGathered) {
    return flushOther(log);
  }
  return SQLITE_OK;
}

int logTruncate(sqlite3_file* f, sqlite3_int64 size) {
  File* log = of(f);
  int rc = flushOther(log);
  return rc != SQLITE_OK ? rc : realMethods(log).xTruncate(log->real, size);
}

int logSync(sqlite3_file* f, int flags) {
  File* log = of(f);
  int rc = flushOther(log);
  return rc != SQLITE_OK ? rc : realMethods(log).xSync(log->real, flags);
}

int logFileSize(sqlite3_file* f, sqlite3_int64* size) {
  File* log = of(f);
  int rc = flushOther(log);
  return rc != SQLITE_OK ? rc : realMethods(log).xFileSize(log->real, size);
}

int logFileControl(sqlite3_file* f, int op, void* arg) {
  File* log = of(f);
  int rc = flushOther(log);
  return rc != SQLITE_OK ? rc : realMethods(log).xFileControl(log->real, op, arg);
}

// --- what both kinds pass straight on ------------------------------------------------

int passLock(sqlite3_file* f, int level) { return realMethods(of(f)).xLock(of(f)->real, level); }
int passUnlock(sqlite3_file* f, int level) { return realMethods(of(f)).xUnlock(of(f)->real, level); }
int passCheckReservedLock(sqlite3_file* f, int* out) {
  return realMethods(of(f)).xCheckReservedLock(of(f)->real, out);
}
int passSectorSize(sqlite3_file* f) { return realMethods(of(f)).xSectorSize(of(f)->real); }
int passDeviceCharacteristics(sqlite3_file* f) { return realMethods(of(f)).xDeviceCharacteristics(of(f)->real); }
int passShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realMethods(of(f)).xShmMap(of(f)->real, region, size, extend, out);
}
int passFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return realMethods(of(f)).xFetch(of(f)->real, offset, amount, out);
}
int passUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return realMethods(of(f)).xUnfetch(of(f)->real, offset, page);
}

// --- the database (its shared index is where a commit becomes visible) ---------------

int databaseClose(sqlite3_file* f) {
  File* database = of(f);
  if (database->log) {
    flushBeforePublish(database);
    database->log->owner = nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(openDatabasesMutex);
    for (size_t i = 0; i < openDatabases.size(); ++i) {
      if (openDatabases[i] == database) {
        openDatabases.erase(openDatabases.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  int rc = realMethods(database).xClose(database->real);
  database->~File();
  return rc;
}

int databaseRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return realMethods(of(f)).xRead(of(f)->real, buffer, amount, offset);
}
int databaseWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  return realMethods(of(f)).xWrite(of(f)->real, data, amount, offset);
}
int databaseTruncate(sqlite3_file* f, sqlite3_int64 size) { return realMethods(of(f)).xTruncate(of(f)->real, size); }
int databaseSync(sqlite3_file* f, int flags) {
  flushBeforePublish(of(f));
  return realMethods(of(f)).xSync(of(f)->real, flags);
}
int databaseFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return realMethods(of(f)).xFileSize(of(f)->real, size);
}
int databaseFileControl(sqlite3_file* f, int op, void* arg) {
  return realMethods(of(f)).xFileControl(of(f)->real, op, arg);
}
int databaseShmLock(sqlite3_file* f, int offset, int n, int flags) {
  flushBeforePublish(of(f));
  return realMethods(of(f)).xShmLock(of(f)->real, offset, n, flags);
}
void databaseShmBarrier(sqlite3_file* f) {
  flushBeforePublish(of(f));
  realMethods(of(f)).xShmBarrier(of(f)->real);
}
int databaseShmUnmap(sqlite3_file* f, int deleteFlag) {
  flushBeforePublish(of(f));
  return realMethods(of(f)).xShmUnmap(of(f)->real, deleteFlag);
}

const sqlite3_io_methods logMethods = {
    3,          logClose,          logRead,        logWrite,       logTruncate,
    logSync,    logFileSize,       passLock,       passUnlock,     passCheckReservedLock,
    logFileControl, passSectorSize, passDeviceCharacteristics, passShmMap, databaseShmLock,
    databaseShmBarrier, databaseShmUnmap, passFetch, passUnfetch};

const sqlite3_io_methods databaseMethods = {
    3,          databaseClose,     databaseRead,   databaseWrite,  databaseTruncate,
    databaseSync, databaseFileSize, passLock,      passUnlock,     passCheckReservedLock,
    databaseFileControl, passSectorSize, passDeviceCharacteristics, passShmMap, databaseShmLock,
    databaseShmBarrier, databaseShmUnmap, passFetch, passUnfetch};

int gatheringOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  bool isLog = (flags & SQLITE_OPEN_WAL) != 0;
  bool isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  if (!isLog && !isDatabase) return base->xOpen(base, name, f, flags, outFlags);  // journals, temp files
  File* file = new (f) File;
  file->self.pMethods = nullptr;
  file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + fileHeaderBytes());
  file->name = name;
  int rc = base->xOpen(base, name, file->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    if (file->real->pMethods) file->real->pMethods->xClose(file->real);
    file->~File();
    f->pMethods = nullptr;
    return rc;
  }
  std::lock_guard<std::mutex> lock(openDatabasesMutex);
  if (isDatabase) {
    openDatabases.push_back(file);
    file->self.pMethods = &databaseMethods;
    return SQLITE_OK;
  }
  // The log's name sits right after its database's name in the same block, so the
  // database it belongs to is the open one given that very name.
  const char* databaseName = name ? sqlite3_filename_database(name) : nullptr;
  for (File* database : openDatabases) {
    if (database->name == databaseName && !database->log) {
      database->log = file;
      file->owner = database;
      break;
    }
  }
  file->self.pMethods = &logMethods;
  return SQLITE_OK;
}

}  // namespace

const char* gatheringVfsName() {
  static sqlite3_vfs vfs;
  static std::once_flag once;
  std::call_once(once, [] {
    base = sqlite3_vfs_find(nullptr);
    vfs = *base;  // everything but opening a file is the default layer's own
    vfs.pNext = nullptr;
    vfs.zName = "fishing-gathering";
    vfs.szOsFile = static_cast<int>(fileHeaderBytes()) + base->szOsFile;
    vfs.xOpen = gatheringOpen;
    sqlite3_vfs_register(&vfs, 0);
  });
  return vfs.zName;
}

GatheringVfsStats gatheringVfsStats() {
  GatheringVfsStats stats;
  stats.commitFlushes = commitFlushes.load();
  stats.otherFlushes = otherFlushes.load();
  stats.lateFlushes = lateFlushes.load();
  return stats;
}

}  // namespace gameserver
