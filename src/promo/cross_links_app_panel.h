// One card of the app list: icon, name, text and a button that opens the app.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class CrossLinksAppPanel : public Behaviour {
 public:
  Ref<Image> AppIcon;
  Ref<Text> AppName;
  Ref<Text> AppPromoText;
  std::string ButtonURL;
  std::string BundleName;

  void SetAppName(const std::string& AppNameText);
  void SetAppPromoText(const std::string& AppPromoString);
  void SetAppIcon(const std::string& ImageURL);
  void SetButtonURL(const std::string& Url) { ButtonURL = Url; }
  void SetBundleName(const std::string& bundleName) { BundleName = bundleName; }
  void OpenLink();
};
