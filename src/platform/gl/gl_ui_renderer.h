// Draws the widget tree over the 3D view: images (colour, sprite, fills) and rich text from
// the font atlas, in the UI system's back-to-front order, clipped by masks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_ui_batch.h"
#include "platform/ui.h"

class GlUiRenderer {
 public:
  // Needs a current GL context; text is left out (with a reason in error) when the font is missing.
  bool Init(std::shared_ptr<FontAtlas> font, std::string* error);
  void Draw(Engine& engine, int width, int height, GlTextureCache& textures);
  int drawCalls() const { return batch_.drawCalls(); }
  int glyphsDrawn() const { return glyphs_; }

 private:
  void DrawImage(const UiDrawItem& item);
  void DrawText(const UiDrawItem& item);
  GlUiBatch batch_;
  std::shared_ptr<FontAtlas> font_;
  std::vector<UiDrawItem> items_;
  int glyphs_ = 0;
};
