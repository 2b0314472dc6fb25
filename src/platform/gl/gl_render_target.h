// An offscreen framebuffer: RGBA8 colour and 24-bit depth with stencil.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/gl_api.h"

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)creates the buffers for this size; false with a reason if the driver refuses.
  bool Resize(int width, int height, std::string* error);
  GLuint framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Reads the colour buffer into rgba, top row first, with alpha forced to 255.
  void ReadPixels(std::vector<uint8_t>& rgba) const;

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};
