#pragma once
// The profile fields a "SAVE" carries after "PLAYER_ID", in the order the game sends
// them, and the key each one comes back under in a "LOAD" reply.

#include <vector>

namespace gameserver {

enum class FieldKind { Int, Float, Text };

struct ProfileField {
  const char* saveKey;
  const char* loadKey;
  FieldKind kind;
};

const std::vector<ProfileField>& profileFields();

}  // namespace gameserver
