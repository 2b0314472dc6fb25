// A PostgreSQL database from the days when a trigger logged the ranking changes: it
// migrates with every row kept and no trigger left, and from then on every statement
// that stamps ranked_at (a save, a ban) logs the stamp itself, so another process on the
// same database sees the move in its lists.

#include <gtest/gtest.h>

#include "server/game_store.h"
#include "server/schema.h"
#include "server_fixture.h"

namespace servertest {
namespace {

using gameserver::Dialect;
using gameserver::GameStore;
using gameserver::Session;

TEST(ChangeLogTest, TriggerDatabaseMigratesAndEveryStampIsLogged) {
  if (!postgresConninfo()) GTEST_SKIP() << "FISHING_TEST_PG is not set: no PostgreSQL server to test against";
  PostgresSchema schema;
  auto db = gameserver::openDatabase(schema.url(), 2);
  ASSERT_EQ(db->dialect(), Dialect::Postgres);
  gameserver::migrateSchema(*db);
  // Back to schema 5 as it was: the trigger, and a player who saved under it.
  db->write([](Session& s) {
    s.execute(
        "CREATE FUNCTION note_ranking_change() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " INSERT INTO ranking_changes (changed_at, player_id) VALUES (NEW.ranked_at, NEW.id) ON CONFLICT DO NOTHING;"
        " RETURN NULL; END $$");
    s.execute(
        "CREATE TRIGGER players_ranking_change AFTER UPDATE OF ranked_at ON players FOR EACH ROW"
        " EXECUTE FUNCTION note_ranking_change()");
    s.execute("UPDATE schema_version SET version = 5");
    s.execute(
        "INSERT INTO players (name, name_key, country, created_at, profile, saved_at, level, total_fish, world_score,"
        " ranked_at) VALUES ('Old', 'old', 'US', 1, '{\"COINS\":\"7\"}', 2, 3, 4, 300, 5)");
  });
  gameserver::migrateSchema(*db);
  int64_t id = 0;
  db->read([&](Session& s) {
    EXPECT_EQ(s.query("SELECT version FROM schema_version").at(0).asInt(0), gameserver::currentSchemaVersion());
    EXPECT_TRUE(s.query("SELECT 1 FROM pg_trigger WHERE tgrelid = 'players'::regclass AND NOT tgisinternal").empty());
    gameserver::Rows rows = s.query("SELECT id, profile, total_fish, ranked_at FROM players");
    ASSERT_EQ(rows.size(), 1u);
    id = rows[0].asInt(0);
    EXPECT_EQ(rows[0].asText(1), "{\"COINS\":\"7\"}");
    EXPECT_EQ(rows[0].asInt(2), 4);
    EXPECT_EQ(rows[0].asInt(3), 5);
  });

  gameserver::ServerConfig config;
  GameStore here(*db, config);
  auto elsewhereDb = gameserver::openDatabase(schema.url(), 2);
  GameStore elsewhere(*elsewhereDb, config);  // another server process on the database
  elsewhere.startRankings();
  // The log holds the row's own stamp after each change.
  auto loggedStampIsTheRows = [&] {
    bool same = false;
    db->read([&](Session& s) {
      gameserver::Rows r = s.query(
          "SELECT (SELECT ranked_at FROM players WHERE id = $1),"
          " (SELECT MAX(changed_at) FROM ranking_changes WHERE player_id = $1)",
          {id});
      same = !r.at(0).isNull(1) && r[0].asInt(0) == r[0].asInt(1);
    });
    return same;
  };
  gameserver::SavedProfile profile;
  profile.json = "{\"COINS\":\"8\"}";
  profile.level = 9;
  profile.totalFish = 10;
  EXPECT_EQ(here.saveProfile(id, "", profile, 1700000000000), GameStore::SaveOutcome::Saved);
  EXPECT_TRUE(loggedStampIsTheRows()) << "after the save";
  elsewhere.pollRankingChanges();
  std::string world = elsewhere.ranking(gameserver::RankingKind::World, id);
  EXPECT_EQ(world.rfind(std::to_string(id) + "*Old*900*", 0), 0u) << world;

  ASSERT_TRUE(here.setBanned(id, true));
  EXPECT_TRUE(loggedStampIsTheRows()) << "after the ban";
  elsewhere.pollRankingChanges();
  EXPECT_EQ(elsewhere.ranking(gameserver::RankingKind::World, id).find(std::to_string(id) + "*Old*"), std::string::npos);
}

}  // namespace
}  // namespace servertest
