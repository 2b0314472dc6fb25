#pragma once
// Storage behind one small interface, so the game logic writes its SQL once for both
// SQLite and PostgreSQL. Statements use $1, $2 ... placeholders; every statement is
// prepared once per connection and reused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace gameserver {

using Value = std::variant<std::monostate, int64_t, double, std::string>;

// One result row; cells keep the type the backend reported (PostgreSQL gives text).
struct Row {
  std::vector<Value> cells;
  bool isNull(size_t i) const;
  int64_t asInt(size_t i) const;
  double asDouble(size_t i) const;
  std::string asText(size_t i) const;
};
using Rows = std::vector<Row>;

class DbError : public std::runtime_error {
 public:
  enum class Kind { Other, UniqueViolation, Retryable };
  DbError(const std::string& message, Kind kind = Kind::Other)
      : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

enum class Dialect { Sqlite, Postgres };

// One connection, lent to one caller at a time.
class Session {
 public:
  virtual ~Session() = default;
  virtual Rows query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
  // Runs a statement and returns the number of rows it changed.
  virtual int64_t execute(const std::string& sql, const std::vector<Value>& params = {}) = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  virtual Dialect dialect() const = 0;
  // Runs fn in one read transaction (a consistent snapshot).
  virtual void read(const std::function<void(Session&)>& fn) = 0;
  // Runs fn in one write transaction: committed when fn returns, rolled back when it
  // throws. Deadlocks and serialization failures are retried a few times.
  virtual void write(const std::function<void(Session&)>& fn) = 0;
  // A write of data its client keeps too and sends again (the profile copy): once the
  // database has it, the reply need not wait for the disk. A killed server still loses
  // none of it; a crash of the database host may lose the last fraction of a second.
  // On PostgreSQL each statement of fn commits by itself (no transaction round trips), so
  // fn must make its change in a single statement.
  virtual void writeCopy(const std::function<void(Session&)>& fn) { write(fn); }
  // Runs fn outside any transaction (schema statements that manage their own).
  virtual void raw(const std::function<void(Session&)>& fn) = 0;

  // " FOR UPDATE" where rows must be locked explicitly; SQLite's writer lock covers it.
  const char* lockRows() const { return dialect() == Dialect::Postgres ? " FOR UPDATE" : ""; }
};

// "sqlite:PATH" or "postgres:CONNINFO". Throws DbError when the database cannot be opened.
std::unique_ptr<Database> openDatabase(const std::string& url, int connections);

}  // namespace gameserver
