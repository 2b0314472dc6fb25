// The codecs under the profile's stored texts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <locale>
#include <random>
#include <sstream>

#include "core/catalog.h"
#include "core/content_loader.h"
#include "core/stored_text.h"

namespace {

// The weight codec as it was written with string streams in the classic locale: the texts
// already stored on players' devices, which the faster one must read and write the same.
bool StreamParseWeight(const std::string& text, float& out) {
  // Bounds the work on damaged text; `out` stays untouched on this and every other refusal, which
  // the comparisons below depend on.
  if (text.empty() || text.size() > 64) return false;
  std::string t = text;
  for (char& ch : t) {
    // A decimal comma is read as a point, so "2,5" gives 2.5, while "1,2,3" becomes "1.2.3" and is
    // refused later for what is left over.
    if (ch == ',') ch = '.';
    // Checked before the stream sees the text, because the extraction would skip leading spaces
    // that this format must refuse.
    bool ok = (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
    if (!ok) return false;
  }
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  float value = 0;
  in >> value;
  // The whole text must be used up: "1..2" reads as 1 and leaves ".2" behind, so it is refused.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  // Negative zero passes, as -0 < 0 is false, so "-0" is a valid weight that keeps its sign.
  if (!std::isfinite(value) || value < 0) return false;
  out = value;
  return true;
}

std::string StreamFormatWeight(float kilograms) {
  // Takes the fewest decimals that read back to the same float: 0.125 fails as "0", "0.1" and
  // "0.12" and is written as "0.125".
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o << std::fixed << std::setprecision(decimals) << kilograms;
    float back = 0;
    if (StreamParseWeight(o.str(), back) && back == kilograms) return o.str();
  }
  // Reached by negative numbers and non-finite ones, which the parser refuses, and by tiny ones
  // such as 1e-30 that nine decimals turn into zero. Nine significant digits are enough to
  // identify any finite float.
  std::ostringstream o;
  o.imbue(std::locale::classic());
  o << std::setprecision(9) << kilograms;
  return o.str();
}

TEST(StoredText, WeightsReadAndWriteAsTheStreamCodecDid) {
  Catalog c;
  std::vector<ContentFault> faults;
  ASSERT_TRUE(ContentLoader::Load(FISHING_CONTENT_DIR, c, faults));
  std::vector<float> weights = {0.0f, -0.0f, 1e-30f, 1e-10f, 5e-10f, 0.5f, 2.5f, 0.125f, 1e6f, 16777216.0f,
                                3e9f, 1e20f, FLT_MAX, FLT_MIN, -2.5f, -1e-30f, NAN, INFINITY, -INFINITY};
  // Every weight the content names, and what a hook brings in: hundredths across each species' range.
  for (const auto& f : c.game_fish) {
    weights.push_back(f.Weight.x);
    weights.push_back(f.Weight.y);
    // Steps to 0.4 beyond the species' maximum. Adding 0.01f repeatedly drifts, so each value is
    // rounded to hundredths before it is stored.
    for (float w = f.Weight.x; w <= f.Weight.y + 0.4f; w += 0.01f)
      weights.push_back(static_cast<float>(std::nearbyint(static_cast<double>(w) * 100.0) / 100.0));
  }
  for (const auto& n : c.game_nets) weights.push_back(n.Volume);
  // A fixed seed repeats the same sequence of engine outputs, so a failing value can be produced
  // again.
  std::mt19937 rng(20261231);
  std::uniform_real_distribution<float> kg(0.0f, 60.0f);
  for (int i = 0; i < 20000; ++i) weights.push_back(kg(rng));
  // Any bit pattern at all, the odd ones included.
  for (int i = 0; i < 20000; ++i) {
    uint32_t bits = static_cast<uint32_t>(rng());
    float f;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules, and so also
    // yields NaNs, infinities and subnormals.
    std::memcpy(&f, &bits, sizeof f);
    weights.push_back(f);
  }
  for (float w : weights) {
    const std::string text = StoredText::FormatWeight(w);
    ASSERT_EQ(text, StreamFormatWeight(w)) << w;
    // Both start from the same impossible weight, so if a text is refused by both parsers the two
    // must still be equal, and a write on failure shows up.
    float a = -7, b = -7;
    ASSERT_EQ(StoredText::ParseWeight(text, a), StreamParseWeight(text, b)) << text;
    // Compares bits, not values, so that 0 and -0 count as different.
    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
  }
  // Texts the game never wrote: other devices' commas, exponents, long digit runs, junk.
  std::vector<std::string> texts = {"2,5", "1e3", "1E-2", ".5", "5.", "+2", "-0", "00012.500", "1.5e", "1e+",
                                    "e5", "1..2", "1,2,3", "", "-", "+", ".", "1e39", "1e-46", "3.4028235e38",
                                    "0.000000000000000000000000000000000000000000001", "123456789012345678901234",
                                    "1.00000005960464477539062500001", "1.000000059604644775390625", "16777217",
                                    "0.1000000000000000055511151231257827", "7.038531e-26"};
  // The range 0 to 15 covers the sixteen characters of the alphabet below; its terminating null at
  // index 16 must stay out of reach.
  std::uniform_int_distribution<int> len(1, 24), pick(0, 15);
  const char alphabet[] = "0123456789.,-+eE";
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    for (int n = len(rng); n > 0; --n) t += alphabet[pick(rng)];
    texts.push_back(t);
  }
  for (int i = 0; i < 20000; ++i) {
    std::ostringstream o;
    // Gives 1 to 12 significant digits. With few digits the stream switches to exponents, 523 at
    // one digit becoming "5e+02", so that form is covered too.
    o << std::setprecision(len(rng) % 12 + 1) << std::uniform_real_distribution<double>(0, 1000)(rng);
    texts.push_back(o.str());
  }
  for (const std::string& t : texts) {
    float a = -7, b = -7;
    ASSERT_EQ(StoredText::ParseWeight(t, a), StreamParseWeight(t, b)) << t;
    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t;
  }
}

// The whole text must be a plain decimal number: a minus is allowed but not a plus, spaces, a
// fraction or a hex prefix. One past INT32_MAX is refused rather than clamped.
TEST(StoredText, StrictIntegers) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {{"0", true, 0},           {"-1", true, -1},      {"2147483647", true, 2147483647},
               {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"+3", false, 0},
               {" 3", false, 0},         {"3 ", false, 0},      {"", false, 0},
               {"3.0", false, 0},        {"0x10", false, 0},    {"-", false, 0}};
  for (const auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(StoredText::ParseInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// The float nearest 1.2 is not exactly 1.2, yet "1.2" already reads back to it, so no further
// digits are written.
TEST(StoredText, WeightsUseTheShortestExactText) {
  struct Case {
    float weight;
    const char* text;
  } cases[] = {{2.5f, "2.5"}, {7.5f, "7.5"}, {1.2f, "1.2"}, {0.01f, "0.01"}, {10.0f, "10"},
               {3.31f, "3.31"}, {0.0f, "0"}, {123.45f, "123.45"}};
  for (const auto& c : cases) {
    EXPECT_EQ(StoredText::FormatWeight(c.weight), c.text);
    float back = -1;
    ASSERT_TRUE(StoredText::ParseWeight(StoredText::FormatWeight(c.weight), back));
    EXPECT_EQ(back, c.weight);
  }
  // Every weight reads back to the same float, whatever its digits.
  for (float w = 0.0f; w < 90.0f; w += 0.0371f) {
    float back = -1;
    std::string text = StoredText::FormatWeight(w);
    ASSERT_TRUE(StoredText::ParseWeight(text, back)) << text;
    ASSERT_EQ(back, w) << text;
    // These characters separate records and fields in the keepnet text, as in "3;2.5*1;0.5", so a
    // weight containing one would split its own record.
    ASSERT_EQ(text.find_first_of("*;"), std::string::npos);
  }
}

// The codec keeps lists as they are: "2;1" comes back without a basic item, because adding "0;-1"
// is left to the profile's loading. The empty text stands for an empty list.
TEST(StoredText, CountedListsRoundTrip) {
  const char* texts[] = {"", "0;-1", "0;-1*3;1*7;12", "2;1", "5;2147483647*1;-1"};
  for (const char* t : texts) EXPECT_EQ(StoredText::JoinCounted(StoredText::ParseCounted(t, -1)), t);
}

// Here ';' separates the outer groups and '*' the flags inside them, the reverse of the item
// lists. Short texts such as "1;1;0" are not padded to twelve licences.
TEST(StoredText, QuestAndLicenceTextsRoundTrip) {
  const char* quests[] = {"0*0*0*0*0*0;0*0*0*0*0*0", "1*0*1*0*0*1;1*1*1*1*1*1", "1"};
  for (const char* t : quests) EXPECT_EQ(StoredText::JoinQuestProgress(StoredText::ParseQuestProgress(t)), t);
  const char* licences[] = {"1;0;0;0;0;0;0;0;0;0;0;0", "1;1;0", "0"};
  for (const char* t : licences) EXPECT_EQ(StoredText::JoinLicences(StoredText::ParseLicences(t)), t);
  // Empty text must give no entries at all, not a single licence that is not held.
  EXPECT_TRUE(StoredText::ParseLicences("").empty());
}

}  // namespace
