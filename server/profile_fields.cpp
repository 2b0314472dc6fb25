#include "server/profile_fields.h"

namespace gameserver {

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

}  // namespace gameserver
