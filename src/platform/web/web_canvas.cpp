/*
 * Ties a page's canvas to the engine: it creates the WebGL2 context, keeps the drawing buffer at
 * the size shown on screen, and turns browser events into engine input. Create registers static
 * callbacks carrying the object's raw pointer, and the destructor takes them off again. UpdateSize
 * stores the sizes ToPixels needs to convert pointer positions. Touch and mouse releases reach the
 * EventSystem first and are then matched with their remembered press, so a text field's keyboard
 * can open while the browser's handler is still running.
 */
#include "platform/web/web_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_page.h"

namespace {
const char* kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;
}  // namespace

// On failure this returns before any callback is registered, and context_ is still 0, so the
// destructor has no context to destroy.
std::unique_ptr<WebCanvas> WebCanvas::Create(Engine& engine, const std::string& selector, std::string* error) {
  std::unique_ptr<WebCanvas> c(new WebCanvas(engine, selector));
  EmscriptenWebGLContextAttributes attr;
  emscripten_webgl_init_context_attributes(&attr);
  attr.majorVersion = 2;
  attr.minorVersion = 0;
  // Without an alpha channel the page behind the canvas cannot show through, whatever alpha the
  // drawing leaves.
  attr.alpha = EM_FALSE;
  attr.depth = EM_TRUE;
  attr.stencil = EM_FALSE;
  attr.antialias = EM_TRUE;
  attr.premultipliedAlpha = EM_FALSE;
  // Screenshots read the frame back after it was shown.
  attr.preserveDrawingBuffer = EM_TRUE;
  attr.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(c->selector_.c_str(), &attr);
  // Emscripten reports failure as zero or a negative result code, so only positive handles are
  // contexts.
  if (ctx <= 0) {
    if (error) *error = "this browser offers no WebGL2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(ctx);
  c->context_ = static_cast<int>(ctx);

  const char* t = c->selector_.c_str();
  // Handing the unique_ptr to the caller moves the pointer, not the object, so this address holds
  // until the destructor runs.
  void* self = c.get();
  emscripten_set_touchstart_callback(t, self, EM_FALSE, &WebCanvas::OnTouch);
  emscripten_set_touchmove_callback(t, self, EM_FALSE, &WebCanvas::OnTouch);
  emscripten_set_touchend_callback(t, self, EM_FALSE, &WebCanvas::OnTouch);
  emscripten_set_touchcancel_callback(t, self, EM_FALSE, &WebCanvas::OnTouch);
  emscripten_set_mousedown_callback(t, self, EM_FALSE, &WebCanvas::OnMouse);
  // Moves and releases outside the canvas still belong to a drag that began on it.
  emscripten_set_mousemove_callback(kWindow, self, EM_FALSE, &WebCanvas::OnMouse);
  emscripten_set_mouseup_callback(kWindow, self, EM_FALSE, &WebCanvas::OnMouse);
  emscripten_set_keydown_callback(kWindow, self, EM_FALSE, &WebCanvas::OnKey);
  emscripten_set_keyup_callback(kWindow, self, EM_FALSE, &WebCanvas::OnKey);
  // A tab put away and brought back is the game losing and regaining the focus.
  emscripten_set_visibilitychange_callback(self, EM_FALSE, &WebCanvas::OnVisibility);
  WebKeyboard::SetReceiver(&engine.System<EventSystem>());
  // Sizes the buffer before the caller gets the object, so the first event is not converted with
  // the placeholder sizes.
  c->UpdateSize();
  return c;
}

// The callbacks hold this object's address, so each one is removed here; one left behind would run
// on freed memory.
WebCanvas::~WebCanvas() {
  const char* t = selector_.c_str();
  emscripten_set_touchstart_callback(t, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(t, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(t, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(t, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(t, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  WebKeyboard::SetReceiver(nullptr);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::UpdateSize() {
  double cw = 0, ch = 0;
  emscripten_get_element_css_size(selector_.c_str(), &cw, &ch);
  // A hidden or collapsed canvas can measure 0, and ToPixels divides by these sizes, so they are
  // held to at least 1.
  if (cw < 1) cw = 1;
  if (ch < 1) ch = 1;
  double ratio = emscripten_get_device_pixel_ratio();
  // Written as a negation so that NaN also falls back to 1.
  if (!(ratio > 0)) ratio = 1;
  // Rounds to whole buffer pixels: 393 CSS pixels at a ratio of 2.75 are 1080.75, giving 1081.
  int w = static_cast<int>(std::lround(cw * ratio));
  int h = static_cast<int>(std::lround(ch * ratio));
  // Stored ahead of the early return because the CSS size can change slightly while the rounded
  // buffer size stays the same, and ToPixels needs the exact one.
  cssWidth_ = cw;
  cssHeight_ = ch;
  double insets[4];
  WebPage::SafeAreaInsets(insets);
  bool insetsChanged = false;
  for (int i = 0; i < 4; ++i) insetsChanged |= insets[i] != insets_[i];
  // Setting a canvas's size clears its buffer even when the numbers are equal, so an unchanged
  // frame must stop here.
  if (w == width_ && h == height_ && ratio == ratio_ && !insetsChanged) return false;
  width_ = w;
  height_ = h;
  ratio_ = ratio;
  for (int i = 0; i < 4; ++i) insets_[i] = insets[i];
  emscripten_set_canvas_element_size(selector_.c_str(), w, h);
  Camera::SetScreenSize(w, h);
  // The page measures from the top-left in CSS pixels; the interface from the lower-left in
  // drawing pixels.
  ScreenInsets safe;
  // Insets scale like sizes: 47 CSS pixels at a ratio of 3 become 141 buffer pixels.
  safe.left = static_cast<float>(insets_[0] * ratio);
  safe.top = static_cast<float>(insets_[1] * ratio);
  safe.right = static_cast<float>(insets_[2] * ratio);
  safe.bottom = static_cast<float>(insets_[3] * ratio);
  SetScreenSafeInsets(safe);
  // A CSS inch is 96 CSS pixels.
  engine_.device().SetScreen(w, h, static_cast<float>(96.0 * ratio));
  return true;
}

// Scales by buffer size over CSS size and flips y. On a 400 by 800 canvas with an 800 by 1600
// buffer, CSS (100, 200) becomes (200, 1200).
void WebCanvas::ToPixels(long cssX, long cssY, float& x, float& y) const {
  x = static_cast<float>(static_cast<double>(cssX) * width_ / cssWidth_);
  y = static_cast<float>(height_ - static_cast<double>(cssY) * height_ / cssHeight_);
}

void WebCanvas::Gesture() {
  if (onGesture) onGesture();
}

void WebCanvas::CheckTextTap(int pointer, Vec2 pos) {
  auto it = pressAt_.find(pointer);
  if (it == pressAt_.end()) return;
  Vec2 press = it->second;
  // Forgotten whether or not a field was hit, so one press is judged at most once.
  pressAt_.erase(it);
  // The engine takes this tap on its next frame, too late for iOS to open a keyboard.
  if (InputField* field = InputField::TappedAt(engine_, press, pos)) WebKeyboard::FocusInGesture(field->text());
}

int WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* e, void* p) {
  auto* c = static_cast<WebCanvas*>(p);
  EventSystem& events = c->engine_.System<EventSystem>();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not cause this event; handling them would repeat their
    // presses or moves.
    if (!t.isChanged) continue;
    float x, y;
    c->ToPixels(t.targetX, t.targetY, x, y);
    Vec2 pos{x, y};
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: {
        int id = c->touches_.Press(t.identifier);
        c->NotePress(id, pos);
        events.PointerDown(id, pos);
        break;
      }
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        // A negative id means the touch is not held here, so its move is dropped.
        if (int id = c->touches_.Find(t.identifier); id >= 0) events.PointerMove(id, pos);
        break;
      default:  // end or cancel
        if (int id = c->touches_.Release(t.identifier); id >= 0) {
          events.PointerUp(id, pos);
          // A cancelled touch still lifts its pointer, but it is no tap: its press is dropped
          // without opening the keyboard.
          if (type == EMSCRIPTEN_EVENT_TOUCHEND) c->CheckTextTap(id, pos);
          else c->pressAt_.erase(id);
        }
        break;
    }
  }
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) c->Gesture();
  // Handled here: no scrolling, zooming or imitated mouse clicks.
  return EM_TRUE;
}

int WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* e, void* p) {
  auto* c = static_cast<WebCanvas*>(p);
  EventSystem& events = c->engine_.System<EventSystem>();
  float x, y;
  // The canvas fills the window, so window coordinates are the canvas's own.
  c->ToPixels(e->clientX, e->clientY, x, y);
  Vec2 pos{x, y};
  // A move event reports button 0 whatever is held, so the left-button test applies to presses and
  // releases only.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      c->mouseDown_ = true;
      c->NotePress(0, pos);
      events.PointerDown(0, pos);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // Releases are heard on the whole window, so one whose press did not begin on the canvas is
      // left to the page.
      if (!c->mouseDown_) return EM_FALSE;
      c->mouseDown_ = false;
      events.PointerUp(0, pos);
      c->CheckTextTap(0, pos);
      c->Gesture();
      return EM_TRUE;
    default:
      // A hovering mouse moves too; a held touch already owns pointer 0.
      if (c->touches_.heldCount() == 0) events.PointerMove(0, pos);
      return EM_FALSE;
  }
}

int WebCanvas::OnKey(int type, const EmscriptenKeyboardEvent* e, void* p) {
  auto* c = static_cast<WebCanvas*>(p);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  const std::string key = e->key;
  const std::string code = e->code;
  // Only key-downs are diverted. Key-ups go on below, so a helper key held when the input took the
  // focus is still cleared on release.
  if (down && WebKeyboard::HasFocus()) return c->KeyWhileTyping(key, e->keyCode);
  WebKeys& k = c->keys_;
  bool helper = true;
  // Code names the key's physical place and key the character it gives, so the helpers keep their
  // positions on any keyboard layout.
  if (code == "ArrowLeft") k.left = down;
  else if (code == "ArrowRight") k.right = down;
  else if (code == "ArrowUp") k.up = down;
  else if (code == "ArrowDown") k.down = down;
  else if (code == "KeyA") k.a = down;
  else if (code == "KeyD") k.d = down;
  else if (code == "KeyW") k.w = down;
  else if (code == "KeyS") k.s = down;
  else if (code == "KeyR") k.reel = down;
  else if (code == "Space") {
    // Auto-repeat is ignored, so holding Space counts once; the flag stays set until
    // TakeActionPress reads it.
    if (down && !e->repeat) c->actionPressed_ = true;
  } else helper = false;
  if (!down) return helper ? EM_TRUE : EM_FALSE;
  c->Gesture();
  EventSystem& events = c->engine_.System<EventSystem>();
  if (key == "Escape") {
    c->engine_.device().QueueBackKey();
    return EM_TRUE;
  }
  struct Named {
    const char* name;
    UiKey key;
  };
  // The arrows are listed here as well as among the helpers: one press sets the held flag and also
  // sends a caret key.
  static const Named kKeys[] = {{"Backspace", UiKey::Backspace}, {"Delete", UiKey::Delete}, {"Enter", UiKey::Enter},
                                {"ArrowLeft", UiKey::Left},      {"ArrowRight", UiKey::Right}, {"Home", UiKey::Home},
                                {"End", UiKey::End}};
  for (const Named& n : kKeys) {
    if (key == n.name) {
      events.KeyPress(n.key);
      return EM_TRUE;
    }
  }
  // A printable key names its character; named keys ("Shift", "F5") are longer words.
  bool printable = !key.empty() && !e->ctrlKey && !e->metaKey &&
                   (key.size() == 1 || (static_cast<unsigned char>(key[0]) >= 0x80 && key.size() <= 4));
  // Sizes are in UTF-8 bytes: "é" is two bytes starting with 0xC3 and is typed, while a two-letter
  // ASCII name fails the first-byte test.
  if (printable) {
    events.TypeText(key);
    return EM_TRUE;
  }
  return helper ? EM_TRUE : EM_FALSE;
}

// Returning EM_FALSE leaves the key to the browser, which then edits the focused input itself;
// EM_TRUE would suppress that edit.
int WebCanvas::KeyWhileTyping(const std::string& key, unsigned long keyCode) {
  Gesture();
  if (key == "Escape") {
    engine_.device().QueueBackKey();
    return EM_TRUE;
  }
  // Enter ends the edit as on a desk, but not the Enter that confirms a composed word.
  if (key == "Enter" && keyCode != 229) {
    engine_.System<EventSystem>().KeyPress(UiKey::Enter);
    return EM_TRUE;
  }
  // Letters, deletions and the caret keys edit the input; its value comes in whole.
  return EM_FALSE;
}

int WebCanvas::OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* self) {
  auto* c = static_cast<WebCanvas*>(self);
  // Hidden is the reverse of focused, so a tab put away reports false and one brought back reports
  // true.
  if (c && e) c->engine_.device().NotifyFocus(!e->hidden);
  return EM_FALSE;
}
