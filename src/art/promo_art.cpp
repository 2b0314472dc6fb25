/*
 * Paints the cross-promotion pictures from distance functions and registers them as sprites. Each
 * painter hands UiArt::Paint a function of (x, y) that stacks layers from back to front: a
 * distance, negative inside its shape, becomes a coverage that blends a colour over what lies
 * below. y grows downward, so small values are at the top. RegisterSprites passes the painters
 * through Register to ArtCache and then to the sprite registry.
 */
#include "art/promo_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_cache.h"
#include "art/ui_art.h"
#include "platform/ui.h"

namespace PromoArt {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Four rounded tiles in a 2 x 2 grid centred at (cx, cy), the top-right one tinted.
Color Tiles(Color c, float x, float y, float cx, float cy, float tile, float gap, const Color& fill, const Color& accent) {
  // The low bit of i picks the column and the next one the row, so i == 1 is right and top. On a
  // 160 px badge tile is 32 and gap 9.6, which puts the centres 20.8 px from the middle on both
  // axes.
  for (int i = 0; i < 4; ++i) {
    float tx = cx + (i % 2 ? 1 : -1) * (tile + gap) * 0.5f;
    float ty = cy + (i / 2 ? 1 : -1) * (tile + gap) * 0.5f;
    float d = UiArt::RoundedRectDistance(x, y, tx, ty, tile * 0.5f, tile * 0.5f, tile * 0.28f);
    c = UiArt::Layer(c, i == 1 ? accent : fill, UiArt::Cover(d));
  }
  return c;
}
void Register(const char* name, const std::function<TexturePtr()>& make) {
  SpritePtr s = SpriteFromTexture(name, ArtCache::Texture(std::string("promo:") + name, make));
  s->pivot = {0.5f, 0.5f};
  RegisterSprite(s);
}
}  // namespace

TexturePtr Badge(int size) {
  const float r = size * 0.5f;
  return UiArt::Paint(size, size, 3, [=](float x, float y) {
    Color c{0, 0, 0, 0};
    float d = UiArt::CircleDistance(x, y, r, r + size * 0.03f, r * 0.9f);
    c = UiArt::Layer(c, Color{0, 0, 0, 0.35f}, UiArt::Cover(d, size * 0.06f));  // soft shadow
    d = UiArt::CircleDistance(x, y, r, r, r * 0.9f);
    Color rim = Color::Lerp(Color{1.0f, 0.9f, 0.5f, 1}, Color{0.85f, 0.55f, 0.12f, 1}, Clamp01(y / size));
    c = UiArt::Layer(c, rim, UiArt::Cover(d));
    d = UiArt::CircleDistance(x, y, r, r, r * 0.78f);
    Color face = Color::Lerp(Color{0.2f, 0.62f, 0.86f, 1}, Color{0.06f, 0.27f, 0.5f, 1}, Clamp01(y / size));
    c = UiArt::Layer(c, face, UiArt::Cover(d));
    // a gloss across the top of the face
    float gloss = UiArt::CircleDistance(x, y, r, r * 0.55f, r * 0.55f);
    // The larger of two distances is the overlap of both shapes, so the gloss stays inside the
    // face. d must still hold the face's distance here.
    c = UiArt::Layer(c, Color{1, 1, 1, 0.12f}, UiArt::Cover(std::max(gloss, d), 2));
    c = Tiles(c, x, y, r, r, size * 0.2f, size * 0.06f, Color{1, 1, 1, 0.96f}, Color{1.0f, 0.84f, 0.36f, 1});
    // a small red dot: something new
    d = UiArt::CircleDistance(x, y, size * 0.8f, size * 0.2f, size * 0.1f);
    // Subtracting from a distance grows the shape: at 160 px a white disc of radius 19.2 lies
    // under the red one of 16 and shows as a rim.
    c = UiArt::Layer(c, Color{1, 1, 1, 1}, UiArt::Cover(d - size * 0.02f));
    c = UiArt::Layer(c, Color{0.92f, 0.22f, 0.2f, 1}, UiArt::Cover(d));
    return c;
  });
}

TexturePtr IconStandIn(int size) {
  const float h = size * 0.5f;
  return UiArt::Paint(size, size, 2, [=](float x, float y) {
    Color c{0, 0, 0, 0};
    float d = UiArt::RoundedRectDistance(x, y, h, h, h - 1, h - 1, size * 0.2f);
    Color fill = Color::Lerp(Color{0.32f, 0.5f, 0.66f, 1}, Color{0.17f, 0.3f, 0.44f, 1}, Clamp01(y / size));
    c = UiArt::Layer(c, fill, UiArt::Cover(d));
    Color tile{1, 1, 1, 0.28f};
    Color mix = Tiles(c, x, y, h, h, size * 0.2f, size * 0.07f, tile, tile);
    return d < 0 ? mix : c;
  });
}

TexturePtr DropZone(int size) {
  const float r = size * 0.5f;
  return UiArt::Paint(size, size, 3, [=](float x, float y) {
    Color c{0, 0, 0, 0};
    float d = UiArt::CircleDistance(x, y, r, r, r * 0.92f);
    c = UiArt::Layer(c, Color{0.04f, 0.08f, 0.14f, 0.55f}, UiArt::Cover(d));
    // dashed ring
    float ang = std::atan2(y - r, x - r);
    // fmod keeps the sign of its argument, so pi is added to lift the angle to 0..2 pi. A step of
    // pi / 8 gives 16 dashes, each filling 8/14 of its step.
    bool dash = std::fmod(ang + 3.14159265f, 3.14159265f / 8) < 3.14159265f / 14;
    float ring = std::fabs(UiArt::CircleDistance(x, y, r, r, r * 0.84f)) - size * 0.025f;
    if (dash) c = UiArt::Layer(c, Color{1, 1, 1, 0.9f}, UiArt::Cover(ring));
    // a cross
    float u = (x - r) * 0.7071f + (y - r) * 0.7071f, v = (x - r) * 0.7071f - (y - r) * 0.7071f;
    float arm = size * 0.22f, thick = size * 0.045f;
    float cross = std::min(UiArt::RoundedRectDistance(u, v, 0, 0, arm, thick, thick),
                           UiArt::RoundedRectDistance(u, v, 0, 0, thick, arm, thick));
    c = UiArt::Layer(c, Color{1, 1, 1, 0.95f}, UiArt::Cover(cross));
    return c;
  });
}

TexturePtr BannerBackdrop(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return UiArt::Paint(width, height, 1, [=](float x, float y) {
    float d = UiArt::RoundedRectDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 22);
    if (d > 1) return Color{0, 0, 0, 0};
    const float horizon = h * 0.58f;
    Color c;
    if (y < horizon) {  // dusk sky
      c = Color::Lerp(Color{0.98f, 0.66f, 0.38f, 1}, Color{0.99f, 0.86f, 0.6f, 1}, Clamp01(y / horizon));
      float sun = UiArt::CircleDistance(x, y, w * 0.72f, horizon - h * 0.02f, h * 0.16f);
      c = UiArt::Layer(c, Color{1.0f, 0.95f, 0.75f, 1}, UiArt::Cover(sun, 2));
      // far hills
      float hill = horizon - h * (0.12f + 0.06f * std::sin(x / w * 9.0f) + 0.04f * std::sin(x / w * 23.0f + 1.3f));
      // The two waves add up to 0.1 at most, which keeps the ridge 6 to 66 px above the horizon at
      // a height of 300. The hills replace the colour, hiding the sun's lower part.
      if (y > hill) c = Color::Lerp(Color{0.36f, 0.3f, 0.42f, 1}, Color{0.26f, 0.22f, 0.34f, 1}, Clamp01((y - hill) / 40));
    } else {  // water with light on it
      float depth = Clamp01((y - horizon) / (h - horizon));
      c = Color::Lerp(Color{0.2f, 0.42f, 0.58f, 1}, Color{0.06f, 0.17f, 0.3f, 1}, depth);
      float glint = std::sin(y * 0.55f) * std::sin(x * 0.045f + y * 0.08f);
      float nearSun = Clamp01(1.0f - std::fabs(x - w * 0.72f) / (w * 0.16f));
      // The mix fades to nothing 0.16 of the width away from the sun's column, 144 px at a width
      // of 900.
      if (glint > 0.7f) c = Color::Lerp(c, Color{1.0f, 0.86f, 0.6f, 1}, nearSun * 0.8f);
    }
    c.a *= UiArt::Cover(d, 1.2f);
    return c;
  });
}

void RegisterSprites() {
  // One name stands for the whole set, so all four must be registered together.
  if (FindSprite("promo_badge")) return;
  Register("promo_badge", [] { return Badge(); });
  Register("promo_icon_stand_in", [] { return IconStandIn(); });
  Register("promo_drop_zone", [] { return DropZone(); });
  Register("promo_banner", [] { return BannerBackdrop(); });
}

}  // namespace PromoArt
