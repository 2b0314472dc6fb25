// Draws the 3D part of a frame at fewer pixels than the window has, then stretches it over
// the window, so that the interface drawn afterwards stays sharp while a slow device draws
// the world at a lower resolution.
#pragma once

#include <string>

#include "platform/gl/gl_api.h"
#include "platform/gl/gl_program.h"

class GlSceneScaler {
 public:
  GlSceneScaler() = default;
  ~GlSceneScaler();
  GlSceneScaler(const GlSceneScaler&) = delete;
  GlSceneScaler& operator=(const GlSceneScaler&) = delete;

  // Binds a framebuffer of width x height scaled by scale (at least one pixel each way);
  // false with a reason when the driver refuses, the caller then draws at full size.
  bool Begin(int width, int height, float scale, std::string* error);
  int width() const { return width_; }
  int height() const { return height_; }
  // Stretches what was drawn since Begin over the whole of framebuffer (width x height).
  void End(GLuint framebuffer, int width, int height);

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
  GlProgram blit_;
  bool built_ = false;
};
