/*
 * Turns the game's device requests into browser calls. The EM_JS functions hold the JavaScript,
 * and the WebDevice methods are thin wrappers that convert arguments and results. The constructor
 * sets the system language from the page, while text keyboard requests pass straight on to
 * WebKeyboard.
 */
#include "platform/web/web_device.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/web/web_keyboard.h"

namespace {

// Returns a malloc'd copy that the caller must free. lengthBytesUTF8 leaves out the terminator,
// hence the extra byte: "pl-PL" takes 5 + 1 = 6.
EM_JS(char*, webLanguage, (), {
  var l = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var n = lengthBytesUTF8(l) + 1;
  var p = _malloc(n);
  stringToUTF8(l, p, n);
  return p;
});

EM_JS(void, webVibrate, (int ms), {
  try {
    if (navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {
  }
});

EM_JS(int, webOpen, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, webWakeLock, (int on), {
  try {
    if (on) {
      if (navigator.wakeLock && !Module.fishingWakeLock)
        navigator.wakeLock.request("screen").then(function(l) { Module.fishingWakeLock = l; }, function() {});
    } else if (Module.fishingWakeLock) {
      Module.fishingWakeLock.release();
      Module.fishingWakeLock = null;
    }
  } catch (e) {
  }
});

}  // namespace

WebDevice::WebDevice() {
  char* l = webLanguage();
  std::string locale = l ? l : "";  // "pl-PL"
  std::free(l);
  SystemLanguage lang = LanguageFromLocale(locale);
  // An empty or unrecognised locale gives Unknown, and the system language then stays as it was.
  if (lang != SystemLanguage::Unknown) SetSystemLanguage(lang);
}

void WebDevice::Vibrate() {
  Device::Vibrate();
  webVibrate(60);
}

void WebDevice::KeepScreenOn(bool on) {
  SetScreenNeverSleeps(on);
  webWakeLock(on ? 1 : 0);
}

bool WebDevice::Launch(const std::string& url) { return webOpen(url.c_str()) != 0; }

// The limit is the field's to keep (see WebKeyboard).
void WebDevice::ShowTextKeyboard(const std::string& text, int /*characterLimit*/) { WebKeyboard::Open(text); }
void WebDevice::ReplaceTextKeyboardText(const std::string& text) { WebKeyboard::SetText(text); }
void WebDevice::HideTextKeyboard() { WebKeyboard::Close(); }
