/*
 * Runs callers' functions on a pool of PostgreSQL connections, each lent to one caller at a time.
 * A session prepares a statement when it first meets its text, sends parameters as text and turns
 * a failed result into a DbError. The kind of that error decides whether transaction and writeCopy
 * run the function again, so a function passed to them may run up to five times and must bear the
 * repeat. The session goes back to the pool whether the function returns or throws.
 */
#include "server/postgres_database.h"

#include <libpq-fe.h>

#include <unordered_map>

#include "server/text_number.h"

namespace gameserver {

class PostgresSession : public Session {
 public:
  explicit PostgresSession(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      // The message is copied before PQfinish frees it. The destructor does not run when a
      // constructor throws, so the connection has to be closed here.
      std::string message = PQerrorMessage(conn_);
      PQfinish(conn_);
      conn_ = nullptr;
      throw DbError("cannot connect to PostgreSQL: " + message);
    }
    configure();
  }
  ~PostgresSession() override {
    if (conn_) PQfinish(conn_);
  }

  // Reads the state libpq remembers without asking the server, so a lost connection shows only
  // after a call on it has failed.
  bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }
  // The settings made by configure belong to the server session and must be made again. If the
  // reconnect fails, the session stays unhealthy and the next lease tries once more.
  void reset() {
    PQreset(conn_);
    statements_.clear();  // a new server session knows none of them
    if (healthy()) configure();
  }

  // Opens a write transaction whose commit waits for the flush as the server is set to.
  const char* beginWaiting() const { return beginWaiting_.c_str(); }

  Rows query(const std::string& sql, const std::vector<Value>& params) override {
    PGresult* result = run(sql, params);
    Rows rows;
    int n = PQntuples(result);
    int columns = PQnfields(result);
    rows.reserve(n);
    for (int r = 0; r < n; ++r) {
      Row row;
      row.cells.reserve(columns);
      for (int c = 0; c < columns; ++c) {
        // NULL becomes an empty variant, which keeps it apart from an empty string.
        if (PQgetisnull(result, r, c)) row.cells.emplace_back(std::monostate{});
        else row.cells.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
      }
      rows.push_back(std::move(row));
    }
    PQclear(result);
    return rows;
  }

  int64_t execute(const std::string& sql, const std::vector<Value>& params) override {
    PGresult* result = run(sql, params);
    // The count comes as text, empty for statements that count no rows, such as ANALYZE; these
    // yield 0.
    int64_t changed = parseInt(PQcmdTuples(result)).value_or(0);
    PQclear(result);
    return changed;
  }

  // Takes the simple path because PQexec accepts several statements in one string, as
  // beginWaiting_ holds; a prepared statement may hold just one.
  void plain(const char* sql) {
    PGresult* result = PQexec(conn_, sql);
    check(result);
    PQclear(result);
  }

 private:
  // Statements outside a transaction (the profile copies, see writeCopy) commit without
  // waiting for the flush; a transaction that must wait says so in its BEGIN, with the
  // server's own setting, in the same round trip.
  void configure() {
    plain("SET client_min_messages TO warning");
    std::string mode = "on";
    // Must be asked before the last line here turns the setting off, or write transactions would
    // take over "off" as well.
    PGresult* shown = PQexec(conn_, "SHOW synchronous_commit");
    check(shown);
    if (PQntuples(shown) == 1) mode = PQgetvalue(shown, 0, 0);
    PQclear(shown);
    // The word is pasted into SQL, so only known settings pass; another one falls back to "on".
    if (mode != "on" && mode != "off" && mode != "local" && mode != "remote_write" && mode != "remote_apply") mode = "on";
    beginWaiting_ = "BEGIN; SET LOCAL synchronous_commit TO " + mode;
    plain("SET synchronous_commit TO off");
  }

  // The SQL text is the key of the prepared statement, which lives as long as the connection:
  // varying values belong in params, not in the text. The caller must PQclear the result.
  PGresult* run(const std::string& sql, const std::vector<Value>& params) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
      std::string name = "s" + std::to_string(statements_.size());
      PGresult* prepared = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
      check(prepared);
      PQclear(prepared);
      found = statements_.emplace(sql, name).first;
    }
    // values points into texts, so texts gets its full size first and is not resized afterwards. A
    // parameter holding no value keeps its null pointer and is sent as NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
      const Value& v = params[i];
      if (auto p = std::get_if<int64_t>(&v)) texts[i] = std::to_string(*p);
      else if (auto p = std::get_if<double>(&v)) texts[i] = formatDouble(*p);
      else if (auto p = std::get_if<std::string>(&v)) texts[i] = *p;
      else continue;
      values[i] = texts[i].c_str();
    }
    PGresult* result = PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(params.size()),
                                      values.data(), nullptr, nullptr, 0);
    check(result);
    return result;
  }

  // Frees the result itself when it throws, after copying what it needs from it, so callers clear
  // a result only on success.
  void check(PGresult* result) {
    ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string sqlstate = state ? state : "";
    PQclear(result);
    // 23505 is a unique violation, 40001 a serialization failure and 40P01 a deadlock; after the
    // last two the same work may succeed when run again.
    if (sqlstate == "23505") throw DbError(message, DbError::Kind::UniqueViolation);
    if (sqlstate == "40001" || sqlstate == "40P01") throw DbError(message, DbError::Kind::Retryable);
    throw DbError(message);
  }

  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> statements_;
  std::string beginWaiting_ = "BEGIN";
};

PostgresDatabase::PostgresDatabase(const std::string& conninfo, int connections) : conninfo_(conninfo) {
  // With no session at all, lease would wait forever.
  if (connections < 1) connections = 1;
  for (int i = 0; i < connections; ++i) {
    sessions_.push_back(std::make_unique<PostgresSession>(conninfo_));
    idle_.push_back(sessions_.back().get());
  }
}

PostgresDatabase::~PostgresDatabase() = default;

PostgresSession* PostgresDatabase::lease() {
  std::unique_lock<std::mutex> lock(mutex_);
  free_.wait(lock, [&] { return !idle_.empty(); });
  PostgresSession* session = idle_.back();
  idle_.pop_back();
  // Reconnecting can take long, so it happens outside the lock while others go on leasing and
  // giving back.
  lock.unlock();
  if (!session->healthy()) session->reset();
  return session;
}

void PostgresDatabase::giveBack(PostgresSession* session) {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(session);
  free_.notify_one();
}

void PostgresDatabase::transaction(const char* begin, const std::function<void(Session&)>& fn) {
  // Attempts 0 to 4 make five runs at most, and only retryable errors repeat. Each run leases anew
  // and may get another connection.
  for (int attempt = 0;; ++attempt) {
    PostgresSession* session = lease();
    try {
      session->plain(begin ? begin : session->beginWaiting());
      fn(*session);
      session->plain("COMMIT");
      giveBack(session);
      return;
    } catch (const DbError& error) {
      // On a broken connection the rollback fails as well; that error is dropped so the caller
      // gets the first one.
      try {
        session->plain("ROLLBACK");
      } catch (...) {
      }
      giveBack(session);
      if (error.kind() != DbError::Kind::Retryable || attempt >= 4) throw;
    } catch (...) {
      try {
        session->plain("ROLLBACK");
      } catch (...) {
      }
      giveBack(session);
      throw;
    }
  }
}

void PostgresDatabase::read(const std::function<void(Session&)>& fn) {
  // Under repeatable read, all queries of one fn see the same snapshot.
  transaction("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", fn);
}

void PostgresDatabase::write(const std::function<void(Session&)>& fn) { transaction(nullptr, fn); }

// No BEGIN or COMMIT of its own: each statement is one round trip and commits alone,
// without waiting for its flush.
void PostgresDatabase::writeCopy(const std::function<void(Session&)>& fn) {
  // A retry runs the whole fn again, though its earlier statements have already committed, so
  // these must give the same outcome when repeated.
  for (int attempt = 0;; ++attempt) {
    PostgresSession* session = lease();
    try {
      fn(*session);
      giveBack(session);
      return;
    } catch (const DbError& error) {
      giveBack(session);
      if (error.kind() != DbError::Kind::Retryable || attempt >= 4) throw;
    } catch (...) {
      giveBack(session);
      throw;
    }
  }
}

// Neither opens a transaction nor retries, which suits statements that should stand alone.
void PostgresDatabase::raw(const std::function<void(Session&)>& fn) {
  PostgresSession* session = lease();
  try {
    fn(*session);
  } catch (...) {
    giveBack(session);
    throw;
  }
  giveBack(session);
}

}  // namespace gameserver

