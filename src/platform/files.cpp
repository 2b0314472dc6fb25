/*
 * Reads and writes whole files and reports failure as false, through error codes and stream
 * states. Writing does not make missing folders, so CreateFolder must come first for a new path.
 */
#include "platform/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

std::string Files::DefaultDataPath() {
  // An empty variable counts as unset, and the last fallback is relative to the working directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/fishing";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/fishing";
  return "fishing-data";
}

bool Files::CreateFolder(const std::string& path) const {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Checked separately because create_directories also returns false for a folder that already
  // exists.
  return fs::is_directory(path, ec);
}

bool Files::Exists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::ReadAllText(const std::string& path, std::string& out) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One read of the known size: scene loads read many cached pictures, and copying through a
  // string stream cost more than the disk.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size >= 0) {
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<size_t>(size), '\0');
    if (size > 0 && !in.read(&text[0], static_cast<std::streamsize>(size))) return false;
    out = std::move(text);
    return true;
  }
  // A failed seek leaves the fail bit set, which would block the fallback read.
  in.clear();
  in.seekg(0, std::ios::beg);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

bool Files::WriteAllText(const std::string& path, const std::string& text) const {
  // Writing beside the target keeps the old content intact until the rename replaces it.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing brings buffered write errors out before the check.
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}
