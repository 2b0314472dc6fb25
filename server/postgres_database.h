#pragma once
// PostgreSQL backend through libpq: a pool of connections, statements prepared once per
// connection. Several server processes may share one database; every read-modify-write
// locks its rows, so they agree.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/database.h"

namespace gameserver {

class PostgresSession;

class PostgresDatabase : public Database {
 public:
  PostgresDatabase(const std::string& conninfo, int connections);
  ~PostgresDatabase() override;
  Dialect dialect() const override { return Dialect::Postgres; }
  void read(const std::function<void(Session&)>& fn) override;
  void write(const std::function<void(Session&)>& fn) override;
  void writeCopy(const std::function<void(Session&)>& fn) override;
  void raw(const std::function<void(Session&)>& fn) override;

 private:
  PostgresSession* lease();
  void giveBack(PostgresSession* session);
  // begin: the statement that opens it; nullptr for a write that waits for its flush.
  void transaction(const char* begin, const std::function<void(Session&)>& fn);

  std::string conninfo_;
  std::mutex mutex_;
  std::condition_variable free_;
  std::vector<std::unique_ptr<PostgresSession>> sessions_;
  std::vector<PostgresSession*> idle_;
};

}  // namespace gameserver
