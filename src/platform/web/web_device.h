// The device in a browser: the page's language, vibration through the Vibration API,
// addresses opened in a new tab, the screen kept awake with a wake lock, and the phone's
// keyboard through a hidden input (WebKeyboard). A page cannot quit: a request to quit
// (a banned account) takes the game back to its start screen instead.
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

  bool canQuit() const override { return false; }
  void Quit() override { restartAsked_ = true; }
  // Whether the game asked to quit since the last call; the page's loop then starts over.
  bool TakeRestart() {
    bool asked = restartAsked_;
    restartAsked_ = false;
    return asked;
  }

 protected:
  bool Launch(const std::string& url) override;
  void ShowTextKeyboard(const std::string& text, int characterLimit) override;
  void ReplaceTextKeyboardText(const std::string& text) override;
  void HideTextKeyboard() override;

 private:
  bool restartAsked_ = false;
};
