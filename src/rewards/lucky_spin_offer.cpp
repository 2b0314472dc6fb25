/*
 * Counts unscaled seconds while the menu scene is active and free, from zero again when it is not,
 * then makes the window if its template exists and destroys its own object.
 */
#include "rewards/lucky_spin_offer.h"

#include "platform/engine.h"

void LuckySpinOffer::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void LuckySpinOffer::Update() {
  Engine& e = engine();
  if (e.activeSceneName() != menuScene) {
    shown_ = 0;
    return;
  }
  GameObject* canvas = e.Find("Canvas");
  if (!canvas) return;
  if (menuFree && !menuFree()) {
    shown_ = 0;
    return;
  }
  shown_ += e.time().unscaledDeltaTime;
  if (shown_ < menuSeconds) return;
  if (e.HasTemplate(windowTemplate)) e.Instantiate(windowTemplate, &canvas->transform);
  e.Destroy(gameObject());
}
