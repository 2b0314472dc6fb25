// The page's canvas: a WebGL2 context, a drawing buffer that follows the canvas's size on
// screen (portrait or landscape, at the device's pixel ratio), and its input. Touches
// become pointers for the interface (see WebTouchMap), the mouse is pointer 0, Escape is
// the back key, and the desk keys (arrows, WASD, R, Space) are kept for the control helpers.
// A tap on a text field focuses the keyboard's input at once (see WebKeyboard); while that
// input has the focus, keys other than Escape and Enter are its own.
// Screen positions sent on are in drawing-buffer pixels with the origin at the lower-left.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/web/web_touch_map.h"

class Engine;

struct WebKeys {
  bool left = false, right = false, up = false, down = false;
  bool a = false, d = false, w = false, s = false;
  bool reel = false;
};

class WebCanvas {
 public:
  // Makes the context current on the canvas named by selector ("#canvas"); nullptr with a
  // reason when the browser offers no WebGL2.
  static std::unique_ptr<WebCanvas> Create(Engine& engine, const std::string& selector, std::string* error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Matches the drawing buffer to the canvas's CSS size times the device's pixel ratio (the
  // interface is drawn at all of it; the world may be drawn at less, see WebRenderRatio),
  // and hands the page's safe-area insets on; tells the cameras and the device. True when
  // the size or the insets changed. Called every frame.
  bool UpdateSize();
  int width() const { return width_; }
  int height() const { return height_; }
  double pixelRatio() const { return ratio_; }

  const WebKeys& keysHeld() const { return keys_; }
  // Whether Space went down since the last call.
  bool TakeActionPress() {
    bool pressed = actionPressed_;
    actionPressed_ = false;
    return pressed;
  }
  int touchesHeld() const { return touches_.heldCount(); }

  // Called inside every touch end, click and key press: user gestures, when a page may
  // start (or, after the system stopped it, restart) its sound.
  std::function<void()> onGesture;

 private:
  WebCanvas(Engine& engine, std::string selector) : engine_(engine), selector_(std::move(selector)) {}
  static int OnTouch(int type, const struct EmscriptenTouchEvent* e, void* self);
  static int OnMouse(int type, const struct EmscriptenMouseEvent* e, void* self);
  static int OnKey(int type, const struct EmscriptenKeyboardEvent* e, void* self);
  static int OnVisibility(int type, const struct EmscriptenVisibilityChangeEvent* e, void* self);
  void Gesture();
  // A pointer went down or came up at pos; on release over the text field it went down
  // on, the keyboard's input takes the focus inside this gesture.
  void NotePress(int pointer, Vec2 pos) { pressAt_[pointer] = pos; }
  void CheckTextTap(int pointer, Vec2 pos);
  int KeyWhileTyping(const std::string& key, unsigned long keyCode);
  // CSS pixels from the canvas's top-left corner to buffer pixels from its lower-left.
  void ToPixels(long cssX, long cssY, float& x, float& y) const;

  Engine& engine_;
  std::string selector_;
  int context_ = 0;
  int width_ = 0, height_ = 0;
  double ratio_ = 1.0;
  double cssWidth_ = 1, cssHeight_ = 1;
  double insets_[4] = {0, 0, 0, 0};  // CSS pixels: left, top, right, bottom
  WebTouchMap touches_;
  bool mouseDown_ = false;
  WebKeys keys_;
  bool actionPressed_ = false;
  std::map<int, Vec2> pressAt_;  // by pointer id, while held
};
