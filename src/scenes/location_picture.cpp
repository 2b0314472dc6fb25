#include "scenes/location_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "core/stored_text.h"

namespace {
constexpr const char* kPrefix = "location_";

// The location id of a picture name, or -1 for any other picture.
int LocationOf(const std::string& name) {
  if (name.rfind(kPrefix, 0) != 0) return -1;
  int32_t id = -1;
  return StoredText::ParseInt(name.substr(std::char_traits<char>::length(kPrefix)), id) && id >= 0 ? id : -1;
}

Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

// ---- what each place looks like --------------------------------------------------------------

enum class Water { Pond, Lake, River, Creek, Bay, Fjord, Canyon, Channels };
enum class Horizon { Hills, Town, Forest, Mountains, Fjord, Cliffs };
enum class Trees { Willow, Mixed, Birch, Pine, Leafy };
enum class Landmark { Jetty, Mill, None, Boathouse, Boulders, Hut, Dam, Pavilion };

struct Look {
  Water water;
  Horizon horizon;
  Trees trees;
  Landmark landmark;
  Color skyTop, skyLow, sun, waterFar, waterNear, land, far;
  float sunX, sunY, sunSize;  // sun as shares of the width and height, size of the height
  float horizonY;             // share of the height
  int treeCount;
  bool reeds, lilies, lotus, mist, stones;
};

// In the order of the location list.
const Look& LookOf(int id) {
  static const Look looks[] = {
      // Willow Pond: a small round pond in a green village meadow, warm afternoon.
      {Water::Pond, Horizon::Hills, Trees::Willow, Landmark::Jetty, Rgb(96, 160, 226), Rgb(214, 232, 240),
       Rgb(255, 246, 200), Rgb(70, 118, 84), Rgb(46, 92, 66), Rgb(104, 158, 72), Rgb(120, 160, 120), 0.6f, 0.2f,
       0.07f, 0.42f, 7, true, true, false, false, false},
      // Old Mill Lake: a wide lake, the mill on the far shore, town roofs behind; soft morning.
      {Water::Lake, Horizon::Town, Trees::Mixed, Landmark::Mill, Rgb(120, 170, 222), Rgb(246, 226, 196),
       Rgb(255, 236, 190), Rgb(88, 136, 178), Rgb(46, 90, 140), Rgb(176, 164, 120), Rgb(140, 132, 140), 0.2f, 0.26f,
       0.06f, 0.44f, 6, true, false, false, false, false},
      // Birch River: a broad river between banks of birches, current streaks, clear noon.
      {Water::River, Horizon::Forest, Trees::Birch, Landmark::None, Rgb(70, 140, 220), Rgb(196, 222, 246),
       Rgb(255, 252, 230), Rgb(82, 128, 160), Rgb(52, 96, 128), Rgb(110, 160, 80), Rgb(70, 110, 80), 0.5f, 0.12f,
       0.05f, 0.4f, 9, false, false, false, false, false},
      // Misty Lake: turquoise water under steep pine slopes and peaks, morning mist.
      {Water::Lake, Horizon::Mountains, Trees::Pine, Landmark::Boathouse, Rgb(150, 176, 200), Rgb(226, 232, 236),
       Rgb(255, 250, 236), Rgb(76, 150, 156), Rgb(40, 112, 120), Rgb(120, 124, 112), Rgb(120, 136, 156), 0.3f, 0.24f,
       0.05f, 0.46f, 10, false, false, false, true, false},
      // Stony Creek: a narrow quick creek over stones between leafy banks, dappled light.
      {Water::Creek, Horizon::Hills, Trees::Leafy, Landmark::Boulders, Rgb(100, 164, 218), Rgb(220, 236, 226),
       Rgb(255, 248, 214), Rgb(110, 150, 160), Rgb(70, 120, 130), Rgb(92, 142, 70), Rgb(96, 140, 100), 0.46f, 0.16f,
       0.05f, 0.36f, 8, false, false, false, false, true},
      // Reed Bay: a warm bay with an island, a wall of reeds in front, a hut and jetty; low sun.
      {Water::Bay, Horizon::Forest, Trees::Leafy, Landmark::Hut, Rgb(226, 160, 120), Rgb(250, 218, 150),
       Rgb(255, 226, 150), Rgb(150, 160, 150), Rgb(64, 106, 96), Rgb(122, 130, 70), Rgb(110, 96, 86), 0.6f, 0.34f,
       0.09f, 0.45f, 5, true, true, false, false, false},
      // Cold Fjord: deep turquoise water between grey snow-capped walls, cold grey light.
      {Water::Fjord, Horizon::Fjord, Trees::Pine, Landmark::Boathouse, Rgb(136, 156, 176), Rgb(206, 214, 222),
       Rgb(240, 244, 250), Rgb(64, 120, 132), Rgb(26, 70, 86), Rgb(112, 116, 118), Rgb(118, 126, 136), 0.55f, 0.18f,
       0.04f, 0.5f, 5, false, false, false, false, true},
      // Pine Reservoir: dark water held by a dam, drowned trees, pine hills; dusk.
      {Water::Lake, Horizon::Forest, Trees::Pine, Landmark::Dam, Rgb(84, 86, 150), Rgb(236, 170, 120),
       Rgb(255, 200, 130), Rgb(66, 76, 104), Rgb(30, 40, 62), Rgb(70, 96, 60), Rgb(50, 62, 70), 0.34f, 0.36f, 0.08f,
       0.45f, 9, false, false, false, false, false},
      // Canyon River: brown water deep between red canyon walls, hot light.
      {Water::Canyon, Horizon::Cliffs, Trees::Pine, Landmark::None, Rgb(90, 150, 220), Rgb(250, 214, 160),
       Rgb(255, 240, 200), Rgb(140, 104, 70), Rgb(96, 66, 44), Rgb(176, 92, 56), Rgb(186, 106, 70), 0.6f, 0.1f, 0.05f,
       0.52f, 3, false, false, false, false, true},
      // Lotus Lake: a still green round lake covered in lotus, a pavilion, warm haze.
      {Water::Pond, Horizon::Town, Trees::Leafy, Landmark::Pavilion, Rgb(150, 190, 210), Rgb(246, 232, 200),
       Rgb(255, 244, 210), Rgb(96, 140, 96), Rgb(60, 110, 70), Rgb(120, 164, 90), Rgb(150, 150, 140), 0.24f, 0.22f,
       0.06f, 0.4f, 6, true, true, true, false, false},
      // Delta Channels: channels of brown water between reed islands, big sky.
      {Water::Channels, Horizon::Forest, Trees::Leafy, Landmark::Hut, Rgb(80, 150, 226), Rgb(232, 238, 226),
       Rgb(255, 250, 220), Rgb(150, 160, 150), Rgb(112, 104, 74), Rgb(118, 146, 70), Rgb(110, 130, 96), 0.4f, 0.15f,
       0.05f, 0.34f, 4, true, true, false, false, false},
      // Northern Lake: dark water under the midnight sun low over the peaks, pines and rocks.
      {Water::Lake, Horizon::Mountains, Trees::Pine, Landmark::Boulders, Rgb(90, 80, 140), Rgb(250, 180, 140),
       Rgb(255, 220, 150), Rgb(96, 80, 110), Rgb(30, 36, 56), Rgb(72, 84, 70), Rgb(84, 76, 104), 0.56f, 0.38f, 0.07f,
       0.44f, 10, true, false, false, false, true},
  };
  constexpr int kCount = static_cast<int>(sizeof looks / sizeof looks[0]);
  return looks[((id % kCount) + kCount) % kCount];
}

// ---- a small canvas: shapes blended over their bounding boxes, soft by a pixel -------------

struct Easel {
  int w, h;
  std::vector<Color> px;
  Easel(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}

  void Blend(int x, int y, const Color& c, float a) {
    if (a <= 0 || x < 0 || y < 0 || x >= w || y >= h) return;
    Color& p = px[static_cast<size_t>(y) * w + x];
    p = Color::Lerp(p, c, std::min(a, 1.0f) * c.a);
  }
  // cover(x, y) at pixel centres gives 0..1 inside the box.
  template <class Cover>
  void Fill(float x0, float y0, float x1, float y1, const Color& c, Cover cover) {
    const int ax = std::max(0, static_cast<int>(std::floor(x0))), bx = std::min(w - 1, static_cast<int>(std::ceil(x1)));
    const int ay = std::max(0, static_cast<int>(std::floor(y0))), by = std::min(h - 1, static_cast<int>(std::ceil(y1)));
    for (int y = ay; y <= by; ++y)
      for (int x = ax; x <= bx; ++x) Blend(x, y, c, cover(x + 0.5f, y + 0.5f));
  }
  void Ellipse(float cx, float cy, float rx, float ry, const Color& c) {
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    Fill(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, c, [&](float x, float y) {
      const float d = std::hypot((x - cx) / rx, (y - cy) / ry);
      return std::clamp((1 - d) * std::min(rx, ry) + 0.5f, 0.0f, 1.0f);
    });
  }
  void Rect(float x0, float y0, float x1, float y1, const Color& c) {
    Fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, c, [&](float x, float y) {
      const float cx = std::clamp(std::min(x - x0, x1 - x) + 0.5f, 0.0f, 1.0f);
      const float cy = std::clamp(std::min(y - y0, y1 - y) + 0.5f, 0.0f, 1.0f);
      return cx * cy;
    });
  }
  // A triangle standing on its base: apex (ax, top), base from bx0 to bx1 at y = base.
  void Peak(float ax, float top, float bx0, float bx1, float base, const Color& c) {
    Fill(std::min(bx0, ax) - 1, top - 1, std::max(bx1, ax) + 1, base + 1, c, [&](float x, float y) {
      if (y > base + 0.5f) return 0.0f;
      const float t = std::clamp((y - top) / std::max(base - top, 1e-3f), 0.0f, 1.0f);
      const float l = ax + (bx0 - ax) * t, r = ax + (bx1 - ax) * t;
      return std::clamp(std::min(x - l, r - x) + 0.5f, 0.0f, 1.0f) * std::clamp(base - y + 0.5f, 0.0f, 1.0f);
    });
  }
  // A line of some width between two points.
  void Line(float xa, float ya, float xb, float yb, float width, const Color& c) {
    const float r = width * 0.5f;
    Fill(std::min(xa, xb) - r - 1, std::min(ya, yb) - r - 1, std::max(xa, xb) + r + 1, std::max(ya, yb) + r + 1, c,
         [&](float x, float y) {
           const float dx = xb - xa, dy = yb - ya, len2 = std::max(dx * dx + dy * dy, 1e-6f);
           const float t = std::clamp(((x - xa) * dx + (y - ya) * dy) / len2, 0.0f, 1.0f);
           const float d = std::hypot(x - (xa + dx * t), y - (ya + dy * t));
           return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
         });
  }

  TexturePtr Texture() const {
    auto t = std::make_shared<::Texture>();
    t->width = w;
    t->height = h;
    t->rgba.resize(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
      const Color& c = px[i];
      t->rgba[i * 4 + 0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255 + 0.5f);
      t->rgba[i * 4 + 1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255 + 0.5f);
      t->rgba[i * 4 + 2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255 + 0.5f);
      t->rgba[i * 4 + 3] = 255;
    }
    t->MarkChanged();
    return t;
  }
};

// A small repeatable hash in 0..1, so the same place always gets the same trees and stones.
float Hash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// ---- the parts of a picture -------------------------------------------------------------------

// Where the water is, as 0..1 per pixel, and where the far shore line runs (y per column).
struct WaterShape {
  const Look& look;
  float w, h, horizon;
  // The far shore: the water's top edge at a column.
  float FarShore(float u) const {
    switch (look.water) {
      case Water::Pond: return horizon + h * 0.1f;
      case Water::River: return horizon + h * (0.1f + 0.015f * std::sin(u * 7));
      case Water::Creek: return horizon + h * 0.12f;
      case Water::Canyon: return horizon + h * 0.16f;
      default: return horizon;
    }
  }
  float Cover(float x, float y) const {
    const float u = x / w, v = y / h, hv = horizon / h;
    auto soft = [&](float d) { return std::clamp(d + 0.5f, 0.0f, 1.0f); };  // d in pixels inside
    const float top = FarShore(u);
    if (y < top - 1) return 0;
    const float belowTop = soft(y - top);
    switch (look.water) {
      case Water::Pond: {
        // A round pond seen from its bank: an ellipse whose far half meets the meadow.
        const float cx = 0.5f, cy = hv + 0.36f, rx = 0.46f * w, ry = (cy - hv - 0.1f) * h + 0.04f * h;
        const float d = std::hypot((x - cx * w) / rx, (y - cy * h) / ry);
        return std::min(belowTop, soft((1 - d) * std::min(rx, ry)));
      }
      case Water::Lake: {
        // To the horizon, the near bank a gentle curve across the bottom left.
        const float bank = h * (0.9f + 0.1f * u) - h * 0.08f * std::sin(u * 3.1f);
        return std::min(belowTop, soft(bank - y));
      }
      case Water::River: {
        const float near = h * (0.82f + 0.04f * std::sin(u * 5 + 1));
        return std::min(belowTop, soft(near - y));
      }
      case Water::Creek: {
        // A narrow band coming from the far left down to the near right.
        const float mid = top + (h - top) * (0.15f + 0.75f * u), half = (0.05f + 0.1f * u) * h;
        return std::min(belowTop, soft(half - std::fabs(y - mid)));
      }
      case Water::Bay: {
        const float bank = h * 0.88f;
        return std::min(belowTop, soft(bank - y));
      }
      case Water::Fjord: {
        // Between the walls, narrowing into the distance.
        const float t = std::clamp((v - hv) / (1 - hv), 0.0f, 1.0f);
        const float half = w * (0.06f + 0.5f * t);
        return std::min(belowTop, soft(half - std::fabs(x - w * 0.5f)));
      }
      case Water::Canyon: {
        const float t = std::clamp((y - top) / (h - top), 0.0f, 1.0f);
        const float half = w * (0.16f + 0.3f * t);
        return std::min(belowTop, soft(half - std::fabs(x - w * (0.5f + 0.05f * std::sin(v * 9)))));
      }
      case Water::Channels: {
        // Three arms between reed islands.
        float c = 0;
        for (int i = 0; i < 3; ++i) {
          const float mid = horizon + h * (0.06f + 0.18f * i + 0.1f * i * i * 0.5f) + h * 0.02f * std::sin(u * 6 + i);
          const float half = h * (0.025f + 0.03f * i);
          c = std::max(c, soft(half - std::fabs(y - mid)));
        }
        return std::min(belowTop, c);
      }
    }
    return 0;
  }
};

// The canyon's walls: where the left wall ends and the right one begins on a row, ragged,
// opening out toward the viewer.
void CanyonWalls(float y, float w, float h, float horizon, float& left, float& right) {
  const float t = std::clamp((y - horizon) / std::max(h - horizon, 1.0f), 0.0f, 1.0f);
  const float jag = 0.025f * std::sin(y / h * 41) + 0.015f * std::sin(y / h * 97 + 1);
  left = w * (0.38f - 0.3f * t + jag);
  right = w * (0.62f + 0.3f * t - jag * 0.8f);
}

void PaintSky(Easel& c, const Look& k, float horizon) {
  for (int y = 0; y < c.h; ++y) {
    const Color row = Color::Lerp(k.skyTop, k.skyLow, std::clamp((y + 0.5f) / std::max(horizon, 1.0f), 0.0f, 1.0f));
    for (int x = 0; x < c.w; ++x) c.px[static_cast<size_t>(y) * c.w + x] = row;
  }
  const float sx = k.sunX * c.w, sy = k.sunY * c.h, r = k.sunSize * std::min(1.0f * c.h, c.w * 0.6f);
  c.Ellipse(sx, sy, r * 2.6f, r * 2.6f, k.sun.WithAlpha(0.18f));
  c.Ellipse(sx, sy, r, r, k.sun);
}

// The far horizon's silhouette, coloured with haze.
void PaintHorizon(Easel& c, const Look& k, float horizon, int seed) {
  const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
  const Color far = Color::Lerp(k.far, k.skyLow, 0.25f), farther = Color::Lerp(k.far, k.skyLow, 0.55f);
  switch (k.horizon) {
    case Horizon::Hills:
      for (int x = 0; x < c.w; ++x) {
        const float u = (x + 0.5f) / w;
        const float top = horizon - h * (0.08f + 0.05f * std::sin(u * 5 + seed) + 0.02f * std::sin(u * 13 + seed * 2));
        c.Rect(static_cast<float>(x), top, x + 1.0f, horizon + 1, far);
      }
      break;
    case Horizon::Forest:
      // A tree line: a band with small pointed tops.
      for (int i = 0; i * h * 0.035f < w + h * 0.04f; ++i) {
        const float x = i * h * 0.035f, tall = h * (0.05f + 0.04f * Hash(seed, i));
        c.Peak(x, horizon - tall, x - h * 0.03f, x + h * 0.03f, horizon + 1, far);
      }
      c.Rect(0, horizon - h * 0.03f, w, horizon + 1, far);
      break;
    case Horizon::Town: {
      c.Rect(0, horizon - h * 0.025f, w, horizon + 1, farther);
      float x = w * 0.05f;
      for (int i = 0; x < w * 0.95f; ++i) {
        const float bw = h * (0.05f + 0.04f * Hash(seed, i)), bh = h * (0.04f + 0.05f * Hash(i, seed));
        c.Rect(x, horizon - bh, x + bw, horizon + 1, far);
        c.Peak(x + bw * 0.5f, horizon - bh - bw * 0.45f, x - 1, x + bw + 1, horizon - bh + 0.5f, Color::Lerp(Rgb(150, 80, 70), k.skyLow, 0.35f));
        if (i == 3) {  // a church spire
          c.Rect(x + bw * 0.35f, horizon - bh - h * 0.12f, x + bw * 0.65f, horizon - bh, far);
          c.Peak(x + bw * 0.5f, horizon - bh - h * 0.2f, x + bw * 0.3f, x + bw * 0.7f, horizon - bh - h * 0.12f, far);
        }
        x += bw + h * 0.02f * Hash(seed + 7, i);
      }
      break;
    }
    case Horizon::Mountains:
      for (int i = 0; i < 5; ++i) {
        const float ax = w * (0.05f + 0.24f * i + 0.06f * Hash(seed, i)), tall = h * (0.2f + 0.14f * Hash(i, seed));
        const float half = tall * 1.3f;
        const Color rock = i % 2 ? farther : far;
        c.Peak(ax, horizon - tall, ax - half, ax + half, horizon + 1, rock);
        // Snow on the peak.
        c.Peak(ax, horizon - tall, ax - half * 0.28f, ax + half * 0.28f, horizon - tall * 0.72f, Rgb(244, 246, 250));
      }
      break;
    case Horizon::Fjord:
      // Steep walls rising from both sides, a far gap where the sea is.
      c.Peak(w * 0.02f, horizon - h * 0.42f, -w * 0.6f, w * 0.46f, horizon + h * 0.12f, far);
      c.Peak(w * 0.98f, horizon - h * 0.46f, w * 0.54f, w * 1.6f, horizon + h * 0.12f, Color::Lerp(far, Rgb(70, 76, 84), 0.3f));
      c.Peak(w * 0.02f, horizon - h * 0.42f, -w * 0.1f, w * 0.12f, horizon - h * 0.3f, Rgb(240, 244, 248));
      c.Peak(w * 0.98f, horizon - h * 0.46f, w * 0.88f, w * 1.1f, horizon - h * 0.33f, Rgb(240, 244, 248));
      break;
    case Horizon::Cliffs: {
      // Red canyon walls with flat tops and bands of rock, a farther wall in the haze.
      c.Rect(w * 0.3f, horizon - h * 0.16f, w * 0.7f, horizon + 1, farther);
      const Color band = Color::Lerp(k.far, Rgb(120, 60, 40), 0.45f), shade = Color::Lerp(k.far, Rgb(90, 40, 30), 0.35f);
      for (int y = static_cast<int>(horizon - h * 0.38f); y < c.h; ++y) {
        float left = 0, right = 0;
        CanyonWalls(y + 0.5f, w, h, horizon, left, right);
        const bool stripe = std::fmod((y + 0.5f) / h * 11 + std::sin((y + 0.5f) / h * 5), 1.0f) < 0.16f;
        if (y >= horizon - h * 0.32f) {
          c.Rect(0, static_cast<float>(y), left, y + 1.0f, stripe ? band : k.far);
          c.Rect(left - h * 0.03f, static_cast<float>(y), left, y + 1.0f, shade);  // the wall's face in shadow
        }
        c.Rect(right, static_cast<float>(y), w, y + 1.0f, stripe ? band : Color::Lerp(k.far, k.skyLow, 0.1f));
      }
      break;
    }
  }
}

void PaintTree(Easel& c, Trees kind, float x, float base, float tall, int i) {
  const float h = tall;
  switch (kind) {
    case Trees::Willow: {
      c.Rect(x - h * 0.04f, base - h * 0.5f, x + h * 0.04f, base, Rgb(90, 70, 50));
      const Color crown = Rgb(112, 150, 70);
      c.Ellipse(x, base - h * 0.62f, h * 0.42f, h * 0.3f, crown);
      // Drooping strands to the ground.
      for (int s = -4; s <= 4; ++s)
        c.Line(x + s * h * 0.09f, base - h * 0.6f, x + s * h * 0.11f, base - h * 0.1f, std::max(1.0f, h * 0.05f),
               Color::Lerp(crown, Rgb(150, 180, 90), 0.3f + 0.1f * (s & 1)));
      break;
    }
    case Trees::Birch: {
      c.Rect(x - h * 0.025f, base - h * 0.8f, x + h * 0.025f, base, Rgb(240, 240, 232));
      for (int m = 0; m < 4; ++m) c.Rect(x - h * 0.025f, base - h * (0.15f + 0.17f * m), x + h * 0.01f, base - h * (0.13f + 0.17f * m), Rgb(40, 40, 40));
      c.Ellipse(x, base - h * 0.78f, h * 0.18f, h * 0.28f, Rgb(150, 190, 80));
      break;
    }
    case Trees::Pine: {
      c.Rect(x - h * 0.03f, base - h * 0.2f, x + h * 0.03f, base, Rgb(80, 56, 40));
      const Color needles = Rgb(30, 74, 50);
      for (int t = 0; t < 3; ++t)
        c.Peak(x, base - h * (1.0f - 0.22f * t), x - h * (0.14f + 0.06f * t), x + h * (0.14f + 0.06f * t),
               base - h * (0.55f - 0.18f * t), needles);
      break;
    }
    case Trees::Leafy:
    case Trees::Mixed: {
      if (kind == Trees::Mixed && i % 2) {
        PaintTree(c, Trees::Pine, x, base, tall, i);
        break;
      }
      c.Rect(x - h * 0.04f, base - h * 0.45f, x + h * 0.04f, base, Rgb(96, 70, 46));
      const Color leaf = Color::Lerp(Rgb(56, 110, 50), Rgb(96, 140, 60), Hash(i, 3));
      c.Ellipse(x - h * 0.12f, base - h * 0.6f, h * 0.2f, h * 0.18f, leaf);
      c.Ellipse(x + h * 0.12f, base - h * 0.62f, h * 0.2f, h * 0.18f, leaf);
      c.Ellipse(x, base - h * 0.78f, h * 0.24f, h * 0.2f, Color::Lerp(leaf, Rgb(140, 180, 90), 0.25f));
      break;
    }
  }
}

void PaintLandmark(Easel& c, const Look& k, const WaterShape& water, int seed) {
  const float w = static_cast<float>(c.w), h = static_cast<float>(c.h), horizon = water.horizon;
  const Color wood = Rgb(120, 86, 56), darkWood = Rgb(84, 58, 38);
  switch (k.landmark) {
    case Landmark::None: break;
    case Landmark::Jetty: {
      // Planks from the near bank out over the water, posts under them.
      const float x0 = w * 0.58f, y0 = h * 0.98f, x1 = w * 0.5f, y1 = horizon + h * 0.3f;
      for (int p = 0; p <= 4; ++p) {
        const float t = p / 4.0f, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t, half = h * (0.07f - 0.035f * t);
        c.Rect(x - half, y, x - half + h * 0.012f, y + h * 0.05f, darkWood);
        c.Rect(x + half - h * 0.012f, y, x + half, y + h * 0.05f, darkWood);
      }
      for (int s = 0; s < 10; ++s) {
        const float t = s / 10.0f, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t, half = h * (0.075f - 0.035f * t);
        c.Rect(x - half, y - h * 0.018f, x + half, y, s % 2 ? wood : Color::Lerp(wood, darkWood, 0.3f));
      }
      break;
    }
    case Landmark::Mill: {
      // A mill house on the far shore with its big wheel in the water.
      const float x = w * 0.66f, base = horizon + h * 0.01f, s = h * 0.16f;
      c.Rect(x, base - s, x + s * 1.2f, base, Rgb(214, 200, 176));
      c.Peak(x + s * 0.6f, base - s * 1.7f, x - s * 0.1f, x + s * 1.3f, base - s + 0.5f, Rgb(130, 64, 50));
      c.Rect(x + s * 0.45f, base - s * 0.55f, x + s * 0.75f, base, darkWood);
      const float wx = x - s * 0.15f, wy = base - s * 0.35f, r = s * 0.5f;
      c.Ellipse(wx, wy, r, r, darkWood);
      c.Ellipse(wx, wy, r * 0.78f, r * 0.78f, Color::Lerp(k.waterFar, k.skyLow, 0.3f));
      for (int a = 0; a < 8; ++a) {
        const float ang = a * 3.14159f / 4;
        c.Line(wx, wy, wx + std::cos(ang) * r, wy + std::sin(ang) * r, std::max(1.0f, s * 0.06f), darkWood);
      }
      break;
    }
    case Landmark::Boathouse: {
      const float x = w * (k.water == Water::Fjord ? 0.16f : 0.7f), base = horizon + h * 0.06f, s = h * 0.12f;
      c.Rect(x, base - s, x + s * 1.5f, base, Rgb(150, 50, 44));
      c.Peak(x + s * 0.75f, base - s * 1.6f, x - s * 0.15f, x + s * 1.65f, base - s + 0.5f, Rgb(60, 56, 56));
      c.Rect(x + s * 0.45f, base - s * 0.7f, x + s * 1.05f, base, Rgb(40, 30, 30));
      c.Rect(x - s * 0.2f, base, x + s * 1.7f, base + h * 0.012f, Color::Lerp(k.waterNear, Rgb(255, 255, 255), 0.2f));
      break;
    }
    case Landmark::Boulders:
      for (int b = 0; b < 7; ++b) {
        const float x = w * (0.08f + 0.13f * b + 0.05f * Hash(seed, b));
        const float y = h * (0.62f + 0.3f * Hash(b, seed)), r = h * (0.03f + 0.035f * Hash(seed + b, 9));
        c.Ellipse(x, y, r * 1.4f, r, Rgb(112, 110, 104));
        c.Ellipse(x - r * 0.3f, y - r * 0.35f, r * 0.8f, r * 0.45f, Rgb(158, 154, 146));
      }
      break;
    case Landmark::Hut: {
      const float x = w * 0.16f, base = horizon + h * (k.water == Water::Channels ? 0.05f : 0.02f), s = h * 0.1f;
      c.Rect(x, base - s, x + s * 1.3f, base, Rgb(150, 116, 76));
      c.Peak(x + s * 0.65f, base - s * 1.8f, x - s * 0.3f, x + s * 1.6f, base - s * 0.8f, Rgb(196, 170, 96));
      c.Rect(x + s * 0.5f, base - s * 0.6f, x + s * 0.8f, base, darkWood);
      break;
    }
    case Landmark::Dam: {
      // A long concrete wall across the far water, with its sluices; drowned trees before it.
      const float top = horizon - h * 0.06f;
      c.Rect(w * 0.08f, top, w * 0.92f, horizon + h * 0.02f, Rgb(176, 172, 164));
      c.Rect(w * 0.08f, top, w * 0.92f, top + h * 0.012f, Rgb(210, 206, 198));
      for (int s = 0; s < 6; ++s) {
        const float x = w * (0.16f + 0.13f * s);
        c.Rect(x, top + h * 0.02f, x + w * 0.03f, horizon + h * 0.02f, Rgb(120, 118, 112));
      }
      for (int t = 0; t < 6; ++t) {
        const float x = w * (0.1f + 0.15f * t + 0.05f * Hash(seed, t)), y = horizon + h * (0.16f + 0.2f * Hash(t, seed));
        const float tall = h * (0.12f + 0.08f * Hash(t, 5));
        const Color dead = Rgb(150, 140, 128);
        c.Line(x, y, x, y - tall, std::max(1.0f, h * 0.012f), dead);
        c.Line(x, y - tall * 0.6f, x - tall * 0.3f, y - tall * 0.9f, std::max(1.0f, h * 0.008f), dead);
        c.Line(x, y - tall * 0.45f, x + tall * 0.28f, y - tall * 0.75f, std::max(1.0f, h * 0.008f), dead);
      }
      break;
    }
    case Landmark::Pavilion: {
      // A red pavilion with curved roofs on the far shore, on a little bridge.
      const float x = w * 0.62f, base = horizon + h * 0.12f, s = h * 0.13f;
      c.Rect(x - s * 0.7f, base - s * 0.05f, x + s * 0.7f, base + s * 0.08f, Rgb(200, 190, 170));
      for (int p = -1; p <= 1; p += 2) c.Rect(x + p * s * 0.45f - s * 0.05f, base - s * 0.8f, x + p * s * 0.45f + s * 0.05f, base, Rgb(170, 40, 36));
      c.Peak(x, base - s * 1.25f, x - s * 0.85f, x + s * 0.85f, base - s * 0.75f, Rgb(60, 70, 66));
      c.Peak(x, base - s * 1.6f, x - s * 0.5f, x + s * 0.5f, base - s * 1.15f, Rgb(60, 70, 66));
      c.Rect(x - s * 0.6f, base - s * 0.8f, x + s * 0.6f, base - s * 0.72f, Rgb(190, 150, 60));
      break;
    }
  }
}

TexturePtr PaintPicture(int id, int width, int height) {
  const Look& k = LookOf(id);
  Easel c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height), horizon = h * k.horizonY;
  // Trees keep a landscape frame's size in a tall frame rather than growing with its height.
  const float unit = std::min(h, w * 0.6f);
  PaintSky(c, k, horizon);
  PaintHorizon(c, k, horizon, id * 7 + 3);
  // The land below the horizon (the canyon's walls are already there).
  const WaterShape water{k, w, h, horizon};
  for (int y = static_cast<int>(horizon); y < height; ++y) {
    const float t = (y - horizon) / std::max(h - horizon, 1.0f);
    float wallLeft = 0, wallRight = w;
    if (k.horizon == Horizon::Cliffs) CanyonWalls(y + 0.5f, w, h, horizon, wallLeft, wallRight);
    const Color ground = Color::Lerp(Color::Lerp(k.land, k.skyLow, 0.25f), k.land * 0.85f, t).WithAlpha(1);
    for (int x = 0; x < width; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      if (fx > wallLeft && fx < wallRight) c.Blend(x, y, ground, 1);
      const float cover = water.Cover(fx, fy);
      if (cover <= 0) continue;
      Color wc = Color::Lerp(Color::Lerp(k.waterFar, k.skyLow, 0.3f), k.waterNear, t).WithAlpha(1);
      // The sun's path on the water and a few ripples.
      const float path = std::fabs(fx - k.sunX * w) / (h * (0.03f + 0.12f * t));
      if (path < 1 && k.sunY < k.horizonY) wc = Color::Lerp(wc, k.sun, (1 - path) * 0.45f * (0.4f + 0.6f * Hash(y / 2, 1)));
      if (std::sin(fy * 1.3f + std::sin(fx * 0.04f + id) * 4) > 0.94f) wc = Color::Lerp(wc, Rgb(255, 255, 255), 0.15f);
      c.Blend(x, y, wc, cover);
    }
  }
  // Running water shows its current: light streaks along the flow.
  if (k.water == Water::River || k.water == Water::Creek || k.water == Water::Channels || k.water == Water::Canyon)
    for (int s = 0; s < 18; ++s) {
      const float x = w * Hash(id, s), y = horizon + (h - horizon) * Hash(s, id);
      if (water.Cover(x, y) < 1) continue;
      const float len = h * (0.04f + 0.08f * (y - horizon) / h);
      c.Line(x - len, y, x + len, y + (k.water == Water::Creek ? len * 0.5f : 0), std::max(1.0f, h * 0.006f), Rgb(230, 240, 245).WithAlpha(0.5f));
    }
  // Stones in the water and on the bank.
  if (k.stones)
    for (int s = 0; s < 14; ++s) {
      const float x = w * Hash(id + 5, s), y = horizon + (h - horizon) * (0.2f + 0.8f * Hash(s, id + 5));
      const float r = h * (0.008f + 0.02f * (y - horizon) / h);
      c.Ellipse(x, y, r * 1.5f, r, Rgb(128, 124, 118));
      c.Ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.8f, r * 0.45f, Rgb(176, 172, 164));
    }
  // The island of the bay, with its trees.
  if (k.water == Water::Bay) {
    const float ix = w * 0.42f, iy = horizon + h * 0.14f;
    c.Ellipse(ix, iy, w * 0.16f, h * 0.04f, Rgb(110, 120, 60));
    for (int t = 0; t < 3; ++t) PaintTree(c, Trees::Leafy, ix + (t - 1) * w * 0.07f, iy, h * (0.16f + 0.04f * t), t + 20);
  }
  // Reed islands between the delta's channels.
  if (k.water == Water::Channels)
    for (int s = 0; s < 60; ++s) {
      const float x = w * Hash(id + 11, s), y = horizon + (h - horizon) * Hash(s, id + 11);
      if (water.Cover(x, y) > 0) continue;
      const float tall = h * (0.03f + 0.06f * (y - horizon) / h);
      c.Line(x, y, x + tall * 0.1f, y - tall, std::max(1.0f, h * 0.006f), Rgb(150, 150, 70));
    }
  // Trees along the far shore (between the walls for the canyon, on the slopes for the fjord).
  for (int i = 0; i < k.treeCount; ++i) {
    float u = (i + 0.5f + 0.4f * (Hash(id, i) - 0.5f)) / k.treeCount;
    if (k.water == Water::Canyon) u = 0.38f + 0.24f * u;
    if (k.water == Water::Fjord) u = u < 0.5f ? u * 0.5f : 0.75f + (u - 0.5f) * 0.5f;
    const float x = u * w;
    float base = water.FarShore(u) + h * 0.01f;
    if (k.water == Water::Fjord) base = horizon + h * 0.04f;
    const float tall = unit * (0.16f + 0.1f * Hash(i, id)) * (k.trees == Trees::Willow ? 1.2f : 1.0f);
    PaintTree(c, k.trees, x, base, tall, i);
  }
  // Nearer trees at the sides frame the view.
  if (k.water == Water::Pond || k.water == Water::River || k.water == Water::Creek) {
    PaintTree(c, k.trees, w * 0.04f, h * 0.96f, unit * 0.5f, 1);
    PaintTree(c, k.trees, w * 0.97f, h * 0.9f, unit * 0.42f, 2);
  }
  PaintLandmark(c, k, water, id * 13 + 1);
  // Lily pads and lotus.
  if (k.lilies || k.lotus)
    for (int s = 0; s < (k.lotus ? 40 : 12); ++s) {
      const float x = w * Hash(id + 3, s), y = horizon + (h - horizon) * (0.25f + 0.75f * Hash(s, id + 3));
      if (water.Cover(x, y) < 1) continue;
      const float r = h * (0.012f + 0.03f * (y - horizon) / h) * (k.lotus ? 1.4f : 1.0f);
      c.Ellipse(x, y, r * 1.6f, r * 0.6f, Rgb(70, 130, 60));
      if (k.lotus && s % 3 == 0) {
        c.Ellipse(x, y - r * 0.6f, r * 0.55f, r * 0.5f, Rgb(240, 150, 180));
        c.Ellipse(x, y - r * 0.75f, r * 0.25f, r * 0.25f, Rgb(255, 220, 120));
      }
    }
  // Reeds at the near corners.
  if (k.reeds) {
    const int n = k.water == Water::Bay ? 70 : 22;
    for (int s = 0; s < n; ++s) {
      float u = Hash(id + 17, s);
      if (k.water != Water::Bay) u = u < 0.5f ? u * 0.36f : 0.78f + (u - 0.5f) * 0.44f;
      const float x = u * w, base = h * (1.0f + 0.02f * Hash(s, 4)), tall = h * (0.16f + 0.14f * Hash(s, id));
      const float lean = (Hash(s, 9) - 0.5f) * tall * 0.2f;
      c.Line(x, base, x + lean, base - tall, std::max(1.0f, h * 0.008f), Rgb(120, 130, 60));
      if (s % 3 == 0) c.Ellipse(x + lean, base - tall + h * 0.02f, h * 0.008f, h * 0.025f, Rgb(110, 70, 40));
    }
  }
  // Morning mist over the water and the lower slopes.
  if (k.mist)
    for (int y = 0; y < height; ++y) {
      const float d = std::fabs((y + 0.5f) - (horizon + h * 0.03f)) / (h * 0.09f);
      if (d >= 1) continue;
      for (int x = 0; x < width; ++x) c.Blend(x, y, Rgb(236, 240, 244), (1 - d) * (0.55f + 0.2f * std::sin(x * 0.03f + y * 0.05f)));
    }
  return c.Texture();
}
}  // namespace

TexturePtr LocationPicture::Paint(int locationId, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // A few sizes are ever shown at once (list cards, the tournament window, an ad); a size
  // change of the screen starts again.
  static std::map<std::tuple<int, int, int>, TexturePtr> cache;
  const auto key = std::make_tuple(locationId, width, height);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 48) cache.clear();
  return cache[key] = PaintPicture(locationId, width, height);
}

void LocationPicture::LateUpdate() {
  auto* img = GetComponent<Image>();
  auto* rt = GetComponent<RectTransform>();
  if (!img || !rt || !img->sprite) return;
  const int id = img->sprite == shown_ ? id_ : LocationOf(img->sprite->name);
  if (id < 0) return;  // not a location's picture: shown as set
  Canvas* canvas = rt->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  float w = std::max(1.0f, rt->rect().width * scale), h = std::max(1.0f, rt->rect().height * scale);
  const float fit = std::min(1.0f, static_cast<float>(maxTexels) / std::max(w, h));
  const int width = std::max(8, static_cast<int>(std::lround(w * fit)));
  const int height = std::max(8, static_cast<int>(std::lround(h * fit)));
  if (img->sprite == shown_ && width == width_ && height == height_) return;
  const std::string name = img->sprite->name;
  shown_ = SpriteFromTexture(name, Paint(id, width, height));
  id_ = id;
  width_ = width;
  height_ = height;
  img->sprite = shown_;
  img->preserveAspect = false;
}
