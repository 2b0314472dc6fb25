/*
 * Opens a GLFW window and turns its callbacks into engine calls: sizes go to the camera and the
 * device, the mouse and typing to the EventSystem, focus and Escape to the device. GLFW hands
 * callbacks a bare window, so each one finds its object through the window's user pointer. They
 * run inside PollEvents, which first clears the one-shot key flags. A count of open windows
 * decides when GLFW itself starts and ends.
 */
#include "platform/desktop/glfw_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui_events.h"
#include "platform/ui_text.h"

namespace {
// GLFW reports the reason for a failure through its error callback, so the last one is kept here
// for Create to add to its message.
std::string gLastGlfwError;
void OnGlfwError(int code, const char* text) { gLastGlfwError = std::to_string(code) + ": " + (text ? text : ""); }
int gWindows = 0;
}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Create(Engine& engine, int width, int height, const std::string& title,
                                               std::string* error) {
  // GLFW allows this call before glfwInit, and it has to come first for a failing glfwInit to
  // leave its reason.
  glfwSetErrorCallback(OnGlfwError);
  if (gWindows == 0 && !glfwInit()) {
    if (error) *error = "cannot open a window (no display?): " + gLastGlfwError;
    return nullptr;
  }
  auto fail = [&](const std::string& why) {
    if (error) *error = why + ": " + gLastGlfwError;
    // GLFW is shut down only when no other window is using it.
    if (gWindows == 0) glfwTerminate();
    return nullptr;
  };
  // Hints persist from one window to the next, so they start again from the defaults.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  // EGL first, the same path the headless context takes; the native one as a fallback.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  GLFWwindow* w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!w) {
    // The other hints still hold, so the second try differs only in how the context is made.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  }
  if (!w) return fail("cannot open an OpenGL ES 3 window");
  // Counted once the window exists; the destructor takes it off again.
  ++gWindows;
  std::unique_ptr<GlfwWindow> win(new GlfwWindow(engine));
  win->window_ = w;
  glfwSetWindowUserPointer(w, win.get());
  glfwMakeContextCurrent(w);
  glfwSetKeyCallback(w, OnKey);
  glfwSetCharCallback(w, OnChar);
  glfwSetMouseButtonCallback(w, OnMouseButton);
  glfwSetCursorPosCallback(w, OnCursor);
  glfwSetFramebufferSizeCallback(w, OnFramebufferSize);
  glfwSetWindowFocusCallback(w, OnFocus);
  int fw = 0, fh = 0;
  // The size callback reports changes only, so the first size is passed on by hand.
  glfwGetFramebufferSize(w, &fw, &fh);
  win->Resized(fw, fh);
  // swapInterval_ starts at -1, so this first 0 is not skipped as unchanged and really reaches the
  // driver.
  win->SetVSync(0);
  return win;
}

GlfwWindow::~GlfwWindow() {
  if (!window_) return;
  glfwDestroyWindow(window_);
  if (--gWindows == 0) glfwTerminate();
}

void GlfwWindow::PollEvents() {
  // Cleared before polling, since the callbacks set them during glfwPollEvents; a press therefore
  // stays readable until the next call.
  actionPressed_ = false;
  keepRecordingPressed_ = false;
  glfwPollEvents();
}

bool GlfwWindow::shouldClose() const { return glfwWindowShouldClose(window_) != 0; }

void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

void GlfwWindow::SetVSync(int count) {
  count = count < 0 ? 0 : count;
  if (count == swapInterval_) return;
  // glfwSwapInterval acts on the current context, so this window's must be current; it stays
  // current afterwards.
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(count);
  swapInterval_ = count;
}

void GlfwWindow::Resized(int width, int height) {
  if (width <= 0 || height <= 0) return;  // minimised: keep the last size
  fbWidth_ = width;
  fbHeight_ = height;
  Camera::SetScreenSize(width, height);
  Device& d = engine_.device();
  d.SetScreen(width, height, d.dpi());
}

// Converts window coordinates (origin top left) to framebuffer pixels (origin bottom left). With a
// 1280x720 window over a 2560x1440 framebuffer both scales are 2, so the cursor at (100, 50)
// becomes (200, 1440 - 100) = (200, 1340).
Vec2 GlfwWindow::ToPixels(double x, double y) const {
  int ww = 1, wh = 1;
  glfwGetWindowSize(window_, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(fbWidth_) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(fbHeight_) / static_cast<float>(wh) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(fbHeight_) - static_cast<float>(y) * sy};
}

bool GlfwWindow::KeyDown(int key) const { return glfwGetKey(window_, key) == GLFW_PRESS; }

DesktopKeys GlfwWindow::keysHeld() const {
  DesktopKeys k;
  k.left = KeyDown(GLFW_KEY_LEFT);
  k.right = KeyDown(GLFW_KEY_RIGHT);
  k.up = KeyDown(GLFW_KEY_UP);
  k.down = KeyDown(GLFW_KEY_DOWN);
  k.a = KeyDown(GLFW_KEY_A);
  k.d = KeyDown(GLFW_KEY_D);
  k.w = KeyDown(GLFW_KEY_W);
  k.s = KeyDown(GLFW_KEY_S);
  k.reel = KeyDown(GLFW_KEY_R);
  return k;
}

void GlfwWindow::OnFocus(GLFWwindow* w, int focused) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (self) self->engine_.device().NotifyFocus(focused == GLFW_TRUE);
}

void GlfwWindow::OnKey(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  // Key repeats are dropped along with releases, so a held key counts once here; keysHeld reads
  // held keys separately.
  if (!self || action != GLFW_PRESS) return;
  if (key == GLFW_KEY_ESCAPE) self->engine_.device().QueueBackKey();
  if (key == GLFW_KEY_SPACE) self->actionPressed_ = true;
  if (key == GLFW_KEY_F9) self->keepRecordingPressed_ = true;
  EventSystem& events = self->engine_.System<EventSystem>();
  switch (key) {
    case GLFW_KEY_BACKSPACE: events.KeyPress(UiKey::Backspace); break;
    case GLFW_KEY_DELETE: events.KeyPress(UiKey::Delete); break;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: events.KeyPress(UiKey::Enter); break;
    case GLFW_KEY_LEFT: events.KeyPress(UiKey::Left); break;
    case GLFW_KEY_RIGHT: events.KeyPress(UiKey::Right); break;
    case GLFW_KEY_HOME: events.KeyPress(UiKey::Home); break;
    case GLFW_KEY_END: events.KeyPress(UiKey::End); break;
    default: break;
  }
}

void GlfwWindow::OnChar(GLFWwindow* w, unsigned int codepoint) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self) return;
  std::string utf8;
  // GLFW gives one Unicode code point with the keyboard layout already applied; TypeText receives
  // it as UTF-8. Editing keys such as Backspace come through OnKey instead.
  AppendUtf8(utf8, codepoint);
  self->engine_.System<EventSystem>().TypeText(utf8);
}

void GlfwWindow::OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x = 0, y = 0;
  // The button callback carries no position, so it is asked for here.
  glfwGetCursorPos(w, &x, &y);
  self->pointer_ = self->ToPixels(x, y);
  bool down = action == GLFW_PRESS;
  // A repeated state is dropped, so downs and ups alternate; a release whose press was not seen
  // sends nothing.
  if (down == self->pointerDown_) return;
  self->pointerDown_ = down;
  EventSystem& events = self->engine_.System<EventSystem>();
  if (down)
    events.PointerDown(0, self->pointer_);
  else
    events.PointerUp(0, self->pointer_);
}

void GlfwWindow::OnCursor(GLFWwindow* w, double x, double y) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (!self) return;
  self->pointer_ = self->ToPixels(x, y);
  // Sent whether or not the button is held, so hovering is reported too.
  self->engine_.System<EventSystem>().PointerMove(0, self->pointer_);
}

void GlfwWindow::OnFramebufferSize(GLFWwindow* w, int width, int height) {
  auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  if (self) self->Resized(width, height);
}
