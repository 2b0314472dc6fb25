/*
 * Decides which stacks of widgets get a flattened picture and places the pictures in one shared
 * texture. BeginFrame opens a pass and has to precede its Decide calls, which stamp entries with
 * the frame count it advances. When Decide answers Render, the caller must fill the region through
 * BindFramebuffer in that same pass, because the entry already counts as valid.
 */
#include "platform/gl/gl_ui_layer_cache.h"

#include <algorithm>
#include <iterator>

GlUiLayerCache::~GlUiLayerCache() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlUiLayerCache::BeginFrame() {
  ++frame_;
  if (full_) {
    // Pictures cannot be freed one by one on the shelves: start the texture over.
    entries_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    return;
  }
  // With frame_ now 7, an entry last used in pass 6 stays and one from pass 5 goes; its shelf
  // space is not reclaimed here.
  for (auto it = entries_.begin(); it != entries_.end();) it = it->second.used + 1 < frame_ ? entries_.erase(it) : std::next(it);
}

GlUiLayerCache::Use GlUiLayerCache::Decide(const void* key, uint64_t hash, int width, int height, Region* region) {
  if (broken_ || width <= 0 || height <= 0 || width > kSize || height > kSize) return Use::Direct;
  Entry& e = entries_[key];
  e.used = frame_;
  const bool fits = e.region.width >= width && e.region.height >= height;
  if (e.valid && e.hash == hash && fits) {
    *region = e.region;
    return Use::Draw;
  }
  // A new entry has seen false, so its initial hash of 0 cannot pass for a match.
  const bool stable = e.seen && e.hash == hash;
  e.hash = hash;
  e.seen = true;
  e.valid = false;
  if (!stable) return Use::Direct;
  // A stack that still fits its old region is rendered there again, without taking new shelf
  // space.
  if (!fits && !Allocate(width, height, &e.region)) {
    full_ = true;
    e.region = Region{};
    return Use::Direct;
  }
  e.valid = true;
  *region = e.region;
  return Use::Render;
}

bool GlUiLayerCache::Allocate(int width, int height, Region* region) {
  // Shelves, a pixel apart so neighbouring pictures never touch.
  if (shelfX_ + width > kSize) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > kSize || width > kSize) return false;
  *region = Region{shelfX_, shelfY_, width, height};
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

bool GlUiLayerCache::BindFramebuffer() {
  if (broken_) return false;
  if (!framebuffer_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Drawn back pixel for pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // From here on Decide answers Direct for every stack; entries already promised a picture are
      // dropped.
      broken_ = true;
      entries_.clear();
      return false;
    }
    return true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}
