/*
 * Paints the spin window's pictures pixel by pixel from signed distances that are negative inside
 * a shape. A painter builds a key from its kind and arguments and hands it with a paint lambda to
 * the art cache through Cached. Inside the lambda, colours are stacked from back to front with
 * Layer, so the order of the calls decides what covers what. RegisterSprites puts the pictures
 * with known sizes under sprite names, while the strip and marker are left to a caller who knows
 * their size.
 */
#include "art/spin_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "art/art_cache.h"
#include "art/ui_art.h"
#include "platform/ui.h"

namespace SpinArt {
namespace {

using UiArt::CircleDistance;
using UiArt::Cover;
using UiArt::Layer;
using UiArt::RoundedRectDistance;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

const Color kGold{1.0f, 0.82f, 0.3f, 1};
const Color kGoldDark{0.66f, 0.44f, 0.08f, 1};

// Sector colours: light (top) and deep (bottom) of each.
struct Sector {
  Color light, deep;
};
const Sector kSectors[] = {
    {{0.98f, 0.42f, 0.38f, 1}, {0.72f, 0.12f, 0.16f, 1}},  // red
    {{0.38f, 0.66f, 0.98f, 1}, {0.12f, 0.32f, 0.72f, 1}},  // blue
    {{0.5f, 0.86f, 0.42f, 1}, {0.16f, 0.54f, 0.2f, 1}},    // green
    {{0.76f, 0.5f, 0.96f, 1}, {0.42f, 0.2f, 0.7f, 1}},     // violet
    {{1.0f, 0.72f, 0.32f, 1}, {0.86f, 0.4f, 0.08f, 1}},    // orange
    {{0.36f, 0.86f, 0.86f, 1}, {0.08f, 0.5f, 0.56f, 1}},   // teal
};
// Taken from the table, so a new row also reaches the tile wrap, the wheel's sectors and the
// registered sprites.
constexpr int kSectorCount = static_cast<int>(sizeof kSectors / sizeof kSectors[0]);

template <class F>
TexturePtr Cached(const std::string& key, F make) {
  // The key must hold whatever changes the picture: two different pictures under one key would be
  // taken for the same one. The prefix keeps these keys apart from other art.
  return ArtCache::Texture("spin:" + key, make);
}
// Unused numbers stay 0, so Key("wheel", 128) gives "wheel:128:0:0". Three ints need at most 33
// characters and the colons 3, which leaves 27 for the kind before snprintf cuts the key short.
std::string Key(const char* kind, int a, int b = 0, int c = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s:%d:%d:%d", kind, a, b, c);
  return buf;
}
void Register(const std::string& name, const TexturePtr& t) {
  // The first picture registered under a name stays; a repeated call changes nothing, even with
  // another texture.
  if (FindSprite(name)) return;
  SpritePtr s = SpriteFromTexture(name, t);
  s->pivot = {0.5f, 0.5f};
  RegisterSprite(s);
}

}  // namespace

int SectorColourCount() { return kSectorCount; }

TexturePtr SectorTile(int colourIndex, int width, int height) {
  // The second modulo brings negative indices into range: -1 gives 5 and 8 gives 2. The key uses
  // the wrapped value, so colours 2 and 8 share one picture at the same size.
  const int i = ((colourIndex % kSectorCount) + kSectorCount) % kSectorCount;
  return Cached(Key("sector", i, width, height), [=] {
    const Sector s = kSectors[i];
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w * 0.5f, cy = h * 0.5f;
    return UiArt::Paint(width, height, 2, [=](float x, float y) {
      Color c = Color::clear();
      const float d = RoundedRectDistance(x, y, cx, cy, cx - 1, cy - 1, 18);
      if (d > 1) return c;
      // Deep at the rim, light where the prize sits, like a lit sector of a wheel.
      Color fill = Color::Lerp(s.light, s.deep, Clamp01(y / h) * 0.85f + 0.15f);
      // The glow is centred at 40% of the height and reaches 0.55 of the width, 82.5 pixels on a
      // tile 150 wide. Squaring it below makes it fade softly.
      const float glow = Clamp01(1.0f - std::sqrt((x - cx) * (x - cx) + (y - h * 0.4f) * (y - h * 0.4f)) / (w * 0.55f));
      fill = UiArt::Over(Color{1, 1, 1, 0.35f * glow * glow}, fill);
      // Faint rays from the prize, as on a painted wheel.
      const float angle = std::atan2(y - h * 0.4f, x - cx);
      // Twelve rays to a full turn; the factor must be a whole number, or a seam would show on the
      // left where atan2 jumps from pi to -pi.
      const float ray = 0.5f + 0.5f * std::cos(angle * 12.0f);
      fill = UiArt::Over(Color{1, 1, 1, 0.07f * ray}, fill);
      // Gold rim with a darker inner line.
      if (d > -4.5f) fill = Color::Lerp(kGold, kGoldDark, Clamp01(y / h));
      else if (d > -6.0f) fill = UiArt::Over(Color{0, 0, 0, 0.3f}, fill);
      // Glow, rays and rim are mixed into one fill before the outline cuts it, so they share a
      // single edge.
      c = Layer(c, fill, Cover(d));
      // Rivets in the corners.
      for (float rx : {14.0f, w - 14.0f})
        for (float ry : {14.0f, h - 14.0f}) {
          const float rd = CircleDistance(x, y, rx, ry, 3.2f);
          c = Layer(c, Color::Lerp(Color{1.0f, 0.95f, 0.7f, 1}, kGoldDark, Clamp01((y - ry + 3) / 6)), Cover(rd));
        }
      return c;
    });
  });
}

TexturePtr StripBackdrop(int width, int height) {
  return Cached(Key("strip", width, height), [=] {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float rail = 16;
    // A whole number of lamps, about 46 pixels apart: a strip 600 wide gets 13 with a step of
    // 46.2. The row then begins and ends with half a step.
    const int lamps = std::max(4, static_cast<int>(w / 46));
    const float step = w / lamps;
    return UiArt::Paint(width, height, 2, [=](float x, float y) {
      Color c = Color::clear();
      const float d = RoundedRectDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 20);
      if (d > 1) return c;
      // The drum: darker toward the rails, so the middle seems to bulge out.
      const float t = std::fabs(y - h * 0.5f) / (h * 0.5f);
      Color fill = Color::Lerp(Color{0.16f, 0.1f, 0.24f, 1}, Color{0.05f, 0.03f, 0.09f, 1}, t * t);
      const bool onRail = y < rail || y > h - rail;
      if (onRail) {
        // Runs from 0 at the outer edge to 1 at the inner one; the sine is brightest halfway,
        // which makes the rail look like a round bar.
        const float ry = y < rail ? y / rail : (h - y) / rail;
        fill = Color::Lerp(kGoldDark, kGold, std::sin(Clamp01(ry) * 3.14159f));
      }
      c = Layer(c, fill, Cover(d));
      // Lamps along both rails, lit warm white.
      const float lx = (std::floor(x / step) + 0.5f) * step;
      // Only the lamp of the pixel's own step is tested, so a lamp and its halo must fit within
      // half a step or they would be cut off at the border.
      for (float ly : {rail * 0.5f, h - rail * 0.5f}) {
        const float ld = CircleDistance(x, y, lx, ly, 4.5f);
        c = Layer(c, Color{1.0f, 0.98f, 0.85f, 1}, Cover(ld));
        c = Layer(c, Color{1.0f, 0.9f, 0.5f, 0.35f}, Cover(ld - 3.0f, 3.0f));
      }
      return c;
    });
  });
}

TexturePtr MarkerFrame(int width, int height) {
  return Cached(Key("marker", width, height), [=] {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return UiArt::Paint(width, height, 2, [=](float x, float y) {
      // The inset of 7 pixels is the room the outer glow needs to fade to nothing inside the
      // picture.
      const float d = RoundedRectDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 7, h * 0.5f - 7, 20);
      Color c = Color::clear();
      // A soft glow outside, then a solid gold band.
      c = Layer(c, Color{1.0f, 0.9f, 0.45f, 0.45f}, Clamp01(1.0f - std::fabs(d) / 7.0f));
      // Turns the distance to the outline into the distance to a band 6 pixels wide: -3 on the
      // outline itself, 0 at 3 pixels to either side.
      const float band = std::fabs(d) - 3.0f;
      c = Layer(c, Color::Lerp(Color{1.0f, 0.95f, 0.65f, 1}, kGoldDark, Clamp01(y / h)), Cover(band));
      return c;
    });
  });
}

TexturePtr Arrow() {
  return Cached(Key("arrow", 0), [] {
    return UiArt::Paint(56, 44, 3, [](float x, float y) {
      // A triangle pointing down; each edge gives a signed distance, positive outside.
      auto edge = [&](float ax, float ay, float bx, float by) {
        const float ex = bx - ax, ey = by - ay;
        return ((x - ax) * ey - (y - ay) * ex) / std::sqrt(ex * ex + ey * ey);
      };
      // The largest of the three distances is negative only inside all three edges. The corners
      // must keep this order, since going round the other way flips the signs.
      const float d = std::max({edge(6, 4, 50, 4), edge(50, 4, 28, 40), edge(28, 40, 6, 4)});
      Color c = Color::clear();
      // The dark outline is the same triangle grown by 2 pixels. Its lower tip moves from y = 40
      // to about 43.8, just within the 44 pixel height.
      c = Layer(c, Color{0.3f, 0.18f, 0.02f, 0.9f}, Cover(d - 2.0f));
      c = Layer(c, Color::Lerp(Color{1.0f, 0.95f, 0.6f, 1}, Color{0.95f, 0.62f, 0.1f, 1}, Clamp01(y / 40)), Cover(d));
      return c;
    });
  });
}

TexturePtr EndShade(int width, int height) {
  return Cached(Key("shade", width, height), [=] {
    const float w = static_cast<float>(width);
    return UiArt::Paint(width, height, 1, [=](float x, float) {
      // Depends on x alone, so the rows are alike and a low picture can be stretched in height.
      // Halfway across, the alpha is 0.25 * 0.92 = 0.23.
      const float t = Clamp01(1.0f - x / w);
      return Color{0.03f, 0.02f, 0.06f, t * t * 0.92f};
    });
  });
}

TexturePtr WheelIcon(int size) {
  return Cached(Key("wheel", size), [=] {
    const float r = size * 0.5f;
    const float cx = r, cy = r + size * 0.04f;  // room for the pointer at the top
    const float rim = r * 0.86f;
    constexpr float kPi = 3.14159265f;
    return UiArt::Paint(size, size, 2, [=](float x, float y) {
      Color c = Color::clear();
      const float d = CircleDistance(x, y, cx, cy, rim);
      // Sectors, lighter toward the hub, each with a thin gold divider.
      const float angle = std::atan2(y - cy, x - cx) + kPi;
      const int sectors = 2 * kSectorCount;
      const float pos = angle / (2 * kPi) * sectors;
      // The modulo catches an angle of exactly a full turn, where pos is 12 and would otherwise be
      // one past the last sector.
      const int index = static_cast<int>(pos) % sectors;
      const Sector s = kSectors[index % kSectorCount];
      const float dist = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      Color fill = Color::Lerp(s.light, s.deep, Clamp01(dist / rim));
      // Arc length in pixels to the nearest divider, so the gold line keeps its width from hub to
      // rim. At distance 40, pos 3.1 is 0.1 * 0.52 * 40 = 2.1 pixels away and shows pure sector
      // colour.
      const float edge = std::min(pos - std::floor(pos), std::ceil(pos) - pos) * (2 * kPi / sectors) * dist;
      fill = Color::Lerp(kGold, fill, Clamp01(edge - 0.6f));
      // The fill stops at 0.9 of the rim radius and the gold ring starts at 0.895, an overlap that
      // leaves no gap between them.
      c = Layer(c, fill, Cover(d + rim * 0.1f));
      // Gold rim with lamps, then the hub.
      c = Layer(c, Color::Lerp(kGold, kGoldDark, Clamp01((y - cy + rim) / (2 * rim))), Cover(std::fabs(d + rim * 0.05f) - rim * 0.055f));
      for (int i = 0; i < 12; ++i) {
        const float a = i * (2 * kPi / 12);
        const float ld = CircleDistance(x, y, cx + std::cos(a) * rim * 0.95f, cy + std::sin(a) * rim * 0.95f, rim * 0.045f);
        c = Layer(c, Color{1.0f, 0.98f, 0.85f, 1}, Cover(ld));
      }
      c = Layer(c, Color::Lerp(Color{1.0f, 0.95f, 0.65f, 1}, kGoldDark, Clamp01((y - cy + 8) / 16)),
                Cover(CircleDistance(x, y, cx, cy, rim * 0.16f)));
      // The pointer at the top, pointing into the wheel.
      auto side = [&](float ax, float ay, float bx, float by) {
        const float ex = bx - ax, ey = by - ay;
        return ((x - ax) * ey - (y - ay) * ex) / std::sqrt(ex * ex + ey * ey);
      };
      // At size 128 the pointer runs from y = 10.2 to 28.2; the ring's inner edge is near 19.9, so
      // the tip reaches into the sectors.
      const float tw = r * 0.2f, top = cy - rim - r * 0.06f, tip = cy - rim + r * 0.22f;
      const float pd = std::max({side(cx - tw, top, cx + tw, top), side(cx + tw, top, cx, tip), side(cx, tip, cx - tw, top)});
      c = Layer(c, Color{0.3f, 0.18f, 0.02f, 0.9f}, Cover(pd - 1.5f));
      c = Layer(c, Color::Lerp(Color{1.0f, 0.95f, 0.6f, 1}, Color{0.95f, 0.62f, 0.1f, 1}, Clamp01((y - top) / (tip - top))), Cover(pd));
      return c;
    });
  });
}

void RegisterSprites() {
  // Uses the default tile size. The texture is requested before Register looks at the name, so
  // repeated calls still go through the cache.
  for (int i = 0; i < kSectorCount; ++i) Register("spin_sector_" + std::to_string(i), SectorTile(i));
  Register("spin_arrow", Arrow());
  Register("spin_shade", EndShade(96, 8));
  Register("icon_lucky_wheel", WheelIcon());
}

}  // namespace SpinArt
