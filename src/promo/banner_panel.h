// The wide promotion banner: a feature image that opens its app when tapped. It takes the
// promo lists from its own queue while it is shown.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "promo/promo_queue.h"

class BannerPanel : public Behaviour {
 public:
  static inline PromoQueue queue;
  static PromoAnswer Dequeue() { return queue.Dequeue(); }

  Ref<Image> BannerImage;  // where the feature picture goes
  std::string ButtonURL;
  std::string BundleName;

  void SetBannerImage(const std::string& ImageURL);
  void SetButtonURL(const std::string& Url) { ButtonURL = Url; }
  void SetBundleName(const std::string& bundleName) { BundleName = bundleName; }
  void OpenLink();
  // Fills the banner from one answer (see Update).
  void Fill(const BINMoreAppsResponse& answer);

  void Update() override;
};
