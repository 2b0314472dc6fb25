// The promotion pop-up: one app with its icon, name and text, and a button that opens it.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "promo/cross_promo_types.h"

class PushPanel : public Behaviour {
 public:
  Ref<Image> AppIcon;
  Ref<Text> AppName;
  Ref<Text> AppPromoText;
  Ref<Text> ButtonText;
  std::string ButtonURL;
  // The button's text key ("Try now" in English).
  std::string buttonTextKey = "PROMO_TRY_NOW";

  // Shows one started entry of the pop-up list (see PromoChoice::ChooseOne); false (nothing
  // changed) when none has started.
  bool SetDataPopup(const AppList& Popup);
  void OpenLink();

  void SetAppName(const std::string& s);
  void SetAppPromoText(const std::string& s);
  void SetButtonText(const std::string& s);
  void SetAppIcon(const std::string& imageUrl);
  void SetButtonURL(const std::string& url) { ButtonURL = url; }
};
