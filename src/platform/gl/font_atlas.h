// Glyphs of DejaVu Sans (regular and bold) rasterised on demand into one atlas texture, so
// only the characters a screen actually shows take space. Coverage is in alpha, colour white.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render.h"

class FontAtlas {
 public:
  struct Glyph {
    // Quad relative to the pen on the baseline, in pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas rectangle, v = 0 at the bottom row (as the renderer uploads textures).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;  // pixels
    bool empty = true;  // nothing to draw (space)
  };

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads the two font files; false with a reason when one is missing or not a font.
  bool Load(const std::string& regularPath, const std::string& boldPath, std::string* error);
  // The usual Debian place of DejaVu Sans.
  static std::string DefaultFolder() { return "/usr/share/fonts/truetype/dejavu/"; }
  bool loaded() const { return fonts_[0] != nullptr; }

  // The glyph at a pixel size (rounded to whole pixels), rasterised into the atlas on first
  // use. A code point the font lacks draws as the font's missing-glyph box.
  Glyph Get(uint32_t codepoint, float pixelSize, bool bold);
  // Measures without rasterising: advance, baseline distance and ascent at a size.
  float Advance(uint32_t codepoint, float size, bool bold) const;
  float LineHeight(float size) const;
  float Ascent(float size) const;
  bool HasGlyph(uint32_t codepoint) const;

  // The atlas; its version changes when glyphs were added.
  const TexturePtr& texture() const { return texture_; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  static constexpr int kSize = 1024;

 private:
  struct Face;
  bool Pack(int w, int h, int& x, int& y);
  void Reset();
  Face* fonts_[2] = {nullptr, nullptr};
  std::unordered_map<uint64_t, Glyph> glyphs_;
  TexturePtr texture_;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
};
