/*
 * Takes at most one queued answer per update and copies one app's picture, link and package name
 * into the banner.
 */
#include "promo/banner_panel.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "promo/promo_choice.h"
#include "promo/promo_date.h"
#include "promo/promo_image.h"

void BannerPanel::Update() {
  if (PromoAnswer a = Dequeue()) Fill(*a);
}

void BannerPanel::Fill(const BINMoreAppsResponse& answer) {
  if (!answer.feature || answer.feature->empty()) return;
  const LocalDateTime now = engine().device().Now();
  // Only the first feature counts; if HasStarted rejects its date, one pop-up app stands in.
  const BINAppPromo& first = answer.feature->front();
  const BINAppPromo* shown = nullptr;
  if (PromoDate::HasStarted(first.expiryDate, now)) {
    shown = &first;
  } else if (answer.popup) {
    shown = PromoChoice::ChooseOne(*answer.popup, now);
  }
  // Nothing chosen leaves the previous banner in place.
  if (!shown) return;
  SetBannerImage(shown->imgFeature);
  SetButtonURL(shown->url);
  SetBundleName(shown->pkg);
}

void BannerPanel::SetBannerImage(const std::string& ImageURL) { PromoImage::Download(this, ImageURL, BannerImage); }

void BannerPanel::OpenLink() { engine().device().OpenURL(ButtonURL); }
