/*
 * While a fish is on or the line is snagged, each physics step turns value and max_value into a
 * level from 0 to 10, limited by the drag, and shows it as a frame. More than 2 seconds at level
 * 10 cuts the fish off or runs the snag handling.
 */
#include "fishing/line_tenson_bar.h"

#include <cmath>

#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/fishing_links.h"

Image* LineTensonBar::img() {
  if (!image) image = GetComponent<Image>();
  return image.get();
}

void LineTensonBar::OnEnable() {
  time_maximum_tenson = 0;
  value = 0;
  max_value = 10;
  level_ = 0;
  red_ = false;
  shownFrame_ = frames.empty() ? -1 : 0;
  if (Image* im = img()) {
    if (!frames.empty()) im->SetSprite(frames[0]);
    im->color = Color::white();
  }
}

void LineTensonBar::FixedUpdate() {
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  FishingScript* fs = fishingScript.get();
  if (!fs || !(FishManager::isCatch || FishingScript::isZaczep)) return;

  // The fraction is cut off, so 7.6 of 10 is level 7; a zero max_value gives level 0 without
  // dividing.
  int b = max_value != 0 ? static_cast<int>(value / max_value * 10) : 0;
  if (b > 0 && !fs->isFishingMode) {
    value = max_value = 0;
    b = 0;
  }
  // A drag of 0.65 caps the level at 6, so the line can only break with the drag at full.
  int cap = static_cast<int>(fs->dragValue() * 10);
  int e = Mathf::Clamp(b, 0, cap);
  level_ = e;
  Image* im = img();
  // Frames count from 0, so level 5 shows frame 4 and fades to an alpha of 0.5.
  if (e > 0 && shownFrame_ != e - 1) {
    shownFrame_ = e - 1;
    if (im) {
      if (static_cast<size_t>(e - 1) < frames.size()) im->SetSprite(frames[static_cast<size_t>(e - 1)]);
      im->CrossFadeAlpha((e - 2) * 0.1f + 0.2f, 0.5f, false);
    }
  }
  if (e == 10) {
    if (!red_ && im) im->color = Color::red();
    red_ = true;
    time_maximum_tenson += Time::deltaTime();
    if (GameManager* gm = GameManager::Instance()) gm->Vibrate();
  } else {
    // Any drop below level 10 starts the count again.
    time_maximum_tenson = 0;
    if (red_ && im) im->color = Color::white();
    red_ = false;
  }
  if (time_maximum_tenson > 2) {
    time_maximum_tenson = 0;
    InfoBoxUI* box = engine().FindObjectOfType<InfoBoxUI>();
    if (FishManager::isCatch) {
      if (box) box->ShowInfoBox(0);
      fs->CutFishOut();
    }
    if (FishingScript::isZaczep) {
      bool lost = fs->ZaczepControler();
      if (lost && !FishManager::isCatch && box) box->ShowInfoBox(1);
    }
  }
}
