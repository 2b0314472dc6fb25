/*
 * Rasterises glyphs with stb_truetype into one square RGBA texture and remembers where each one
 * went. Get looks in the glyph map first; on a miss it finds room with Pack, copies the coverage
 * into the alpha channel and stores the quad and texture coordinates. When the texture is full,
 * Reset empties both the map and the pixels, so glyphs handed out earlier no longer match the
 * texture and must be asked for again. The measuring methods read only the font's tables, and use
 * fixed proportions of the size until Load has succeeded.
 */
#include "platform/gl/font_atlas.h"

#include <cmath>
#include <fstream>
#include <iterator>

// A private copy of the rasteriser, so no other part of the program can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

// The stb font info points into data instead of copying it, so data must stay unchanged for as
// long as info is used.
struct FontAtlas::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !out.empty();
}
}  // namespace

FontAtlas::FontAtlas() {
  texture_ = std::make_shared<Texture>();
  texture_->width = texture_->height = kSize;
  texture_->mipmaps = false;  // glyphs are drawn at the size they were made for
  texture_->filterLinear = true;
  texture_->rgba.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  // Colour stays white even where alpha is 0, so linear filtering at a glyph's edge fades the
  // coverage without darkening the colour.
  for (size_t i = 0; i < texture_->rgba.size(); i += 4) texture_->rgba[i] = texture_->rgba[i + 1] = texture_->rgba[i + 2] = 255;
}

FontAtlas::~FontAtlas() {
  delete fonts_[0];
  delete fonts_[1];
}

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
  const std::string* paths[2] = {&regularPath, &boldPath};
  Face* loaded[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    auto face = std::make_unique<Face>();
    if (!ReadFile(*paths[i], face->data)) {
      if (error) *error = "cannot read the font " + *paths[i];
      // Only the regular face can need freeing here: the current one still belongs to its
      // unique_ptr, and in the first pass loaded[0] is null.
      delete loaded[0];
      return false;
    }
    int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
      if (error) *error = *paths[i] + " is not a TrueType font";
      delete loaded[0];
      return false;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    loaded[i] = face.release();
  }
  // Both faces are ready by now, so a failed Load leaves the earlier fonts and their glyphs in
  // use.
  delete fonts_[0];
  delete fonts_[1];
  fonts_[0] = loaded[0];
  fonts_[1] = loaded[1];
  // The cached glyphs came from the faces just deleted.
  Reset();
  return true;
}

void FontAtlas::Reset() {
  glyphs_.clear();
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  for (size_t i = 3; i < texture_->rgba.size(); i += 4) texture_->rgba[i] = 0;
  texture_->MarkChanged();
}

// Fills shelves from left to right, each as high as its tallest glyph, with one texel free between
// neighbours so that filtering does not mix them. After a 10 by 12 glyph at (1, 1), the next
// starts at x = 12, and a new shelf would start at y = 14.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
  // With the border on both sides, 1022 texels is the largest width or height that fits.
  if (w + 2 > kSize || h + 2 > kSize) return false;
  if (shelfX_ + w + 1 > kSize) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

bool FontAtlas::HasGlyph(uint32_t codepoint) const {
  return fonts_[0] && stbtt_FindGlyphIndex(&fonts_[0]->info, static_cast<int>(codepoint)) != 0;
}

float FontAtlas::Advance(uint32_t codepoint, float size, bool bold) const {
  const Face* f = fonts_[bold ? 1 : 0];
  if (!f) return size * 0.5f;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * stbtt_ScaleForMappingEmToPixels(&f->info, size);
}

float FontAtlas::LineHeight(float size) const {
  const Face* f = fonts_[0];
  if (!f) return size * 1.15f;
  // stb gives the descent as a negative number below the baseline, so subtracting it adds to the
  // height: 1900 - (-500) + 0 is 2400 font units.
  return (f->ascent - f->descent + f->lineGap) * stbtt_ScaleForMappingEmToPixels(&f->info, size);
}

float FontAtlas::Ascent(float size) const {
  const Face* f = fonts_[0];
  if (!f) return size * 0.9f;
  return f->ascent * stbtt_ScaleForMappingEmToPixels(&f->info, size);
}

FontAtlas::Glyph FontAtlas::Get(uint32_t codepoint, float pixelSize, bool bold) {
  Face* f = fonts_[bold ? 1 : 0];
  if (!f) return Glyph{};
  int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 256);
  // The size is at most 256, so size and bold flag stay below bit 16 and cannot run into the code
  // point. Code point 65 at 20 pixels in bold gives 65 * 65536 + 41.
  uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | (static_cast<uint64_t>(px) << 1) | (bold ? 1u : 0u);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(px));
  int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&f->info, glyph, &advance, &bearing);
  Glyph g;
  g.advance = advance * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&f->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    int ax = 0, ay = 0;
    if (!Pack(w, h, ax, ay)) {
      // Full: start over with only what the coming frames ask for.
      Reset();
      // Too large even for an empty atlas: the glyph is stored as empty but with its advance, so
      // text keeps its spacing and the next request does not wipe the atlas again.
      if (!Pack(w, h, ax, ay)) return glyphs_[key] = g;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&f->info, bitmap.data(), w, h, w, scale, scale, glyph);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        texture_->rgba[(static_cast<size_t>(ay + y) * kSize + static_cast<size_t>(ax + x)) * 4 + 3] =
            bitmap[static_cast<size_t>(y) * w + x];
    texture_->MarkChanged();
    // stb's boxes are y-down from the baseline; the atlas rows are uploaded bottom-up.
    g.x0 = static_cast<float>(x0);
    g.x1 = static_cast<float>(x1);
    // Flipping the axis also swaps the two ends: a box from -15 to 3 in stb's terms becomes y0 =
    // -3 and y1 = 15.
    g.y0 = static_cast<float>(-y1);
    g.y1 = static_cast<float>(-y0);
    g.u0 = ax / float(kSize);
    g.u1 = (ax + w) / float(kSize);
    // Row ay is the glyph's top, so it gives the larger v: for ay = 1 and h = 18, v1 is 1023/1024
    // and v0 is 1005/1024.
    g.v1 = 1.0f - ay / float(kSize);
    g.v0 = 1.0f - (ay + h) / float(kSize);
    g.empty = false;
  }
  return glyphs_[key] = g;
}
