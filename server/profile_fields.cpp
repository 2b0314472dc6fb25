/*
 * Holds the table of profile fields and writes a player's values as one JSON object. The position
 * in the table ties the two together: value i belongs to field i, whatever order the keys are
 * written in. Moving or inserting a row therefore changes which key a value is stored under.
 */
#include "server/profile_fields.h"

#include <algorithm>
#include <cstring>

namespace gameserver {

// Built on the first call and kept until the program ends, so the reference stays valid.
// TOTAL_FISH is the one field whose load key differs, FISH_AMOUNT.
const std::vector<ProfileField>& profileFields() {
  static const std::vector<ProfileField> fields = {
      {"NAME", "NAME", FieldKind::Text},
      {"COINS", "COINS", FieldKind::Int},
      {"LEVEL", "LEVEL", FieldKind::Int},
      {"AWARDS", "AWARDS", FieldKind::Int},
      {"TUTORIAL", "TUTORIAL", FieldKind::Int},
      {"GAME_OLD", "GAME_OLD", FieldKind::Int},
      {"QUEST_COUNTRY_0", "QUEST_COUNTRY_0", FieldKind::Text},
      {"QUEST_COUNTRY_1", "QUEST_COUNTRY_1", FieldKind::Text},
      {"QUEST_COUNTRY_2", "QUEST_COUNTRY_2", FieldKind::Text},
      {"QUEST_COUNTRY_3", "QUEST_COUNTRY_3", FieldKind::Text},
      {"QUEST_COUNTRY_4", "QUEST_COUNTRY_4", FieldKind::Text},
      {"QUEST_COUNTRY_5", "QUEST_COUNTRY_5", FieldKind::Text},
      {"LICENCE", "LICENCE", FieldKind::Text},
      {"FLOATS", "FLOATS", FieldKind::Text},
      {"BAITS", "BAITS", FieldKind::Text},
      {"REELS", "REELS", FieldKind::Text},
      {"HOOKS", "HOOKS", FieldKind::Text},
      {"LINES", "LINES", FieldKind::Text},
      {"RODS", "RODS", FieldKind::Text},
      {"BOATS", "BOATS", FieldKind::Text},
      {"GROUNDBAITS", "GROUNDBAITS", FieldKind::Text},
      {"SONARS", "SONARS", FieldKind::Text},
      {"NET", "NET", FieldKind::Int},
      {"NET_FISHES", "NET_FISHES", FieldKind::Text},
      {"CATAPULT", "CATAPULT", FieldKind::Int},
      {"TOTAL_FISH", "FISH_AMOUNT", FieldKind::Int},
      {"TOTAL_FISH_WEIGHT", "TOTAL_FISH_WEIGHT", FieldKind::Float},
      {"SHARE", "SHARE", FieldKind::Int},
      {"RATE", "RATE", FieldKind::Int},
  };
  return fields;
}

namespace {

// A JSON string: runs that need no escape are copied whole.
void appendQuoted(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  // Start of the stretch not yet copied. For a"b the quote at 1 copies "a", sets run to 2 and adds
  // the escape; the append after the loop copies "b".
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += hex[(c >> 4) & 0xf];
        out += hex[c & 0xf];
    }
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

}  // namespace

// Written directly rather than through a JSON document: a save is the server's most
// frequent request.
std::string profileJson(const std::vector<std::string_view>& values) {
  // Sorts positions instead of fields, since the table's own order must stay; done once, it starts
  // 3, 14, 19 for AWARDS, BAITS, BOATS.
  static const std::vector<size_t> byKey = [] {
    std::vector<size_t> order(profileFields().size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [](size_t a, size_t b) { return std::strcmp(profileFields()[a].saveKey, profileFields()[b].saveKey) < 0; });
    return order;
  }();
  const std::vector<ProfileField>& fields = profileFields();
  size_t size = 2;
  // The 6 covers four quotes, a colon and a comma: NAME with Bob takes 4 + 3 + 6 = 13. Escapes may
  // need more, and the string then grows. There must not be more values than fields.
  for (size_t i = 0; i < values.size(); ++i) size += std::strlen(fields[i].saveKey) + values[i].size() + 6;
  std::string out;
  out.reserve(size + 16);
  out += '{';
  for (size_t i : byKey) {
    // With fewer values than fields, the fields without one are left out.
    if (i >= values.size()) continue;
    if (out.size() > 1) out += ',';
    appendQuoted(out, fields[i].saveKey);
    out += ':';
    appendQuoted(out, values[i]);
  }
  out += '}';
  return out;
}

}  // namespace gameserver
