#include "server/player_name.h"

namespace gameserver {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
size_t sequenceLength(const std::string& s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  if (n == 2 && c < 0xC2) return 0;                        // overlong
  if (n == 3 && c == 0xE0 && byte(i + 1) < 0xA0) return 0;  // overlong
  if (n == 3 && c == 0xED && byte(i + 1) >= 0xA0) return 0; // surrogates
  if (n == 4 && (c > 0xF4 || (c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0;
  return n;
}

}  // namespace

std::optional<std::string> cleanPlayerName(const std::string& raw, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < raw.size();) {
    size_t n = sequenceLength(raw, i);
    if (n == 0) return std::nullopt;
    unsigned char c = static_cast<unsigned char>(raw[i]);
    bool control = (n == 1 && (c < 0x20 || c == 0x7F)) ||
                   (n == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0);
    if (!control) {
      out.append(raw, i, n);
      ++chars;
    }
    i += n;
  }
  size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  size_t last = out.find_last_not_of(' ');
  chars -= first + (out.size() - 1 - last);
  out = out.substr(first, last - first + 1);
  if (chars > maxChars) return std::nullopt;
  return out;
}

std::string playerNameKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string listSafeName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '*') out += "\xE2\x88\x97";      // U+2217 asterisk operator
    else if (c == ';') out += "\xCD\xBE";     // U+037E Greek question mark, drawn as ';'
    else out.push_back(c);
  }
  return out;
}

}  // namespace gameserver
