// Prefs, random numbers, device and files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/desktop/sqlite_pref_store.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace fs = std::filesystem;

namespace {

// Checks preferences, random numbers, device helpers and file access against fixed expected
// values. Tests that touch the disk work in an empty folder from TempDir, named after the process
// id and cleared of leftovers first, and remove it at the end. ExerciseStore runs one script
// against any PrefStore, so the memory and SQLite stores meet the same expectations; the values it
// leaves behind are read back after the SQLite store is reopened. The random generator is static
// state, so each test that draws from it seeds it first.
fs::path TempDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("fishing-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

void ExerciseStore(PrefStore& s) {
  s.SetInt("COINS", 1250);
  s.SetFloat("TOTAL_FISH_WEIGHT", 12.345678f);
  // The quote and the non-ASCII letters must come back unchanged; a store that pasted the value
  // into its SQL text would fail at the quote.
  s.SetString("NAME", "Zażółć gęślą jaźń ' ; DROP TABLE prefs; --");
  EXPECT_EQ(s.GetInt("COINS"), 1250);
  EXPECT_EQ(s.GetFloat("TOTAL_FISH_WEIGHT"), 12.345678f);  // exact, not near
  EXPECT_EQ(s.GetString("NAME"), "Zażółć gęślą jaźń ' ; DROP TABLE prefs; --");
  // Defaults on missing keys and on keys of another type.
  EXPECT_EQ(s.GetInt("MISSING", -1), -1);
  EXPECT_EQ(s.GetString("COINS", "x"), "x");
  EXPECT_EQ(s.GetInt("NAME", 3), 3);
  EXPECT_TRUE(s.HasKey("COINS"));
  // Writing another type replaces the old value and its type, so GetInt falls back to its default.
  s.SetString("COINS", "now text");
  EXPECT_EQ(s.GetInt("COINS", 9), 9);
  // Back to a number, because the SQLite test expects 1250 after reopening.
  s.SetInt("COINS", 1250);
  s.SetInt("GONE", 1);
  s.DeleteKey("GONE");
  EXPECT_FALSE(s.HasKey("GONE"));
}

TEST(PrefStoreTest, MemoryStoreKeepsTypesAndDefaults) {
  MemoryPrefStore s;
  ExerciseStore(s);
}

TEST(PrefStoreTest, SqliteStoreSurvivesClosingAndReopening) {
  fs::path dir = TempDir("prefs");
  std::string path = (dir / "prefs.sqlite").string();
  {
    // The inner scope destroys this store before the file is opened again, so the later reads come
    // from disk and not from memory.
    auto s = SqlitePrefStore::Open(path);
    ASSERT_NE(s, nullptr);
    ExerciseStore(*s);
    s->SetInt("BIG", INT32_MIN);
    s->SetFloat("TINY", 1e-30f);
  }
  auto s = SqlitePrefStore::Open(path);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInt("COINS"), 1250);
  EXPECT_EQ(s->GetInt("BIG"), INT32_MIN);
  EXPECT_EQ(s->GetFloat("TINY"), 1e-30f);
  EXPECT_EQ(s->GetFloat("TOTAL_FISH_WEIGHT"), 12.345678f);
  EXPECT_EQ(s->GetString("NAME"), "Zażółć gęślą jaźń ' ; DROP TABLE prefs; --");
  EXPECT_FALSE(s->HasKey("GONE"));
  s->DeleteAll();
  EXPECT_FALSE(s->HasKey("COINS"));
  fs::remove_all(dir);
}

TEST(RandomTest, RangesAndRepeatability) {
  Random::InitState(42);
  std::set<int> seen;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(2, 6);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);  // the upper end is excluded
    seen.insert(v);
    float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    // Among 20000 even draws about 20 fall into each outer thousandth, so missing either end by
    // chance is very unlikely.
    sawLow |= f < 0.001f;
    sawHigh |= f > 0.999f;
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range returns its bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);

  Random::InitState(7);
  std::vector<int> a;
  for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
  Random::InitState(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
  Random::InitState(8);
  std::vector<int> b;
  for (int i = 0; i < 10; ++i) b.push_back(Random::Range(0, 1000));
  EXPECT_NE(a, b);
}

TEST(RandomTest, PerlinNoiseIsSmoothAndBounded) {
  float prev = Mathf::PerlinNoise(0.0f, 0.3f);
  // Both start at the wrong end, so the first sample in range replaces them.
  float lo = 1, hi = 0;
  for (int i = 1; i < 2000; ++i) {
    float v = Mathf::PerlinNoise(i * 0.01f, 0.3f);
    // Samples are 0.01 apart, so this allows a slope of at most 5 per unit.
    EXPECT_LE(std::fabs(v - prev), 0.05f);
    prev = v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.3f);  // it does vary
  EXPECT_EQ(Mathf::PerlinNoise(3.7f, 1.2f), Mathf::PerlinNoise(3.7f, 1.2f));
}

TEST(DeviceTest, LanguageFromLocale) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // Names without a language, such as C, POSIX or an empty one, give Unknown, while a real
  // language without its own mapping gives Other.
  const Case cases[] = {
      {"pl_PL.UTF-8", SystemLanguage::Polish}, {"ru_RU", SystemLanguage::Russian},
      {"uk_UA.UTF-8", SystemLanguage::Ukrainian}, {"be", SystemLanguage::Belarusian},
      {"vi_VN.UTF-8", SystemLanguage::Vietnamese}, {"en_US.UTF-8", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::Unknown}, {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown}, {"sv_SE", SystemLanguage::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(DeviceTest, ClockIsInjectableAndCivilDatesAreRight) {
  // 2024-02-29 23:59:59 UTC was a Thursday.
  LocalDateTime t = LocalDateTime::FromUnix(1709251199);
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  // Days count from Sunday as 0, so Thursday is 4.
  EXPECT_EQ(t.dayOfWeek, 4);
  EXPECT_EQ(LocalDateTime::ToUnix(2024, 2, 29, 23, 59, 59), 1709251199);
  // An hour east of UTC, the same moment is already March.
  LocalDateTime east = LocalDateTime::FromUnix(1709251199, 3600);
  // The offset is in seconds: 3600 more turns 23:59:59 into 00:59:59 on Friday, 1 March.
  EXPECT_EQ(east.month, 3);
  EXPECT_EQ(east.day, 1);
  EXPECT_EQ(east.dayOfWeek, 5);

  Device d;
  d.SetClock([] { return LocalDateTime::FromUnix(0); });
  EXPECT_EQ(d.Now().year, 1970);
  // A null clock brings back the real time, so only a lower bound can be checked.
  d.SetClock(nullptr);
  EXPECT_GE(d.Now().year, 2024);
}

TEST(DeviceTest, OpensOnlyWebAddressesAndCountsVibrations) {
  Device d;
  EXPECT_TRUE(d.OpenURL("https://example.org/page?a=1"));
  EXPECT_TRUE(d.OpenURL("HTTP://example.org"));
  // Refused are other schemes, spaces or line breaks, a scheme without a host, empty text and text
  // that looks like a command option.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://", "",
                          "--help", "https://x\n--y"})
    EXPECT_FALSE(d.OpenURL(bad)) << bad;
  // Refused addresses are not recorded, so only the two accepted ones count.
  EXPECT_EQ(d.openedUrls().size(), 2u);
  d.Vibrate();
  d.Vibrate();
  EXPECT_EQ(d.vibrationCount(), 2);
  // A queued key shows up at the next NewFrame and lasts for that one frame.
  d.QueueBackKey();
  d.NewFrame();
  EXPECT_TRUE(d.BackKeyDown());
  d.NewFrame();
  EXPECT_FALSE(d.BackKeyDown());
}

TEST(FilesTest, FoldersAndTextRoundTrip) {
  fs::path dir = TempDir("files");
  Files f(dir.string());
  std::string folder = f.dataPath() + "/DataCross";
  EXPECT_FALSE(f.Exists(folder));
  EXPECT_TRUE(f.CreateFolder(folder));
  EXPECT_TRUE(f.Exists(folder));
  std::string path = folder + "/config.json";
  std::string out = "untouched";
  EXPECT_FALSE(f.ReadAllText(path, out));
  EXPECT_EQ(out, "untouched");
  EXPECT_TRUE(f.WriteAllText(path, "{\"a\": \"Tiếng Việt\"}"));
  // The second text is shorter, so any bytes left from the first would show in the comparison.
  EXPECT_TRUE(f.WriteAllText(path, "{\"b\": 2}"));
  ASSERT_TRUE(f.ReadAllText(path, out));
  EXPECT_EQ(out, "{\"b\": 2}");
  EXPECT_FALSE(f.Exists(path + ".tmp"));
  // Writing does not create missing parent folders; it reports failure.
  EXPECT_FALSE(f.WriteAllText(f.dataPath() + "/no/such/folder/x.txt", "x"));
  fs::remove_all(dir);
}

}  // namespace
