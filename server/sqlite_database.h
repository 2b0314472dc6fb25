#pragma once
// SQLite backend: one file in WAL mode, a small pool of reader connections and one
// writer connection, driven by one caller at a time on behalf of all that wait. Writes
// that arrive together share a commit (one that fails is taken back alone: the batch is
// then run again with each write in its own savepoint); a write returns only once its
// commit is in the file, so acknowledged writes survive a killed process.

#include <atomic>
#include <cstdint>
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
    // A futex word: kPending, then kDone when committed, or kLead when its caller is to
    // commit the next batch. After storing kDone the leader uses only its address, to wake.
    std::atomic<uint32_t> state{0};
  };
  static constexpr size_t kMaxBatch = 128;
  std::unique_ptr<SqliteSession> openSession(bool writer);
  // Commits the batch at the head of the queue, then hands the lead on.
  void commitQueued(WriteJob* own);
  void checkpointLoop();
  void commitBatch(std::vector<WriteJob*>& batch);
  // Moves what queued meanwhile into the batch; false when nothing did.
  bool joinQueued(std::vector<WriteJob*>& batch);
  void restartLogIfLong();

  std::string path_;
  std::mutex writerMutex_;  // held while the writer connection is in use
  std::unique_ptr<SqliteSession> writer_;
  std::mutex queueMutex_;
  std::deque<WriteJob*> queue_;
  bool committing_ = false;  // a caller leads: new jobs wait for its hand-over
  bool stopping_ = false;
  // Checkpoints (which wait for the disk) run on their own connection and thread, so a
  // write seldom waits for one. Under steady writes a passive checkpoint never catches
  // up with the log, and the log only starts again from its beginning once it has; so
  // when the log has grown long the writer itself finishes the (by then short) rest
  // between two batches and the log starts over.
  std::unique_ptr<SqliteSession> checkpointer_;
  std::condition_variable checkpointDue_;
  int walPages_ = 0;          // frames in the log after the last commit
  int framesSinceCheckpoint_ = 0;
  bool checkpointing_ = false;  // the checkpoint thread is copying
  bool restarting_ = false;     // the writer is finishing a checkpoint
  std::thread checkpointThread_;
  std::mutex poolMutex_;
  std::condition_variable poolFree_;
  std::vector<std::unique_ptr<SqliteSession>> readers_;
  std::vector<SqliteSession*> freeReaders_;
};

}  // namespace gameserver
