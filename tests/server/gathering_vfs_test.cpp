// The log-gathering file layer under SQLite: a commit that returned is in the file even
// when its process is killed at once, other connections (ours and the default layer's)
// see each commit as soon as it returned, and transactions too big to gather whole, or
// that rewrite their own pages, leave a sound database.

#include "server/gathering_vfs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class GatheringVfsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fishing-gather-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/g.db";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // vfs null: the system's default layer.
  static sqlite3* open(const std::string& path, const char* vfs) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) != SQLITE_OK) {
      sqlite3_close_v2(db);
      return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
  }
  static bool run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) ADD_FAILURE() << (error ? error : "?") << " in: " << sql.substr(0, 80);
    sqlite3_free(error);
    return ok;
  }
  static int64_t number(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      n = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return n;
  }
  static std::string text(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string s;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      s = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return s;
  }
  sqlite3* openWriter() {
    sqlite3* db = open(path_, gameserver::gatheringVfsName());
    if (db) {
      run(db, "PRAGMA journal_mode=WAL");
      run(db, "PRAGMA synchronous=NORMAL");
      run(db, "CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    }
    return db;
  }

  std::string dir_;
  std::string path_;
};

TEST_F(GatheringVfsTest, CommitsOfAKilledProcessAreAllThere) {
  sqlite3* setup = openWriter();
  ASSERT_NE(setup, nullptr);
  sqlite3_close_v2(setup);
  int ids[2];
  ASSERT_EQ(pipe(ids), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Commits one row at a time and tells each id once its COMMIT has returned.
    close(ids[0]);
    sqlite3* db = openWriter();
    if (!db) _exit(2);
    std::string body(900, 'x');
    for (int id = 1;; ++id) {
      std::string sql = "BEGIN; INSERT INTO t VALUES (" + std::to_string(id) + ", '" + body +
                        "'); UPDATE t SET body = body || 'y' WHERE id = " + std::to_string(id / 2 + 1) + "; COMMIT";
      if (!run(db, sql)) _exit(3);
      if (write(ids[1], &id, sizeof id) != sizeof id) _exit(4);
    }
  }
  close(ids[1]);
  int acknowledged = 0;
  for (int id; acknowledged < 3000 && read(ids[0], &id, sizeof id) == sizeof id;) acknowledged = id;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ids[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writing child stopped by itself";
  ASSERT_GE(acknowledged, 3000);

  sqlite3* db = open(path_, nullptr);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(text(db, "PRAGMA integrity_check"), "ok");
  EXPECT_GE(number(db, "SELECT COUNT(*) FROM t"), acknowledged);
  EXPECT_EQ(number(db, "SELECT COUNT(*) FROM t WHERE id <= " + std::to_string(acknowledged)), acknowledged);
  EXPECT_EQ(number(db, "SELECT MAX(id) - COUNT(*) FROM t"), 0) << "a commit in the middle is missing";
  sqlite3_close_v2(db);
}

TEST_F(GatheringVfsTest, OtherConnectionsSeeEachCommitAtOnce) {
  sqlite3* writer = openWriter();
  sqlite3* ours = open(path_, gameserver::gatheringVfsName());
  sqlite3* plain = open(path_, nullptr);
  ASSERT_TRUE(writer && ours && plain);
  gameserver::GatheringVfsStats before = gameserver::gatheringVfsStats();
  for (int id = 1; id <= 200; ++id) {
    ASSERT_TRUE(run(writer, "INSERT INTO t VALUES (" + std::to_string(id) + ", printf('%.*c', 1000 + " +
                                std::to_string(id) + ", 'z'))"));
    ASSERT_EQ(number(ours, "SELECT MAX(id) FROM t"), id);
    ASSERT_EQ(number(plain, "SELECT length(body) FROM t WHERE id = " + std::to_string(id)), 1000 + id);
  }
  gameserver::GatheringVfsStats after = gameserver::gatheringVfsStats();
  EXPECT_GE(after.commitFlushes - before.commitFlushes, 200) << "commits were not gathered";
  EXPECT_EQ(after.lateFlushes, before.lateFlushes) << "a commit was still gathered when it was published";
  // A checkpoint through the default layer, then more commits on the restarted log.
  ASSERT_TRUE(run(plain, "PRAGMA wal_checkpoint(RESTART)"));
  ASSERT_TRUE(run(writer, "UPDATE t SET body = 'after' WHERE id = 7"));
  EXPECT_EQ(text(plain, "SELECT body FROM t WHERE id = 7"), "after");
  EXPECT_EQ(text(ours, "SELECT body FROM t WHERE id = 7"), "after");
  sqlite3_close_v2(plain);
  sqlite3_close_v2(ours);
  sqlite3_close_v2(writer);
}

// A cache far smaller than the transaction makes SQLite write pages to the log before the
// commit and rewrite some of them in place; the transaction is also bigger than what is
// gathered at once.
TEST_F(GatheringVfsTest, LargeAndSpillingTransactionsStaySound) {
  sqlite3* writer = openWriter();
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(run(writer, "PRAGMA cache_size=20"));
  ASSERT_TRUE(run(writer,
                  "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)"
                  " INSERT INTO t SELECT i, printf('%.*c', 1200, 'a') FROM n;"
                  " UPDATE t SET body = body || 'b' WHERE id % 3 = 0; COMMIT"));
  ASSERT_TRUE(run(writer, "UPDATE t SET body = 'last' WHERE id = 5999"));
  sqlite3* plain = open(path_, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(text(plain, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(number(plain, "SELECT COUNT(*) FROM t"), 6000);
  EXPECT_EQ(number(plain, "SELECT COUNT(*) FROM t WHERE length(body) = 1201"), 2000);
  EXPECT_EQ(text(plain, "SELECT body FROM t WHERE id = 5999"), "last");
  sqlite3_close_v2(plain);
  sqlite3_close_v2(writer);
  // Closed and opened again through the layer: everything is still there.
  writer = openWriter();
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(number(writer, "SELECT COUNT(*) FROM t"), 6000);
  sqlite3_close_v2(writer);
}

}  // namespace
