/*
 * Waits showSeconds, then fades each Graphic under the panel, inactive ones included, while the
 * timed Destroy runs alongside.
 */
#include "fishing/fish_record_panel.h"

void FishRecordPanel::Start() {
  Invoke("FadeOut", showSeconds, [this] { FadeOut(); });
}

void FishRecordPanel::FadeOut() {
  for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) g->CrossFadeAlpha(0, fadeSeconds, false);
  engine().Destroy(gameObject(), fadeSeconds);
}
