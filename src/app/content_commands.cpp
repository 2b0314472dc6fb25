/*
 * Three command-line checks over the content folder, each loading into a catalog of its own that
 * is dropped on return. Two return process exit codes; the third gives a yes or no for a normal
 * start.
 */
#include "app/content_commands.h"

#include "core/catalog.h"
#include "core/content_loader.h"
#include "scenes/location_scene.h"

int RunContentCheck(const std::string& folder, std::FILE* out) {
  Catalog catalog;
  ContentReport report = ContentLoader::LoadAndCheck(folder, catalog);
  // Location faults join the list before ok() is asked and the total is printed, under "locations"
  // with an empty entry name.
  for (const std::string& f : LocationScene::CheckDescriptions(folder)) report.faults.push_back({"locations", "", f});
  std::fprintf(out, "content folder: %s\n", folder.c_str());
  for (const auto& line : report.counts) std::fprintf(out, "  %s\n", line.c_str());
  std::fprintf(out, "  English table: %s\n", report.englishTableFound ? "found, keys checked" : "not found, keys not checked");
  for (const auto& f : report.faults) std::fprintf(out, "fault: %s\n", f.ToString().c_str());
  if (report.ok()) {
    std::fprintf(out, "content ok\n");
    return 0;
  }
  std::fprintf(out, "content has %zu fault(s)\n", report.faults.size());
  return 1;
}

int RunContentKeys(const std::string& folder, std::FILE* out) {
  Catalog catalog;
  std::vector<ContentFault> faults;
  if (!ContentLoader::Load(folder, catalog, faults)) {
    // Faults go to stderr, so out carries nothing but key lines.
    for (const auto& f : faults) std::fprintf(stderr, "fishing: %s\n", f.ToString().c_str());
    return 1;
  }
  for (const auto& k : CatalogLanguageKeys(catalog)) std::fprintf(out, "%s\t%s\n", k.key.c_str(), k.english.c_str());
  return 0;
}

bool ContentUsable(const std::string& folder, std::FILE* err) {
  Catalog catalog;
  std::vector<ContentFault> faults;
  // Load's result is ignored on purpose: Check still runs on what was loaded, and the verdict
  // rests on the faults both calls gathered.
  ContentLoader::Load(folder, catalog, faults);
  ContentLoader::Check(catalog, nullptr, faults);
  for (const auto& f : faults) std::fprintf(err, "fishing: content fault: %s\n", f.ToString().c_str());
  return faults.empty();
}
