#include "server/sqlite_database.h"

#include "server/gathering_vfs.h"

#include <sqlite3.h>

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <unordered_map>

namespace gameserver {

namespace {

constexpr int kCheckpointFrames = 1000;  // new log frames that wake the checkpoint thread
constexpr int kRestartFrames = 16000;    // a log this long (about 64 MB) is started over

// Waits for a lock held by a short transaction in small steps rather than the default
// handler's milliseconds, then more slowly; gives up after about five seconds.
int waitForLock(void*, int attempt) {
  if (attempt < 200) {
    std::this_thread::sleep_for(std::chrono::microseconds(25));
    return 1;
  }
  if (attempt > 200 + 5000) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

// "$3" placeholders become "?3", which SQLite binds by number.
std::string toSqlitePlaceholders(const std::string& sql) {
  std::string out = sql;
  for (char& c : out) {
    if (c == '$') c = '?';
  }
  return out;
}

}  // namespace

class SqliteSession : public Session {
 public:
  explicit SqliteSession(sqlite3* db) : db_(db) {}
  ~SqliteSession() override {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
  }

  Rows query(const std::string& sql, const std::vector<Value>& params) override {
    sqlite3_stmt* stmt = prepare(sql, params);
    Rows rows;
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) fail(stmt, rc);
      Row row;
      int n = sqlite3_column_count(stmt);
      row.cells.reserve(n);
      for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
          case SQLITE_INTEGER: row.cells.emplace_back(int64_t{sqlite3_column_int64(stmt, i)}); break;
          case SQLITE_FLOAT: row.cells.emplace_back(sqlite3_column_double(stmt, i)); break;
          case SQLITE_NULL: row.cells.emplace_back(std::monostate{}); break;
          default: {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            int size = sqlite3_column_bytes(stmt, i);
            row.cells.emplace_back(std::string(reinterpret_cast<const char*>(text), size));
          }
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);  // texts are bound without a copy: let go of them
    return rows;
  }

  int64_t execute(const std::string& sql, const std::vector<Value>& params) override {
    query(sql, params);
    return sqlite3_changes64(db_);
  }

  sqlite3* handle() const { return db_; }

  void plain(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "sqlite error";
      sqlite3_free(error);
      throw DbError(message);
    }
  }

 private:
  sqlite3_stmt* prepare(const std::string& sql, const std::vector<Value>& params) {
    sqlite3_stmt*& stmt = statements_[sql];
    if (!stmt) {
      std::string converted = toSqlitePlaceholders(sql);
      if (sqlite3_prepare_v3(db_, converted.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
          SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        statements_.erase(sql);
        throw DbError(message + " in: " + sql);
      }
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) {
      int index = static_cast<int>(i) + 1;
      const Value& v = params[i];
      int rc = SQLITE_OK;
      if (auto p = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *p);
      else if (auto p = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt, index, *p);
      else if (auto p = std::get_if<std::string>(&v))
        rc = sqlite3_bind_text(stmt, index, p->data(), static_cast<int>(p->size()), SQLITE_STATIC);
      else rc = sqlite3_bind_null(stmt, index);
      if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(db_));
    }
    return stmt;
  }

  [[noreturn]] void fail(sqlite3_stmt* stmt, int rc) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    int primary = rc & 0xff;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
      throw DbError(message, DbError::Kind::UniqueViolation);
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw DbError(message, DbError::Kind::Retryable);
    throw DbError(message);
  }

  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

SqliteDatabase::SqliteDatabase(const std::string& path, int readers) : path_(path) {
  writer_ = openSession(true);
  writer_->plain("PRAGMA journal_mode=WAL");
  if (readers < 1) readers = 1;
  for (int i = 0; i < readers; ++i) {
    readers_.push_back(openSession(false));
    freeReaders_.push_back(readers_.back().get());
  }
  checkpointer_ = openSession(false);
  sqlite3_wal_autocheckpoint(writer_->handle(), 0);
  sqlite3_wal_hook(
      writer_->handle(),
      [](void* self, sqlite3*, const char*, int pages) {
        auto* db = static_cast<SqliteDatabase*>(self);
        std::lock_guard<std::mutex> lock(db->queueMutex_);
        // The log starts again from its beginning after a complete checkpoint.
        db->framesSinceCheckpoint_ += pages >= db->walPages_ ? pages - db->walPages_ : pages;
        db->walPages_ = pages;
        if (db->framesSinceCheckpoint_ >= kCheckpointFrames) db->checkpointDue_.notify_one();
        return SQLITE_OK;
      },
      this);
  checkpointThread_ = std::thread([this] { checkpointLoop(); });
}

SqliteDatabase::~SqliteDatabase() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
  }
  checkpointDue_.notify_all();
  checkpointThread_.join();
  sqlite3_wal_hook(writer_->handle(), nullptr, nullptr);
}

void SqliteDatabase::checkpointLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      checkpointDue_.wait(lock, [&] { return stopping_ || (framesSinceCheckpoint_ >= kCheckpointFrames && !restarting_); });
      if (stopping_) return;
      framesSinceCheckpoint_ = 0;
      checkpointing_ = true;
    }
    // Passive: copies what no reader still needs, never blocks the writer.
    sqlite3_wal_checkpoint_v2(checkpointer_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    std::lock_guard<std::mutex> lock(queueMutex_);
    checkpointing_ = false;
  }
}

void SqliteDatabase::restartLogIfLong() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (walPages_ < kRestartFrames || checkpointing_) return;
    restarting_ = true;
  }
  // The checkpoint thread has copied most of the log already; this copies the rest and
  // waits for readers still on the log, so the next commit starts it from the beginning.
  int rc = SQLITE_OK;
  {
    std::lock_guard<std::mutex> lock(writerMutex_);
    rc = sqlite3_wal_checkpoint_v2(writer_->handle(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  }
  std::lock_guard<std::mutex> lock(queueMutex_);
  restarting_ = false;
  if (rc == SQLITE_OK) {
    walPages_ = 0;
    framesSinceCheckpoint_ = 0;
  }
}

std::unique_ptr<SqliteSession> SqliteDatabase::openSession(bool writer) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (writer) flags |= SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path_.c_str(), &db, flags, gatheringVfsName()) != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    throw DbError("cannot open " + path_ + ": " + message);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_handler(db, waitForLock, nullptr);
  auto session = std::make_unique<SqliteSession>(db);
  // NORMAL in WAL mode: a commit is in the file before the reply goes out, so a killed
  // process loses nothing; only a power cut may drop the last commits, never corrupt.
  session->plain("PRAGMA synchronous=NORMAL");
  session->plain("PRAGMA foreign_keys=ON");
  session->plain("PRAGMA temp_store=MEMORY");  // savepoint journals stay off the disk
  // Pages are read from the system's cache through a mapping, shared by every connection,
  // instead of a copy per connection: with a million players the table is far larger than
  // a connection's own cache. The writer keeps a larger cache of its own for the pages
  // it changes between checkpoints.
  session->plain("PRAGMA mmap_size=17179869184");
  if (writer) session->plain("PRAGMA cache_size=-65536");
  return session;
}

void SqliteDatabase::read(const std::function<void(Session&)>& fn) {
  SqliteSession* session = nullptr;
  {
    std::unique_lock<std::mutex> lock(poolMutex_);
    poolFree_.wait(lock, [&] { return !freeReaders_.empty(); });
    session = freeReaders_.back();
    freeReaders_.pop_back();
  }
  auto giveBack = [&] {
    std::lock_guard<std::mutex> lock(poolMutex_);
    freeReaders_.push_back(session);
    poolFree_.notify_one();
  };
  try {
    session->plain("BEGIN");
    fn(*session);
    session->plain("COMMIT");
  } catch (...) {
    try {
      session->plain("ROLLBACK");
    } catch (...) {
    }
    giveBack();
    throw;
  }
  giveBack();
}

namespace {

constexpr uint32_t kPending = 0;  // queued, its caller asleep or about to be
constexpr uint32_t kDone = 1;     // committed (or failed): the caller may return
constexpr uint32_t kLead = 2;     // the caller is to commit the queue's next batch

void futexWait(std::atomic<uint32_t>& word, uint32_t expected) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

// Safe on a word whose owner may already have gone: a private futex wake only looks
// the address up among sleepers and never reads the memory; a sleeper that reuses the
// address wakes at worst once for nothing and looks again.
void futexWake(std::atomic<uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

}  // namespace

// Group commit without a writer thread: a caller that finds nobody committing commits
// the queue's batch itself, so a write alone costs no hand-over between threads. Callers
// arriving meanwhile queue and sleep (no spinning); the leader wakes them all once their
// commit is in the file, and hands the lead to the oldest still waiting. The batch is
// whatever queued during the last commit, so it grows with the load by itself.
void SqliteDatabase::write(const std::function<void(Session&)>& fn) {
  WriteJob job;
  job.fn = &fn;
  bool lead = false;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(&job);
    if (!committing_) lead = committing_ = true;
  }
  for (;;) {
    if (lead) {
      commitQueued(&job);  // returns once our own write is in
      break;
    }
    uint32_t state;
    while ((state = job.state.load(std::memory_order_acquire)) == kPending) futexWait(job.state, kPending);
    if (state == kDone) break;
    job.state.store(kPending, std::memory_order_relaxed);  // handed the lead: our job is still queued
    lead = true;
  }
  if (job.error) std::rethrow_exception(job.error);
}

void SqliteDatabase::commitQueued(WriteJob* own) {
  // A leader whose own write is done commits a few more batches before it hands over:
  // on a busy machine the next leader may wait for a processor, and the writes with it.
  constexpr int kLeadRounds = 4;
  std::vector<WriteJob*> batch;
  batch.reserve(16);
  for (int round = 1;; ++round) {
    batch.clear();
    joinQueued(batch);
    commitBatch(batch);
    // The caller may return (and its job vanish) as soon as it sees kDone; a wake-up
    // needs only the address. Every caller is woken at once rather than each by the one
    // before: a chain made the last of a batch wait for every wake-up before its own.
    for (WriteJob* job : batch) job->state.store(kDone, std::memory_order_release);
    for (WriteJob* job : batch) {
      if (job != own) futexWake(job->state);
    }
    WriteJob* next = nullptr;
    {
      std::lock_guard<std::mutex> lock(queueMutex_);
      if (queue_.empty()) committing_ = false;
      else next = queue_.front();
    }
    if (!next) break;
    if (own->state.load(std::memory_order_relaxed) != kDone || round < kLeadRounds) continue;
    next->state.store(kLead, std::memory_order_release);
    futexWake(next->state);
    break;
  }
  restartLogIfLong();
}

// The statements that frame a batch are prepared once, like every other statement.
void SqliteDatabase::commitBatch(std::vector<WriteJob*>& batch) {
  std::lock_guard<std::mutex> lock(writerMutex_);
  try {
    writer_->execute("BEGIN IMMEDIATE", {});
    // Writes seldom fail, so the batch runs bare first, and writes that queue while it
    // runs join it before the commit. Only when one throws is everything rolled back and
    // run again with each write in its own savepoint (a savepoint keeps a copy of every
    // page it changes). A write may so run twice, as on PostgreSQL after a
    // serialization failure.
    std::exception_ptr failure;
    for (size_t i = 0; !failure;) {
      for (; i < batch.size(); ++i) {
        try {
          (*batch[i]->fn)(*writer_);
        } catch (...) {
          failure = std::current_exception();
          break;
        }
      }
      if (failure || !joinQueued(batch)) break;
    }
    if (!failure) {
      writer_->execute("COMMIT", {});
      return;
    }
    writer_->plain("ROLLBACK");
    if (batch.size() == 1) {
      batch[0]->error = failure;
      return;
    }
    writer_->execute("BEGIN IMMEDIATE", {});
    for (WriteJob* job : batch) {
      writer_->execute("SAVEPOINT job", {});
      try {
        (*job->fn)(*writer_);
        writer_->execute("RELEASE job", {});
      } catch (...) {
        job->error = std::current_exception();
        writer_->plain("ROLLBACK TO job");
        writer_->plain("RELEASE job");
      }
    }
    writer_->execute("COMMIT", {});
  } catch (...) {
    // The commit itself failed: nothing of the batch is stored, so every job fails.
    std::exception_ptr error = std::current_exception();
    try {
      writer_->plain("ROLLBACK");
    } catch (...) {
    }
    for (WriteJob* job : batch) {
      if (!job->error) job->error = error;
    }
  }
}

bool SqliteDatabase::joinQueued(std::vector<WriteJob*>& batch) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  size_t before = batch.size();
  while (!queue_.empty() && batch.size() < kMaxBatch) {
    batch.push_back(queue_.front());
    queue_.pop_front();
  }
  return batch.size() > before;
}

void SqliteDatabase::raw(const std::function<void(Session&)>& fn) {
  std::lock_guard<std::mutex> lock(writerMutex_);
  fn(*writer_);
}

}  // namespace gameserver
