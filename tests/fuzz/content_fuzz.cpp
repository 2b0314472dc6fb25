// Content files as the game reads them at start and --check-content checks them: a copy of
// the shipped content with one file (chosen by the first byte) replaced by the input, read
// and checked whole; a location description also read on its own and checked for play.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/content_files.h"
#include "core/content_loader.h"
#include "fuzz/fuzz_input.h"
#include "platform/log.h"
#include "scenes/location_description.h"
#include "scenes/location_ground.h"
#include "scenes/tutorial_scene.h"

namespace {

namespace fs = std::filesystem;

struct Copy {
  std::string folder;
  std::vector<std::string> files;  // relative to the folder

  Copy() {
    Debug::SetEnabled(false);
    char dir[] = "/tmp/fishing-content-fuzz-XXXXXX";
    folder = mkdtemp(dir) ? dir : "/tmp/fishing-content-fuzz";
    fs::copy(FISHING_CONTENT_DIR, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(fs::relative(e.path(), folder).string());
    std::sort(files.begin(), files.end());
  }
};

Copy& TheCopy() {
  static Copy* copy = new Copy;
  return *copy;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Copy& c = TheCopy();
  FuzzInput in(data, size);
  const std::string& rel = c.files[in.Choice(c.files.size())];
  const std::string text = in.Rest();
  const std::string path = c.folder + "/" + rel;
  const std::string original = ReadAll(path);
  WriteAll(path, text);

  if (rel.rfind(LocationDescriptions::kFolder, 0) == 0) {
    LocationDescription d;
    std::string error;
    if (LocationDescriptions::Parse(text, d, error)) {
      LocationGround ground(d);
      LocationChecks::Check(d, ground);
    }
    TutorialPlaces places;
    TutorialScene::Load(path, d, places, error);
  } else {
    Catalog catalog;
    ContentReport report = ContentLoader::LoadAndCheck(c.folder, catalog);
    (void)report;
  }
  WriteAll(path, original);
  return 0;
}
