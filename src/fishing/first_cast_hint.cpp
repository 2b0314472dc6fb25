/*
 * Shows a panel once per preference store and closes it on a cast, a hooked fish or a timeout.
 * Start decides and sets the timer; Update counts it in unscaled time, so slowed or stopped game
 * time does not hold the panel open.
 */
#include "fishing/first_cast_hint.h"

#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "shell/tutorial_manager.h"

void FirstCastHint::Start() {
  if (!panel) return;
  panel->SetActive(false);
  // The lesson teaches the cast itself.
  if (engine().FindObjectOfType<TutorialManager>(true)) return;
  PrefStore& prefs = engine().prefs();
  if (prefs.GetInt(kKey, 0) == 1) return;
  // Stored before the panel opens, so leaving the scene early still uses up the one showing.
  prefs.SetInt(kKey, 1);
  panel->SetActive(true);
  left_ = showSeconds;
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
}

void FirstCastHint::Dismiss() {
  if (panel && panel->activeSelf()) panel->SetActive(false);
}

void FirstCastHint::Update() {
  if (!shown()) return;
  left_ -= Time::unscaledDeltaTime();
  FishingScript* f = fishingScript.get();
  bool cast = f && (f->Mode == FishingMode::Throwing || f->Mode == FishingMode::ThrowingLeft ||
                    f->Mode == FishingMode::ThrowingRight || f->Mode == FishingMode::Fishing);
  if (cast || FishManager::isCatch || left_ <= 0) Dismiss();
}
