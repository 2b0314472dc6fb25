#pragma once
// SQLite backend: one file in WAL mode, a small pool of reader connections and one
// writer connection driven by one thread. Writes that arrive together share a commit
// (each in its own savepoint, so one failing leaves the others whole); a write returns
// only once its commit is in the file, so acknowledged writes survive a killed process.

#include <condition_variable>
#include <deque>
#include <exception>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "server/database.h"

struct sqlite3;

namespace gameserver {

class SqliteSession;

class SqliteDatabase : public Database {
 public:
  SqliteDatabase(const std::string& path, int readers);
  ~SqliteDatabase() override;
  Dialect dialect() const override { return Dialect::Sqlite; }
  void read(const std::function<void(Session&)>& fn) override;
  void write(const std::function<void(Session&)>& fn) override;
  void raw(const std::function<void(Session&)>& fn) override;

 private:
  struct WriteJob {
    const std::function<void(Session&)>* fn;
    std::exception_ptr error;
    bool done = false;
  };
  std::unique_ptr<SqliteSession> openSession(bool writer);
  void writerLoop();
  void checkpointLoop();
  void commitBatch(std::vector<WriteJob*>& batch);

  std::string path_;
  std::mutex writerMutex_;  // held while the writer connection is in use
  std::unique_ptr<SqliteSession> writer_;
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::condition_variable finished_;
  std::deque<WriteJob*> queue_;
  bool stopping_ = false;
  std::thread writerThread_;
  // Checkpoints (which wait for the disk) run on their own connection and thread, so a
  // write never waits for one.
  std::unique_ptr<SqliteSession> checkpointer_;
  std::condition_variable checkpointDue_;
  int walPages_ = 0;          // frames in the log after the last commit
  int framesSinceCheckpoint_ = 0;
  std::thread checkpointThread_;
  std::mutex poolMutex_;
  std::condition_variable poolFree_;
  std::vector<std::unique_ptr<SqliteSession>> readers_;
  std::vector<SqliteSession*> freeReaders_;
};

}  // namespace gameserver
