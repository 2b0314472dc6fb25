/*
 * Turns the UI's draw list into textured polygons and draws them in list order, replacing
 * unchanged piles of widgets with one cached quad. Draw first records each item through DrawImage
 * or DrawText, which both end in Emit, so the whole pass is known before anything is drawn.
 * FindStacks then groups and hashes neighbouring items, and RenderStacks fills new pictures
 * offscreen. Only after that does Draw open the batch on the caller's framebuffer, since both
 * steps share batch_ and the framebuffer binding.
 */
#include "platform/gl/gl_ui_renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a ray from c at angle a (radians) leaves the rectangle r (c inside or on its edge).
Vec2 RayToEdge(const Rect& r, Vec2 c, float a) {
  // t becomes the distance to the nearest side the ray heads for; a side almost parallel to the
  // ray is skipped to avoid a huge quotient. From (5, 5) in a 10 by 10 rectangle at the origin,
  // angle 0 gives t = 5 and the point (10, 5).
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
  // The mask keeps the table index within 0 to 3. The start angles suit a clockwise fill: from the
  // bottom-left corner it begins at PI/2, straight up, and turns down to 0. DrawImage shifts the
  // start for the other direction.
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
  cachedStacks_ = 0;
  drawCalls_ = 0;
  UiSystem* ui = engine.GetSystem<UiSystem>();
  if (!ui) return;
  items_.clear();
  ui->CollectDrawList(items_);
  if (items_.empty()) return;
  // What every widget draws, recorded first so stacks of them can be found and compared.
  textures_ = &textures;
  verts_.clear();
  prims_.clear();
  itemPrims_.clear();
  for (const UiDrawItem& item : items_) {
    const int first = static_cast<int>(prims_.size());
    if (item.kind == UiDrawItem::Kind::Image) {
      if (item.color.a > 0.0f) DrawImage(item);
    } else {
      DrawText(item);
    }
    // Added even for an item that recorded nothing, so that itemPrims_ and items_ share indices.
    itemPrims_.push_back({first, static_cast<int>(prims_.size())});
  }
  FindStacks(width, height);
  RenderStacks();
  batch_.Begin(width, height);
  size_t nextStack = 0;
  for (int i = 0; i < static_cast<int>(items_.size());) {
    // stacks_ is in ascending order without overlaps, so one running index is enough. A Direct
    // stack falls through and its widgets are drawn one at a time.
    if (nextStack < stacks_.size() && stacks_[nextStack].first == i) {
      const Stack& st = stacks_[nextStack++];
      if (st.use != GlUiLayerCache::Use::Direct) {
        DrawCached(st);
        i = st.last;
        continue;
      }
    }
    for (int p = itemPrims_[i].first; p < itemPrims_[i].second; ++p) {
      const Prim& pr = prims_[p];
      batch_.Polygon(&verts_[pr.vert], pr.count, pr.texture, pr.clipped ? &pr.clip : nullptr);
    }
    ++i;
  }
  batch_.End();
  drawCalls_ += batch_.drawCalls();
}

void GlUiRenderer::Emit(const GlUiBatch::Vert* v, int count, const TexturePtr& texture, const Rect* clip) {
  if (count < 3) return;
  Prim p;
  p.texture = textures_->Get(texture);
  p.version = texture ? texture->version() : 0;
  // An index, not a pointer, because verts_ may move its storage as it grows.
  p.vert = static_cast<int>(verts_.size());
  p.count = count;
  p.clipped = clip != nullptr;
  if (clip) p.clip = *clip;
  verts_.insert(verts_.end(), v, v + count);
  prims_.push_back(p);
}

namespace {

// Folds the bytes into h and returns it, so calls can be chained and their order counts; unsigned
// overflow simply wraps.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* b = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

}  // namespace

void GlUiRenderer::FindStacks(int width, int height) {
  stacks_.clear();
  layers_.BeginFrame();
  // Screen box of an item's vertices; false when it has none, since the inverted starting values
  // then remain.
  auto bounds = [&](int item, float& x0, float& y0, float& x1, float& y1) {
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (int p = itemPrims_[item].first; p < itemPrims_[item].second; ++p)
      for (int v = 0; v < prims_[p].count; ++v) {
        const Vec2 q = verts_[prims_[p].vert + v].position;
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
      }
    return x1 >= x0;
  };
  auto clipped = [&](int item) {
    for (int p = itemPrims_[item].first; p < itemPrims_[item].second; ++p)
      if (prims_[p].clipped) return true;
    return false;
  };
  const int n = static_cast<int>(items_.size());
  for (int i = 0; i < n;) {
    float bx0, by0, bx1, by1;
    // A base must be an unclipped image with vertices. Clipped items stay out of stacks
    // altogether, so the hash below can leave the clip out and RenderStacks can use its own.
    if (items_[i].kind != UiDrawItem::Kind::Image || clipped(i) || !bounds(i, bx0, by0, bx1, by1)) {
      ++i;
      continue;
    }
    // Later widgets wholly inside this one's box lie on it; their pixels are covered by its box.
    const float baseArea = (bx1 - bx0) * (by1 - by0);
    float layered = baseArea;
    int j = i + 1;
    for (; j < n; ++j) {
      if (clipped(j)) break;
      float x0, y0, x1, y1;
      if (!bounds(j, x0, y0, x1, y1)) continue;
      if (x0 < bx0 - 0.5f || y0 < by0 - 0.5f || x1 > bx1 + 0.5f || y1 > by1 + 0.5f) break;
      layered += (x1 - x0) * (y1 - y0);
    }
    // Worth a picture where the layers shade more than the box; the picture is also cheaper to
    // read than a filtered, mipmapped sprite.
    if (j - i < 2 || layered < baseArea * 1.1f) {
      i = j;
      continue;
    }
    Stack st;
    st.first = i;
    st.last = j;
    // Widened by half a pixel to match the tolerance above, then rounded outwards: 10.2 to 50.2
    // becomes 9 to 51. After clamping, a stack wholly off the screen has no positive size and
    // Decide answers Direct.
    st.x0 = std::max(0, static_cast<int>(std::floor(bx0 - 0.5f)));
    st.y0 = std::max(0, static_cast<int>(std::floor(by0 - 0.5f)));
    st.x1 = std::min(width, static_cast<int>(std::ceil(bx1 + 0.5f)));
    st.y1 = std::min(height, static_cast<int>(std::ceil(by1 + 0.5f)));
    uint64_t h = 1469598103934665603ull;
    // Items recorded their prims one after another, so this single range covers the whole stack.
    // Vertices hold screen positions, so moving a stack changes its hash just as recolouring does.
    for (int p = itemPrims_[i].first; p < itemPrims_[j - 1].second; ++p) {
      const Prim& pr = prims_[p];
      h = HashBytes(h, &pr.texture, sizeof pr.texture);
      h = HashBytes(h, &pr.version, sizeof pr.version);
      h = HashBytes(h, &verts_[pr.vert], sizeof(GlUiBatch::Vert) * static_cast<size_t>(pr.count));
    }
    st.use = layers_.Decide(items_[i].graphic, h, st.x1 - st.x0, st.y1 - st.y0, &st.region);
    stacks_.push_back(st);
    i = j;
  }
}

void GlUiRenderer::RenderStacks() {
  bool any = false;
  for (const Stack& st : stacks_) any = any || st.use == GlUiLayerCache::Use::Render;
  if (!any) return;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!layers_.BindFramebuffer()) {
    // Draw then draws the layers themselves, and no stack samples a picture that was not rendered.
    for (Stack& st : stacks_) st.use = GlUiLayerCache::Use::Direct;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return;
  }
  batch_.Begin(GlUiLayerCache::kSize, GlUiLayerCache::kSize);
  // Clear to nothing: the layers blend into a transparent picture, leaving colour premultiplied.
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  for (const Stack& st : stacks_) {
    if (st.use != GlUiLayerCache::Use::Render) continue;
    // The stack's own size, since a reused region can be larger. The scissor keeps the clear off
    // the pictures next to it.
    glScissor(st.region.x, st.region.y, st.x1 - st.x0, st.y1 - st.y0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  std::vector<GlUiBatch::Vert> moved;
  for (const Stack& st : stacks_) {
    if (st.use != GlUiLayerCache::Use::Render) continue;
    // Whole pixels of shift, so every layer is rasterised and sampled just as on the screen.
    const Vec2 shift{static_cast<float>(st.region.x - st.x0), static_cast<float>(st.region.y - st.y0)};
    // Clips to the part reserved for this stack. A base starting at x = -20 has x0 clamped to 0,
    // so its shifted vertices begin 20 pixels left of the region and could paint over a neighbour.
    const Rect box{static_cast<float>(st.region.x), static_cast<float>(st.region.y), static_cast<float>(st.x1 - st.x0),
                   static_cast<float>(st.y1 - st.y0)};
    for (int p = itemPrims_[st.first].first; p < itemPrims_[st.last - 1].second; ++p) {
      const Prim& pr = prims_[p];
      moved.assign(verts_.begin() + pr.vert, verts_.begin() + pr.vert + pr.count);
      for (GlUiBatch::Vert& v : moved) v.position = v.position + shift;
      batch_.Polygon(moved.data(), pr.count, pr.texture, &box);
    }
  }
  batch_.End();
  drawCalls_ += batch_.drawCalls();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GlUiRenderer::DrawCached(const Stack& st) {
  const float k = 1.0f / static_cast<float>(GlUiLayerCache::kSize);
  // Measured from the stack, because the region may be larger than the picture in it. With k =
  // 1/1024, a region at x = 256 starts at u = 0.25.
  const float w = static_cast<float>(st.x1 - st.x0), h = static_cast<float>(st.y1 - st.y0);
  const float x = static_cast<float>(st.x0), y = static_cast<float>(st.y0);
  const float u = static_cast<float>(st.region.x) * k, v = static_cast<float>(st.region.y) * k;
  const Color white = Color::white();
  GlUiBatch::Vert q[4] = {{{x, y}, {u, v}, white},
                          {{x, y + h}, {u, v + h * k}, white},
                          {{x + w, y + h}, {u + w * k, v + h * k}, white},
                          {{x + w, y}, {u + w * k, v}, white}};
  // White leaves the stored colours unchanged, and premultiplied keeps them from being multiplied
  // by alpha a second time.
  batch_.Polygon(q, 4, layers_.texture(), nullptr, true);
  ++cachedStacks_;
}

void GlUiRenderer::DrawImage(const UiDrawItem& item) {
  const Image& img = *item.image;
  const Sprite* sprite = img.sprite.get();
  TexturePtr texture = sprite ? sprite->texture : nullptr;
  Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
  Rect r = item.localRect;
  // Shrinks r to the sprite's proportions and shares the freed space by the pivot. A 2:1 sprite in
  // a 300 by 100 rectangle becomes 200 wide, and a pivot of 0.5 moves it 50 to the right.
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
  // Texture coordinates follow from a point's place in the whole of r, so partial fills uncover
  // the sprite instead of squeezing it.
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
    Emit(v, 4, texture, clip);
    return;
  }
  if (fill <= 0.0f) return;
  if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
    Rect part = r;
    if (img.fillMethod == FillMethod::Horizontal) {
      part.width = r.width * fill;
      // Origin 1 fills from the far side: 200 wide at a fill of 0.25 leaves 50, starting 150 in.
      if (img.fillOrigin == 1) part.x = r.x + r.width - part.width;
    } else {
      part.height = r.height * fill;
      if (img.fillOrigin == 1) part.y = r.y + r.height - part.height;
    }
    GlUiBatch::Vert v[4] = {vert({part.x, part.y}), vert({part.x, part.y + part.height}),
                            vert({part.x + part.width, part.y + part.height}), vert({part.x + part.width, part.y})};
    Emit(v, 4, texture, clip);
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
    // The pivot of a quarter fill is itself a corner and has no direction from itself.
    if (d.sqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x);
    // Bring a into the sweep's direction from start, then keep it if it lies strictly inside.
    float rel = (a - start) * dir;
    // fmod keeps the sign, hence the added turn. Going clockwise from PI/2, a corner at 3PI/4
    // gives -PI/4, which becomes 7PI/4; a full-circle fill passes it only above 0.875.
    rel = std::fmod(rel, 2 * Mathf::PI);
    if (rel < 0) rel += 2 * Mathf::PI;
    if (rel > 1e-5f && rel < sweep * fill - 1e-5f) between.push_back(rel);
  }
  // Corners were visited in a fixed order, but the fan needs them in sweep order or its triangles
  // would overlap.
  std::sort(between.begin(), between.end());
  for (float rel : between) angles.push_back(start + dir * rel);
  angles.push_back(end);
  std::vector<GlUiBatch::Vert> poly;
  // Has to be first, as every triangle of the fan starts here; that also keeps shapes past half a
  // circle right, though they are not convex.
  poly.push_back(vert(c));
  for (float a : angles) poly.push_back(vert(RayToEdge(r, c, a)));
  Emit(poly.data(), static_cast<int>(poly.size()), texture, clip);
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
          // Glyph offsets are pixels from the pen and baseline, turned into local units. At size
          // 14 and ppu 1.6 the exact size is 22.4 and k is 22.4/22, so an offset of 11 becomes 7
          // units.
          float x0 = penX + g.x0 * k / ppu, x1 = penX + g.x1 * k / ppu;
          float y0 = baseY + g.y0 * k / ppu, y1 = baseY + g.y1 * k / ppu;
          float slant = italic ? 0.2f : 0.0f;
          // Leans about the baseline: a point 10 units above it moves 2 right, and parts below
          // move left, while the pen's advance is unaffected.
          Vec2 local[4] = {{x0 + slant * (y0 - baseY), y0}, {x0 + slant * (y1 - baseY), y1},
                           {x1 + slant * (y1 - baseY), y1}, {x1 + slant * (y0 - baseY), y0}};
          Vec2 screen[4];
          for (int i = 0; i < 4; ++i) screen[i] = m.MultiplyPoint({local[i].x, local[i].y, 0}).xy();
          GlUiBatch::Vert v[4] = {{screen[0], {g.u0, g.v0}, run.color},
                                  {screen[1], {g.u0, g.v1}, run.color},
                                  {screen[2], {g.u1, g.v1}, run.color},
                                  {screen[3], {g.u1, g.v0}, run.color}};
          Emit(v, 4, atlas, clip);
          ++glyphs_;
        }
        // The same advance the layout measured with, so runs end where the layout expects.
        penX += font_->Advance(cp, size, bold);
      }
    }
}
