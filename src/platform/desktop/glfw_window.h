// The desktop window: GLFW with an OpenGL ES 3 context, 1280x720 by default and resizable.
// The mouse is pointer 0, Escape is the back key, and a few keys help play at a desk:
// arrows or WASD move the joystick's axes, R held turns the reel handle (keysHeld, fed to
// the controls by the app), Space is the action, F9 keeps a recording of the session.
#pragma once

#include <memory>
#include <string>

#include "platform/math.h"

class Engine;
struct GLFWwindow;

// Keys held now that help play at a desk.
struct DesktopKeys {
  bool left = false, right = false, up = false, down = false;  // arrows
  bool a = false, d = false, w = false, s = false;
  bool reel = false;  // R: turns the reel handle while held
};

class GlfwWindow {
 public:
  // Opens the window and makes its context current; nullptr with a reason when there is
  // no display or no OpenGL ES 3 driver.
  static std::unique_ptr<GlfwWindow> Create(Engine& engine, int width, int height, const std::string& title,
                                            std::string* error);
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  // Handles window and input events: the mouse and typing go to the EventSystem as pointer 0
  // and text, Escape to the back key.
  void PollEvents();
  bool shouldClose() const;
  void SwapBuffers();
  // Swap interval from the quality settings' vertical sync count (0 = off).
  void SetVSync(int count);

  int framebufferWidth() const { return fbWidth_; }
  int framebufferHeight() const { return fbHeight_; }

  bool pointerDown() const { return pointerDown_; }
  Vec2 pointerPosition() const { return pointer_; }

  // Keyboard helpers, read each frame.
  DesktopKeys keysHeld() const;
  // Space was pressed since the last PollEvents.
  bool actionPressed() const { return actionPressed_; }
  // F9 was pressed since the last PollEvents: keep a recording of the session so far.
  bool keepRecordingPressed() const { return keepRecordingPressed_; }

 private:
  explicit GlfwWindow(Engine& engine) : engine_(engine) {}
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void OnChar(GLFWwindow* w, unsigned int codepoint);
  static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursor(GLFWwindow* w, double x, double y);
  static void OnFramebufferSize(GLFWwindow* w, int width, int height);
  static void OnFocus(GLFWwindow* w, int focused);
  Vec2 ToPixels(double x, double y) const;
  void Resized(int width, int height);
  bool KeyDown(int key) const;

  Engine& engine_;
  GLFWwindow* window_ = nullptr;
  int fbWidth_ = 0, fbHeight_ = 0;
  int swapInterval_ = -1;
  bool pointerDown_ = false;
  Vec2 pointer_;
  bool actionPressed_ = false;
  bool keepRecordingPressed_ = false;
};
