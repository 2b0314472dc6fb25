/*
 * Paints the interface pictures pixel by pixel and hands them out through the texture cache. A
 * typical picture is a shading function passed to Paint: it works out signed distances to simple
 * shapes, Cover turns them into coverage, and Layer stacks the colours, so later calls lie on top.
 * The cache key must hold whatever the picture depends on, or different requests would share one
 * texture. RegisterMenuSprites wraps the finished textures as named sprites. Icon coordinates are
 * in a 64 px square with y pointing down.
 */
#include "art/ui_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "art/art_cache.h"
#include "platform/ui.h"

namespace UiArt {

namespace {

using PaintDetail::Clamp01;

// Distance to the nearest point of the segment a-b: t is the projection onto it, clamped to the
// ends. The 1e-6 floor avoids dividing by zero when both ends coincide. The result is never
// negative, so callers subtract half the stroke's thickness to get a shape with round ends.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float t = Clamp01((px * dx + py * dy) / std::max(1e-6f, dx * dx + dy * dy));
  float ex = px - dx * t, ey = py - dy * t;
  return std::sqrt(ex * ex + ey * ey);
}
// A puffy cloud of three discs and a flat base, in a 64 px icon's units.
float CloudDistance(float x, float y, float ox, float oy, float s) {
  float d = CircleDistance(x, y, ox + 20 * s, oy + 38 * s, 11 * s);
  d = std::min(d, CircleDistance(x, y, ox + 33 * s, oy + 31 * s, 15 * s));
  d = std::min(d, CircleDistance(x, y, ox + 46 * s, oy + 39 * s, 10 * s));
  d = std::min(d, RoundedRectDistance(x, y, ox + 33 * s, oy + 43 * s, 22 * s, 6 * s, 6 * s));
  return d;
}

// Lays eight rays and then the disc over c. The rays run from r + 4 to r + 10 and are 2.2 px thick
// to each side, so the whole sun reaches r + 12.2 from its centre; for r = 14 that is 26.2, inside
// the 32 px half icon.
void Sun(Color& c, float x, float y, float cx, float cy, float r) {
  const Color ray{1.0f, 0.78f, 0.2f, 1};
  for (int i = 0; i < 8; ++i) {
    float a = i * 3.14159265f / 4;
    float d = SegmentDistance(x, y, cx + std::cos(a) * (r + 4), cy + std::sin(a) * (r + 4), cx + std::cos(a) * (r + 10),
                              cy + std::sin(a) * (r + 10)) - 2.2f;
    c = Layer(c, ray, Cover(d));
  }
  float d = CircleDistance(x, y, cx, cy, r);
  Color disc = Color::Lerp(Color{1.0f, 0.93f, 0.45f, 1}, Color{1.0f, 0.7f, 0.15f, 1}, Clamp01((y - cy + r) / (2 * r)));
  c = Layer(c, disc, Cover(d));
}

// The fill runs from top to bottom colour over oy + 18s to oy + 50s, close to the cloud's own
// extent of oy + 16s to oy + 49s. The translucent outline goes down first, grown by 1.6 px.
void Cloud(Color& c, float x, float y, float ox, float oy, float s, const Color& top, const Color& bottom) {
  float d = CloudDistance(x, y, ox, oy, s);
  c = Layer(c, Color{0.2f, 0.25f, 0.3f, 0.55f}, Cover(d - 1.6f, 1.2f));  // outline
  Color fill = Color::Lerp(top, bottom, Clamp01((y - oy - 18 * s) / (32 * s)));
  c = Layer(c, fill, Cover(d));
}

std::string Key(const char* kind, int a = 0, int b = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s:%d:%d", kind, a, b);
  return buf;
}

// The prefix keeps these pictures apart from other users of the same cache.
TexturePtr Cached(const std::string& key, const std::function<TexturePtr()>& make) {
  return ArtCache::Texture("ui:" + key, make);
}

}  // namespace




// Every style field is in the key, colours rounded to three decimals and sizes to one, so styles
// that differ by less share a picture. A new field that changes the look must be added to the key
// too.
TexturePtr Panel(int width, int height, const PanelStyle& s) {
  char key[256];
  std::snprintf(key, sizeof key, "panel:%d:%d:%.3f,%.3f,%.3f,%.3f:%.3f,%.3f,%.3f,%.3f:%.3f,%.3f,%.3f,%.3f:%.1f:%.1f:%.1f",
                width, height, s.top.r, s.top.g, s.top.b, s.top.a, s.bottom.r, s.bottom.g, s.bottom.b, s.bottom.a,
                s.border.r, s.border.g, s.border.b, s.border.a, s.radius, s.borderWidth, s.shadow);
  // The factory captures locals by reference, so it must run before this call returns.
  return Cached(key, [&] {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float sh = s.shadow;
    const float bodyH = h - sh;  // the shadow takes a strip at the bottom
    // The half pixel inset leaves room for the soft edge, as Cover reaches zero 0.375 px outside
    // the shape.
    const float cx = w * 0.5f, cy = bodyH * 0.5f, hw = w * 0.5f - 0.5f, hh = bodyH * 0.5f - 0.5f;
    // Between the rounded ends of the sides a row's colour depends on the row alone, except
    // near the border: that middle of each row is painted once.
    const float r = std::min(s.radius, std::min(hw, hh));
    // The flat span must stay clear of both the corner curve and the border strip, whichever
    // reaches further in.
    const float margin = std::max(r, s.borderWidth + 2) + 1;
    auto flat = [&](int py) -> std::pair<int, int> {
      const float y = py + 0.5f;
      // Rows near the top or bottom edge get an empty span and are sampled in full. For a 200 x 60
      // panel with radius 16, border 2 and no shadow the margin is 17: rows 17 to 42 are flat over
      // pixels 18 up to, not including, 182.
      if (y < cy - hh + margin || y > cy + hh - margin) return {0, 0};
      return {static_cast<int>(std::ceil(cx - hw + margin)), static_cast<int>(std::floor(cx + hw - margin))};
    };
    return Paint(width, height, 2, [&](float x, float y) {
      Color c = Color::clear();
      if (sh > 0) {
        // The shadow is the body's shape moved down by sh, fading over sh + 1 pixels; the body
        // painted later hides its upper part.
        float ds = RoundedRectDistance(x, y, cx, cy + sh, hw, hh, s.radius);
        c = Layer(c, Color{0, 0, 0, 0.35f}, Clamp01(0.5f - ds / (sh + 1)));
      }
      float d = RoundedRectDistance(x, y, cx, cy, hw, hh, s.radius);
      // More than a pixel outside the body its coverage is zero, so only the shadow is left.
      if (d > 1) return c;
      float t = Clamp01(y / std::max(1.0f, bodyH));
      Color fill = Color::Lerp(s.top, s.bottom, t);
      // A faint sheen along the top edge.
      if (y < bodyH * 0.5f) fill = Over(Color{1, 1, 1, 0.08f * (1 - y / (bodyH * 0.5f))}, fill);
      // The border is a strip inside the edge. Its alpha is the larger of the two rather than
      // their blend: 0.5 over 0.5 stays 0.5 instead of becoming 0.75.
      if (s.borderWidth > 0 && d > -s.borderWidth) fill = Over(s.border, fill).WithAlpha(std::max(fill.a, s.border.a));
      return Layer(c, fill, Cover(d));
    }, flat);
  });
}

TexturePtr WeatherIcon(int type) {
  // Done before the key is built, so unknown types share the cached picture of type 0.
  if (type < 0 || type > 4) type = 0;
  return Cached(Key("weather", type), [type] {
    const Color white{0.98f, 0.99f, 1.0f, 1}, light{0.85f, 0.88f, 0.93f, 1};
    const Color grey{0.72f, 0.75f, 0.8f, 1}, dark{0.45f, 0.49f, 0.56f, 1};
    return Paint(64, 64, 3, [=](float x, float y) {
      Color c = Color::clear();
      switch (type) {
        case 0: Sun(c, x, y, 32, 32, 14); break;
        case 1:
          // The sun goes first so that the cloud covers its lower right part.
          Sun(c, x, y, 22, 22, 11);
          Cloud(c, x, y, 4, 6, 1.0f, white, light);
          break;
        case 2:
          Cloud(c, x, y, -6, -6, 0.9f, light, grey);
          Cloud(c, x, y, 4, 4, 1.0f, white, grey);
          break;
        case 3: {
          Cloud(c, x, y, 1, -6, 1.0f, light, grey);
          const Color drop{0.3f, 0.6f, 0.95f, 1};
          for (int i = 0; i < 4; ++i) {
            // Drops start at x = 18, 27.5, 37 and 46.5, alternating between y = 46 and 50, and
            // slant 3 px to the left as they fall.
            float bx = 18 + i * 9.5f, by = 46 + (i % 2) * 4;
            float d = SegmentDistance(x, y, bx, by, bx - 3, by + 9) - 1.8f;
            c = Layer(c, drop, Cover(d));
          }
          break;
        }
        default: {
          Cloud(c, x, y, 1, -8, 1.0f, grey, dark);
          // A bolt as two thick strokes.
          const Color bolt{1.0f, 0.85f, 0.2f, 1};
          float d = std::min(SegmentDistance(x, y, 36, 38, 27, 50), SegmentDistance(x, y, 27, 50, 38, 50));
          // The half thickness comes off after the strokes are joined, so the bolt is one shape
          // and its outline below does not show at the joints.
          d = std::min(d, SegmentDistance(x, y, 38, 50, 28, 62)) - 2.4f;
          c = Layer(c, Color{0.35f, 0.25f, 0.0f, 0.7f}, Cover(d - 1.2f));
          c = Layer(c, bolt, Cover(d));
          break;
        }
      }
      return c;
    });
  });
}

TexturePtr CoinIcon() {
  return Cached(Key("coin"), [] {
    return Paint(64, 64, 3, [](float x, float y) {
      Color c = Color::clear();
      float d = CircleDistance(x, y, 32, 32, 28);
      c = Layer(c, Color{0.6f, 0.42f, 0.05f, 1}, Cover(d));
      // The face sits 2 px higher than the rim's disc, so the rim shows 2 px at the top and 6 px
      // at the bottom, which gives the coin thickness.
      float inner = CircleDistance(x, y, 32, 30, 24);
      Color face = Color::Lerp(Color{1.0f, 0.92f, 0.45f, 1}, Color{0.95f, 0.68f, 0.12f, 1}, Clamp01(y / 60));
      c = Layer(c, face, Cover(inner));
      // The absolute value turns the filled circle into a line along its edge, here 3 px wide.
      float ring = std::fabs(CircleDistance(x, y, 32, 30, 17)) - 1.5f;
      c = Layer(c, Color{0.8f, 0.55f, 0.08f, 0.9f}, Cover(ring));
      // A raised star-like mark: two crossed bars.
      float mark = std::min(RoundedRectDistance(x, y, 32, 30, 3, 10, 2), RoundedRectDistance(x, y, 32, 30, 10, 3, 2));
      c = Layer(c, Color{0.85f, 0.6f, 0.1f, 1}, Cover(mark));
      return c;
    });
  });
}

TexturePtr LockIcon() {
  return Cached(Key("lock"), [] {
    return Paint(64, 64, 3, [](float x, float y) {
      Color c = Color::clear();
      float shackle = std::fabs(RoundedRectDistance(x, y, 32, 24, 13, 16, 13)) - 3.5f;
      // Cuts the lower half of the loop away; the large distance gives zero coverage. The body
      // starts at y = 27 and is painted later, so it hides the cut ends.
      if (y > 30) shackle = 1e3f;
      c = Layer(c, Color{0.78f, 0.8f, 0.84f, 1}, Cover(shackle));
      float body = RoundedRectDistance(x, y, 32, 42, 20, 15, 5);
      Color fill = Color::Lerp(Color{1.0f, 0.8f, 0.3f, 1}, Color{0.85f, 0.55f, 0.1f, 1}, Clamp01((y - 27) / 30));
      c = Layer(c, Color{0.4f, 0.28f, 0.05f, 1}, Cover(body - 1.5f));
      c = Layer(c, fill, Cover(body));
      float hole = std::min(CircleDistance(x, y, 32, 40, 4.5f), RoundedRectDistance(x, y, 32, 46, 2, 5, 1));
      c = Layer(c, Color{0.35f, 0.22f, 0.05f, 1}, Cover(hole));
      return c;
    });
  });
}

TexturePtr PencilIcon() {
  return Cached(Key("pencil"), [] {
    return Paint(64, 64, 3, [](float x, float y) {
      // A pencil lying from the lower left to the upper right: point, wooden cone, body, band, eraser.
      const float ax = 12, ay = 52, bx = 52, by = 12;
      const float len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
      const float ux = (bx - ax) / len, uy = (by - ay) / len;
      // The pencil is shaped in its own axes: along runs from the point to the eraser, about 56.6
      // px, and across is the distance from its centre line.
      float along = (x - ax) * ux + (y - ay) * uy;  // 0 at the point
      float across = std::fabs(-(x - ax) * uy + (y - ay) * ux);
      // The half width grows evenly over the cone, for example 3.5 at 7 px from the point, and
      // stays 7 from 14 px on.
      float half = along < 14 ? 7.0f * std::max(0.0f, along) / 14 : 7.0f;
      // The largest of the three distances intersects the strip with the cuts at both ends.
      float d = std::max(across - half, std::max(-along, along - len));
      Color c = Color::clear();
      c = Layer(c, Color{0.12f, 0.1f, 0.08f, 1}, Cover(d - 1.6f));  // outline
      // Colour bands along the pencil: lead up to 5, wood up to 14, the body up to about 45.6, the
      // band up to about 49.6, then the eraser.
      Color fill = along < 5 ? Color{0.2f, 0.2f, 0.22f, 1}
                   : along < 14 ? Color{0.96f, 0.82f, 0.6f, 1}
                   : along < len - 11 ? Color{1.0f, 0.78f, 0.22f, 1}
                   : along < len - 7 ? Color{0.78f, 0.8f, 0.84f, 1}
                                     : Color{0.95f, 0.52f, 0.58f, 1};
      c = Layer(c, fill, Cover(d));
      return c;
    });
  });
}

TexturePtr CircleIcon() {
  return Cached(Key("circle"), [] {
    // Coverage goes into the alpha alone; the colour stays white at the soft edge.
    return Paint(64, 64, 3, [](float x, float y) { return Color::white().WithAlpha(Cover(CircleDistance(x, y, 32, 32, 31))); });
  });
}

TexturePtr RingIcon() {
  return Cached(Key("ring"), [] {
    return Paint(64, 64, 3, [](float x, float y) {
      float d = std::fabs(CircleDistance(x, y, 32, 32, 26)) - 4;
      // A gap in the ring shows its turning.
      float a = std::atan2(y - 32, x - 32);
      // The angle starts at the left and grows clockwise on screen. Opacity rises from 0 to 1 over
      // 5.5 of the 6.28 radians and then stays full, so the sharp step lies at the left.
      float fade = Clamp01((a + 3.14159265f) / 5.5f);
      return Color::white().WithAlpha(Cover(d) * fade);
    });
  });
}

namespace {
// Signed distance to a five-pointed star of outer radius r pointing up; rf sets how deep
// the points are cut.
float StarDistance(float px, float py, float cx, float cy, float r, float rf) {
  // Unit normals of the two mirror lines that fold the plane; k1 is (cos 36°, -sin 36°).
  const float k1x = 0.809016994f, k1y = -0.587785252f;
  const float k2x = -k1x, k2y = k1y;
  // Mirrors left and right and flips y, as the picture's y points down but the star is worked out
  // pointing up.
  float x = std::fabs(px - cx), y = cy - py;
  // Each fold reflects only points on the positive side of its line. After both, all ten edges of
  // the star fall on one, so a single distance is enough.
  float d1 = std::max(k1x * x + k1y * y, 0.0f) * 2.0f;
  x -= d1 * k1x;
  y -= d1 * k1y;
  float d2 = std::max(k2x * x + k2y * y, 0.0f) * 2.0f;
  x -= d2 * k2x;
  y -= d2 * k2y;
  x = std::fabs(x);
  // Moves the origin to the tip, from which the remaining edge runs along (bax, bay) for r times
  // that vector.
  y -= r;
  const float bax = rf * -k1y, bay = rf * k1x - 1.0f;
  // With r as the upper limit the edge ends at the inner corner, rf * r from the centre: 13.5 for
  // r = 30 and rf = 0.45.
  const float h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0f, r);
  const float dx = x - bax * h, dy = y - bay * h;
  // The cross product tells which side of the edge the point is on; it is negative at the star's
  // centre, as a signed distance needs.
  const float side = y * bax - x * bay;
  return std::sqrt(dx * dx + dy * dy) * (side > 0 ? 1.0f : -1.0f);
}
}  // namespace

TexturePtr StarIcon() {
  return Cached(Key("star"), [] {
    return Paint(64, 64, 3, [](float x, float y) {
      Color c = Color::clear();
      // The centre is 2 px below the icon's middle because the lower points reach only about 0.81
      // of the radius: the star spans y = 4 to about 58.
      c = Layer(c, Color{0.62f, 0.4f, 0.04f, 1}, Cover(StarDistance(x, y, 32, 34, 30, 0.45f)));
      Color face = Color::Lerp(Color{1.0f, 0.93f, 0.5f, 1}, Color{0.96f, 0.66f, 0.12f, 1}, Clamp01(y / 60));
      c = Layer(c, face, Cover(StarDistance(x, y, 32, 34, 25, 0.45f)));
      return c;
    });
  });
}

TexturePtr GearIcon() {
  return Cached(Key("gear"), [] {
    return Paint(64, 64, 3, [](float x, float y) {
      const float dx = x - 32, dy = y - 32;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Eight teeth: the outline steps out where the angle is near a tooth's middle.
      const float a = std::atan2(dy, dx) + 3.14159265f / 8.0f;
      const float sector = a / (3.14159265f / 4.0f);
      const float phase = std::fabs(sector - std::round(sector));  // 0 in a tooth's middle, 0.5 between
      // Full tooth height up to phase 0.2, none from 0.3 on, with a slanted flank between; the
      // outline's radius thus goes from 29 down to 21.
      const float tooth = Clamp01((0.3f - phase) * 10.0f);
      const float outer = 21.0f + 8.0f * tooth;
      const float body = r - outer;
      const float hole = 8.5f - r;
      Color c = Color::clear();
      // The larger distance keeps what is inside the outline and outside the hole. Subtracting 1.5
      // from both widens the dark edge outwards and into the hole.
      c = Layer(c, Color{0.18f, 0.24f, 0.32f, 1}, Cover(std::max(body - 1.5f, hole - 1.5f)));
      Color fill = Color::Lerp(Color{0.86f, 0.9f, 0.95f, 1}, Color{0.5f, 0.58f, 0.68f, 1}, Clamp01(y / 64.0f));
      c = Layer(c, fill, Cover(std::max(body, hole)));
      // A groove ring around the hub.
      c = Layer(c, Color{0.36f, 0.44f, 0.54f, 1}, Cover(std::fabs(r - 14.5f) - 1.2f) * Cover(body + 3));
      return c;
    });
  });
}

TexturePtr LocationView(int id, int width, int height) {
  // Width and height are packed into one number, 256 x 144 giving 2560144. Sizes stay distinct as
  // long as the height is below 10000.
  return Cached(Key("location", id, width * 10000 + height), [=] {
    // Each location gets its own time of day and landscape from its id.
    const float hue = static_cast<float>((id * 37) % 100) / 100.0f;
    const Color skyTop = Color::Lerp(Color{0.25f, 0.5f, 0.88f, 1}, Color{0.55f, 0.4f, 0.75f, 1}, hue * 0.6f);
    const Color skyLow = Color::Lerp(Color{0.78f, 0.88f, 0.97f, 1}, Color{1.0f, 0.78f, 0.55f, 1}, hue);
    const Color hillFar = Color::Lerp(Color{0.42f, 0.58f, 0.52f, 1}, Color{0.5f, 0.5f, 0.62f, 1}, hue);
    const Color hillNear = Color::Lerp(Color{0.24f, 0.48f, 0.24f, 1}, Color{0.46f, 0.38f, 0.26f, 1}, (id % 4) / 3.0f);
    const Color water = Color::Lerp(Color{0.16f, 0.42f, 0.62f, 1}, Color{0.2f, 0.5f, 0.55f, 1}, hue);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float horizon = h * 0.58f;
    const float phase = id * 1.7f;
    // What depends on the column alone (hill lines, the ripples' sway) and the pines are
    // worked out once, not for every pixel; the sums are the same as per pixel.
    struct Pine {
      float tx, base, th;
    };
    // Shared pointers let the shading function capture by value without copying the lists.
    auto pines = std::make_shared<std::vector<Pine>>();
    for (int i = 0; i < 7; ++i) {
      float tx = w * (0.04f + i * 0.145f + 0.03f * std::sin(phase + i));
      float tu = tx / w;
      // The near hills are left out over this same middle part, so a pine here would have nothing
      // to stand on.
      if (tu > 0.35f && tu < 0.7f) continue;
      // Must stay the same formula as the near hill line in the columns below, or the pines would
      // float or sink.
      float base = horizon - h * (0.05f + 0.06f * std::sin(tu * 4.0f + phase * 0.7f + 2.0f));
      float th = h * (0.16f + 0.05f * std::sin(i * 2.3f + phase));
      pines->push_back({tx, base, th});
    }
    struct Column {
      float far, near, sway;
    };
    auto columns = std::make_shared<std::vector<Column>>(static_cast<size_t>(std::max(1, width)));
    for (int px = 0; px < width; ++px) {
      float x = px + 0.5f, u = x / w;
      (*columns)[static_cast<size_t>(px)] = {
          horizon - h * (0.12f + 0.08f * std::sin(u * 6.0f + phase) + 0.04f * std::sin(u * 17.0f + phase * 2)),
          horizon - h * (0.05f + 0.06f * std::sin(u * 4.0f + phase * 0.7f + 2.0f)), std::sin(x * 0.05f + phase) * 3.0f};
    }
    // One sample per pixel falls at x = px + 0.5, just where the columns were worked out; more
    // samples would need values between them.
    return Paint(width, height, 1, [=](float x, float y) {
      float u = x / w;
      const Column& col = (*columns)[static_cast<size_t>(std::clamp(static_cast<int>(x), 0, width - 1))];
      Color c = Color::Lerp(skyTop, skyLow, y / horizon);
      // Sun
      float sd = CircleDistance(x, y, w * (0.2f + 0.6f * hue), h * 0.22f, h * 0.08f);
      c = Layer(c, Color{1.0f, 0.95f, 0.75f, 1}, Cover(sd, 1.5f));
      if (y > col.far) c = Layer(c, hillFar, 1);
      if (y > col.near && (u < 0.35f || u > 0.7f)) c = Layer(c, hillNear, 1);
      // Pines on the near hills.
      for (const Pine& p : *pines) {
        // Height within the pine, 0 at the foot and 1 at the tip; the allowed half width shrinks
        // with it from 0.28 of the height to nothing.
        float rel = (p.base - y) / p.th;
        if (rel >= 0 && rel <= 1 && std::fabs(x - p.tx) < (1 - rel) * p.th * 0.28f)
          c = Layer(c, Color{0.12f, 0.3f, 0.16f, 1}, 1);
      }
      // Water replaces whatever was painted below the horizon, including hill lines that dip under
      // it, so this step comes last.
      if (y > horizon) {
        float t = (y - horizon) / (h - horizon);
        Color wc = Color::Lerp(Color::Lerp(skyLow, water, 0.6f), water * 0.8f, t).WithAlpha(1);
        // Ripples
        float rip = std::sin(y * 0.9f + col.sway);
        // The sine passes 0.93 for a bit under one row in about seven, which gives thin lines; the
        // column's sway bends them up and down by about three rows.
        if (rip > 0.93f) wc = Over(Color{1, 1, 1, 0.18f}, wc);
        c = wc;
      }
      return c;
    });
  });
}

void RegisterMenuSprites(int locationCount) {
  auto reg = [](const std::string& name, const TexturePtr& tex) {
    // Names already registered are left alone, so a later call with a larger locationCount adds
    // just the new locations.
    if (FindSprite(name)) return;
    SpritePtr s = SpriteFromTexture(name, tex);
    s->pivot = {0.5f, 0.5f};
    RegisterSprite(s);
  };
  for (int i = 0; i < 5; ++i) reg("weather_" + std::to_string(i), WeatherIcon(i));
  reg("coin", CoinIcon());
  reg("lock", LockIcon());
  reg("pencil", PencilIcon());
  reg("circle", CircleIcon());
  reg("ring", RingIcon());
  reg("star", StarIcon());
  for (int id = 0; id < locationCount; ++id) reg("location_" + std::to_string(id), LocationView(id));
}

}  // namespace UiArt
