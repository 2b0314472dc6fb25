// The record notice: the fish, what record it reached and the prize; it fades away 3 s after
// it appears and is removed when the fade ends.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/object.h"

class FishRecordPanel : public Behaviour {
 public:
  Ref<Image> fishImage;
  Ref<Text> mainText, fishText, prizeText;
  Ref<GameObject> coinsPrize;  // the coin prize group
  float showSeconds = 3, fadeSeconds = 1;

  void Start() override;
  void FadeOut();
};
