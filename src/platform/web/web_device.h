// The device in a browser: the page's language, vibration through the Vibration API,
// addresses opened in a new tab, the screen kept awake with a wake lock, and the phone's
// keyboard through a hidden input (WebKeyboard).
#pragma once

#include "platform/device.h"

class WebDevice : public Device {
 public:
  // Takes the language from navigator.language.
  WebDevice();
  void Vibrate() override;
  // Asks the browser to keep the screen on (or lets it sleep again); silently refused where
  // the browser has no wake lock.
  void KeepScreenOn(bool on);

 protected:
  bool Launch(const std::string& url) override;
  void ShowTextKeyboard(const std::string& text, int characterLimit) override;
  void ReplaceTextKeyboardText(const std::string& text) override;
  void HideTextKeyboard() override;
};
