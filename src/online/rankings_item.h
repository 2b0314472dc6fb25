// One row of a ranking list: place, name, score, the list's small picture and the player's
// own picture (a placeholder until one is downloaded).
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class RankingItem : public Behaviour {
 public:
  Ref<Text> numberPositionText, playernameText, scoresText;
  Ref<Image> imageTypeRank;   // the list's mark, or the species of a record row
  Ref<Image> imageAvatar;     // the downloaded picture
  Ref<GameObject> imageAvatarObject;
  Ref<Image> imageAvatarNone;  // shown until a picture arrives
  Ref<Image> background;       // tinted for the player's own row

  // Downloads the picture at address and shows its lower-left 40 x 40 pixels; an empty
  // address, a failed download or bytes that are not a picture leave the placeholder.
  void LoadAvatar(const std::string& address);
};
