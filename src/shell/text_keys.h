// Every text key the code asks the language tables for: the keys code looks up by
// literal, the location names, and the static texts the screens put on their widgets.
// The table test holds the shipped tables against this list, so a screen that adds a
// static text adds its key here and to all eight tables.
#pragma once

#include <string>
#include <vector>

// Location names are "LOC_" + the location id.
constexpr int kLocalizedLocationCount = 12;
std::string LocationNameKey(int locationId);

// All keys, each once, in a stable order.
const std::vector<std::string>& CodeTextKeys();
