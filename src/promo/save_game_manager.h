// The promotion's two cache files in the data folder: "/DataCross/crossdata.json" (the last
// promo-list answer as it came) and "/DataCross/config.json" (the refresh policy with the
// moment of the last promo-list request). Run-long, next to the controller.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/object.h"

class SaveGameManager : public Behaviour {
 public:
  static SaveGameManager* instance();

  std::string saveCross;   // full path of crossdata.json; "" without a data folder
  std::string saveConfig;  // full path of config.json

  bool checkExistConfigFile() const;
  bool checkExistCrossPromoFile() const;
  // The parsed file, or none when it is missing or is not JSON.
  std::optional<nlohmann::json> ReadConfigFile() const;
  std::optional<nlohmann::json> ReadCrossFile() const;
  // The file's text as it is stored (crossdata.json is handed on unparsed).
  std::optional<std::string> ReadCrossText() const;
  // Replace the file's text; false when it cannot be written.
  bool WriteConfigFile(const std::string& jsonString) const;
  bool WriteCrossFile(const std::string& jsonString) const;

  void Awake() override;

 private:
  std::optional<nlohmann::json> Read(const std::string& path) const;
  bool Write(const std::string& path, const std::string& text) const;
};
