/*
 * Restarts a fade of all Images and Texts in its hierarchy, in or out, whenever the object is
 * enabled.
 */
#include "shell/fading.h"

#include "platform/ui.h"

void Fading::OnEnable() {
  const bool up = fade_Type == fade_type::Up;
  auto fade = [&](Graphic* g) {
    g->SetAlpha(up ? 0.0f : 1.0f);
    g->CrossFadeAlpha(up ? 1.0f : 0.0f, time_fade, true);
  };
  for (Image* i : gameObject()->GetComponentsInChildren<Image>()) fade(i);
  for (Text* t : gameObject()->GetComponentsInChildren<Text>()) fade(t);
}
