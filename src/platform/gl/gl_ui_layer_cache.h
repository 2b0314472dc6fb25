// Widgets stacked on one another (a button's disc, face, icon and ring; a panel with its text)
// flattened into one picture while they stay unchanged, so a frame shades their pixels once
// instead of once per layer. The pictures share one offscreen texture, colour premultiplied by
// alpha; a stack that changes every frame (an animation, a drag) is drawn as it is.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/gl/gl_api.h"

class GlUiLayerCache {
 public:
  static constexpr int kSize = 1024;  // the texture's width and height
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  enum class Use {
    Direct,  // draw the layers themselves this frame
    Draw,    // the picture in region is up to date: draw it
    Render,  // render the layers into region first, then draw it
  };

  GlUiLayerCache() = default;
  ~GlUiLayerCache();
  GlUiLayerCache(const GlUiLayerCache&) = delete;
  GlUiLayerCache& operator=(const GlUiLayerCache&) = delete;

  // Once per UI pass; stacks not seen in the previous pass are forgotten.
  void BeginFrame();
  // A stack keyed by its lowest widget, hash over everything its layers draw, width x height
  // pixels. A stack is rendered into the cache once it looked the same two passes running.
  Use Decide(const void* key, uint64_t hash, int width, int height, Region* region);
  // Binds the cache's framebuffer (made on first use); false when GL cannot make it.
  bool BindFramebuffer();
  GLuint texture() const { return texture_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t hash = 0;
    bool seen = false;   // hash holds what the previous pass drew
    bool valid = false;  // region holds the picture of hash
    Region region;
    uint64_t used = 0;
  };
  bool Allocate(int width, int height, Region* region);
  std::unordered_map<const void*, Entry> entries_;
  GLuint texture_ = 0, framebuffer_ = 0;
  bool broken_ = false;  // no framebuffer: everything is drawn directly
  bool full_ = false;    // an allocation failed: start over next pass
  uint64_t frame_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};
