// What the server takes from a form: names without invisible characters, and numbers
// within what play can reach, so that no profile can break a list for everyone.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/player_name.h"
#include "server_fixture.h"

namespace servertest {
namespace {

// Calls the cleaning function directly, without a server. Rows expecting nullopt are names that
// must be refused, because cleaning leaves nothing or because what is left is still too long.
TEST(PlayerName, InvisibleCharactersGoAndSpacesBecomeOne) {
  struct Case {
    const char* label;
    std::string raw;
    std::optional<std::string> stored;
  };
  const Case cases[] = {
      {"zero-width space inside", "Vic\u200btim", "Victim"},
      {"only zero-width characters", "\u200b\u200c\u200d\u2060\ufeff", std::nullopt},
      {"right-to-left override", "\u202emiTciV", "miTciV"},
      {"direction isolates and marks", "\u2066Ann\u2069\u200e", "Ann"},
      {"soft hyphen and grapheme joiner", "Pi\u00adke\u034f", "Pike"},
      {"Hangul fillers only", "\u3164\u115f", std::nullopt},
      {"NUL", std::string("Bo\0b", 4), "Bob"},
      {"non-characters", "A\ufffeB\ufdd0C\U0001ffff", "ABC"},
      {"tag characters", "Fish\U000e0041\U000e007f", "Fish"},
      {"no-break and wide spaces between words", "Big\u00a0\u00a0Pike\u3000Hunter", "Big Pike Hunter"},
      {"spaces only", "\u00a0 \u2003\t", std::nullopt},
      {"ends trimmed, runs joined", "  Carp   King  ", "Carp King"},
      {"letters, accents and emoji kept", "\u017c\u00f3\u0142w \U0001f41f", "\u017c\u00f3\u0142w \U0001f41f"},
      {"length counted after cleaning", "12345678901234567890\u200b\u200b", "12345678901234567890"},
      {"too long", "123456789012345678901", std::nullopt},
  };
  // The limit of 20 applies to the cleaned name: twenty digits followed by two zero-width spaces
  // pass, twenty-one digits do not. EXPECT_EQ lets the loop go on after a failure, and the label
  // tells which row it was.
  for (const Case& c : cases) EXPECT_EQ(gameserver::cleanPlayerName(c.raw, 20), c.stored) << c.label;
}

class InputBoundsTest : public ServerTest {};

// Each row is a full save with a few fields replaced, so it must break only the rule its label
// names. The extra millisecond in firstStartMs puts the third start just before the clock instead
// of exactly on it.
TEST_P(InputBoundsTest, SavesBeyondWhatPlayReachesAreRefused) {
  // Three tournaments have begun: slots at 0, 180 and 360 minutes before the clock.
  harness->config.schedule.firstStartMs = harness->clock - 2 * 180 * 60000 - 1;
  // The heaviest species sets the limit for a whole profile: 12 fish at 40 kg make 480 kg, so 480
  // is accepted below and 482 refused. The bounds must be set before start(), which builds the
  // server from config.
  harness->config.speciesMaxWeight = {{0, 2.0}, {1, 40.0}};
  harness->config.speciesCount = 2;
  harness->start();
  Player p = harness->registerPlayer();
  struct Case {
    const char* label;
    // Replaces values in saveFields(); the others keep their defaults. The rows that give only a
    // weight are therefore judged against the default 12 fish.
    std::map<std::string, std::string> fields;
    const char* reply;
  };
  const Case cases[] = {
      {"a weight beyond any double's use", {{"TOTAL_FISH_WEIGHT", "1e308"}}, "ERROR"},
      {"a weight beyond a float", {{"TOTAL_FISH_WEIGHT", "1e300"}}, "ERROR"},
      {"more than every fish at the heaviest species", {{"TOTAL_FISH", "12"}, {"TOTAL_FISH_WEIGHT", "482"}}, "ERROR"},
      {"a negative weight", {{"TOTAL_FISH_WEIGHT", "-1"}}, "ERROR"},
      {"weight without a fish", {{"TOTAL_FISH", "0"}, {"TOTAL_FISH_WEIGHT", "5"}}, "ERROR"},
      {"a negative fish count", {{"TOTAL_FISH", "-3"}}, "ERROR"},
      {"more awards than tournaments held", {{"AWARDS", "4"}}, "ERROR"},
      {"the largest 32-bit awards", {{"AWARDS", "2147483647"}}, "ERROR"},
      {"a level above the cap", {{"LEVEL", "100001"}}, "ERROR"},
      {"a negative level", {{"LEVEL", "-1"}}, "ERROR"},
      {"a NUL in a stored text", {{"BOATS", std::string("1;\0", 3)}}, "ERROR"},
      {"an award per tournament, every fish at its heaviest",
       {{"AWARDS", "3"}, {"LEVEL", "100000"}, {"TOTAL_FISH", "12"}, {"TOTAL_FISH_WEIGHT", "480"}},
       "SUCCESS"},
  };
  for (const Case& c : cases) EXPECT_EQ(harness->ask(saveFields(p.id, c.fields), p.token), c.reply) << c.label;

  // Only the one accepted save shows: level x 100 + awards x 1000 + whole kilograms.
  std::string world = harness->ask({{"QUERY", "GET_WORLD_RANKING"}, {"PLAYER_ID", std::to_string(p.id)}});
  // The sum is 10000000 + 3000 + 480 = 10003480. The player holds no record yet, so records add
  // nothing; this must stay ahead of the catch checks below. The closing star leaves an empty last
  // field.
  EXPECT_EQ(world, std::to_string(p.id) + "*" + p.name + "*" + std::to_string(100000 * 100 + 3 * 1000 + 480) + "*");
  EXPECT_EQ(harness->ask({{"QUERY", "FISHES_WEIGHT"}, {"PLAYER_ID", std::to_string(p.id)}}),
            std::to_string(p.id) + "*" + p.name + "*480*");

  // A catch heavier than its species (or than any fish) is refused too.
  auto check = [&](const char* fish, const char* kg) {
    return harness->ask({{"QUERY", "CHECK_FISH_RECORD"}, {"PLAYER_ID", std::to_string(p.id)}, {"FISH_ID", fish},
                         {"FISH_WEIGHT", kg}},
                        p.token);
  };
  EXPECT_EQ(check("0", "2.5"), "ERROR");
  // 1e308 still fits a finite double, so a check for infinity alone would let it through.
  EXPECT_EQ(check("1", "1e308"), "ERROR");
  // Also proves that the refused 1e308 left no record behind, as 39.5 would then get NO_RECORD.
  EXPECT_EQ(check("1", "39.5"), "SET_RECORD");
}

TEST_P(InputBoundsTest, NamesAreStoredCleanAndLookAlikesClash) {
  harness->start();
  Player a = harness->registerPlayer();
  Player b = harness->registerPlayer();
  auto rename = [&](const Player& p, const std::string& name) { return harness->changeName(p, name); };
  auto loadedName = [&](const Player& p) { return harness->loadedName(p); };
  // A name that cleans to nothing does not make the save fail. Both players need a saved profile
  // here, since loadedName() and the ranking at the end depend on one.
  ASSERT_EQ(harness->ask(saveFields(a.id, {{"NAME", "\u200b"}}), a.token), "SUCCESS");
  ASSERT_EQ(harness->ask(saveFields(b.id), b.token), "SUCCESS");
  EXPECT_EQ(rename(a, "\u00a0Victim\u2003"), "SUCCESS");
  EXPECT_EQ(loadedName(a), "Victim");
  // Cleaned before it is compared, so it becomes "Victim", which the first player already holds.
  EXPECT_EQ(rename(b, "Vic\u200btim"), "IS_ALREADY_USER");
  // Cleans to "victim": the comparison ignores case as well.
  EXPECT_EQ(rename(b, "vic\u202etim"), "IS_ALREADY_USER");
  EXPECT_EQ(rename(b, "\u200b\u200d"), "ERROR");
  // The explicit length matters: without it the string would be empty and the NUL would not be
  // sent.
  EXPECT_EQ(rename(b, std::string("\0", 1)), "ERROR");
  EXPECT_EQ(rename(b, "Big\tPike"), "SUCCESS");
  EXPECT_EQ(loadedName(b), "Big Pike");
  std::string world = harness->ask({{"QUERY", "GET_WORLD_RANKING"}, {"PLAYER_ID", std::to_string(a.id)}});
  // The stars on both sides make this match a whole field, so a name with a leftover character
  // inside or around it would fail.
  EXPECT_NE(world.find("*Victim*"), std::string::npos) << world;
  EXPECT_NE(world.find("*Big Pike*"), std::string::npos) << world;
}

SERVER_BACKENDS(InputBoundsTest);

}  // namespace
}  // namespace servertest
