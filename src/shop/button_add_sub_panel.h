// A small fading notice with an item's picture and a count ("-1" over a lost hook): it
// appears half a second after it is made, fades in, stays a second and fades out again.
// Whoever made it removes it.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class ButtonAddSubPanel : public Behaviour {
 public:
  Ref<Image> itemImage;
  Ref<Text> itemCountText;  // may be absent
  bool isFadeOut = false;

  float showDelay = 0.5f;  // before fading in
  float fadeIn = 0.5f;
  float hold = 1.0f;       // fully shown before fading out
  float fadeOut = 1.0f;

  void Start() override;
  void Update() override;

 private:
  void FadeTo(float alpha, float seconds);
};
