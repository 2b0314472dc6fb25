// Pictures for the interface, painted on the CPU: rounded panels and buttons with a soft
// gradient, weather icons, a coin, a padlock and small location views. Painting is
// supersampled so edges stay smooth; results are cached by their parameters.
#pragma once

#include <functional>
#include <utility>
#include <string>

#include "platform/math.h"
#include "platform/render.h"

namespace UiArt {
// A w x h RGBA picture from shade(x, y), with x, y in pixels from the top-left corner and
// `supersample` samples per pixel side (colours blended with their alpha).
TexturePtr Paint(int width, int height, int supersample, const std::function<Color(float x, float y)>& shade);
// The same, for pictures with rows that are flat in their middle: flatSpan(py) gives the
// pixels [first, last) of row py whose colour depends on the row alone; they all take the
// colour of one sample at the span's middle.
TexturePtr Paint(int width, int height, int supersample, const std::function<Color(float x, float y)>& shade,
                 const std::function<std::pair<int, int>(int py)>& flatSpan);

// Signed distance from (x, y) to a rounded rectangle centred at (cx, cy) with half sizes
// (hw, hh) and corner radius r: negative inside.
float RoundedRectDistance(float x, float y, float cx, float cy, float hw, float hh, float r);
// Colour `top` laid over `under` (straight alpha).
Color Over(const Color& top, const Color& under);
// Coverage (0..1) of a shape from its signed distance, softened over about `soft` pixels.
float Cover(float distance, float soft = 0.75f);
// Signed distance from (x, y) to a circle.
float CircleDistance(float x, float y, float cx, float cy, float r);
// `c` laid over `under` at a coverage.
Color Layer(const Color& under, const Color& c, float coverage);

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
