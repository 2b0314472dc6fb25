// Reads the content folder (JSON catalogs) into a Catalog and checks it for what the
// game relies on. Every fault names its file and entry.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/catalog.h"

struct ContentFault {
  std::string file;   // relative to the content folder
  std::string entry;  // "entry 3 (Carbon rod)", or empty for the whole file
  std::string message;
  std::string ToString() const;
};

// What a content check found.
struct ContentReport {
  std::vector<ContentFault> faults;
  std::vector<std::string> counts;  // "fish species: 25" and so on
  bool englishTableFound = false;
  bool ok() const { return faults.empty(); }
};

namespace ContentLoader {
// Loads every content file; false when any file is missing or malformed or an entry has
// a field of the wrong kind (what could be read is still in out).
bool Load(const std::string& folder, Catalog& out, std::vector<ContentFault>& faults);
// Checks a loaded catalog: id-0 entries, the spinning lure at bait 25, the quest shape,
// one licence price per location, ids and numbers in range, language keys named. With
// englishKeys, every key the content names must be among them.
void Check(const Catalog& catalog, const std::set<std::string>* englishKeys, std::vector<ContentFault>& faults);
// Load and Check, plus the English language table of the folder when one exists.
ContentReport LoadAndCheck(const std::string& folder, Catalog& out);
// The keys of the English table (an XML "Language" document with ID="0") found under
// folder; false when there is none.
bool ReadEnglishKeys(const std::string& folder, std::set<std::string>& keys, std::string* path = nullptr);
}  // namespace ContentLoader
