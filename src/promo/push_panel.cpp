/*
 * Fills the pop-up with one chosen app and opens its link on request. SetDataPopup must succeed
 * before OpenLink has an address to use.
 */
#include "promo/push_panel.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "promo/promo_choice.h"
#include "promo/promo_image.h"
#include "shell/language_manager.h"

bool PushPanel::SetDataPopup(const AppList& Popup) {
  const BINAppPromo* a = PromoChoice::ChooseOne(Popup, engine().device().Now());
  // Leaving before the first setter keeps the previous content whole.
  if (!a) return false;
  SetAppName(a->name);
  SetButtonText(LanguageManager::GetText(buttonTextKey));
  SetButtonURL(a->url);
  SetAppPromoText(a->des);
  SetAppIcon(a->img);
  return true;
}

void PushPanel::OpenLink() { engine().device().OpenURL(ButtonURL); }

void PushPanel::SetAppName(const std::string& s) {
  // Each label is optional; an unassigned one is skipped.
  if (AppName) AppName->text = s;
}
void PushPanel::SetAppPromoText(const std::string& s) {
  if (AppPromoText) AppPromoText->text = s;
}
void PushPanel::SetButtonText(const std::string& s) {
  if (ButtonText) ButtonText->text = s;
}
// The icon arrives later than the texts, so the old picture stays until the download succeeds.
void PushPanel::SetAppIcon(const std::string& imageUrl) { PromoImage::Download(this, imageUrl, AppIcon); }
