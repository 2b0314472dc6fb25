#pragma once
// SQLite backend: one file in WAL mode, one writer connection behind a mutex, a small
// pool of reader connections. Committed writes survive a killed process.

#include <condition_variable>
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
  std::unique_ptr<SqliteSession> openSession(bool writer);

  std::string path_;
  std::mutex writerMutex_;
  std::unique_ptr<SqliteSession> writer_;
  std::mutex poolMutex_;
  std::condition_variable poolFree_;
  std::vector<std::unique_ptr<SqliteSession>> readers_;
  std::vector<SqliteSession*> freeReaders_;
};

}  // namespace gameserver
