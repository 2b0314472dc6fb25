/*
 * Keeps the promotion's cache as two text files. Awake prepares the folder and sets both paths,
 * and everything else depends on them: an empty path means there is no cache, so reads return none
 * and writes return false without touching the disk. Reading and writing for both files goes
 * through the shared Read and Write.
 */
#include "promo/save_game_manager.h"

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"

// Null when no engine is running, so callers must check the result.
SaveGameManager* SaveGameManager::instance() {
  return Engine::HasCurrent() ? Engine::Current().RunLongInstance<SaveGameManager>() : nullptr;
}

void SaveGameManager::Awake() {
  // An instance that fails to claim the run-long place stops here with both paths empty.
  if (!engine().ClaimRunLong(this)) return;
  const Files& files = engine().files();
  // Without a data folder nothing is cached.
  if (files.dataPath().empty()) return;
  std::string dir = files.dataPath() + "/DataCross";
  // The paths are set only after the folder is known to exist; if it cannot be created, caching
  // stays off for this instance.
  if (!files.Exists(dir) && !files.CreateFolder(dir)) {
    Debug::LogWarning("cannot create " + dir);
    return;
  }
  saveCross = dir + "/crossdata.json";
  saveConfig = dir + "/config.json";
  Debug::Log("======== m_path ==========" + dir);
}

bool SaveGameManager::checkExistConfigFile() const {
  return !saveConfig.empty() && engine().files().Exists(saveConfig);
}
bool SaveGameManager::checkExistCrossPromoFile() const {
  return !saveCross.empty() && engine().files().Exists(saveCross);
}

std::optional<nlohmann::json> SaveGameManager::Read(const std::string& path) const {
  std::string text;
  if (path.empty() || !engine().files().Exists(path) || !engine().files().ReadAllText(path, text)) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // A damaged file is treated like a missing one, so callers have a single case to handle.
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::optional<nlohmann::json> SaveGameManager::ReadConfigFile() const { return Read(saveConfig); }
std::optional<nlohmann::json> SaveGameManager::ReadCrossFile() const { return Read(saveCross); }

// The text is not checked: content that is not JSON is returned here, whereas ReadCrossFile gives
// none for it.
std::optional<std::string> SaveGameManager::ReadCrossText() const {
  std::string text;
  if (!checkExistCrossPromoFile() || !engine().files().ReadAllText(saveCross, text)) return std::nullopt;
  return text;
}

bool SaveGameManager::Write(const std::string& path, const std::string& text) const {
  if (path.empty()) return false;
  if (!engine().files().WriteAllText(path, text)) {
    Debug::LogWarning("cannot write " + path);
    return false;
  }
  return true;
}

bool SaveGameManager::WriteConfigFile(const std::string& jsonString) const { return Write(saveConfig, jsonString); }
bool SaveGameManager::WriteCrossFile(const std::string& jsonString) const { return Write(saveCross, jsonString); }
