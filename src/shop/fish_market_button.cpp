/*
 * Sends a press to the market screen with this button's keepnet position; selection is a flag
 * mirrored in the face sprite.
 */
#include "shop/fish_market_button.h"

#include "shop/fish_market_manager.h"

void BtFishConfig::PressBT() {
  if (MarketManagerScript* m = engine().FindObjectOfType<MarketManagerScript>(true)) m->ClickInButtonOnScroll(btIndex);
}

void BtFishConfig::ResSellectedButton() { SetSelected(false); }

void BtFishConfig::SetSelected(bool selected) {
  selected_ = selected;
  if (image) image->SetSprite(selected ? imageBtSelected : imageBtNormal);
}
