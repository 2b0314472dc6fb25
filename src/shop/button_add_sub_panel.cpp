/*
 * Start hides the parts and schedules the fade in; Update waits for the panel's own image to reach
 * full alpha, then schedules the fade out once.
 */
#include "shop/button_add_sub_panel.h"

void ButtonAddSubPanel::FadeTo(float alpha, float seconds) {
  Graphic* parts[] = {GetComponent<Image>(), itemImage.get(), itemCountText.get()};
  for (Graphic* g : parts)
    if (g) g->CrossFadeAlpha(alpha, seconds, false);
}

void ButtonAddSubPanel::Start() {
  FadeTo(0, 0);
  WaitSeconds(showDelay, [this] { FadeTo(1, fadeIn); });
}

void ButtonAddSubPanel::Update() {
  Image* own = GetComponent<Image>();
  if (isFadeOut || !own || own->GetAlpha() < 1.0f) return;
  isFadeOut = true;
  WaitSeconds(hold, [this] { FadeTo(0, fadeOut); });
}
