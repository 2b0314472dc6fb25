#include "platform/web/web_keyboard.h"

#include <emscripten.h>

#include "platform/ui_events.h"

namespace {

EventSystem* gReceiver = nullptr;

// The input, made on first use. State kept beside it:
//   open     the game has the keyboard open for a field
//   pending  focused in a gesture, not yet taken by a field
//   gesture  the focus came from a gesture (so iOS shows its keyboard)
//   quiet    the page itself is moving the focus: the blur is not the player's
EM_JS(void, webKeyboardMake, (), {
  if (Module.fishingKeyboard) return;
  var el = document.createElement("input");
  el.type = "text";
  el.id = "fishing-keyboard";
  var attributes = {autocomplete: "off", autocorrect: "off", autocapitalize: "off", spellcheck: "false",
                    enterkeyhint: "done", inputmode: "text", "aria-label": "text"};
  for (var a in attributes) el.setAttribute(a, attributes[a]);
  el.tabIndex = -1;
  // 16px keeps iOS from zooming in on focus; in view at the corner so no browser scrolls
  // the page to show it; never in the way of a touch.
  el.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;" +
                     "outline:none;opacity:0;font-size:16px;color:transparent;background:transparent;" +
                     "caret-color:transparent;pointer-events:none;";
  var kb = Module.fishingKeyboard = {el: el, open: false, pending: false, gesture: false, quiet: false};
  el.addEventListener("input", function() {
    if (kb.open || kb.pending) Module.ccall("fishing_keyboard_text", null, ["string"], [el.value]);
  });
  el.addEventListener("blur", function() {
    if (kb.quiet) return;
    // The whole window going away (another app, another tab) takes the focus with it and
    // gives it back on return: the edit goes on.
    if (!document.hasFocus()) return;
    kb.gesture = false;
    kb.pending = false;
    if (kb.open) {
      kb.open = false;
      Module.ccall("fishing_keyboard_closed", null, [], []);
    }
  });
  document.body.appendChild(el);
  var blurQuietly = function() {
    if (document.activeElement !== el) return;
    kb.quiet = true;
    el.blur();
    kb.quiet = false;
  };
  kb.focus = function() {
    blurQuietly();
    el.focus({preventScroll: true});
    var n = el.value.length;
    try {
      el.setSelectionRange(n, n);
    } catch (e) {
    }
  };
  kb.release = function() {
    blurQuietly();
    kb.gesture = false;
  };
});

EM_JS(void, webKeyboardOpen, (const char* text), {
  var kb = Module.fishingKeyboard;
  var t = UTF8ToString(text);
  // Focused by the tap that got here: whatever was typed since belongs to this field.
  var keep = kb.pending && document.activeElement === kb.el;
  kb.open = true;
  kb.pending = false;
  if (!keep && kb.el.value !== t) kb.el.value = t;
  if (document.activeElement !== kb.el) kb.focus();
});

EM_JS(void, webKeyboardSetText, (const char* text), {
  var kb = Module.fishingKeyboard;
  var t = UTF8ToString(text);
  if (kb.el.value !== t) kb.el.value = t;
});

EM_JS(void, webKeyboardClose, (), {
  var kb = Module.fishingKeyboard;
  kb.open = false;
  kb.pending = false;
  kb.release();
  kb.el.value = "";
});

EM_JS(void, webKeyboardFocusInGesture, (const char* text), {
  var kb = Module.fishingKeyboard;
  // Already focused by an earlier gesture: the keyboard is up.
  if (kb.gesture && document.activeElement === kb.el) return;
  if (!kb.open) {
    kb.pending = true;
    kb.el.value = UTF8ToString(text);
  }
  // Focused outside a gesture (a window that focuses its field when it opens) counts for
  // nothing on iOS: focusing again here does.
  kb.focus();
  kb.gesture = true;
  if (!kb.pending) return;
  requestAnimationFrame(function() {
    requestAnimationFrame(function() {
      if (!kb.pending) return;
      kb.pending = false;
      if (!kb.open) kb.release();
    });
  });
});

EM_JS(int, webKeyboardHasFocus, (), {
  var kb = Module.fishingKeyboard;
  return kb && document.activeElement === kb.el ? 1 : 0;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fishing_keyboard_text(const char* utf8) {
  if (gReceiver && utf8) gReceiver->KeyboardText(utf8);
}

extern "C" EMSCRIPTEN_KEEPALIVE void fishing_keyboard_closed() {
  if (gReceiver) gReceiver->KeyboardClosed();
}

namespace WebKeyboard {

void SetReceiver(EventSystem* events) {
  gReceiver = events;
  if (events) webKeyboardMake();
}

void Open(const std::string& text) {
  webKeyboardMake();
  webKeyboardOpen(text.c_str());
}

void SetText(const std::string& text) {
  webKeyboardMake();
  webKeyboardSetText(text.c_str());
}

void Close() {
  webKeyboardMake();
  webKeyboardClose();
}

void FocusInGesture(const std::string& text) {
  webKeyboardMake();
  webKeyboardFocusInGesture(text.c_str());
}

bool HasFocus() { return webKeyboardHasFocus() != 0; }

}  // namespace WebKeyboard
