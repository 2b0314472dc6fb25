// Draws the widget tree over the 3D view: images (colour, sprite, fills) and rich text from
// the font atlas, in the UI system's back-to-front order, clipped by masks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_ui_batch.h"
#include "platform/gl/gl_ui_layer_cache.h"
#include "platform/ui.h"

class GlUiRenderer {
 public:
  // Needs a current GL context; text is left out (with a reason in error) when the font is missing.
  bool Init(std::shared_ptr<FontAtlas> font, std::string* error);
  void Draw(Engine& engine, int width, int height, GlTextureCache& textures);
  int drawCalls() const { return drawCalls_; }
  int glyphsDrawn() const { return glyphs_; }
  // Stacks of widgets drawn from their flattened picture in the last pass.
  int cachedStacks() const { return cachedStacks_; }

 private:
  // What one widget draws: a convex polygon of verts_.
  struct Prim {
    GLuint texture = 0;
    uint64_t version = 0;
    int vert = 0, count = 0;
    bool clipped = false;
    Rect clip;
  };
  // Consecutive widgets [first, last) lying on the first one, and what to do with them.
  struct Stack {
    int first = 0, last = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels they cover
    GlUiLayerCache::Use use = GlUiLayerCache::Use::Direct;
    GlUiLayerCache::Region region;
  };
  void DrawImage(const UiDrawItem& item);
  void DrawText(const UiDrawItem& item);
  void Emit(const GlUiBatch::Vert* verts, int count, const TexturePtr& texture, const Rect* clip);
  void FindStacks(int width, int height);
  void RenderStacks();
  void DrawCached(const Stack& stack);
  GlUiBatch batch_;
  GlUiLayerCache layers_;
  std::shared_ptr<FontAtlas> font_;
  GlTextureCache* textures_ = nullptr;
  std::vector<UiDrawItem> items_;
  std::vector<GlUiBatch::Vert> verts_;
  std::vector<Prim> prims_;
  std::vector<std::pair<int, int>> itemPrims_;  // each item's prims [first, second)
  std::vector<Stack> stacks_;
  int glyphs_ = 0;
  int cachedStacks_ = 0;
  int drawCalls_ = 0;
};
