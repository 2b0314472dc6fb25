// Text files in the game's persistent data folder.
#pragma once

#include <string>

class Files {
 public:
  explicit Files(std::string dataPath) : dataPath_(std::move(dataPath)) {}
  // The persistent data folder ("" until the app sets one).
  const std::string& dataPath() const { return dataPath_; }
  void SetDataPath(std::string p) { dataPath_ = std::move(p); }

  // The usual data folder: $XDG_DATA_HOME/fishing, else ~/.local/share/fishing.
  static std::string DefaultDataPath();

  bool CreateFolder(const std::string& path) const;
  bool Exists(const std::string& path) const;
  // False (and out untouched) when the file cannot be read.
  bool ReadAllText(const std::string& path, std::string& out) const;
  // Writes through a temporary file and a rename, so a crash leaves the old or the new text.
  bool WriteAllText(const std::string& path, const std::string& text) const;

 private:
  std::string dataPath_;
};
