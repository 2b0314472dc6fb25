/*
 * Moves one echo in a straight line to swimTo, then frees its place in the display's count and
 * destroys it; LateUpdate turns the new position into panel coordinates.
 */
#include "fishing/sonar_fish.h"

#include "fishing/sonar_display.h"
#include "platform/time.h"

void SonarFish::Update() {
  if (gone_) return;
  localPosition = Vec3::MoveTowards(localPosition, swimTo, velocity * Time::deltaTime());
  if (localPosition == swimTo) {
    // Ensures the count drops only once, even if Update runs again before the object is gone.
    gone_ = true;
    if (display) display->amountFishOnDisplay -= 1;
    engine().Destroy(gameObject());
  }
}

void SonarFish::LateUpdate() {
  if (!display) return;
  if (auto* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(display->ScreenToPanel(localPosition));
}
