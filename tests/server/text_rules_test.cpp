// Number texts, names, tokens and the schedule files: the small rules the operations
// rely on.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>

#include "server/game_store.h"
#include "server/player_name.h"
#include "server/player_token.h"
#include "server/server_config.h"
#include "server/text_number.h"
#include "server_fixture.h"

namespace gameserver {
namespace {

// Calls the server's text and file rules directly, with no server running. The number, name and
// token tests compare results with fixed answers or, for one set of doubles, with a stream-based
// reference reader. The last test writes small JSON files into a temporary directory and loads
// them into ServerConfig objects. Some of those objects take several loads in a row, so values
// from an earlier load can still be present when a later one is checked.
TEST(TextNumber, StrictParsingAndExactRoundTrip) {
  EXPECT_EQ(parseInt("42"), 42);
  EXPECT_EQ(parseInt("-1"), -1);
  EXPECT_EQ(parseInt("+7"), 7);
  // The whole text has to be a number: "12a" is refused instead of giving 12, blanks are not
  // skipped, and a sign without digits is nothing.
  for (const char* bad : {"", " 1", "1 ", "1.0", "0x1", "12a", "+", "-"}) EXPECT_FALSE(parseInt(bad)) << bad;
  // One more than INT32_MAX (2147483647): the caller's range refuses the value instead of letting
  // it wrap.
  EXPECT_FALSE(parseInt("2147483648", INT32_MIN, INT32_MAX));
  EXPECT_EQ(parseDouble("2.35"), 2.35);
  EXPECT_EQ(parseDouble("1e3"), 1000.0);
  for (const char* bad : {"", "nan", "inf", "1,5", "0x10", "1e999", "2.3.4"}) EXPECT_FALSE(parseDouble(bad)) << bad;
  // Exact equality is meant here. The text must carry enough digits to read back as the same
  // double, which 1.0 / 3.0 would fail if it were cut short.
  for (double v : {0.1, 10.4, 1.0 / 3.0, 123456.789, 5e-7}) EXPECT_EQ(parseDouble(formatDouble(v)), v);
  EXPECT_EQ(formatDouble(10.4), "10.4");
  // Unlike formatDouble, formatWeight rounds, so its text need not read back as the same value.
  EXPECT_EQ(formatWeight(4.699999999), "4.7");
  EXPECT_EQ(formatWeight(12), "12");
  EXPECT_EQ(formatWeight(480), "480");  // not "4.8e+02", which the lists' readers refuse
  EXPECT_EQ(formatDouble(100), "100");
  EXPECT_EQ(formatDouble(1234567.25), "1234567.25");
  for (double v : {480.0, 1e14 + 0.5, 1e20, 3e-7, -2.5, 123456789012.345}) EXPECT_EQ(parseDouble(formatDouble(v)), v);
}

// Saves read their weights through a quick path; every text must still get the answer
// of the classic-locale stream the server has always read them with.
TEST(TextNumber, QuickDoubleReadingAgreesWithTheStream) {
  // The reference reader. Its character filter keeps out blanks, which a stream would skip, as
  // well as words and hex forms.
  auto byStream = [](const std::string& text) -> std::optional<double> {
    if (text.empty() || text.size() > 64 || text.find_first_not_of("0123456789.-+eE") != std::string::npos) {
      return std::nullopt;
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Reaching the end proves that the whole text was used: after "1..2" the stream holds 1 but
    // stops at the second dot, so eof is not set.
    if (in.fail() || !in.eof() || !std::isfinite(value)) return std::nullopt;
    return value;
  };
  // Covers the edges of the double range: 1.7976931348623157e308 is the largest finite value,
  // 1.8e308 is beyond it, 4.9e-324 is the smallest subnormal and 1e-400 lies below that.
  for (const char* text : {"0", "-0", "12.5", "+1.5", ".5", "5.", "00012.50", "1e+5", "1E-3", "1e-400", "4.9e-324",
                           "1.7976931348623157e308", "1.8e308", "-", ".", "e5", "1e", "1e+", "+-1", "--1", "1-",
                           "1..2", "0.30000000000000004"}) {
    // Two optionals are compared, so a refusal on both sides counts as agreement. Since -0 equals
    // 0, the sign of a zero is not checked.
    EXPECT_EQ(parseDouble(text), byStream(text)) << text;
  }
}

TEST(PlayerName, CleaningAndKeys) {
  EXPECT_EQ(cleanPlayerName("  Ann  ", 20), "Ann");
  EXPECT_EQ(cleanPlayerName("A\tn\nn\x1b", 20), "A n n");  // tabs and new lines are spaces
  EXPECT_EQ(cleanPlayerName("x\xc2\x85y", 20), "xy");  // a C1 control character
  EXPECT_FALSE(cleanPlayerName("\xc0\xaf", 20));        // overlong form
  // A name over the limit is refused, not cut to fit.
  EXPECT_FALSE(cleanPlayerName("abc", 2));
  // The limit counts characters, not bytes: these four letters take seven bytes and still fit.
  EXPECT_EQ(cleanPlayerName("\xc5\xbc\xc3\xb3\xc5\x82w", 4), "\xc5\xbc\xc3\xb3\xc5\x82w");
  EXPECT_EQ(playerNameKey("BoB"), "bob");
  // The separators turn into the look-alikes U+2217 and U+037E. The literal is split because a
  // following b or c would be read as another hex digit of the escape.
  EXPECT_EQ(listSafeName("a*b;c"), "a\xE2\x88\x97" "b\xCD\xBE" "c");
}

TEST(PlayerToken, HashMatchesKnownDigestsAndTokensDiffer) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A million bytes fill exactly 15625 blocks of 64, so the padding needs a block of its own.
  EXPECT_EQ(sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // 56 bytes, one marker byte and the eight length bytes make 65, one more than a block holds.
  EXPECT_EQ(sha256Hex(std::string(56, 'x')).size(), 64u);  // padding spills into a second block
  std::string t = newPlayerToken();
  EXPECT_EQ(t.size(), 64u);
  EXPECT_NE(t, newPlayerToken());
  EXPECT_TRUE(tokenMatches(t, sha256Hex(t)));
  EXPECT_FALSE(tokenMatches(t + "0", sha256Hex(t)));
  EXPECT_FALSE(tokenMatches("", sha256Hex(t)));
}

TEST(WeekStart, MondayMidnightUtc) {
  const int64_t monday = 1700438400000;  // 2023-11-20 00:00 UTC
  EXPECT_EQ(GameStore::weekStartMs(monday), monday);
  // The last millisecond of Sunday still belongs to the week that began seven days before.
  EXPECT_EQ(GameStore::weekStartMs(monday - 1), monday - 7 * 86400000LL);
  EXPECT_EQ(GameStore::weekStartMs(monday + 7 * 86400000LL - 1), monday);
}

TEST(ConfigFiles, ScheduleBoundsAndPromoAreCheckedWithTheirFileNamed) {
  servertest::TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    std::string path = (dir.path / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any loader opens the path.
    std::ofstream(path) << text;
    return path;
  };
  ServerConfig config;
  loadSchedule(write("s.json", R"({"interval_minutes": 120, "length_minutes": 45, "locations": [2, 3],
                                   "goals": [0], "entry_fee": 50, "max_participants": 8, "first_start_unix": 60})"),
               config);
  EXPECT_EQ(config.schedule.intervalMinutes, 120);
  // The file gives seconds and the config holds milliseconds: 60 becomes 60000.
  EXPECT_EQ(config.schedule.firstStartMs, 60000);
  EXPECT_EQ(config.schedule.locations, (std::vector<int>{2, 3}));
  // Some of these are refused for their size: 9300000000000000 seconds times 1000 passes the int64
  // limit of about 9.22e18, 18446744073709551615 fits only an unsigned 64-bit integer, and 100000
  // fees of 100000 make 10^10, more than 32 bits hold.
  const std::vector<std::string> badSchedules = {R"({"length_minutes": 500})",
                                                 R"({"goals": [3]})",
                                                 R"({"locations": []})",
                                                 R"({"entry_fee": "ten"})",
                                                 "[1",
                                                 R"({"first_start_unix": 9300000000000000})",  // ms would overflow
                                                 R"({"first_start_unix": -5})",
                                                 R"({"first_start_unix": 18446744073709551615})",
                                                 R"({"interval_minutes": 2147483647})",
                                                 R"({"entry_fee": 100000, "max_participants": 100000})"};
  for (const std::string& bad : badSchedules) {
    std::string path = write("bad.json", bad);
    try {
      loadSchedule(path, config);
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      // The message has to contain the full path. An exception of another type would pass this
      // catch and fail the test.
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }

  // In the array form the position is the species id. The null leaves species 1 without a bound,
  // yet it still counts: three species, two bounds.
  loadSpeciesBounds(write("b.json", "[2.5, null, 40]"), config);
  EXPECT_EQ(config.speciesCount, 3);
  EXPECT_EQ(config.speciesMaxWeight.size(), 2u);
  EXPECT_EQ(config.speciesMaxWeight[2], 40.0);
  ServerConfig byKey;
  loadSpeciesBounds(write("k.json", R"({"7": 3.5})"), byKey);
  // The keyed form gives bounds for single ids and says nothing about how many species exist, so
  // the count stays 0.
  EXPECT_EQ(byKey.speciesCount, 0);
  EXPECT_EQ(byKey.speciesMaxWeight[7], 3.5);
  EXPECT_THROW(loadSpeciesBounds(write("n.json", "[-1]"), byKey), std::runtime_error);
  EXPECT_THROW(loadSpeciesBounds(write("h.json", "[1e300]"), byKey), std::runtime_error);
  EXPECT_THROW(loadSpeciesBounds(write("x.json", R"({"fish": 1})"), byKey), std::runtime_error);

  ServerConfig fromCatalog;
  loadFishCatalog(write("f.json", R"({"fish": [{"Name": "Roach", "Weight": [0.05, 1.8]}, {"Weight": [1, 20]}]})"),
                  fromCatalog);
  EXPECT_EQ(fromCatalog.speciesCount, 2);
  // The bound is the upper weight of the pair plus a fixed allowance, and the id is the position
  // in the list.
  EXPECT_DOUBLE_EQ(fromCatalog.speciesMaxWeight[0], 1.8 + kBiteOverMaximumKg);
  EXPECT_THROW(loadFishCatalog(write("g.json", R"({"fish": [{"Weight": [1]}]})"), fromCatalog), std::runtime_error);
  // The game's own catalog loads.
  ServerConfig shipped;
  loadFishCatalog(std::string(FISHING_CONTENT_DIR) + "/fish.json", shipped);
  // A lower limit, so adding fish to the catalog does not break the test.
  EXPECT_GE(shipped.speciesCount, 20);

  loadPromo(write("p.json", R"({"config": {"refreshImmediatly": 1}, "api_key": "k"})"), config);
  EXPECT_EQ(config.promoConfig["refreshImmediatly"], 1);
  EXPECT_EQ(config.promoApiKey, "k");
  EXPECT_THROW(loadPromo(write("q.json", R"({"list": 3})"), config), std::runtime_error);
}

}  // namespace
}  // namespace gameserver
