// Many callers writing to SQLite at once: every write is committed exactly once, a
// failing one takes only itself back, and nobody is left waiting.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/sqlite_database.h"
#include "server_fixture.h"

TEST(WriteHandoff, ConcurrentWritesEachCommitOnceAndFailAlone) {
  servertest::TempDir dir;
  gameserver::SqliteDatabase db((dir.path / "w.db").string(), 2);
  db.raw([](gameserver::Session& s) { s.execute("CREATE TABLE t (caller INTEGER, n INTEGER)"); });
  constexpr int kCallers = 16, kWrites = 300;
  std::atomic<int> refused{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&, c] {
      for (int i = 0; i < kWrites; ++i) {
        try {
          db.write([&](gameserver::Session& s) {
            s.execute("INSERT INTO t VALUES ($1, $2)", {int64_t{c}, int64_t{i}});
            if (i % 7 == 3) throw std::runtime_error("refused");  // after its insert: must be undone
          });
        } catch (const std::runtime_error&) {
          ++refused;
        }
      }
    });
  }
  for (auto& t : callers) t.join();
  int expectedRefused = 0;
  for (int i = 0; i < kWrites; ++i) expectedRefused += i % 7 == 3;
  EXPECT_EQ(refused, expectedRefused * kCallers);
  db.read([&](gameserver::Session& s) {
    gameserver::Rows rows = s.query("SELECT COUNT(*), COUNT(DISTINCT caller * 1000 + n) FROM t");
    EXPECT_EQ(rows[0].asInt(0), (kWrites - expectedRefused) * kCallers);
    EXPECT_EQ(rows[0].asInt(1), rows[0].asInt(0));
    EXPECT_EQ(s.query("SELECT COUNT(*) FROM t WHERE n % 7 = 3")[0].asInt(0), 0);
  });
}
