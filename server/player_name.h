#pragma once
// Player names: cleaned before they are stored, compared without ASCII case, and made
// safe for the "*"/";" lists in which other players see them.

#include <optional>
#include <string>

namespace gameserver {

// Drops characters that draw nothing (control and format characters, blank fillers,
// non-characters, NUL), turns every kind of space into one plain space between words
// and trims the ends; nullopt when nothing is left, the result is longer than maxChars
// characters, or the text is not UTF-8.
std::optional<std::string> cleanPlayerName(const std::string& raw, size_t maxChars);
// The key two names clash on ("Bob" and "bob" are one name).
std::string playerNameKey(const std::string& name);
// A name inside a "*"- and ";"-separated reply: the separators become look-alikes.
std::string listSafeName(const std::string& name);

}  // namespace gameserver
