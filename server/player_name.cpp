#include "server/player_name.h"

namespace gameserver {

namespace {

// Decodes the UTF-8 sequence at s[i] into cp and returns its length, or 0 when it is
// malformed (overlong, a surrogate, above U+10FFFF, cut short).
size_t decode(const std::string& s, size_t i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  if (n == 2 && c < 0xC2) return 0;                         // overlong
  if (n == 3 && c == 0xE0 && byte(i + 1) < 0xA0) return 0;  // overlong
  if (n == 3 && c == 0xED && byte(i + 1) >= 0xA0) return 0; // surrogates
  if (n == 4 && (c > 0xF4 || (c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0;
  static const unsigned char lead[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  cp = c & lead[n];
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  return n;
}

// Spaces of every width, line and paragraph separators, and the control characters
// that move the pen (tab, new line...): all read as one plain space.
bool isSpace(char32_t cp) {
  return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

// Characters that draw nothing or change how the text around them is drawn: control
// characters, format characters (zero-width spaces and joiners, direction marks and
// overrides, the byte-order mark, invisible operators, tags), fillers that draw as blank
// and the code points Unicode reserves as non-characters. A name made of these, or one
// that hides a look-alike of another player's name, would mislead in the lists.
bool isInvisible(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;  // C0 (with NUL), DEL, C1
  if ((cp & 0xFFFE) == 0xFFFE || (cp >= 0xFDD0 && cp <= 0xFDEF)) return true;  // non-characters
  static const char32_t ranges[][2] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
      {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
      {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const auto& r : ranges) {
    if (cp >= r[0] && cp <= r[1]) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> cleanPlayerName(const std::string& raw, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  bool pendingSpace = false;
  for (size_t i = 0; i < raw.size();) {
    char32_t cp = 0;
    size_t n = decode(raw, i, cp);
    if (n == 0) return std::nullopt;
    if (isSpace(cp)) {
      pendingSpace = !out.empty();  // leading spaces are dropped, inner runs become one
    } else if (!isInvisible(cp)) {
      if (pendingSpace) {
        out += ' ';
        ++chars;
        pendingSpace = false;
      }
      out.append(raw, i, n);
      ++chars;
    }
    i += n;
  }
  if (out.empty() || chars > maxChars) return std::nullopt;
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
