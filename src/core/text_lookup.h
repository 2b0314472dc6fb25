// The text lookup the game's data code asks for shown texts. Until the localisation
// component installs its own lookup, the stand-in answers every key with the key itself.
#pragma once

#include <functional>
#include <string>

namespace TextLookup {
using Function = std::function<std::string(const std::string& key)>;
// The shown text of a key in the current language.
std::string GetText(const std::string& key);
// Replaces the lookup (the localisation component calls this when it starts).
void Install(Function lookup);
// Back to the key-echo stand-in.
void Reset();
bool IsStandIn();
}  // namespace TextLookup
