/*
 * Paints the control pictures by layering signed-distance shapes on a float canvas, then turns
 * each canvas into an 8-bit texture. A painter function creates a Pixmap, calls Fill once per
 * layer from back to front, and ends with Texture(). RegisterControlSprites ties sprite names to
 * painters with fixed sizes and colours, and Register passes each painter through ArtCache before
 * wrapping the result as a sprite. Sizes inside the painters are mostly shares of the picture's
 * side, so shapes scale with it, while edge smoothing stays one pixel wide.
 */
#include "art/control_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "art/art_cache.h"
#include "platform/ui.h"

namespace ControlArt {
namespace {

// A premultiplied float canvas, y down, painted back to front.
struct Pixmap {
  // Four floats per pixel, row by row from the top, with red, green and blue already multiplied by
  // alpha. The canvas starts fully clear.
  int w, h;
  std::vector<float> px;
  Pixmap(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height * 4), 0.0f) {}

  // Paints where sdf(p) < 0 (pixels), with one pixel of smooth edge, in colour(p).
  void Fill(const std::function<float(Vec2)>& sdf, const std::function<Color(Vec2)>& colour) {
    // Both functions are called only while Fill runs, so painters can pass lambdas that capture
    // their locals by reference.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Samples at the pixel's centre, so a shape centred on w * 0.5 comes out symmetrical.
        Vec2 p(x + 0.5f, y + 0.5f);
        // Coverage is 1 at half a pixel inside the edge, 0.5 on it and 0 at half a pixel outside.
        // This holds only if sdf measures in pixels; a scaled distance would blur or harden the
        // edge.
        float cover = Mathf::Clamp01(0.5f - sdf(p));
        if (cover <= 0) continue;
        Color c = colour(p);
        float a = c.a * cover;
        float* d = &px[static_cast<size_t>((y * w + x) * 4)];
        // Source-over blending. Half-transparent white over opaque black gives 1 * 0.5 + 0 * 0.5 =
        // 0.5 with alpha 0.5 + 1 * 0.5 = 1.
        d[0] = c.r * a + d[0] * (1 - a);
        d[1] = c.g * a + d[1] * (1 - a);
        d[2] = c.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
      }
  }
  void Fill(const std::function<float(Vec2)>& sdf, Color c) {
    Fill(sdf, [c](Vec2) { return c; });
  }

  // Divides the alpha back out, because the texture gets straight colour. A stored red of 0.25 at
  // alpha 0.5 becomes 0.5, written as 128.
  TexturePtr Texture() const {
    // The leading :: is needed because this method's own name hides the type inside the struct.
    auto t = std::make_shared<::Texture>();
    t->width = w;
    t->height = h;
    t->mipmaps = false;
    t->rgba.resize(px.size());
    for (size_t i = 0; i < px.size(); i += 4) {
      // Untouched pixels have zero alpha; the test below writes black for them instead of dividing
      // by zero.
      float a = px[i + 3];
      for (int k = 0; k < 3; ++k)
        t->rgba[i + static_cast<size_t>(k)] =
            static_cast<uint8_t>(std::lround(Mathf::Clamp01(a > 0 ? px[i + static_cast<size_t>(k)] / a : 0) * 255));
      t->rgba[i + 3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(a) * 255));
    }
    return t;
  }
};

float Circle(Vec2 p, Vec2 c, float r) { return (p - c).magnitude() - r; }
// Here half reaches to the outer edge, rounded corners included. With half 10 x 10 and r 4, a
// point 10 to the right of c has qx = 4 and qy = -6, giving 4 + 0 - 4 = 0, exactly on the edge.
float RoundBox(Vec2 p, Vec2 c, Vec2 half, float r) {
  float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A line with round ends: t is the nearest point's place along a-b, clamped to the ends. The 1e-6
// floor avoids dividing by zero when a equals b, which leaves a circle of radius r.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float t = Mathf::Clamp01(Vec2::Dot(pa, ba) / std::max(1e-6f, Vec2::Dot(ba, ba)));
  return (pa - ba * t).magnitude() - r;
}
// The clamp lets gradients pass a t outside 0..1, as happens in the smooth edge just beyond a
// shape.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Mathf::Clamp01(t)); }
Color WithAlpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }
// Darker by k, same alpha.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

// Painted once per process and kept on disk: the name says which picture it is.
void Register(const std::string& name, const std::function<TexturePtr()>& make) {
  // The key holds the name but none of the sizes or colours inside make, so two different pictures
  // must not share a name.
  RegisterSprite(SpriteFromTexture(name, ArtCache::Texture("control:" + name, make)));
}

}  // namespace

// The level isn't checked; RegisterControlSprites registers names for 0 to 10 only.
std::string TensionFrameName(int level) { return "tension_" + std::to_string(level); }

TexturePtr RoundedPanel(int w, int h, float radius, Color top, Color bottom, Color border, float bw) {
  Pixmap m(w, h);
  // The one-pixel inset leaves room for the smooth edge, which would otherwise be cut off at the
  // picture's border.
  const Vec2 c(w * 0.5f, h * 0.5f), half(w * 0.5f - 1, h * 0.5f - 1);
  // A soft drop shadow under the panel keeps it readable over bright water and sky.
  if (bw > 0) m.Fill([&](Vec2 p) { return RoundBox(p, c, half, radius); }, border);
  // The border colour is laid over the full outline and the panel then covers all but a rim bw
  // wide. Where top and bottom are translucent, the border colour also shows through the middle.
  Vec2 inner = half - Vec2(bw, bw);
  // Top and height of the inner panel, which drive both gradients. For h = 128 and bw = 5, inner.y
  // is 58, h0 is 6 and span is 116, so the gloss fades out at 6 + 52.2. The floor of 1 keeps the
  // divisions valid on very low panels.
  float h0 = c.y - inner.y, span = std::max(1.0f, 2 * inner.y);
  m.Fill([&](Vec2 p) { return RoundBox(p, c, inner, std::max(1.0f, radius - bw)); },
         [&](Vec2 p) { return Mix(top, bottom, (p.y - h0) / span); });
  // A gloss line along the top edge.
  m.Fill([&](Vec2 p) { return std::max(RoundBox(p, c, inner, std::max(1.0f, radius - bw)), p.y - (h0 + span * 0.45f)); },
         [&](Vec2 p) { return Color(1, 1, 1, 0.18f * (1 - (p.y - h0) / (span * 0.45f))); });
  return m.Texture();
}

TexturePtr Disc(int size, Color inner, Color outer, Color ring, float ringWidth) {
  Pixmap m(size, size);
  const Vec2 c(size * 0.5f, size * 0.5f);
  const float r = size * 0.5f - 1;
  m.Fill([&](Vec2 p) { return Circle(p, c, r); }, [&](Vec2 p) { return Mix(inner, outer, (p - c).magnitude() / r); });
  if (ringWidth > 0) m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, r - ringWidth * 0.5f)) - ringWidth * 0.5f; }, ring);
  return m.Texture();
}

TexturePtr Frame(int size, float radius, float width) {
  Pixmap m(size, size);
  const Vec2 c(size * 0.5f, size * 0.5f), half(size * 0.5f - 1, size * 0.5f - 1);
  // The box is pulled in by half the width so the stroke's outer edge stays inside the picture.
  // The radius belongs to the stroke's centre line: 14 with a width of 6 gives an outer corner of
  // 17.
  m.Fill([&](Vec2 p) { return std::fabs(RoundBox(p, c, half - Vec2(width * 0.5f, width * 0.5f), radius)) - width * 0.5f; },
         Color(1, 1, 1, 1));
  return m.Texture();
}

TexturePtr JoystickBase(int size) {
  Pixmap m(size, size);
  const Vec2 c(size * 0.5f, size * 0.5f);
  const float r = size * 0.5f - 2;
  m.Fill([&](Vec2 p) { return Circle(p, c, r); },
         [&](Vec2 p) { return Mix(Color(0.05f, 0.1f, 0.14f, 0.32f), Color(0.05f, 0.1f, 0.14f, 0.5f), (p - c).magnitude() / r); });
  // Half the rim's thickness: the band is centred at r - rim, so it spans r - 2 * rim to r.
  const float rim = size * 0.022f;
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, r - rim)) - rim; }, Color(1, 1, 1, 0.75f));
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, r * 0.62f)) - size * 0.004f; }, Color(1, 1, 1, 0.22f));
  // Direction marks: small chevrons pointing out at the four sides.
  for (int i = 0; i < 4; ++i) {
    // Quarter turns; with y down, the marks come out right, down, left and up.
    float ang = i * 1.5707963f;
    Vec2 dir(std::cos(ang), std::sin(ang)), side(-dir.y, dir.x);
    Vec2 tip = c + dir * (r * 0.86f), back = c + dir * (r * 0.76f);
    float s = size * 0.06f, t = size * 0.012f;
    // The min joins both strokes into one shape. Painting them separately would blend the
    // translucent white twice where they meet at the tip.
    m.Fill([&](Vec2 p) { return std::min(Segment(p, back + side * s, tip, t), Segment(p, back - side * s, tip, t)); },
           Color(1, 1, 1, 0.8f));
  }
  return m.Texture();
}

TexturePtr Knob(int size, Color color) {
  Pixmap m(size, size);
  const Vec2 c(size * 0.5f, size * 0.5f);
  const float r = size * 0.5f - 2;
  // The shadow goes first, slightly larger than the dome and shifted down, so it shows mainly
  // below it.
  m.Fill([&](Vec2 p) { return Circle(p, c + Vec2(0, size * 0.03f), r * 0.97f); }, Color(0, 0, 0, 0.3f));
  // Centre of the dome's gradient, up and to the left because y grows downward. The colour is 55%
  // of the way to white here and darkens to the 0.8 shade at 1.6 r.
  Vec2 light = c - Vec2(size * 0.12f, size * 0.16f);
  m.Fill([&](Vec2 p) { return Circle(p, c, r * 0.94f); },
         [&](Vec2 p) { return Mix(Mix(color, Color(1, 1, 1, color.a), 0.55f), Shade(color, 0.8f), (p - light).magnitude() / (r * 1.6f)); });
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, r * 0.9f)) - size * 0.012f; }, Color(1, 1, 1, 0.5f));
  m.Fill([&](Vec2 p) { return Circle(p, c, r * 0.28f); }, WithAlpha(Shade(color, 0.85f), 0.9f));
  return m.Texture();
}

TexturePtr ReelWheel(int size) {
  Pixmap m(size, size);
  const Vec2 c(size * 0.5f, size * 0.5f);
  const float r = size * 0.5f - 2;
  m.Fill([&](Vec2 p) { return Circle(p, c, r); }, Color(0.04f, 0.06f, 0.08f, 0.35f));
  const float rim = size * 0.06f;
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, r - rim)) - rim; },
         [&](Vec2 p) { return Mix(Color(0.93f, 0.94f, 0.97f, 0.95f), Color(0.5f, 0.53f, 0.6f, 0.95f), p.y / size); });
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, r - rim * 2)) - size * 0.004f; }, Color(0.2f, 0.22f, 0.28f, 0.6f));
  for (int i = 0; i < 3; ++i) {
    // Starts at a quarter turn and steps by a third of a turn. The minus on the sine below flips
    // y, so the first spoke points up.
    float a = 1.5707963f + i * 2.0943951f;
    // Ends within the rim's band, so the spoke joins the rim without poking out past the wheel.
    Vec2 end = c + Vec2(std::cos(a), -std::sin(a)) * (r - rim * 1.5f);
    m.Fill([&](Vec2 p) { return Segment(p, c, end, size * 0.028f); },
           [&](Vec2 p) { return Mix(Color(0.85f, 0.87f, 0.92f, 0.9f), Color(0.55f, 0.58f, 0.65f, 0.9f), p.y / size); });
  }
  // Painted after the spokes and opaque, so it hides the patch where their translucent ends
  // overlap.
  m.Fill([&](Vec2 p) { return Circle(p, c, size * 0.11f); },
         [&](Vec2 p) { return Mix(Color(0.95f, 0.96f, 1, 1), Color(0.45f, 0.48f, 0.55f, 1), (p - c).magnitude() / (size * 0.11f)); });
  m.Fill([&](Vec2 p) { return Circle(p, c, size * 0.04f); }, Color(0.25f, 0.27f, 0.32f, 1));
  return m.Texture();
}

TexturePtr TensionGauge(int w, int h, int level) {
  // Ten segments that rise from a low step to full height, so the lit length reads as a
  // growing wedge even without the colours (green through yellow to red).
  Pixmap m(w, h);
  const Vec2 c(w * 0.5f, h * 0.5f);
  const float radius = h * 0.5f - 1;
  m.Fill([&](Vec2 p) { return RoundBox(p, c, Vec2(w * 0.5f - 1, h * 0.5f - 1), radius); }, Color(0.03f, 0.05f, 0.08f, 1));
  m.Fill([&](Vec2 p) { return std::fabs(RoundBox(p, c, Vec2(w * 0.5f - 2, h * 0.5f - 2), radius - 1)) - 1.5f; },
         Color(1, 1, 1, 0.85f));
  const int n = 10;
  const float pad = h * 0.2f, gap = h * 0.08f;
  // Solves 2 * pad + 10 * segW + 9 * gap = w for segW. At 840 x 68, pad is 13.6 and gap 5.44, so
  // segW is about 76.4 and fullH is 40.8.
  const float segW = (w - 2 * pad - (n - 1) * gap) / n, fullH = h - 2 * pad;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / (n - 1);
    // Two blends that meet at yellow when t = 0.5; each half is stretched to 0..1 by the factor 2.
    Color lit = t < 0.5f ? Mix(Color(0.2f, 0.85f, 0.3f, 1), Color(1.0f, 0.85f, 0.1f, 1), t * 2)
                         : Mix(Color(1.0f, 0.85f, 0.1f, 1), Color(0.95f, 0.2f, 0.12f, 1), (t - 0.5f) * 2);
    // Level 3 lights segments 0, 1 and 2. Zero or less lights none, and ten or more lights the
    // whole row.
    Color col = i < level ? lit : Color(0.22f, 0.25f, 0.3f, 1);
    // Grows from 40% to 100% of fullH, which is 16.3 to 40.8 pixels at a height of 68.
    const float segH = fullH * (0.4f + 0.6f * t);
    // The centre sits half a segment above the lower padding, so segments of different heights
    // share one bottom line.
    Vec2 sc(pad + segW * 0.5f + i * (segW + gap), h - pad - segH * 0.5f);
    float rr = std::min(segW, segH) * 0.3f;
    const float top = h - pad - segH;
    m.Fill([&](Vec2 p) { return RoundBox(p, sc, Vec2(segW * 0.5f, segH * 0.5f), rr); },
           [&](Vec2 p) { return i < level ? Mix(col, Shade(col, 0.75f), (p.y - top) / segH) : col; });
  }
  return m.Texture();
}

TexturePtr ScissorsIcon(int size, Color color) {
  Pixmap m(size, size);
  const float s = static_cast<float>(size);
  const float t = s * 0.05f;
  // Two blades crossing at the pivot, two finger rings below.
  Vec2 pivot(s * 0.5f, s * 0.48f);
  // Each blade starts at one ring's centre and runs to the opposite upper corner. They cross at
  // about 0.49 s, near the hand-set pivot, so moving the rings or tips means moving the pivot too.
  Vec2 ringL(s * 0.3f, s * 0.76f), ringR(s * 0.7f, s * 0.76f);
  m.Fill([&](Vec2 p) {
    return std::min(Segment(p, ringL, Vec2(s * 0.78f, s * 0.12f), t), Segment(p, ringR, Vec2(s * 0.22f, s * 0.12f), t));
  }, color);
  m.Fill([&](Vec2 p) { return std::min(std::fabs(Circle(p, ringL, s * 0.12f)) - t, std::fabs(Circle(p, ringR, s * 0.12f)) - t); },
         color);
  m.Fill([&](Vec2 p) { return Circle(p, pivot, t * 0.9f); }, Shade(color, 0.7f));
  return m.Texture();
}

TexturePtr CastIcon(int size, Color color) {
  Pixmap m(size, size);
  const float s = static_cast<float>(size);
  const float t = s * 0.06f;
  // An arc thrown up and over to the right, ending in an arrow head.
  Vec2 c(s * 0.5f, s * 0.75f);
  float r = s * 0.38f;
  m.Fill([&](Vec2 p) {
    Vec2 d = p - c;
    float ang = std::atan2(-d.y, d.x);  // up is positive
    float arc = std::fabs(d.magnitude() - r) - t;
    // Keeps the arc between about 20 and 160 degrees. The large distance elsewhere gives zero
    // coverage, so the ends are cut straight, and the arrow head overlaps the right one.
    return ang > 0.35f && ang < 2.8f ? arc : 1e3f;
  }, color);
  // A little further round the circle than the arc's end, 0.25 against 0.35 radians, then nudged
  // down. The strokes run left and up from here, so the head points down and to the right.
  Vec2 tip = c + Vec2(std::cos(0.25f), -std::sin(0.25f)) * r + Vec2(0, s * 0.06f);
  m.Fill([&](Vec2 p) {
    return std::min(Segment(p, tip, tip + Vec2(-s * 0.2f, -s * 0.02f), t), Segment(p, tip, tip + Vec2(s * 0.02f, -s * 0.2f), t));
  }, color);
  return m.Texture();
}

TexturePtr PauseIcon(int size, Color color) {
  Pixmap m(size, size);
  const float s = static_cast<float>(size);
  // The bars span 0.27 to 0.45 and 0.55 to 0.73 of the side, leaving a gap of a tenth between
  // them.
  for (float x : {s * 0.36f, s * 0.64f})
    m.Fill([&](Vec2 p) { return RoundBox(p, Vec2(x, s * 0.5f), Vec2(s * 0.09f, s * 0.3f), s * 0.04f); }, color);
  return m.Texture();
}

namespace {
// The gauge track's centre radius and half thickness, as shares of the picture's side.
constexpr float kTrackRadius = 0.43f, kTrackHalf = 0.045f;
}  // namespace

TexturePtr TackleButton(int size) {
  Pixmap m(size, size);
  const float s = static_cast<float>(size);
  const Vec2 c(s * 0.5f, s * 0.5f);
  const float r = s * 0.5f - 2;
  m.Fill([&](Vec2 p) { return Circle(p, c + Vec2(0, s * 0.02f), r); }, Color(0, 0, 0, 0.25f));
  m.Fill([&](Vec2 p) { return Circle(p, c, r * 0.98f); },
         [&](Vec2 p) { return Mix(Color(0.1f, 0.17f, 0.26f, 0.86f), Color(0.03f, 0.06f, 0.1f, 0.9f), p.y / s); });
  // Uses the same two constants as GaugeRing, so the gauge lies exactly over this track. At size
  // 192 it runs from about 73.9 to 91.2, inside the disc's edge at 92.1.
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, s * kTrackRadius)) - s * kTrackHalf; }, Color(1, 1, 1, 0.14f));
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, r * 0.98f - s * 0.006f)) - s * 0.006f; }, Color(1, 1, 1, 0.55f));
  // A soft highlight on the upper half, like the joystick's glass.
  m.Fill([&](Vec2 p) { return std::max(Circle(p, c, s * (kTrackRadius - kTrackHalf) - 1), p.y - c.y); },
         [&](Vec2 p) { return Color(1, 1, 1, 0.1f * (1 - p.y / c.y)); });
  return m.Texture();
}

TexturePtr GaugeRing(int size, Color color) {
  Pixmap m(size, size);
  const float s = static_cast<float>(size);
  const Vec2 c(s * 0.5f, s * 0.5f);
  m.Fill([&](Vec2 p) { return std::fabs(Circle(p, c, s * kTrackRadius)) - s * kTrackHalf; }, color);
  return m.Texture();
}

void RegisterControlSprites() {
  // The reel wheel stands for the whole set: if its name is found, none of the sprites below are
  // registered.
  if (FindSprite(kReelWheel)) return;
  Register(kJoystickBase, [&] { return JoystickBase(440); });
  Register(kJoystickKnob, [&] { return Knob(180, Color(0.92f, 0.95f, 1.0f, 0.95f)); });
  Register(kReelWheel, [&] { return ReelWheel(400); });
  Register(kReelCrank, [&] { return Knob(88, Color(0.98f, 0.62f, 0.15f, 1)); });
  Register(kSliderTrack, [&] { return RoundedPanel(80, 600, 40, Color(0.03f, 0.05f, 0.08f, 0.55f), Color(0.03f, 0.05f, 0.08f, 0.7f),
                                      Color(1, 1, 1, 0.7f), 3); });
  // Ten pixels smaller than the track on every side, so it fits inside the track's 3-pixel border.
  // A border width of 0 skips that layer, so the default Color() is not used.
  Register(kSliderFill, [&] { return RoundedPanel(60, 580, 30, Color(0.45f, 0.95f, 0.5f, 1), Color(0.12f, 0.6f, 0.3f, 1), Color(), 0); });
  Register(kSliderHandle, [&] { return RoundedPanel(120, 60, 30, Color(1, 1, 1, 1), Color(0.78f, 0.8f, 0.86f, 1),
                                       Color(0.2f, 0.25f, 0.3f, 0.9f), 3); });
  Register(kCastButton, [&] { return RoundedPanel(300, 128, 40, Color(1.0f, 0.78f, 0.25f, 1), Color(0.93f, 0.45f, 0.08f, 1),
                                     Color(1, 1, 1, 0.95f), 5); });
  Register(kCutButton, [&] { return RoundedPanel(260, 112, 36, Color(0.95f, 0.38f, 0.32f, 1), Color(0.7f, 0.12f, 0.12f, 1),
                                    Color(1, 1, 1, 0.9f), 4); });
  Register(kInfoPanel, [&] { return RoundedPanel(840, 180, 36, Color(0.06f, 0.1f, 0.16f, 0.82f), Color(0.02f, 0.04f, 0.08f, 0.88f),
                                    Color(1, 1, 1, 0.35f), 3); });
  Register(kPill, [&] { return RoundedPanel(400, 84, 42, Color(0.06f, 0.1f, 0.16f, 0.6f), Color(0.02f, 0.04f, 0.08f, 0.7f),
                               Color(1, 1, 1, 0.3f), 2); });
  Register(kInsetFrame, [&] { return Frame(128, 14, 6); });
  Register(kIconCut, [&] { return ScissorsIcon(96, Color(1, 1, 1, 1)); });
  Register(kIconCast, [&] { return CastIcon(96, Color(1, 1, 1, 1)); });
  // Eleven pictures, because level 0 with no segment lit has its own.
  for (int i = 0; i <= 10; ++i) Register(TensionFrameName(i), [&] { return TensionGauge(840, 68, i); });
  Register(kTackleButton, [&] { return TackleButton(192); });
  // Must keep the tackle button's size of 192 for the ring and track to match pixel for pixel.
  // White lets a tint set the gauge's colour.
  Register(kGaugeRing, [&] { return GaugeRing(192, Color(1, 1, 1, 1)); });
  Register(kPauseButton, [&] { return Disc(112, Color(0.1f, 0.17f, 0.26f, 0.8f), Color(0.03f, 0.06f, 0.1f, 0.85f), Color(1, 1, 1, 0.55f), 3); });
  Register(kIconPause, [&] { return PauseIcon(64, Color(1, 1, 1, 1)); });
  Register(kFishInfoPanel, [&] { return RoundedPanel(1040, 480, 40, Color(0.08f, 0.14f, 0.22f, 0.88f), Color(0.02f, 0.05f, 0.09f, 0.92f),
                                        Color(1, 1, 1, 0.4f), 3); });
  Register(kNoticeBubble, [&] { return Disc(160, Color(1, 1, 1, 0.95f), Color(0.82f, 0.88f, 0.95f, 0.95f), Color(0.1f, 0.2f, 0.3f, 0.9f), 6); });
}

}  // namespace ControlArt
