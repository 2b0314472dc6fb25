// The run-long text lookup: one XML table per language, loaded once at start, answering
// GetText(key) in the chosen language with English (id 0) as the fallback.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/object.h"

class Engine;

// One entry of a table.
struct TextKeyValue {
  std::string key;
  std::string value;
};

// One loaded table.
struct Language {
  std::string languageString;  // the "LANG" label, for people reading the file
  int32_t languageID = 0;
  std::vector<TextKeyValue> textKeyValueList;  // document order
};

// A table document as shipped with the game: a name for messages and its XML text.
struct LanguageFile {
  std::string name;
  std::string text;
};

// A table that cannot be read: malformed XML, a root without a numeric "ID", an entry
// without "key".
class LanguageTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses one table document; throws LanguageTableError.
Language ParseLanguageTable(const std::string& xmlText);

class LanguageManager : public Behaviour {
 public:
  // The live manager, or nullptr before one is created.
  static LanguageManager* Instance();

  // Builds the run-long manager with the game's eight tables (or returns the live one).
  static LanguageManager* Create(Engine& engine);

  // The text of key in the current language, else in English, else "Undefined".
  // Static so that it reads the same through the class or through an instance.
  static std::string GetText(const std::string& key);
  // The same lookup on this manager's own tables.
  std::string Lookup(const std::string& key) const;

  // Makes every active LocalizationUIText fetch its text again (after a language change).
  void RefreshLanguage();

  // Id of a device language; languages without a table keep `current`.
  static int32_t LanguageIdForDevice(SystemLanguage language, int32_t current);

  // Parses `files` in order into `languages`; the first bad one stops the loading and
  // leaves the tables read before it. Returns false and sets loadError on a failure.
  bool LoadLanguages();

  // The shipped tables in id order (content/lang); stops at the first unreadable file,
  // which is reported in *error.
  static std::vector<LanguageFile> ReadLanguageFiles(const std::string& folder, std::string* error = nullptr);
  static std::string DefaultLanguageFolder();
  // File names of the shipped tables, index = language id.
  static const std::vector<std::string>& LanguageFileNames();

  void Awake() override;
  void OnDestroy() override;

  int32_t currentLanguageID = 0;
  std::vector<LanguageFile> languageFiles;
  std::vector<Language> languages;
  // Flag picture names and shown language names, index = language id; the main menu's
  // language button cycles through LangIcons.size() languages.
  std::vector<std::string> LangIcons;
  std::vector<std::string> LangName;
  // Why the last load stopped early ("" when every table was read).
  std::string loadError;
};
