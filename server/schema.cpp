#include "server/schema.h"

#include <string>
#include <vector>

namespace gameserver {

namespace {

struct Migration {
  int version;
  std::vector<std::string> sqlite;
  std::vector<std::string> postgres;
};

// Ids stay 32-bit: the game keeps its player id in a 32-bit preference.
const std::vector<Migration>& migrations() {
  static const std::vector<Migration> list = {
      {1,
       {
           "CREATE TABLE players ("
           " id INTEGER PRIMARY KEY AUTOINCREMENT,"
           " name TEXT NOT NULL, name_key TEXT UNIQUE, name_changed INTEGER NOT NULL DEFAULT 0,"
           " country TEXT NOT NULL, token_hash TEXT, banned INTEGER NOT NULL DEFAULT 0,"
           " created_at INTEGER NOT NULL, profile TEXT, saved_at INTEGER,"
           " level INTEGER NOT NULL DEFAULT 0, awards INTEGER NOT NULL DEFAULT 0,"
           " total_fish INTEGER NOT NULL DEFAULT 0, total_weight REAL NOT NULL DEFAULT 0,"
           " records_held INTEGER NOT NULL DEFAULT 0, world_score INTEGER NOT NULL DEFAULT 0)",
           "CREATE TABLE records (fish_id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL,"
           " weight REAL NOT NULL, set_at INTEGER NOT NULL)",
           "CREATE TABLE weekly_records (week_start INTEGER NOT NULL, fish_id INTEGER NOT NULL,"
           " player_id INTEGER NOT NULL, weight REAL NOT NULL, set_at INTEGER NOT NULL,"
           " PRIMARY KEY (week_start, fish_id))",
           "CREATE TABLE tournaments (id INTEGER PRIMARY KEY AUTOINCREMENT, slot INTEGER UNIQUE,"
           " location_id INTEGER NOT NULL, goal INTEGER NOT NULL, entry_fee INTEGER NOT NULL,"
           " max_participants INTEGER NOT NULL, starts_at INTEGER NOT NULL, ends_at INTEGER NOT NULL)",
           "CREATE TABLE tournament_entries (tournament_id INTEGER NOT NULL, player_id INTEGER NOT NULL,"
           " joined_at INTEGER NOT NULL, fish_count INTEGER NOT NULL DEFAULT 0,"
           " total_weight REAL NOT NULL DEFAULT 0, best_weight REAL NOT NULL DEFAULT 0,"
           " best_fish_id INTEGER NOT NULL DEFAULT -1, value REAL NOT NULL DEFAULT 0,"
           " reached_at INTEGER NOT NULL, PRIMARY KEY (tournament_id, player_id))",
       },
       {
           "CREATE TABLE players ("
           " id SERIAL PRIMARY KEY,"
           " name TEXT NOT NULL, name_key TEXT UNIQUE, name_changed INTEGER NOT NULL DEFAULT 0,"
           " country TEXT NOT NULL, token_hash TEXT, banned INTEGER NOT NULL DEFAULT 0,"
           " created_at BIGINT NOT NULL, profile TEXT, saved_at BIGINT,"
           " level INTEGER NOT NULL DEFAULT 0, awards INTEGER NOT NULL DEFAULT 0,"
           " total_fish BIGINT NOT NULL DEFAULT 0, total_weight DOUBLE PRECISION NOT NULL DEFAULT 0,"
           " records_held INTEGER NOT NULL DEFAULT 0, world_score BIGINT NOT NULL DEFAULT 0)",
           "CREATE TABLE records (fish_id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL,"
           " weight DOUBLE PRECISION NOT NULL, set_at BIGINT NOT NULL)",
           "CREATE TABLE weekly_records (week_start BIGINT NOT NULL, fish_id INTEGER NOT NULL,"
           " player_id INTEGER NOT NULL, weight DOUBLE PRECISION NOT NULL, set_at BIGINT NOT NULL,"
           " PRIMARY KEY (week_start, fish_id))",
           "CREATE TABLE tournaments (id SERIAL PRIMARY KEY, slot BIGINT UNIQUE,"
           " location_id INTEGER NOT NULL, goal INTEGER NOT NULL, entry_fee INTEGER NOT NULL,"
           " max_participants INTEGER NOT NULL, starts_at BIGINT NOT NULL, ends_at BIGINT NOT NULL)",
           "CREATE TABLE tournament_entries (tournament_id INTEGER NOT NULL, player_id INTEGER NOT NULL,"
           " joined_at BIGINT NOT NULL, fish_count INTEGER NOT NULL DEFAULT 0,"
           " total_weight DOUBLE PRECISION NOT NULL DEFAULT 0,"
           " best_weight DOUBLE PRECISION NOT NULL DEFAULT 0,"
           " best_fish_id INTEGER NOT NULL DEFAULT -1, value DOUBLE PRECISION NOT NULL DEFAULT 0,"
           " reached_at BIGINT NOT NULL, PRIMARY KEY (tournament_id, player_id))",
       }},
      // Rankings are read from a list refreshed about every second (see GameStore), so a
      // save no longer keeps three ranking indexes in step; the records index stays, as
      // saves leave records_held alone.
      {2,
       {"DROP INDEX IF EXISTS players_by_world", "DROP INDEX IF EXISTS players_by_fish",
        "DROP INDEX IF EXISTS players_by_weight"},
       {"DROP INDEX IF EXISTS players_by_world", "DROP INDEX IF EXISTS players_by_fish",
        "DROP INDEX IF EXISTS players_by_weight"}},
      // The lists are kept in order in memory by each server process; ranked_at (the
      // database clock of a row's last change that can move it in a list) lets every
      // process read what the others changed. Nothing else indexes the ranking values.
      {3,
       {"ALTER TABLE players ADD COLUMN ranked_at INTEGER NOT NULL DEFAULT 0",
        "CREATE INDEX players_by_change ON players (ranked_at)", "DROP INDEX IF EXISTS players_by_records"},
       {"ALTER TABLE players ADD COLUMN ranked_at BIGINT NOT NULL DEFAULT 0",
        "CREATE INDEX players_by_change ON players (ranked_at)", "DROP INDEX IF EXISTS players_by_records"}},
      // The changes are logged by a trigger in a table of their own, written at its end,
      // instead of an index on ranked_at: a save then changes no indexed column of the
      // player's row (PostgreSQL updates it in place where its page has room, which the
      // fill factor leaves) and the log's pages are the same few for every save. The
      // feed's readers delete what is a minute old.
      {4,
       {"DROP INDEX IF EXISTS players_by_change",
        "CREATE TABLE ranking_changes (changed_at INTEGER NOT NULL, player_id INTEGER NOT NULL,"
        " PRIMARY KEY (changed_at, player_id)) WITHOUT ROWID",
        "CREATE TRIGGER players_ranking_change AFTER UPDATE OF ranked_at ON players BEGIN"
        " INSERT OR IGNORE INTO ranking_changes (changed_at, player_id) VALUES (NEW.ranked_at, NEW.id); END"},
       {"DROP INDEX IF EXISTS players_by_change",
        "CREATE TABLE ranking_changes (changed_at BIGINT NOT NULL, player_id INTEGER NOT NULL,"
        " PRIMARY KEY (changed_at, player_id))",
        "CREATE FUNCTION note_ranking_change() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " INSERT INTO ranking_changes (changed_at, player_id) VALUES (NEW.ranked_at, NEW.id) ON CONFLICT DO NOTHING;"
        " RETURN NULL; END $$",
        "CREATE TRIGGER players_ranking_change AFTER UPDATE OF ranked_at ON players FOR EACH ROW"
        " EXECUTE FUNCTION note_ranking_change()",
        "ALTER TABLE players SET (fillfactor = 85)"}},
      // SQLite: the statements that stamp ranked_at log the change themselves (see
      // GameStore). A trigger made each of them keep a copy of every page it changed
      // until it ended, in case the trigger failed: a sixth of the one writer's time per
      // save. PostgreSQL keeps its trigger.
      {5, {"DROP TRIGGER IF EXISTS players_ranking_change"}, {}},
      // PostgreSQL too: each statement that stamps ranked_at logs the change in the same
      // statement or transaction. The trigger's function call per row cost a tenth of the
      // database's time per save.
      {6, {}, {"DROP TRIGGER IF EXISTS players_ranking_change ON players", "DROP FUNCTION IF EXISTS note_ranking_change()"}},
  };
  return list;
}

// Indexes are the same text in both dialects.
const std::vector<std::string>& commonIndexes() {
  static const std::vector<std::string> list = {
      "CREATE INDEX IF NOT EXISTS entries_by_value ON tournament_entries"
      " (tournament_id, value DESC, reached_at, player_id)",
      "CREATE INDEX IF NOT EXISTS tournaments_by_end ON tournaments (ends_at)",
  };
  return list;
}

}  // namespace

int currentSchemaVersion() { return migrations().back().version; }

void migrateSchema(Database& db) {
  bool postgres = db.dialect() == Dialect::Postgres;
  db.write([&](Session& s) {
    if (postgres) {
      // Serialises concurrent starts of several processes on one database.
      s.query("SELECT pg_advisory_xact_lock(7415001)");
    }
    s.execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    Rows rows = s.query("SELECT version FROM schema_version");
    int version = rows.empty() ? 0 : static_cast<int>(rows[0].asInt(0));
    if (rows.empty()) s.execute("INSERT INTO schema_version (version) VALUES (0)");
    if (version > currentSchemaVersion()) {
      throw DbError("the database was written by a newer server (schema " + std::to_string(version) + ")");
    }
    for (const Migration& m : migrations()) {
      if (m.version <= version) continue;
      for (const std::string& sql : postgres ? m.postgres : m.sqlite) s.execute(sql);
      s.execute("UPDATE schema_version SET version = $1", {int64_t{m.version}});
    }
    for (const std::string& sql : commonIndexes()) s.execute(sql);
  });
}

}  // namespace gameserver
