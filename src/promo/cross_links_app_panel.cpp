/*
 * Writes an app's name and text into the widgets that are set, has PromoImage download the icon,
 * and passes the stored ButtonURL to the device on opening.
 */
#include "promo/cross_links_app_panel.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "promo/promo_image.h"

void CrossLinksAppPanel::SetAppName(const std::string& AppNameText) {
  if (AppName) AppName->text = AppNameText;
}
void CrossLinksAppPanel::SetAppPromoText(const std::string& AppPromoString) {
  if (AppPromoText) AppPromoText->text = AppPromoString;
}
void CrossLinksAppPanel::SetAppIcon(const std::string& ImageURL) { PromoImage::Download(this, ImageURL, AppIcon); }
void CrossLinksAppPanel::OpenLink() { engine().device().OpenURL(ButtonURL); }
