/*
 * Turns the XML language tables into in-memory lists and answers key lookups from them by linear
 * search. Create reads the file texts into languageFiles, which must be filled before Awake runs,
 * because Awake parses whatever is there. Awake also settles the language id and installs GetText
 * as the core lookup, which OnDestroy takes out again. After a change of currentLanguageID,
 * RefreshLanguage has to be called for texts already on screen to follow.
 */
#include "shell/language_manager.h"

#include "core/content_files.h"
#include "core/text_lookup.h"

#include <rapidxml/rapidxml.hpp>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/localization_ui_text.h"

namespace {

const char* const kUndefined = "Undefined";

// A decimal 32-bit integer with optional surrounding spaces and sign, nothing else.
bool ParseDecimal(const char* s, int32_t& out) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
  if (*s == '\0') return false;
  // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  if (end == s || errno == ERANGE) return false;
  // strtoll accepts "0x"-less digits only in base 10, but also a leading '+' or '-'.
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  // Anything left after the number fails, so "12abc" is refused. So is 2147483648, which fits a
  // long long but not 32 bits.
  if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// The text content of an element: its character data and CDATA sections, in order.
std::string ElementText(const rapidxml::xml_node<>* node) {
  std::string text;
  // Nested elements add their text in place: an entry holding a<b>c</b>d yields "acd".
  for (auto* child = node->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata)
      text.append(child->value(), child->value_size());
    else if (child->type() == rapidxml::node_element)
      text += ElementText(child);
  }
  return text;
}

}  // namespace

Language ParseLanguageTable(const std::string& xmlText) {
  // The largest shipped table is a few dozen kilobytes.
  constexpr size_t kLongestTable = 8 * 1024 * 1024;
  if (xmlText.size() > kLongestTable) throw LanguageTableError("larger than 8 MiB");
  // rapidxml parses in place: it writes into the text, needs a closing zero and leaves its nodes
  // pointing into this buffer. Hence the private copy, which must outlive doc, and the copying of
  // names and values into strings below.
  std::vector<char> buffer(xmlText.begin(), xmlText.end());
  buffer.push_back('\0');
  rapidxml::xml_document<> doc;
  try {
    doc.parse<rapidxml::parse_default>(buffer.data());
  } catch (const rapidxml::parse_error& e) {
    std::ptrdiff_t at = e.where<char>() ? e.where<char>() - buffer.data() : -1;
    throw LanguageTableError(std::string("not well-formed XML: ") + e.what() +
                             (at >= 0 ? " at offset " + std::to_string(at) : std::string()));
  }
  rapidxml::xml_node<>* root = doc.first_node();
  if (!root) throw LanguageTableError("no root element");
  // Comments and the XML declaration make no nodes under parse_default, so neither is taken for a
  // root element here.
  if (root->next_sibling()) throw LanguageTableError("more than one root element");
  if (std::string(root->name(), root->name_size()) != "Language")
    throw LanguageTableError("root element is <" + std::string(root->name(), root->name_size()) +
                             ">, not <Language>");
  Language lang;
  rapidxml::xml_attribute<>* id = root->first_attribute("ID");
  if (!id) throw LanguageTableError("root element has no \"ID\" attribute");
  if (!ParseDecimal(std::string(id->value(), id->value_size()).c_str(), lang.languageID))
    throw LanguageTableError("\"ID\" is not a number: \"" + std::string(id->value(), id->value_size()) + "\"");
  if (rapidxml::xml_attribute<>* label = root->first_attribute("LANG"))
    lang.languageString.assign(label->value(), label->value_size());
  int index = 0;
  for (auto* entry = root->first_node(); entry; entry = entry->next_sibling()) {
    // Only elements count as entries, so index in the message below is zero-based among elements:
    // a third entry without a key is reported as entry 2.
    if (entry->type() != rapidxml::node_element) continue;
    rapidxml::xml_attribute<>* key = entry->first_attribute("key");
    if (!key)
      throw LanguageTableError("entry " + std::to_string(index) + " <" +
                               std::string(entry->name(), entry->name_size()) + "> has no \"key\" attribute");
    // Duplicate keys are all kept; Lookup returns the first one in document order.
    lang.textKeyValueList.push_back({std::string(key->value(), key->value_size()), ElementText(entry)});
    ++index;
  }
  return lang;
}

LanguageManager* LanguageManager::Instance() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().RunLongInstance<LanguageManager>();
}

LanguageManager* LanguageManager::Create(Engine& engine) {
  if (LanguageManager* live = engine.RunLongInstance<LanguageManager>()) return live;
  engine.BeginBuild();
  GameObject* go = engine.CreateGameObject("LanguageManager");
  auto* lm = go->AddComponent<LanguageManager>();
  std::string error;
  // A failed read still leaves the files before it. If spanish.xml cannot be opened, English,
  // Polish and Russian are loaded and the later languages fall back to English.
  lm->languageFiles = ReadLanguageFiles(DefaultLanguageFolder(), &error);
  if (!error.empty()) Debug::LogError(error);
  // Both lists must keep the order of LanguageFileNames, because the menu indexes them by
  // currentLanguageID. Lookup, in contrast, matches the "ID" attribute inside each table, so the
  // two numberings have to agree.
  lm->LangIcons = {"flag_en", "flag_pl", "flag_ru", "flag_es", "flag_de", "flag_fr", "flag_it", "flag_vi"};
  lm->LangName = {"English", "Polski", "Русский", "Español", "Deutsch", "Français", "Italiano", "Tiếng Việt"};
  engine.EndBuild();
  return lm;
}

std::string LanguageManager::GetText(const std::string& key) {
  LanguageManager* lm = Instance();
  return lm ? lm->Lookup(key) : std::string(kUndefined);
}

std::string LanguageManager::Lookup(const std::string& key) const {
  // Returns a pointer so that a key with an empty value counts as found and does not fall through
  // to English. If two tables share an id, the later one is searched when the earlier lacks the
  // key.
  auto find = [&](int32_t id) -> const std::string* {
    for (const Language& lang : languages) {
      if (lang.languageID != id) continue;
      for (const TextKeyValue& kv : lang.textKeyValueList)
        if (kv.key == key) return &kv.value;
    }
    return nullptr;
  };
  if (const std::string* v = find(currentLanguageID)) return *v;
  if (const std::string* v = find(0)) return *v;
  return kUndefined;
}

void LanguageManager::RefreshLanguage() {
  for (LocalizationUIText* t : engine().FindObjectsOfType<LocalizationUIText>()) {
    // Disabled texts are skipped because the toggle below would leave them switched on; they fetch
    // the new text from OnEnable when they are next enabled.
    if (!t->enabled()) continue;
    t->SetEnabled(false);
    t->SetEnabled(true);
  }
}

int32_t LanguageManager::LanguageIdForDevice(SystemLanguage language, int32_t current) {
  // Belarusian and Ukrainian have no table of their own and share the Russian one. An unknown
  // device language gets English.
  switch (language) {
    case SystemLanguage::Belarusian:
    case SystemLanguage::Russian:
    case SystemLanguage::Ukrainian: return 2;
    case SystemLanguage::English:
    case SystemLanguage::Unknown: return 0;
    case SystemLanguage::French: return 5;
    case SystemLanguage::German: return 4;
    case SystemLanguage::Italian: return 6;
    case SystemLanguage::Polish: return 1;
    case SystemLanguage::Spanish: return 3;
    case SystemLanguage::Vietnamese: return 7;
    default: return current;
  }
}

bool LanguageManager::LoadLanguages() {
  loadError.clear();
  for (const LanguageFile& file : languageFiles) {
    try {
      languages.push_back(ParseLanguageTable(file.text));
    } catch (const LanguageTableError& e) {
      loadError = "language table " + file.name + ": " + e.what();
      return false;
    }
  }
  return true;
}

void LanguageManager::Awake() {
  // A manager that does not get the run-long claim stops here, before it touches the tables or the
  // core lookup.
  if (!engine().ClaimRunLong(this)) return;
  // -1 means that no language was ever chosen. The device's language is not written back, so it is
  // consulted at each start until the player uses the language button. A stored id without a table
  // is harmless to Lookup, which then answers in English.
  int32_t stored = engine().prefs().GetInt("LANGUAGE_ID", -1);
  if (stored != -1)
    currentLanguageID = stored;
  else
    currentLanguageID = LanguageIdForDevice(engine().device().systemLanguage(), currentLanguageID);
  // A bad table is logged but does not stop the start: the lookup is installed either way and
  // serves the tables parsed before it.
  if (!LoadLanguages()) {
    Debug::LogError(loadError);
    Trace::Log(loadError);
  }
  // Data code (catalog names, target texts) asks through the core lookup.
  TextLookup::Install(&LanguageManager::GetText);
}

void LanguageManager::OnDestroy() {
  // Only the run-long manager may remove the lookup; a duplicate being destroyed would otherwise
  // cut off the live one.
  if (engine().RunLongInstance<LanguageManager>() == this) TextLookup::Reset();
}

const std::vector<std::string>& LanguageManager::LanguageFileNames() {
  static const std::vector<std::string> names = {"english.xml", "polish.xml",  "russian.xml", "spanish.xml",
                                                 "german.xml",  "french.xml",  "italian.xml", "vietnamese.xml"};
  return names;
}

std::string LanguageManager::DefaultLanguageFolder() { return ContentFiles::Folder() + "/lang"; }

std::vector<LanguageFile> LanguageManager::ReadLanguageFiles(const std::string& folder, std::string* error) {
  std::vector<LanguageFile> files;
  for (const std::string& name : LanguageFileNames()) {
    // Binary mode keeps the bytes as they are on disk, so the offsets in parse errors match the
    // file.
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) {
      if (error) *error = "cannot read language table " + folder + "/" + name;
      break;
    }
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({name, text.str()});
  }
  return files;
}
