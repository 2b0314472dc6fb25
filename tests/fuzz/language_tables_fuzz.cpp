// Language tables as the game reads them: the input as one table, and the shipped tables
// with the input in the place of one of them (chosen by the first byte), loaded as a start
// does, then every key of the English table looked up.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/language_manager.h"

namespace {
const std::vector<LanguageFile>& Shipped() {
  static const std::vector<LanguageFile>* files = [] {
    Debug::SetEnabled(false);
    return new std::vector<LanguageFile>(LanguageManager::ReadLanguageFiles(std::string(FISHING_CONTENT_DIR) + "/lang"));
  }();
  return *files;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<LanguageFile>& shipped = Shipped();
  FuzzInput in(data, size);
  const size_t slot = in.Choice(shipped.size() + 1);
  const int32_t language = static_cast<int32_t>(in.Byte()) - 1;
  const std::string text = in.Rest();
  try {
    ParseLanguageTable(text);
  } catch (const LanguageTableError&) {
  }
  Engine engine;
  engine.prefs().SetInt("LANGUAGE_ID", language);
  std::vector<LanguageFile> files = shipped;
  if (slot < files.size()) files[slot].text = text;
  engine.BeginBuild();
  auto* lm = engine.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
  lm->languageFiles = files;
  engine.EndBuild();
  for (const char* key : {"LOADING", "WORLD_LEADERS", "PLAYER_IS_AVAILABLE", "NOT_A_KEY"}) LanguageManager::GetText(key);
  return 0;
}
