#include "art/fish_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "art/art_rng.h"
#include "art/mesh_builder.h"

namespace FishBuilder {
namespace {

constexpr float kPi = Mathf::PI;

Color Or(const Color& c, const Color& fallback) { return c.a == 0 ? fallback : c; }

// An arch over [0, 1], 0 at both ends and 1 in the middle; below 1 the power flattens its top.
float Arch(float u, float power) { return std::pow(std::max(0.0f, std::sin(kPi * Mathf::Clamp01(u))), power); }

// The lofted body: t runs from the tail stalk (0) to the snout (1).
struct Body {
  const FishLook& look;
  float zTail;  // where the body meets the tail fin
  float Z(float t) const { return zTail + t * (0.5f - zTail); }
  float Shape(float t) const {
    float peak = look.peakAt;
    if (t < peak) {
      float a = t / peak;
      return look.stalk + (1.0f - look.stalk) * std::pow(std::sin(a * kPi * 0.5f), look.tailTaper);
    }
    float u = Mathf::Clamp01((t - peak) / (1.0f - peak));
    float p = 2.0f - look.snout * 0.8f, q = 0.5f + look.snout * 0.5f;
    return std::pow(std::max(0.0f, 1.0f - std::pow(u, p)), q);
  }
  float HeadFactor(float t) const { return t > look.peakAt ? (t - look.peakAt) / (1.0f - look.peakAt) : 0.0f; }
  float HalfHeight(float t) const { return 0.5f * look.height * Shape(t) * (1.0f - look.flatHead * 0.3f * HeadFactor(t)); }
  float HalfWidth(float t) const {
    float s = Shape(t);
    float taper = t < look.peakAt ? 0.45f + 0.55f * (t / look.peakAt) : 1.0f;
    return 0.5f * look.width * std::pow(s, 0.85f) * taper * (1.0f + look.flatHead * 0.45f * HeadFactor(t));
  }
  float Top(float t) const { return 2.0f * HalfHeight(t) * look.backShare; }
  float Bottom(float t) const { return -2.0f * HalfHeight(t) * (1.0f - look.backShare); }
  // The head's axis lifts toward an upturned mouth, or a little over an underslung one.
  float Axis(float t) const {
    float h = HeadFactor(t);
    return h * h * h * look.height * (look.mouth > 0 ? 0.16f * look.mouth : -0.05f * look.mouth);
  }
  // A sideways S-curve, growing toward the tail.
  float SwayX(float t) const {
    float back = 1.0f - t;
    return look.sway * std::sin(2.0f * kPi * 0.95f * back + 0.25f) * (0.3f + 0.7f * back);
  }
  Vec3 At(float t, float x, float y) const { return {x + SwayX(t), y + Axis(t), Z(t)}; }
  // Length of the head from the gill cover to the snout.
  float HeadLength() const { return look.sway > 0 ? 0.12f : 0.16f + 0.07f * look.snout + 0.04f * look.flatHead; }
  float GillAt() const { return 1.0f - HeadLength(); }
};

enum class SpotKind { Dark, Red, Light, Plate, Blotch };

struct Spot {
  float t, yn, radius;
  SpotKind kind;
  float stretch = 1.0f;  // longer along the body than across
};

Color SpotColor(const FishLook& look, const Spot& s) {
  switch (s.kind) {
    case SpotKind::Red: return Color{0.8f, 0.2f, 0.14f, 1};
    default: return look.patternColor;
  }
}

Color BodyColor(const Body& b, const std::vector<Spot>& spots, float t, float yn, int row, int col) {
  const FishLook& look = b.look;
  // Counter-shading: dark back, bright flank, pale belly.
  Color c = look.side;
  if (yn > 0.15f) c = Color::Lerp(look.side, look.back, Mathf::SmoothStep(0, 1, (yn - 0.15f) / 0.75f));
  if (yn < -0.1f) c = Color::Lerp(look.side, look.belly, Mathf::SmoothStep(0, 1, (-yn - 0.1f) / 0.6f));
  const float gill = b.GillAt();
  switch (look.pattern) {
    case FishPattern::Bars: {
      if (t > 0.12f && t < gill && yn > -0.45f) {
        float x = (t - 0.12f) / (gill - 0.12f) * look.patternCount;
        float d = std::fabs(x - std::floor(x) - 0.5f);  // 0 at a bar's centre
        float w = Mathf::Clamp01((0.24f - d) / 0.1f) * Mathf::Clamp01((yn + 0.45f) / 0.4f);
        c = Color::Lerp(c, look.patternColor, w * 0.8f);
      }
      break;
    }
    case FishPattern::Scales:
      // A lateral line and a faint sheen band read as a scaled flank at small sizes.
      c = Color::Lerp(c, look.patternColor, Mathf::Clamp01(1.0f - std::fabs(yn - 0.12f) / 0.05f) * 0.6f);
      c = Color::Lerp(c, Color::white(), Mathf::Clamp01(1.0f - std::fabs(yn + 0.05f) / 0.25f) * 0.12f);
      break;
    case FishPattern::Net:
      // One scale per two rings and two columns, in staggered rows: a light centre vertex ringed by
      // darker ones reads as a net of dark-edged scales.
      if (t > 0.04f && t < gill && yn > -0.6f && !(row % 2 == 1 && (col + row / 2) % 2 == 1))
        c = Color::Lerp(c, look.patternColor, 0.32f * Mathf::Clamp01((yn + 0.6f) / 0.3f));
      c = Color::Lerp(c, Color::white(), Mathf::Clamp01(1.0f - std::fabs(yn + 0.05f) / 0.3f) * 0.1f);
      break;
    case FishPattern::Scutes:
      c = Color::Lerp(c, look.patternColor, Mathf::Clamp01(1.0f - std::fabs(yn - 0.1f) / 0.06f) * 0.5f);
      break;
    case FishPattern::Stripe:
      // The pink band along the lateral line, brightest in the middle of the flank.
      c = Color::Lerp(c, look.patternColor, Mathf::Clamp01(1.0f - std::fabs(yn - 0.05f) / 0.24f) * 0.85f);
      break;
    default:
      break;
  }
  for (const Spot& s : spots) {
    float dt = (t - s.t) * 2.4f / s.stretch, dy = (yn - s.yn) * 0.55f * look.height / 0.2f;
    float d = std::sqrt(dt * dt + dy * dy) / s.radius;
    if (s.kind == SpotKind::Plate) {
      // A shining plate with a darker rim.
      if (d < 1.0f) c = Color::Lerp(c, look.patternColor, Mathf::Clamp01((1.0f - d) * 4.0f) * 0.8f);
      if (d > 0.75f && d < 1.25f) c = c * (0.8f + 0.2f * std::fabs(d - 1.0f) * 4.0f);
      continue;
    }
    if (s.kind == SpotKind::Red && d >= 1.0f && d < 1.6f)
      c = Color::Lerp(c, Color{0.95f, 0.9f, 0.78f, 1}, (1.6f - d) * 0.9f);  // pale ring
    if (d < 1.0f) c = Color::Lerp(c, SpotColor(look, s), Mathf::Clamp01((1.0f - d) * 2.5f) * 0.85f);
  }
  // Gill cover edge and a dark mouth cleft.
  if (look.sway <= 0)
    c = Color::Lerp(c, c * 0.72f, Mathf::Clamp01(1.0f - std::fabs(t - gill) / 0.012f) * (yn < 0.7f ? 1.0f : 0.0f));
  float mouthY = look.mouth >= 0 ? -0.1f + 0.35f * look.mouth : -0.1f + 0.5f * look.mouth;
  if (t > 1.0f - 0.035f * look.mouthSize && std::fabs(yn - mouthY) < 0.12f) c = c * 0.5f;
  c.a = 1;
  return c;
}

std::vector<Spot> MakeSpots(const FishLook& look, int patternSeed) {
  std::vector<Spot> spots;
  ArtRng rng(static_cast<uint64_t>(patternSeed) + 101);
  auto add = [&](float t0, float t1, float y0, float y1, float r0, float r1, SpotKind kind) {
    spots.push_back({rng.Range(t0, t1), rng.Range(y0, y1), rng.Range(r0, r1), kind});
  };
  const int n = look.patternCount;
  switch (look.pattern) {
    case FishPattern::LightSpots:
      for (int i = 0; i < n; ++i) add(0.08f, 0.82f, -0.45f, 0.95f, 0.035f, 0.055f, SpotKind::Light);
      break;
    case FishPattern::DarkSpots:
      for (int i = 0; i < n; ++i) add(0.08f, 0.92f, 0.05f, 0.95f, 0.03f, 0.05f, SpotKind::Dark);
      break;
    case FishPattern::RedSpots:
      for (int i = 0; i < n; ++i) {
        if (i % 3 == 0)
          add(0.1f, 0.8f, -0.35f, 0.3f, 0.03f, 0.042f, SpotKind::Red);
        else
          add(0.08f, 0.9f, -0.2f, 0.95f, 0.03f, 0.05f, SpotKind::Dark);
      }
      break;
    case FishPattern::Mottled:
      for (int i = 0; i < n; ++i) add(0.05f, 0.92f, -0.45f, 0.95f, 0.07f, 0.13f, SpotKind::Dark);
      break;
    case FishPattern::Stripe:
      for (int i = 0; i < n; ++i) add(0.03f, 0.95f, -0.3f, 1.0f, 0.018f, 0.028f, SpotKind::Dark);
      break;
    case FishPattern::Blotches:
      for (int i = 0; i < n; ++i) {
        Spot s{0.08f + 0.72f * i / std::max(1, n - 1), rng.Range(-0.05f, 0.1f), rng.Range(0.045f, 0.06f),
               SpotKind::Blotch, 1.4f};
        spots.push_back(s);
      }
      for (int i = 0; i < 14; ++i) add(0.1f, 0.85f, 0.4f, 0.95f, 0.022f, 0.032f, SpotKind::Dark);
      break;
    case FishPattern::Mirror:
      // Big plates along the dorsal line and the lateral line, a couple by the tail.
      for (int i = 0; i < n; ++i) {
        bool dorsalRow = i % 2 == 0;
        Spot s{rng.Range(0.06f, 0.78f), dorsalRow ? rng.Range(0.6f, 0.85f) : rng.Range(0.0f, 0.25f),
               rng.Range(0.06f, 0.1f), SpotKind::Plate};
        spots.push_back(s);
      }
      break;
    default:
      break;
  }
  return spots;
}

// How a fin is painted: base colour at the root, edge colour at the margin, faint rays, spots.
using FinPaint = std::function<Color(int column, int row, float u, float v)>;

FinPaint Paint(const FishLook& look, const Color& base, bool spotted, int seed = 0) {
  Color edge = Or(look.finEdge, base * 0.82f);
  Color spot = look.pattern == FishPattern::Plain || look.pattern == FishPattern::Scales ? base * 0.35f
                                                                                          : look.patternColor;
  return [=](int column, int row, float, float v) {
    Color c = Color::Lerp(base, edge, Mathf::SmoothStep(0.3f, 1.0f, v));
    if (row > 0 && column % 2 == 1) c = c * 0.88f;  // rays
    if (spotted && row > 0 && v < 0.95f && (column * 5 + row * 3 + seed) % 4 == 0) c = Color::Lerp(c, spot, 0.75f);
    c.a = 1;
    return c;
  };
}

// A fin membrane spanned between its root on the body and its free edge, both sampled at the same
// count: rays run from root to edge, the two faces part in the middle and meet at every margin, so
// the fin is a closed thin lens.
void AddSheet(Mesh& out, const std::vector<Vec3>& root, const std::vector<Vec3>& edge, float thickness, int across,
              const FinPaint& paint, const Mat4& m = Mat4::Identity()) {
  const int n = static_cast<int>(std::min(root.size(), edge.size()));
  if (n < 3 || across < 2) return;  // fewer leaves no inside for the faces to part over
  const int rows = across + 1;
  Mesh s;
  for (int side = 0; side < 2; ++side) {
    float sign = side == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
      Vec3 along = root[std::min(i + 1, n - 1)] - root[std::max(i - 1, 0)];
      Vec3 nrm = Vec3::Cross(along, edge[i] - root[i]).normalized();
      if (nrm.sqrMagnitude() < 0.5f) nrm = Vec3::right();
      float u = static_cast<float>(i) / (n - 1);
      for (int j = 0; j < rows; ++j) {
        float v = static_cast<float>(j) / across;
        bool inner = i > 0 && i < n - 1 && j > 0 && j < across;
        Vertex vx;
        vx.position = Vec3::Lerp(root[i], edge[i], v) + nrm * (inner ? sign * thickness * 0.5f * (1.0f - 0.5f * v) : 0.0f);
        vx.color = paint(i, j, u, v);
        s.vertices.push_back(vx);
      }
    }
  }
  auto onMargin = [&](int i, int j) { return i == 0 || i == n - 1 || j == 0 || j == across; };
  for (int side = 0; side < 2; ++side) {
    uint32_t base = static_cast<uint32_t>(side * n * rows);
    for (int i = 0; i + 1 < n; ++i)
      for (int j = 0; j < across; ++j) {
        uint32_t a = base + i * rows + j, b = a + rows, c = a + 1, d = b + 1;
        // In a corner the b-c diagonal would join two margin points where the faces meet; split
        // along a-d there so the two faces never share a triangle edge inside the fin.
        bool flip = onMargin(i + 1, j) && onMargin(i, j + 1);
        if (side == 0) {
          if (flip)
            s.indices.insert(s.indices.end(), {a, b, d, a, d, c});
          else
            s.indices.insert(s.indices.end(), {a, b, c, b, d, c});
        } else {
          if (flip)
            s.indices.insert(s.indices.end(), {a, d, b, a, c, d});
          else
            s.indices.insert(s.indices.end(), {a, c, b, b, c, d});
        }
      }
  }
  s.RecalculateNormals();
  out.Append(s, m);
}

// Height of a fin along its base (u: 0 at the back .. 1 in front), as a share of its full height.
float FinProfile(DorsalKind kind, float u, int column) {
  switch (kind) {
    case DorsalKind::Spiny: {
      float tip = 0.45f + 0.55f * std::sin(std::min(1.0f, u * 1.3f) * kPi * 0.5f);
      return column % 2 == 0 ? tip : tip * 0.72f;
    }
    case DorsalKind::Sail: return 0.55f + 0.45f * std::sin(kPi * (1.0f - u) * 0.85f);
    case DorsalKind::Long: return 0.32f + 0.68f * Mathf::SmoothStep(0.0f, 1.0f, (u - 0.7f) / 0.3f);
    case DorsalKind::Rounded: return 0.12f + 0.88f * Arch(u, 0.5f);
    case DorsalKind::Small: return 0.1f + 0.9f * Arch(u, 0.6f);
    default: return 0.3f + 0.7f * std::pow(u, 1.6f);
  }
}

float FinSweep(DorsalKind kind) {
  switch (kind) {
    case DorsalKind::Spiny: return 0.15f;
    case DorsalKind::Sail: return 0.3f;
    case DorsalKind::Long: return 0.35f;
    case DorsalKind::Rounded: return 0.12f;
    default: return 0.45f;
  }
}

// A fin along the back (up) or the belly (down), its base from t0 (back) to t1 (front).
void AddMedianFin(Mesh& out, const Body& b, float t0, float t1, float height, DorsalKind kind, bool up,
                  const FinPaint& paint) {
  const int n = kind == DorsalKind::Spiny ? 13 : (t1 - t0 > 0.25f ? 12 : 7);
  const float h = height * b.look.height;
  std::vector<Vec3> root, edge;
  for (int i = 0; i < n; ++i) {
    float u = static_cast<float>(i) / (n - 1);
    float t = t0 + (t1 - t0) * u;
    float surface = up ? b.Top(t) : b.Bottom(t);
    float sink = std::min(0.01f, 0.3f * b.HalfHeight(t));
    float fh = h * FinProfile(kind, u, i);
    root.push_back(b.At(t, 0, surface + (up ? -sink : sink)));
    edge.push_back(b.At(t, 0, surface + (up ? fh : -fh)) + Vec3{0, 0, -FinSweep(kind) * fh});
  }
  AddSheet(out, root, edge, 0.006f, kind == DorsalKind::Sail ? 4 : 3, paint);
}

// The tail fin's free edge in the (z, y) side plane, from the upper tip down to the lower one.
std::vector<Vec2> TailEdge(const FishLook& look, const Body& b) {
  float sh = b.HalfHeight(0.0f);
  float tl = b.zTail + 0.5f;
  float tipZ = -0.5f;
  float th = std::max(sh * 1.4f, look.height * 0.42f * look.tailSize);
  float lo = look.lowerLobe;
  Vec2 lowTip{tipZ - (lo - 1.0f) * tl * 0.3f, -th * lo};
  auto chain = [](std::initializer_list<Vec2> corners, int split) {
    std::vector<Vec2> pts(corners);
    std::vector<Vec2> o{pts[0]};
    for (size_t i = 1; i < pts.size(); ++i)
      for (int k = 1; k <= split; ++k) o.push_back(Vec2::Lerp(pts[i - 1], pts[i], static_cast<float>(k) / split));
    return o;
  };
  switch (look.tail) {
    case TailShape::Forked: return chain({{tipZ, th}, {b.zTail - tl * 0.45f, 0}, lowTip}, 3);
    case TailShape::Notched:
      return chain({{tipZ, th * 0.9f}, {b.zTail - tl * 0.72f, 0}, {lowTip.x, lowTip.y * 0.9f}}, 3);
    case TailShape::Square:
      return chain({{tipZ + 0.01f, th * 0.85f}, {tipZ, th * 0.4f}, {tipZ + tl * 0.06f, 0}, {tipZ, -th * 0.4f},
                    {tipZ + 0.01f, -th * 0.85f * lo}},
                   2);
    case TailShape::Rounded: {
      std::vector<Vec2> o;
      for (int i = 0; i <= 8; ++i) {
        float a = kPi * (0.5f - i / 8.0f) * 0.8f;
        o.push_back({b.zTail - tl * 0.2f - std::cos(a) * tl * 0.8f, std::sin(a) * th * 0.75f});
      }
      return o;
    }
    case TailShape::Shark:
      return chain({{tipZ - 0.02f, th * 1.25f}, {tipZ + tl * 0.25f, th * 0.7f}, {b.zTail - tl * 0.4f, -th * 0.2f},
                    {tipZ + tl * 0.45f, -th * 0.65f}},
                   2);
    case TailShape::Fringe: return {};
  }
  return {};
}

void AddTail(Mesh& out, const FishLook& look, const Body& b) {
  std::vector<Vec2> e = TailEdge(look, b);
  if (e.size() < 2) return;
  // The root runs down the tail stalk, spaced like the edge so the rays fan evenly.
  std::vector<float> along{0};
  for (size_t i = 1; i < e.size(); ++i) along.push_back(along.back() + (e[i] - e[i - 1]).magnitude());
  float z0 = b.zTail + 0.03f, top = b.Top(0.0f) * 0.9f, bottom = b.Bottom(0.0f) * 0.9f;
  std::vector<Vec3> root, edge;
  for (size_t i = 0; i < e.size(); ++i) {
    float f = along[i] / along.back();
    root.push_back({b.SwayX(0), top + (bottom - top) * f + b.Axis(0), z0});
    edge.push_back({b.SwayX(0), e[i].y + b.Axis(0), e[i].x});
  }
  Color lower = look.lowerLobe > 1.05f ? Or(look.lowerFins, look.fins) : look.fins;
  FinPaint base = Paint(look, look.fins, look.finSpots, 1);
  FinPaint low = Paint(look, lower, look.finSpots, 1);
  const int n = static_cast<int>(e.size());
  AddSheet(out, root, edge, 0.008f, 3, [=](int i, int j, float u, float v) {
    return i > n / 2 ? low(i, j, u, v) : base(i, j, u, v);
  });
}

// The eel's fringe: one soft fin from the middle of the back, round the pointed tail, forward
// along the belly, growing as the body thins so the tail ends in a paddle.
void AddFringe(Mesh& out, const FishLook& look, const Body& b) {
  const float a = look.dorsalTo, c = look.analTo;
  const int nTop = 26, nBottom = 22, n = nTop + nBottom - 1;
  std::vector<Vec3> root, edge;
  for (int i = 0; i < n; ++i) {
    bool top = i < nTop;
    float t = top ? a * (1.0f - static_cast<float>(i) / (nTop - 1)) : c * static_cast<float>(i - nTop + 1) / (nBottom - 1);
    float start = top ? a : c;
    float grow = Mathf::SmoothStep(0.0f, 1.0f, (start - t) / 0.08f);
    float h = look.height * (top ? look.dorsalHeight : look.analHeight) * (0.35f + 0.65f * (1.0f - t / start)) * grow;
    h = std::max(h, look.height * 0.04f);
    // Near the tip the fringe turns from up (or down) to straight back.
    float w = Mathf::Clamp01(1.0f - t / 0.1f);
    float ud = top ? 1.0f : -1.0f;
    Vec3 dir = Vec3{0, ud * (1.0f - w), -w}.normalized();
    float surface = top ? b.Top(t) : b.Bottom(t);
    Vec3 r = b.At(t, 0, surface - ud * std::min(0.006f, 0.3f * b.HalfHeight(t)));
    if (t < 0.01f) r = b.At(0.0f, 0, 0) + Vec3{0, 0, 0.004f};
    root.push_back(r);
    edge.push_back(b.At(t, 0, surface) + dir * h + Vec3{0, 0, -0.1f * h});
  }
  AddSheet(out, root, edge, 0.004f, 2, Paint(look, look.fins, false));
}

// A paired fin in its own (z, y) plane, root at the origin running back along -z, edge out in +y.
void AddPairedFin(Mesh& out, const FishLook& look, float length, bool rounded, const Color& color, const Mat4& m) {
  const float l = length;
  std::vector<Vec2> e = rounded
                            ? std::vector<Vec2>{{-0.15f * l, 0.5f * l}, {-0.45f * l, 0.62f * l}, {-0.72f * l, 0.5f * l},
                                                {-0.8f * l, 0.28f * l}, {-0.6f * l, 0.08f * l}}
                            : std::vector<Vec2>{{-0.3f * l, 0.55f * l}, {-0.65f * l, 0.72f * l}, {-0.95f * l, 0.5f * l},
                                                {-1.0f * l, 0.3f * l}, {-0.7f * l, 0.08f * l}};
  float rootLen = rounded ? 0.35f * l : 0.3f * l;
  std::vector<Vec3> root, edge;
  for (size_t i = 0; i < e.size(); ++i) {
    root.push_back({0, 0, -rootLen * i / (e.size() - 1)});
    edge.push_back({0, e[i].y, e[i].x});
  }
  AddSheet(out, root, edge, 0.005f, 2, Paint(look, color, false), m);
}

void AddEye(Mesh& out, const FishLook& look, const Body& b, float side) {
  float t = 1.0f - b.HeadLength() * (0.4f + 0.25f * look.snout);
  float x = b.HalfWidth(t) * 0.82f;
  // Big eyes on a narrow head stop short of the middle so the two never meet inside it.
  float r = std::min((0.016f + look.height * 0.03f) * look.eyeSize, x * 0.8f);
  Vec3 p = b.At(t, side * x, b.HalfHeight(t) * (0.32f + look.flatHead * 0.25f));
  Mesh eye = MeshBuilder::Sphere(r, 10, 6, look.eye);
  out.Append(eye, MeshBuilder::Translate(p));
  Mesh pupil = MeshBuilder::Sphere(r * 0.6f, 8, 5, Color{0.05f, 0.05f, 0.06f, 1});
  out.Append(pupil, MeshBuilder::Translate(p + Vec3{side * r * 0.55f, 0, r * 0.1f}));
}

void AddBarbels(Mesh& out, const FishLook& look, const Body& b) {
  Color color = Color::Lerp(look.fins, look.belly, 0.3f);
  float thick = 0.004f + look.barbelLength * 0.012f;
  auto tube = [&](const std::vector<Vec3>& path) { out.Append(MeshBuilder::Tube(path, thick, 5, color, 0.0015f)); };
  if (look.barbelsUnderSnout) {
    // A row across the underside of the snout, in front of the mouth, hanging down.
    float t = 0.93f;
    for (int k = 0; k < look.barbels; ++k) {
      float x = (k - (look.barbels - 1) * 0.5f) * b.HalfWidth(t) * 0.35f;
      Vec3 root = b.At(t, x, b.Bottom(t) * 0.8f);
      std::vector<Vec3> path;
      for (int s = 0; s <= 4; ++s) {
        float f = s / 4.0f;
        path.push_back(root + Vec3{x * 0.3f * f, -look.barbelLength * f, -look.barbelLength * 0.3f * f * f});
      }
      tube(path);
    }
    return;
  }
  for (int i = 0; i < look.barbels; ++i) {
    float side = look.barbels == 1 ? 0.0f : (i % 2 == 0 ? 1.0f : -1.0f);
    int pair = i / 2;
    float len = look.barbelLength * (pair == 0 ? 1.0f : (look.barbelLength > 0.15f ? 0.22f : 0.6f));
    float t = 0.975f - pair * 0.012f;
    // A single barbel hangs from the chin; pairs start at the mouth corners and under the jaw.
    float y = look.barbels == 1 ? b.Bottom(t) * 0.85f : (pair == 0 ? b.Bottom(t) * 0.2f : b.Bottom(t) * 0.75f);
    Vec3 root = b.At(t, side * b.HalfWidth(t) * (pair == 0 ? 0.75f : 0.35f), y);
    std::vector<Vec3> path;
    for (int k = 0; k <= 5; ++k) {
      float f = k / 5.0f;
      path.push_back(root + Vec3{side * len * 0.45f * f, -len * 0.35f * f * f - 0.01f * f, -len * 0.8f * f});
    }
    tube(path);
  }
}

void AddScutes(Mesh& out, const FishLook& look, const Body& b) {
  // Bony plates: one row along the back, one along each flank and one along each side of the belly.
  Mesh plate = MeshBuilder::Cone(0.011f, 0.016f, 5, look.patternColor);
  for (int i = 0; i < look.patternCount; ++i) {
    float t = 0.1f + 0.68f * i / std::max(1, look.patternCount - 1);
    out.Append(plate, MeshBuilder::TRS(b.At(t, 0, b.Top(t) - 0.004f), {0, 0, 0}));
    for (float side : {-1.0f, 1.0f}) {
      out.Append(plate, MeshBuilder::TRS(b.At(t, side * b.HalfWidth(t) * 0.95f, b.HalfHeight(t) * 0.1f),
                                         {0, 0, -side * 90.0f}, {0.8f, 0.8f, 0.8f}));
      out.Append(plate, MeshBuilder::TRS(b.At(t, side * b.HalfWidth(t) * 0.7f, b.Bottom(t) * 0.8f),
                                         {0, 0, -side * 140.0f}, {0.6f, 0.6f, 0.6f}));
    }
  }
}

}  // namespace

Mesh BuildFishMesh(const FishLook& look, int patternSeed) {
  const bool fringe = look.tail == TailShape::Fringe;
  float tailLen = fringe ? 0.0f : 0.17f * look.tailSize;
  Body b{look, -0.5f + tailLen};
  std::vector<Spot> spots = MakeSpots(look, patternSeed);

  const int rows = look.sway > 0 ? 60 : 44, cols = 22;
  const bool pointedTail = look.stalk < 0.1f;
  std::vector<std::vector<Vec3>> rings;
  std::vector<std::vector<Color>> colors;
  // A flatter belly squares off the lower half of the cross-section.
  const float ex = 0.85f - 0.35f * look.flatBelly, ey = 1.0f - 0.45f * look.flatBelly;
  for (int r = 0; r < rows; ++r) {
    float t = static_cast<float>(r) / (rows - 1);
    float hw = b.HalfWidth(t), top = b.Top(t), bottom = b.Bottom(t);
    std::vector<Vec3> ring;
    std::vector<Color> col;
    if (r == rows - 1 || (r == 0 && pointedTail)) {
      ring.push_back(r == 0 ? b.At(0, 0, 0) : b.At(1, 0, -look.height * 0.03f));
      col.push_back(BodyColor(b, spots, t, 0, r, 0) * 0.8f);
    } else {
      for (int c = 0; c < cols; ++c) {
        float th = 2.0f * kPi * c / cols;
        float x = std::cos(th), y = std::sin(th);
        // Slightly squarer cross-section than an ellipse: fuller flanks.
        float sx = Mathf::Sign(x) * std::pow(std::fabs(x), y < 0 ? ex : 0.85f);
        float sy = y < 0 ? -std::pow(-y, ey) : y;
        ring.push_back(b.At(t, sx * hw, sy >= 0 ? sy * top : -sy * bottom));
        col.push_back(BodyColor(b, spots, t, y, r, c));
      }
    }
    rings.push_back(ring);
    colors.push_back(col);
  }
  Mesh fish = MeshBuilder::Loft(rings, colors);

  const Color lowerFins = Or(look.lowerFins, look.fins);
  // Median fins: tail, dorsal(s), anal, or the eel's single fringe.
  if (look.dorsal == DorsalKind::Fringe) {
    AddFringe(fish, look, b);
  } else {
    AddTail(fish, look, b);
    FinPaint first = Paint(look, look.fins, look.finSpots, 2);
    if (look.dorsalBlotch) {
      // The perch's black spot at the rear of the spiny fin.
      first = [first](int i, int j, float u, float v) {
        Color c = first(i, j, u, v);
        return u < 0.3f && v > 0.3f ? Color::Lerp(c, Color{0.06f, 0.06f, 0.07f, 1}, 0.85f) : c;
      };
    }
    AddMedianFin(fish, b, look.dorsalFrom, look.dorsalTo, look.dorsalHeight, look.dorsal, true, first);
    if (look.secondFrom < look.secondTo)
      AddMedianFin(fish, b, look.secondFrom, look.secondTo, look.secondHeight, look.secondDorsal, true,
                   Paint(look, look.fins, look.finSpots, 3));
    bool longAnal = look.analTo - look.analFrom > 0.25f;
    AddMedianFin(fish, b, look.analFrom, look.analTo, look.analHeight, longAnal ? DorsalKind::Rounded : DorsalKind::Soft,
                 false, Paint(look, lowerFins, false));
  }
  if (look.adipose) {
    std::vector<Vec3> root, edge;
    for (int i = 0; i < 5; ++i) {
      float t = 0.1f + 0.07f * i / 4.0f;
      float h = look.height * 0.11f * (0.15f + 0.85f * Arch(i / 4.0f, 0.6f));
      root.push_back(b.At(t, 0, b.Top(t) - 0.006f));
      edge.push_back(b.At(t, 0, b.Top(t) + h) + Vec3{0, 0, -0.5f * h});
    }
    AddSheet(fish, root, edge, 0.006f, 2, Paint(look, look.fins, false));
  }
  // Paired fins: pectorals behind the gills, pelvics under the belly, splayed outward.
  const bool roundFins = look.dorsal == DorsalKind::Rounded || look.dorsal == DorsalKind::Small || fringe;
  const float lp = (0.09f + look.height * 0.15f) * look.pectoralSize;
  for (float side : {-1.0f, 1.0f}) {
    float tp = b.GillAt() - 0.02f;
    Vec3 pp = fringe ? b.At(tp, side * b.HalfWidth(tp) * 0.9f, 0)
                     : b.At(tp, side * b.HalfWidth(tp) * 0.85f, b.Bottom(tp) * 0.45f);
    float splay = fringe ? 100.0f : 115.0f;
    AddPairedFin(fish, look, lp, roundFins, lowerFins, MeshBuilder::TRS(pp, {0, 0, side > 0 ? -splay : splay}));
    if (look.pelvicAt >= 0) {
      float tv = look.pelvicAt;
      Vec3 pv = b.At(tv, side * b.HalfWidth(tv) * 0.5f, b.Bottom(tv) * 0.85f);
      AddPairedFin(fish, look, lp * 0.75f, roundFins, lowerFins, MeshBuilder::TRS(pv, {0, 0, side > 0 ? -150.0f : 150.0f}));
    }
    AddEye(fish, look, b, side);
  }
  if (look.barbels > 0) AddBarbels(fish, look, b);
  if (look.pattern == FishPattern::Scutes) AddScutes(fish, look, b);
  MeshBuilder::Finish(fish);
  return fish;
}

Model FishModel(int fishId) {
  static std::map<int, MeshPtr> cache;
  int id = fishId < 0 ? 0 : fishId % FishKinds::Count();
  MeshPtr& mesh = cache[id];
  if (!mesh) mesh = MeshBuilder::Share(BuildFishMesh(FishKinds::Look(id), id), FishKinds::Look(id).key);
  Model m;
  m.name = std::string("Fish_") + FishKinds::Look(id).key;
  m.Add("Body", mesh, ArtMaterials::Glossy());
  return m;
}

}  // namespace FishBuilder
