// Language choice, lookups with fallback, and what a bad table does to the loading.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "shell/language_manager.h"
#include "shell/localization_ui_text.h"

namespace {

// Builds small XML tables in memory and checks how LanguageManager chooses a language, looks up
// texts and reacts to a broken table. Make creates the manager inside an Engine and the tables are
// loaded during that build, so a stored or device language has to be set on the Engine beforehand.
// The static GetText and Instance calls then answer for the live manager. The later tests parse a
// table directly, refresh texts on screen and load the shipped tables.
std::string Table(int id, const std::string& entries, const std::string& label = "X") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Language ID=\"" + std::to_string(id) + "\" LANG=\"" + label +
         "\">\n" + entries + "</Language>\n";
}

// Each table carries a special case for the tests: English alone has ONLY_EN and an empty key,
// Polish has HELLO twice, and Russian uses another element name.
std::vector<LanguageFile> SmallTables() {
  return {
      {"en", Table(0, "<text key=\"HELLO\">Hello</text>\n<text key=\"ONLY_EN\">English only</text>\n"
                      "<text key=\"\">empty key</text>\n")},
      {"pl", Table(1, "<text key=\"HELLO\">Cześć</text>\n<text key=\"HELLO\">second Cześć</text>\n")},
      {"ru", Table(2, "<t key=\"HELLO\">Привет</t>\n")},
  };
}

// Builds the manager the way a scene does: fields first, then Awake.
LanguageManager* Make(Engine& e, std::vector<LanguageFile> files, int32_t initial = 0) {
  e.BeginBuild();
  auto* lm = e.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
  // Both fields have to be filled before EndBuild, because Awake already works with them.
  lm->currentLanguageID = initial;
  lm->languageFiles = std::move(files);
  e.EndBuild();
  return lm;
}

TEST(LanguageManagerTest, ChoosesTheLanguageFromTheStoreOrTheDevice) {
  struct Case {
    SystemLanguage device;
    int32_t stored;  // -1: never chosen
    int32_t initial;
    int32_t expected;
  };
  // Read as device, stored, initial, expected. A stored id beats the device, and 0 counts as a
  // stored choice. English and an unknown device give 0 even from an initial 4, while Japanese,
  // which has no table, keeps the initial 6. Ids above 2 have no table in SmallTables, so the
  // choice does not depend on which tables were loaded.
  const Case cases[] = {
      {SystemLanguage::Ukrainian, -1, 0, 2},  {SystemLanguage::Belarusian, -1, 0, 2},
      {SystemLanguage::Russian, -1, 0, 2},    {SystemLanguage::English, -1, 4, 0},
      {SystemLanguage::Unknown, -1, 4, 0},    {SystemLanguage::French, -1, 0, 5},
      {SystemLanguage::German, -1, 0, 4},     {SystemLanguage::Italian, -1, 0, 6},
      {SystemLanguage::Polish, -1, 0, 1},     {SystemLanguage::Spanish, -1, 0, 3},
      {SystemLanguage::Vietnamese, -1, 0, 7}, {SystemLanguage::Portuguese, -1, 0, 0},
      {SystemLanguage::Japanese, -1, 6, 6},   {SystemLanguage::French, 3, 0, 3},
      {SystemLanguage::Ukrainian, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case keeps a stored id from reaching the next one.
    Engine e;
    e.device().SetSystemLanguage(c.device);
    // For -1 the key must stay absent; writing -1 would make it a stored value.
    if (c.stored != -1) e.prefs().SetInt("LANGUAGE_ID", c.stored);
    LanguageManager* lm = Make(e, SmallTables(), c.initial);
    EXPECT_EQ(lm->currentLanguageID, c.expected) << Device::LanguageName(c.device) << " stored " << c.stored;
    // The device choice is made again on every start, never stored.
    EXPECT_EQ(e.prefs().HasKey("LANGUAGE_ID"), c.stored != -1);
  }
}

TEST(LanguageManagerTest, LooksUpTheCurrentLanguageThenEnglishThenUndefined) {
  Engine e;
  e.prefs().SetInt("LANGUAGE_ID", 1);
  LanguageManager* lm = Make(e, SmallTables());
  ASSERT_EQ(LanguageManager::Instance(), lm);
  EXPECT_EQ(LanguageManager::GetText("HELLO"), "Cześć");  // the first of two entries answers
  // The Polish table has no such key, so the English one answers.
  EXPECT_EQ(LanguageManager::GetText("ONLY_EN"), "English only");
  EXPECT_EQ(LanguageManager::GetText("NOWHERE"), "Undefined");
  EXPECT_EQ(LanguageManager::GetText("hello"), "Undefined");  // keys are case-sensitive
  EXPECT_EQ(LanguageManager::GetText(""), "empty key");
  // The id is read at every lookup, so changing the field works without loading anything again.
  lm->currentLanguageID = 2;  // element names do not matter
  EXPECT_EQ(lm->Lookup("HELLO"), "Привет");
  lm->currentLanguageID = 7;  // no table with that id: everything comes from English
  EXPECT_EQ(lm->Lookup("HELLO"), "Hello");
  // The last English entry is the one with the empty key. Without it neither the current language
  // nor English has an answer.
  lm->languages[0].textKeyValueList.pop_back();
  EXPECT_EQ(lm->Lookup(""), "Undefined");
}

TEST(LanguageManagerTest, WithoutAManagerEveryLookupIsUndefined) {
  Engine e;
  EXPECT_EQ(LanguageManager::Instance(), nullptr);
  EXPECT_EQ(LanguageManager::GetText("HELLO"), "Undefined");
}

TEST(LanguageManagerTest, ASecondManagerDestroysItselfAndKeepsTheFirst) {
  Engine e;
  LanguageManager* first = Make(e, SmallTables());
  LanguageManager* second = Make(e, {{"other", Table(0, "<t key=\"HELLO\">Other</t>")}});
  // The object is fetched before the frame below, which carries out the pending destruction;
  // neither it nor second may be used after that.
  GameObject* secondObject = second->gameObject();
  EXPECT_TRUE(secondObject->IsDestroyPending());
  e.Frame(0.02f);
  EXPECT_EQ(LanguageManager::Instance(), first);
  EXPECT_EQ(LanguageManager::GetText("HELLO"), "Hello");
  // The surviving manager is marked persistent.
  EXPECT_TRUE(first->gameObject()->persistent());
}

TEST(LanguageManagerTest, ABadTableEndsTheLoadingButKeepsTheTablesBeforeIt) {
  // Each text is wrong in one respect. "1x" shows that an ID must be a number to its end, although
  // blanks around it are accepted (see ParsesValuesExactlyAsWritten).
  const std::pair<const char*, std::string> bad[] = {
      {"unclosed element", "<Language ID=\"1\" LANG=\"pl\"><t key=\"HELLO\">Cześć</Language>"},
      {"not XML at all", "just some text"},
      {"empty document", ""},
      {"root without ID", "<Language LANG=\"pl\"><t key=\"HELLO\">Cześć</t></Language>"},
      {"non-numeric ID", "<Language ID=\"one\" LANG=\"pl\"><t key=\"HELLO\">Cześć</t></Language>"},
      {"ID with trailing junk", "<Language ID=\"1x\" LANG=\"pl\"><t key=\"HELLO\">Cześć</t></Language>"},
      {"entry without key", "<Language ID=\"1\" LANG=\"pl\"><t name=\"HELLO\">Cześć</t></Language>"},
      {"wrong root", "<Lang ID=\"1\"><t key=\"HELLO\">Cześć</t></Lang>"},
  };
  for (const auto& [what, text] : bad) {
    Engine e;
    // Asks for Polish, whose good table comes after the broken one and so is never read; HELLO
    // therefore falls back to English.
    e.prefs().SetInt("LANGUAGE_ID", 1);
    std::vector<LanguageFile> files = SmallTables();
    // The order becomes en, broken, pl, ru.
    files.insert(files.begin() + 1, {"broken", text});
    LanguageManager* lm = Make(e, files);
    ASSERT_EQ(lm->languages.size(), 1u) << what;  // English stays, the ones after are not read
    // The error has to name the file, so that the broken table can be found.
    EXPECT_NE(lm->loadError.find("broken"), std::string::npos) << what;
    EXPECT_EQ(LanguageManager::GetText("HELLO"), "Hello") << what;
    lm->currentLanguageID = 2;
    EXPECT_EQ(lm->Lookup("HELLO"), "Hello") << what;  // Russian came after the bad one
  }
}

TEST(LanguageManagerTest, ParsesValuesExactlyAsWritten) {
  Language l = ParseLanguageTable(
      "<Language ID=\" 3 \" LANG=\"es\">\n"
      "  <!-- a comment is not an entry -->\n"
      "  <text key=\"A\">  spaced  </text>\n"
      "  <text key=\"B\">Tom &amp; Jerry &lt;b&gt;</text>\n"
      "  <text key=\"C\"><![CDATA[<color=yellow>5</color>]]></text>\n"
      "  <text key=\"D\"/>\n"
      "  <text key=\"E\">line one\nline two</text>\n"
      "</Language>");
  EXPECT_EQ(l.languageID, 3);
  EXPECT_EQ(l.languageString, "es");
  // Five entries: the XML comment is not counted, but the self-closing D is, with an empty value.
  ASSERT_EQ(l.textKeyValueList.size(), 5u);
  EXPECT_EQ(l.textKeyValueList[0].value, "  spaced  ");
  EXPECT_EQ(l.textKeyValueList[1].value, "Tom & Jerry <b>");
  // CDATA keeps the markup as plain text instead of turning it into child elements.
  EXPECT_EQ(l.textKeyValueList[2].value, "<color=yellow>5</color>");
  EXPECT_EQ(l.textKeyValueList[3].value, "");
  EXPECT_EQ(l.textKeyValueList[4].value, "line one\nline two");
}

TEST(LanguageManagerTest, RefreshMakesActiveTextsFetchTheNewLanguage) {
  Engine e;
  LanguageManager* lm = Make(e, SmallTables());
  GameObject* shown = e.CreateGameObject("Shown");
  auto* shownText = shown->AddComponent<LocalizationUIText>();
  shownText->key = "HELLO";
  GameObject* hidden = e.CreateGameObject("Hidden");
  auto* hiddenText = hidden->AddComponent<LocalizationUIText>();
  hiddenText->key = "HELLO";
  // Lets both texts fetch "Hello" before one of them is hidden.
  e.Frame(0.02f);
  hidden->SetActive(false);
  EXPECT_EQ(shownText->shownText, "Hello");

  lm->currentLanguageID = 1;
  // Setting the id alone does not touch texts already on screen; this call makes the active ones
  // fetch again. The hidden one keeps its old text until it is enabled.
  lm->RefreshLanguage();
  EXPECT_EQ(shownText->shownText, "Cześć");
  EXPECT_EQ(hiddenText->shownText, "Hello");
  hidden->SetActive(true);  // fetches its text when it becomes enabled
  EXPECT_EQ(hiddenText->shownText, "Cześć");
}

TEST(LanguageManagerTest, CreateLoadsTheShippedTablesOnce) {
  Engine e;
  // Must come before Create, since the language is chosen while the manager is built.
  e.device().SetSystemLanguage(SystemLanguage::German);
  LanguageManager* lm = LanguageManager::Create(e);
  EXPECT_EQ(lm->loadError, "");
  ASSERT_EQ(lm->languages.size(), 8u);
  // Icons and names run parallel to the tables, one of each per language.
  EXPECT_EQ(lm->LangIcons.size(), 8u);
  EXPECT_EQ(lm->LangName.size(), 8u);
  EXPECT_EQ(LanguageManager::GetText("MENU_SETTINGS"), "Einstellungen");
  EXPECT_EQ(LanguageManager::Create(e), lm);  // the live one is reused
}

}  // namespace
