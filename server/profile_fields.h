#pragma once
// The profile fields a "SAVE" carries after "PLAYER_ID", in the order the game sends
// them, and the key each one comes back under in a "LOAD" reply.

#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

enum class FieldKind { Int, Float, Text };

struct ProfileField {
  const char* saveKey;
  const char* loadKey;
  FieldKind kind;
};

const std::vector<ProfileField>& profileFields();

// The stored profile: one JSON object of the fields' texts by save key, keys in
// alphabetical order. values[i] is the text of profileFields()[i].
std::string profileJson(const std::vector<std::string_view>& values);

}  // namespace gameserver
