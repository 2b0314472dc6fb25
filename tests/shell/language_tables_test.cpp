// The shipped language tables against the keys that code and content ask for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "shell/language_manager.h"
#include "shell/text_keys.h"

namespace fs = std::filesystem;

namespace {

// Compares the shipped language tables with the keys that the code and the JSON content use.
// ShippedTables reads and parses the tables, and UsedKeys joins the code's key list with the keys
// found in the content folder. The tests address tables by position, with English at 0 as the
// reference, and the first test checks that position and ID agree. A used key missing from English
// is a failure, while one missing from a translation is only printed.
const std::string kContent = FISHING_CONTENT_DIR;

// A table that does not parse is reported and left out, which moves the later ones forward. The
// tests therefore check how many came back before they index the result.
std::vector<Language> ShippedTables() {
  std::string error;
  std::vector<LanguageFile> files = LanguageManager::ReadLanguageFiles(kContent + "/lang", &error);
  EXPECT_EQ(error, "");
  std::vector<Language> out;
  for (const LanguageFile& f : files) {
    try {
      out.push_back(ParseLanguageTable(f.text));
    } catch (const LanguageTableError& e) {
      ADD_FAILURE() << f.name << ": " << e.what();
    }
  }
  return out;
}

std::set<std::string> KeysOf(const Language& l) {
  std::set<std::string> keys;
  for (const TextKeyValue& kv : l.textKeyValueList) keys.insert(kv.key);
  return keys;
}

// Compares names without regard to case or underscores: Language_key_name becomes
// "languagekeyname", which contains "languagekey". The name is taken by value, so the changes stay
// local.
bool IsKeyField(std::string name) {
  // tolower is undefined for negative values, hence the unsigned char for bytes above 127.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
  return name.find("languagekey") != std::string::npos;
}

// Every string value of a field named like Language_key_name anywhere in the document.
void CollectContentKeys(const nlohmann::json& j, const std::string& where, std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (IsKeyField(it.key()) && it->is_string()) {
        // An empty value asks for no text and is skipped. emplace keeps the first place recorded
        // for a key and ignores later ones.
        if (!it->get<std::string>().empty()) out.emplace(it->get<std::string>(), where);
      } else {
        // Also reached by a key field that holds an object or array, so names nested in it are
        // still found.
        CollectContentKeys(*it, where, out);
      }
    }
  } else if (j.is_array()) {
    for (const auto& v : j) CollectContentKeys(v, where, out);
  }
}

// key -> the file that first names it: code keys and every content file's keys.
std::map<std::string, std::string> UsedKeys() {
  std::map<std::string, std::string> used;
  // The code's keys go in first, so a key used by both code and content is reported as the code's.
  for (const std::string& k : CodeTextKeys()) used.emplace(k, "code (shell/text_keys.cpp)");
  if (fs::is_directory(kContent)) {
    // The iteration order is unspecified, so for a key shared by several files the one named may
    // vary.
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // The false turns exceptions off; broken JSON gives a discarded value, so one bad file is
      // reported and the walk goes on.
      nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
      if (j.is_discarded()) {
        ADD_FAILURE() << entry.path() << " is not valid JSON";
        continue;
      }
      CollectContentKeys(j, fs::relative(entry.path(), kContent).string(), used);
    }
  }
  return used;
}

TEST(LanguageTablesTest, AllEightTablesLoadWithTheirIdsAndNoRepeatedKeys) {
  std::vector<Language> tables = ShippedTables();
  ASSERT_EQ(tables.size(), 8u);
  for (size_t i = 0; i < tables.size(); ++i) {
    EXPECT_EQ(tables[i].languageID, static_cast<int32_t>(i)) << LanguageManager::LanguageFileNames()[i];
    std::set<std::string> seen;
    for (const TextKeyValue& kv : tables[i].textKeyValueList) {
      // insert reports false for a key already seen. A repeated entry could never be shown,
      // because a lookup answers with the first.
      EXPECT_TRUE(seen.insert(kv.key).second) << "key " << kv.key << " twice in " << tables[i].languageString;
      EXPECT_FALSE(kv.value.empty()) << kv.key << " is empty in " << tables[i].languageString;
    }
  }
  // The code's own list has no repeats either, so a key cannot hide behind another entry.
  std::set<std::string> code(CodeTextKeys().begin(), CodeTextKeys().end());
  EXPECT_EQ(code.size(), CodeTextKeys().size());
}

TEST(LanguageTablesTest, EveryKeyUsedByCodeOrContentIsInTheEnglishTable) {
  std::vector<Language> tables = ShippedTables();
  ASSERT_FALSE(tables.empty());
  std::set<std::string> english = KeysOf(tables[0]);
  // Gathers every missing key before the check, so one run shows the complete list.
  std::string missing;
  for (const auto& [key, where] : UsedKeys())
    if (!english.count(key)) missing += "  " + key + "  (used by " + where + ")\n";
  EXPECT_TRUE(missing.empty()) << "keys missing from the English table:\n" << missing;
}

// A key missing from a translation falls back to English, so this only lists them.
TEST(LanguageTablesTest, ListsKeysMissingFromTheTranslations) {
  std::vector<Language> tables = ShippedTables();
  ASSERT_EQ(tables.size(), 8u);
  std::set<std::string> english = KeysOf(tables[0]);
  std::map<std::string, std::string> used = UsedKeys();
  // Adds the used keys too, so a key absent even from the English table is listed for each
  // translation lacking it.
  for (const auto& [key, where] : used) english.insert(key);
  size_t total = 0;
  for (size_t i = 1; i < tables.size(); ++i) {
    std::set<std::string> have = KeysOf(tables[i]);
    std::string list;
    // The comma puts both the append and the count under the one if.
    for (const std::string& k : english)
      if (!have.count(k)) list += " " + k, ++total;
    if (!list.empty()) std::cout << "warning: " << tables[i].languageString << " lacks:" << list << "\n";
  }
  // The total goes into the test report only; no number of missing translations fails the test.
  RecordProperty("missing_translations", static_cast<int>(total));
}

// Code glues these texts to numbers and tags, so a trailing space must survive translation.
TEST(LanguageTablesTest, TranslationsKeepTheTrailingSpaceOfTheEnglishText) {
  std::vector<Language> tables = ShippedTables();
  ASSERT_EQ(tables.size(), 8u);
  // Holds for each English key whether its text ends in a space. The empty check comes first
  // because back() on an empty string is undefined.
  std::map<std::string, bool> englishTrailing;
  for (const TextKeyValue& kv : tables[0].textKeyValueList)
    englishTrailing[kv.key] = !kv.value.empty() && kv.value.back() == ' ';
  for (size_t i = 1; i < tables.size(); ++i)
    for (const TextKeyValue& kv : tables[i].textKeyValueList) {
      auto it = englishTrailing.find(kv.key);
      // A key that only the translation has offers nothing to compare with.
      if (it == englishTrailing.end()) continue;
      // Works in both directions: a translation that adds a trailing space fails just like one
      // that loses it.
      EXPECT_EQ(!kv.value.empty() && kv.value.back() == ' ', it->second)
          << kv.key << " in " << tables[i].languageString << ": \"" << kv.value << "\"";
    }
}

}  // namespace
