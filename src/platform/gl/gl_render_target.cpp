/*
 * Owns an offscreen framebuffer with one colour and one depth renderbuffer. Resize builds the
 * three GL objects together, and ReadPixels copies the colour out as a top-down image. The
 * destructor, a change of size and a failed build share Release, so once Resize returns, the names
 * and the size are either set together or zero together. While GL objects exist, their context
 * must be current for these calls.
 */
#include "platform/gl/gl_render_target.h"

#include <cstring>

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a repeated Release do nothing and force the next Resize to build again.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlRenderTarget::Resize(int width, int height, std::string* error) {
  if (fbo_ && width == width_ && height == height_) return true;
  // The old buffers go before the size is checked, so a refused size also leaves the target empty.
  Release();
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    if (error) *error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return false;
  }
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, width, height);  // no stencil: depth writes need not keep it; float depth is tested without a conversion
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    if (error) *error = "offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void GlRenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(height_));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads bottom-up; images are stored top-down. Transparent draws leave alpha below 1.
  rgba.resize(raw.size());
  for (int y = 0; y < height_; ++y) {
    uint8_t* dst = &rgba[row * static_cast<size_t>(y)];
    // With a height of 3, image row 0 comes from GL row 2 and image row 2 from GL row 0.
    std::memcpy(dst, &raw[row * static_cast<size_t>(height_ - 1 - y)], row);
    for (size_t x = 3; x < row; x += 4) dst[x] = 255;
  }
}
