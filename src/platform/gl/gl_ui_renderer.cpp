#include "platform/gl/gl_ui_renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a ray from c at angle a (radians) leaves the rectangle r (c inside or on its edge).
Vec2 RayToEdge(const Rect& r, Vec2 c, float a) {
  Vec2 d{std::cos(a), std::sin(a)};
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  return c + d * std::max(t, 0.0f);
}

// The pivot and first edge of a radial fill, in the image's rectangle.
void RadialStart(const Image& img, const Rect& r, Vec2& centre, float& start, float& sweep) {
  const float PI = Mathf::PI;
  Vec2 mid{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  int o = img.fillOrigin & 3;
  switch (img.fillMethod) {
    case FillMethod::Radial90: {  // origins: bottom-left, top-left, top-right, bottom-right corner
      const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
      const float starts[4] = {PI * 0.5f, 0.0f, -PI * 0.5f, PI};
      centre = corners[o];
      start = starts[o];
      sweep = PI * 0.5f;
      break;
    }
    case FillMethod::Radial180: {  // origins: bottom, left, top, right edge
      const Vec2 edges[4] = {{mid.x, r.y}, {r.x, mid.y}, {mid.x, r.y + r.height}, {r.x + r.width, mid.y}};
      const float starts[4] = {PI, PI * 0.5f, 0.0f, -PI * 0.5f};
      centre = edges[o];
      start = starts[o];
      sweep = PI;
      break;
    }
    default: {  // Radial360, origins: bottom, right, top, left
      const float starts[4] = {-PI * 0.5f, 0.0f, PI * 0.5f, PI};
      centre = mid;
      start = starts[o];
      sweep = 2 * PI;
      break;
    }
  }
}

}  // namespace

bool GlUiRenderer::Init(std::shared_ptr<FontAtlas> font, std::string* error) {
  font_ = std::move(font);
  return batch_.Init(error);
}

void GlUiRenderer::Draw(Engine& engine, int width, int height, GlTextureCache& textures) {
  glyphs_ = 0;
  UiSystem* ui = engine.GetSystem<UiSystem>();
  if (!ui) return;
  items_.clear();
  ui->CollectDrawList(items_);
  if (items_.empty()) return;
  batch_.Begin(width, height, textures);
  for (const UiDrawItem& item : items_) {
    if (item.color.a <= 0.0f && item.kind == UiDrawItem::Kind::Image) continue;
    if (item.kind == UiDrawItem::Kind::Image)
      DrawImage(item);
    else
      DrawText(item);
  }
  batch_.End();
}

void GlUiRenderer::DrawImage(const UiDrawItem& item) {
  const Image& img = *item.image;
  const Sprite* sprite = img.sprite.get();
  TexturePtr texture = sprite ? sprite->texture : nullptr;
  Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
  Rect r = item.localRect;
  if (img.preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0 && r.width > 0 && r.height > 0) {
    float want = sprite->size.x / sprite->size.y;
    if (r.width / r.height > want) {
      float w = r.height * want;
      r.x += (r.width - w) * img.rectTransform()->pivot.x;
      r.width = w;
    } else {
      float h = r.width / want;
      r.y += (r.height - h) * img.rectTransform()->pivot.y;
      r.height = h;
    }
  }
  const Rect* clip = item.clipped ? &item.clipRect : nullptr;
  const Mat4& m = item.localToScreen;
  auto vert = [&](Vec2 local) {
    float s = r.width != 0 ? (local.x - r.x) / r.width : 0.0f;
    float t = r.height != 0 ? (local.y - r.y) / r.height : 0.0f;
    return GlUiBatch::Vert{m.MultiplyPoint({local.x, local.y, 0}).xy(), {uv.x + s * uv.width, uv.y + t * uv.height},
                           item.color};
  };
  float fill = Mathf::Clamp01(img.fillAmount);
  if (img.type != ImageType::Filled || fill >= 1.0f) {
    GlUiBatch::Vert v[4] = {vert({r.x, r.y}), vert({r.x, r.y + r.height}), vert({r.x + r.width, r.y + r.height}),
                            vert({r.x + r.width, r.y})};
    batch_.Polygon(v, 4, texture, clip);
    return;
  }
  if (fill <= 0.0f) return;
  if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
    Rect part = r;
    if (img.fillMethod == FillMethod::Horizontal) {
      part.width = r.width * fill;
      if (img.fillOrigin == 1) part.x = r.x + r.width - part.width;
    } else {
      part.height = r.height * fill;
      if (img.fillOrigin == 1) part.y = r.y + r.height - part.height;
    }
    GlUiBatch::Vert v[4] = {vert({part.x, part.y}), vert({part.x, part.y + part.height}),
                            vert({part.x + part.width, part.y + part.height}), vert({part.x + part.width, part.y})};
    batch_.Polygon(v, 4, texture, clip);
    return;
  }
  // Radial: a fan from the pivot through the edge points at the start, at every corner the
  // sweep passes, and at the end; straight edges in between keep it exact.
  Vec2 c;
  float start = 0, sweep = 0;
  RadialStart(img, r, c, start, sweep);
  float dir = img.fillClockwise ? -1.0f : 1.0f;
  if (!img.fillClockwise) start -= sweep;  // the quarter and half fills start from their other edge
  float end = start + dir * sweep * fill;
  std::vector<float> angles = {start};
  const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  std::vector<float> between;
  for (const Vec2& k : corners) {
    Vec2 d = k - c;
    if (d.sqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x);
    // Bring a into the sweep's direction from start, then keep it if it lies strictly inside.
    float rel = (a - start) * dir;
    rel = std::fmod(rel, 2 * Mathf::PI);
    if (rel < 0) rel += 2 * Mathf::PI;
    if (rel > 1e-5f && rel < sweep * fill - 1e-5f) between.push_back(rel);
  }
  std::sort(between.begin(), between.end());
  for (float rel : between) angles.push_back(start + dir * rel);
  angles.push_back(end);
  std::vector<GlUiBatch::Vert> poly;
  poly.push_back(vert(c));
  for (float a : angles) poly.push_back(vert(RayToEdge(r, c, a)));
  batch_.Polygon(poly.data(), static_cast<int>(poly.size()), texture, clip);
}

void GlUiRenderer::DrawText(const UiDrawItem& item) {
  if (!font_ || !font_->loaded()) return;
  const TextLayout& layout = item.textLayout;
  const Rect r = item.localRect;
  const Mat4& m = item.localToScreen;
  const float ppu = item.pixelsPerUnit > 0 ? item.pixelsPerUnit : 1.0f;
  const Rect* clip = item.clipped ? &item.clipRect : nullptr;
  const TexturePtr& atlas = font_->texture();
  for (const TextLine& line : layout.lines)
    for (const TextRun& run : line.runs) {
      if (run.color.a <= 0.0f) continue;
      const float size = run.style.size;
      const float pixelSize = size * ppu;
      const bool bold = run.style.bold, italic = run.style.italic;
      float penX = r.x + run.x;  // local units
      const float baseY = r.y + run.baselineY;
      for (uint32_t cp : DecodeUtf8(run.text)) {
        if (cp == '\n' || cp == '\r') continue;
        FontAtlas::Glyph g = font_->Get(cp, pixelSize, bold);
        if (!g.empty) {
          // The glyph was made at a whole pixel size; scale its box to the exact one.
          float k = pixelSize / std::max(1.0f, std::round(pixelSize));
          float x0 = penX + g.x0 * k / ppu, x1 = penX + g.x1 * k / ppu;
          float y0 = baseY + g.y0 * k / ppu, y1 = baseY + g.y1 * k / ppu;
          float slant = italic ? 0.2f : 0.0f;
          Vec2 local[4] = {{x0 + slant * (y0 - baseY), y0}, {x0 + slant * (y1 - baseY), y1},
                           {x1 + slant * (y1 - baseY), y1}, {x1 + slant * (y0 - baseY), y0}};
          Vec2 screen[4];
          for (int i = 0; i < 4; ++i) screen[i] = m.MultiplyPoint({local[i].x, local[i].y, 0}).xy();
          batch_.Quad(screen, Rect{g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, run.color, atlas, clip);
          ++glyphs_;
        }
        // The same advance the layout measured with, so runs end where the layout expects.
        penX += font_->Advance(cp, size, bold);
      }
    }
}
