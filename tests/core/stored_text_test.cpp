// The codecs under the profile's stored texts.
#include <gtest/gtest.h>

#include "core/stored_text.h"

namespace {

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
    ASSERT_EQ(text.find_first_of("*;"), std::string::npos);
  }
}

TEST(StoredText, CountedListsRoundTrip) {
  const char* texts[] = {"", "0;-1", "0;-1*3;1*7;12", "2;1", "5;2147483647*1;-1"};
  for (const char* t : texts) EXPECT_EQ(StoredText::JoinCounted(StoredText::ParseCounted(t, -1)), t);
}

TEST(StoredText, QuestAndLicenceTextsRoundTrip) {
  const char* quests[] = {"0*0*0*0*0*0;0*0*0*0*0*0", "1*0*1*0*0*1;1*1*1*1*1*1", "1"};
  for (const char* t : quests) EXPECT_EQ(StoredText::JoinQuestProgress(StoredText::ParseQuestProgress(t)), t);
  const char* licences[] = {"1;0;0;0;0;0;0;0;0;0;0;0", "1;1;0", "0"};
  for (const char* t : licences) EXPECT_EQ(StoredText::JoinLicences(StoredText::ParseLicences(t)), t);
  EXPECT_TRUE(StoredText::ParseLicences("").empty());
}

}  // namespace
