// The content commands of the command line: --check-content and --content-keys.
#pragma once

#include <cstdio>
#include <string>

// Loads and checks the content folder; prints counts, then every fault with its file and
// entry. Returns the process exit code: 0 when all is well, 1 otherwise.
int RunContentCheck(const std::string& folder, std::FILE* out);
// Prints "KEY<TAB>English text" for every language key the content names; exit code.
int RunContentKeys(const std::string& folder, std::FILE* out);
// The structural check a normal start makes; false with the faults printed to err.
bool ContentUsable(const std::string& folder, std::FILE* err);
