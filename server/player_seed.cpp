/*
 * Fills the players table with a single INSERT ... SELECT in which the columns are computed from a
 * row number. PostgreSQL draws the row numbers from generate_series, the other dialect from a
 * recursive query, and both share the same column expressions and the same three parameters. The
 * highest id already present is read in the same write transaction and shifts the numbers in the
 * new names.
 */
#include "server/player_seed.h"

#include <string>

namespace gameserver {

namespace {

// What a save stores for a seeded player.
const char kProfile[] =
    R"({"AWARDS":"1","BAITS":"0;-1|2;15","BOATS":"","CATAPULT":"-1","COINS":"250","FLOATS":"0;-1","GAME_OLD":"4",)"
    R"("GROUNDBAITS":"","HOOKS":"0;-1","LEVEL":"3","LICENCE":"1;0;0;0;0;0;0;0;0;0;0;0","LINES":"0;-1",)"
    R"("NAME":"Angler","NET":"0","NET_FISHES":"2;1.25|4;0.5","QUEST_COUNTRY_0":"1;0;0","QUEST_COUNTRY_1":"",)"
    R"("QUEST_COUNTRY_2":"","QUEST_COUNTRY_3":"","QUEST_COUNTRY_4":"","QUEST_COUNTRY_5":"","RATE":"1",)"
    R"("REELS":"0;-1","RODS":"0;-1|1;1","SHARE":"0","SONARS":"","TOTAL_FISH":"12","TOTAL_FISH_WEIGHT":"10.4",)"
    R"("TUTORIAL":"1"})";

}  // namespace

void seedPlayers(Database& db, const SeedOptions& options) {
  const bool postgres = db.dialect() == Dialect::Postgres;
  // Pasted into the SQL as a literal: with "0" the tests read "0 = 1 AND ..." and never hold.
  const std::string mixed = options.mixed ? "1" : "0";
  // i is the row number from 1; the name carries the id the row will get.
  const std::string records = "CASE WHEN " + mixed + " = 1 AND i % 50 = 0 THEN 1 + i % 3 ELSE 0 END";
  // Traced for i = 50 with mixed set: level 1, awards 2, 395950 % 4999 = 1029 fish, weight 36450 /
  // 10.0 = 3645, records 3, and a world score of 100 + 2000 + 1500 + 3645 = 7245.
  const std::string select =
      " SELECT 'Seed' || (i + $3), 'seed' || (i + $3), 'US', 0,"
      " CASE WHEN " + mixed + " = 1 AND i % 89 = 0 THEN NULL ELSE $2 END, 0,"
      " 1 + i % 50, i % 3, (i * 7919) % " + std::to_string(kSeededFishBelow - 1) + ", ((i * 104729) % 100000) / 10.0, " +
      records + ", (1 + i % 50) * 100 + (i % 3) * 1000 + (" + records + ") * 500 + ((i * 104729) % 100000) / 10," +
      " CASE WHEN " + mixed + " = 1 AND i % 97 = 0 THEN 1 ELSE 0 END";
  const std::string insert =
      " INSERT INTO players (name, name_key, country, created_at, profile, saved_at, level, awards, total_fish,"
      " total_weight, records_held, world_score, banned)";
  const std::string sql = postgres ? insert + select + " FROM generate_series(1, CAST($1 AS BIGINT)) AS i"
                                   : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)" +
                                         insert + select + " FROM n";
  db.write([&](Session& s) {
    // An empty table gives 0, so names start at Seed1; after a highest id of 40 they start at
    // Seed41.
    Rows top = s.query("SELECT COALESCE(MAX(id), 0) FROM players");
    int64_t before = top.empty() ? 0 : top[0].asInt(0);
    s.execute(sql, {options.players, std::string(kProfile), before});
  });
  // As the autovacuum would soon after: the planner then knows the table's size.
  if (postgres) db.raw([&](Session& s) { s.execute("ANALYZE players"); });
}

}  // namespace gameserver
