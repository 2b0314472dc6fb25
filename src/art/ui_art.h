// Pictures for the interface, painted on the CPU: rounded panels and buttons with a soft
// gradient, weather icons, a coin, a padlock and small location views. Painting is
// supersampled so edges stay smooth; results are cached by their parameters.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/math.h"
#include "platform/render.h"

namespace UiArt {
namespace PaintDetail {
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
inline void Store(uint8_t* out, float r, float g, float b, float a, float samples) {
  if (a > 0) {
    out[0] = Byte(r / a), out[1] = Byte(g / a), out[2] = Byte(b / a);
  } else {
    out[0] = out[1] = out[2] = 255;
  }
  out[3] = Byte(a / samples);
}
struct NoFlatSpan {
  std::pair<int, int> operator()(int) const { return {0, 0}; }
};
}  // namespace PaintDetail

// A w x h RGBA picture from shade(x, y), with x, y in pixels from the top-left corner and
// `supersample` samples per pixel side (colours blended with their alpha). The shading is a
// template so that it is compiled into the pixel loop rather than called through a pointer.
// With flatSpan, rows that are flat in their middle are cheaper: flatSpan(py) gives the pixels
// [first, last) of row py whose colour depends on the row alone; they all take the colour of
// one sample at the span's middle.
template <class Shade, class FlatSpan>
TexturePtr Paint(int width, int height, int supersample, const Shade& shade, const FlatSpan& flatSpan) {
  auto t = std::make_shared<Texture>();
  t->width = std::max(1, width);
  t->height = std::max(1, height);
  t->rgba.resize(static_cast<size_t>(t->width) * t->height * 4);
  const int ss = std::max(1, supersample);
  for (int py = 0; py < t->height; ++py) {
    std::pair<int, int> span = flatSpan(py);
    int first = std::clamp(span.first, 0, t->width);
    int last = std::clamp(span.second, first, t->width);
    uint8_t* row = &t->rgba[static_cast<size_t>(py) * t->width * 4];
    if (last > first) {
      Color c = shade((first + last) * 0.5f, py + 0.5f);
      float ca = PaintDetail::Clamp01(c.a);
      PaintDetail::Store(&row[first * 4], c.r * ca, c.g * ca, c.b * ca, ca, 1);
      for (int px = first + 1; px < last; ++px) std::copy_n(&row[first * 4], 4, &row[px * 4]);
    }
    for (int px = 0; px < t->width; ++px) {
      if (px == first && last > first) {
        px = last - 1;
        continue;
      }
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          Color c = shade(px + (sx + 0.5f) / ss, py + (sy + 0.5f) / ss);
          float ca = PaintDetail::Clamp01(c.a);
          r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca;
        }
      PaintDetail::Store(&row[px * 4], r, g, b, a, static_cast<float>(ss * ss));
    }
  }
  t->mipmaps = false;
  return t;
}
template <class Shade>
TexturePtr Paint(int width, int height, int supersample, const Shade& shade) {
  return Paint(width, height, supersample, shade, PaintDetail::NoFlatSpan{});
}

// Signed distance from (x, y) to a rounded rectangle centred at (cx, cy) with half sizes
// (hw, hh) and corner radius r: negative inside.
inline float RoundedRectDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
  r = std::min(r, std::min(hw, hh));
  float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// Colour `top` laid over `under` (straight alpha).
inline Color Over(const Color& top, const Color& under) {
  float a = top.a + under.a * (1 - top.a);
  if (a <= 1e-6f) return Color::clear();
  auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}
// Coverage (0..1) of a shape from its signed distance, softened over about `soft` pixels.
inline float Cover(float distance, float soft = 0.75f) { return PaintDetail::Clamp01(0.5f - distance / soft); }
// Signed distance from (x, y) to a circle.
inline float CircleDistance(float x, float y, float cx, float cy, float r) {
  return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}
// `c` laid over `under` at a coverage.
inline Color Layer(const Color& under, const Color& c, float coverage) { return Over(c.WithAlpha(c.a * coverage), under); }

struct PanelStyle {
  Color top{1, 1, 1, 1};     // fill at the top edge
  Color bottom{1, 1, 1, 1};  // fill at the bottom edge
  Color border{0, 0, 0, 0};
  float radius = 16;         // corner radius in pixels
  float borderWidth = 0;
  float shadow = 0;          // soft drop shadow below, in pixels (drawn inside the picture)
};
// A rounded panel of exactly width x height pixels. Same arguments give the same cached
// texture.
TexturePtr Panel(int width, int height, const PanelStyle& style);

// Weather icons 0 clear, 1 cloudy, 2 overcast, 3 rain, 4 storm (64 px, clear background).
TexturePtr WeatherIcon(int weatherType);
TexturePtr CoinIcon();    // a gold coin, 64 px
TexturePtr LockIcon();    // a padlock, 64 px
TexturePtr PencilIcon();  // a pencil (edit the player's name), 64 px
TexturePtr CircleIcon();  // a plain white disc, 64 px (avatars, rings)
TexturePtr RingIcon();    // a white ring, 64 px (loading spinner)
TexturePtr GearIcon();    // a steel cog with a hole, 64 px (settings)
TexturePtr StarIcon();    // a gold five-pointed star, 64 px (rating)
// A small painted view of a location (sky, hills, water), its colours varied by id.
TexturePtr LocationView(int locationId, int width = 256, int height = 144);

// Registers "weather_0".."weather_4", "coin", "lock", "circle", "ring", "star" and "location_<id>"
// for ids 0..locationCount-1 as sprites. Cheap to call again.
void RegisterMenuSprites(int locationCount);
}  // namespace UiArt
