#include "art/fish_builder.h"

#include <cmath>
#include <map>

#include "art/art_rng.h"
#include "art/mesh_builder.h"

namespace FishBuilder {
namespace {

struct BodyShape {
  const FishLook& look;
  float zTail;  // where the body meets the tail fin
  float Z(float t) const { return zTail + t * (0.5f - zTail); }
  float Shape(float t) const {
    float peak = look.peakAt;
    if (t < peak) {
      float a = t / peak;
      return look.stalk + (1.0f - look.stalk) * std::pow(std::sin(a * Mathf::PI * 0.5f), 1.4f);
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
  float Top(float t) const { return HalfHeight(t) * 1.06f; }
  float Bottom(float t) const { return -HalfHeight(t) * 0.94f; }
};

struct Spot {
  float t, yn, radius;
  bool red;
};

Color BodyColor(const FishLook& look, const std::vector<Spot>& spots, float t, float yn, float side) {
  // Counter-shading: dark back, bright flank, pale belly.
  Color c = look.side;
  if (yn > 0.15f) c = Color::Lerp(look.side, look.back, Mathf::SmoothStep(0, 1, (yn - 0.15f) / 0.75f));
  if (yn < -0.1f) c = Color::Lerp(look.side, look.belly, Mathf::SmoothStep(0, 1, (-yn - 0.1f) / 0.6f));
  switch (look.pattern) {
    case FishPattern::Bars: {
      if (t > 0.12f && t < 0.82f && yn > -0.45f) {
        float x = (t - 0.12f) / 0.7f * look.patternCount;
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
    case FishPattern::Scutes:
      c = Color::Lerp(c, look.patternColor, Mathf::Clamp01(1.0f - std::fabs(yn - 0.1f) / 0.06f) * 0.5f);
      break;
    default:
      for (const Spot& s : spots) {
        float dt = (t - s.t) * 2.4f, dy = (yn - s.yn) * 0.55f * look.height / 0.2f;
        float d = std::sqrt(dt * dt + dy * dy) / s.radius;
        if (d < 1.0f) {
          Color sc = s.red ? Color{0.78f, 0.2f, 0.14f, 1} : look.patternColor;
          c = Color::Lerp(c, sc, Mathf::Clamp01((1.0f - d) * 2.5f) * 0.85f);
        }
      }
      break;
  }
  (void)side;
  // Gill cover edge and a dark mouth line.
  c = Color::Lerp(c, c * 0.72f, Mathf::Clamp01(1.0f - std::fabs(t - 0.83f) / 0.012f) * (yn < 0.7f ? 1.0f : 0.0f));
  if (t > 0.965f && std::fabs(yn + 0.1f) < 0.12f) c = c * 0.55f;
  c.a = 1;
  return c;
}

std::vector<Spot> MakeSpots(const FishLook& look, int patternSeed) {
  std::vector<Spot> spots;
  ArtRng rng(static_cast<uint64_t>(patternSeed) + 101);
  bool anySpots = look.pattern == FishPattern::LightSpots || look.pattern == FishPattern::DarkSpots ||
                  look.pattern == FishPattern::RedSpots || look.pattern == FishPattern::Mottled;
  if (!anySpots) return spots;
  for (int i = 0; i < look.patternCount; ++i) {
    Spot s;
    s.t = rng.Range(0.08f, 0.9f);
    float lo = look.pattern == FishPattern::DarkSpots ? 0.05f : -0.45f;
    s.yn = rng.Range(lo, 0.95f);
    s.radius = look.pattern == FishPattern::Mottled ? rng.Range(0.07f, 0.13f) : rng.Range(0.035f, 0.055f);
    s.red = look.pattern == FishPattern::RedSpots && (i % 4 == 0) && s.yn < 0.5f;
    spots.push_back(s);
  }
  return spots;
}

// A thin fin whose outline is given in the body's (z, y) side plane, placed by m.
void AddFin(Mesh& out, const std::vector<Vec2>& outlineZY, float thickness, const Color& color, const Mat4& m) {
  Mesh fin = MeshBuilder::Extrude(outlineZY, thickness, color);
  // Outline x runs along the body's z, extrusion across the body (x).
  Mat4 toSide = MeshBuilder::TRS(Vec3::zero(), {0, -90, 0});
  out.Append(fin, m * toSide);
}

std::vector<Vec2> TailOutline(const FishLook& look, const BodyShape& b) {
  float z0 = b.zTail + 0.03f;
  float sh = b.HalfHeight(0.0f);
  float tl = b.zTail + 0.5f;
  float tipZ = -0.5f;
  float th = std::max(sh * 1.4f, look.height * 0.42f * look.tailSize);
  switch (look.tail) {
    case TailShape::Forked:
      return {{z0, sh}, {b.zTail - tl * 0.3f, sh + (th - sh) * 0.55f}, {tipZ, th}, {b.zTail - tl * 0.45f, 0},
              {tipZ, -th}, {b.zTail - tl * 0.3f, -sh - (th - sh) * 0.55f}, {z0, -sh}};
    case TailShape::Notched:
      return {{z0, sh}, {tipZ, th * 0.9f}, {b.zTail - tl * 0.75f, 0}, {tipZ, -th * 0.9f}, {z0, -sh}};
    case TailShape::Square:
      return {{z0, sh}, {tipZ + 0.01f, th * 0.85f}, {tipZ, th * 0.4f}, {tipZ + tl * 0.06f, 0}, {tipZ, -th * 0.4f},
              {tipZ + 0.01f, -th * 0.85f}, {z0, -sh}};
    case TailShape::Rounded: {
      std::vector<Vec2> o{{z0, sh}};
      for (int i = 0; i <= 8; ++i) {
        float a = Mathf::PI * (0.5f - i / 8.0f) * 0.8f;
        o.push_back({b.zTail - tl * 0.2f - std::cos(a) * tl * 0.8f, std::sin(a) * th * 0.75f});
      }
      o.push_back({z0, -sh});
      return o;
    }
    case TailShape::EelTip:
      return {{z0, sh * 1.2f}, {tipZ, 0}, {z0, -sh * 1.2f}};
    case TailShape::Shark:
      return {{z0, sh}, {tipZ - 0.02f, th * 1.25f}, {tipZ + tl * 0.25f, th * 0.7f}, {b.zTail - tl * 0.4f, -th * 0.2f},
              {tipZ + tl * 0.45f, -th * 0.65f}, {z0, -sh}};
  }
  return {};
}

void AddDorsal(Mesh& out, const FishLook& look, const BodyShape& b, float from, float to, DorsalKind kind,
               const Color& color) {
  float h = look.dorsalHeight * look.height;
  if (kind == DorsalKind::Small) h *= 0.6f;
  std::vector<Vec2> o;
  float z1 = b.Z(from), z2 = b.Z(to);
  o.push_back({z1, b.Top(from) - 0.02f});
  o.push_back({z2, b.Top(to) - 0.02f});
  if (kind == DorsalKind::Spiny) {
    // Spines along the top edge: tallest in front.
    const int n = 6;
    for (int i = 0; i <= n; ++i) {
      float f = 1.0f - static_cast<float>(i) / n;  // front to back
      float t = from + (to - from) * f;
      float top = b.Top(t) + h * (0.45f + 0.55f * std::sin(f * Mathf::PI * 0.5f + 0.4f));
      o.push_back({b.Z(t) - 0.004f, top});
      if (i < n) o.push_back({b.Z(t) - (z2 - z1) / n * 0.5f, top - h * 0.28f});
    }
  } else if (kind == DorsalKind::Sail) {
    for (int i = 0; i <= 8; ++i) {
      float f = 1.0f - static_cast<float>(i) / 8;
      float t = from + (to - from) * f;
      float top = b.Top(t) + h * (0.35f + 0.65f * std::sin((1.0f - f) * Mathf::PI * 0.6f + 0.3f));
      o.push_back({b.Z(t), top});
    }
    o.push_back({b.Z(from) - 0.06f, b.Top(from) + h * 0.35f});
  } else {
    o.push_back({z2 - 0.01f, b.Top(to) + h});
    o.push_back({z1 - (z2 - z1) * 0.25f, b.Top(from) + h * 0.35f});
  }
  AddFin(out, o, 0.006f, color, Mat4::Identity());
}

void AddEye(Mesh& out, const FishLook& look, const BodyShape& b, float side) {
  float t = 1.0f - 0.075f - look.snout * 0.06f - look.flatHead * 0.02f;
  float r = 0.016f + look.height * 0.03f;
  Vec3 p{side * b.HalfWidth(t) * 0.82f, b.HalfHeight(t) * (0.32f + look.flatHead * 0.25f), b.Z(t)};
  Mesh eye = MeshBuilder::Sphere(r, 12, 8, look.eye);
  out.Append(eye, MeshBuilder::Translate(p));
  Mesh pupil = MeshBuilder::Sphere(r * 0.6f, 10, 6, Color{0.05f, 0.05f, 0.06f, 1});
  out.Append(pupil, MeshBuilder::Translate(p + Vec3{side * r * 0.55f, 0, r * 0.1f}));
}

}  // namespace

Mesh BuildFishMesh(const FishLook& look, int patternSeed) {
  float tailLen = look.tail == TailShape::EelTip ? 0.03f : 0.17f * look.tailSize;
  BodyShape b{look, -0.5f + tailLen};
  std::vector<Spot> spots = MakeSpots(look, patternSeed);

  const int rows = 44, cols = 22;
  std::vector<std::vector<Vec3>> rings;
  std::vector<std::vector<Color>> colors;
  for (int r = 0; r < rows; ++r) {
    float t = static_cast<float>(r) / (rows - 1);
    float hw = b.HalfWidth(t), top = b.Top(t), bottom = b.Bottom(t);
    std::vector<Vec3> ring;
    std::vector<Color> col;
    if (r == rows - 1) {
      ring.push_back({0, (top + bottom) * 0.5f - look.height * 0.04f, 0.5f});
      col.push_back(BodyColor(look, spots, 1.0f, 0, 0) * 0.8f);
    } else {
      for (int c = 0; c < cols; ++c) {
        float th = 6.28318530718f * c / cols;
        float x = std::cos(th), y = std::sin(th);
        // Slightly squarer cross-section than an ellipse: fuller flanks.
        float sx = Mathf::Sign(x) * std::pow(std::fabs(x), 0.85f);
        ring.push_back({sx * hw, y >= 0 ? y * top : -y * bottom, b.Z(t)});
        col.push_back(BodyColor(look, spots, t, y, x));
      }
    }
    rings.push_back(ring);
    colors.push_back(col);
  }
  Mesh fish = MeshBuilder::Loft(rings, colors);

  // Fins and tail.
  AddFin(fish, TailOutline(look, b), 0.008f, look.fins, Mat4::Identity());
  if (look.secondDorsal) {
    float mid = look.dorsalFrom + (look.dorsalTo - look.dorsalFrom) * 0.5f;
    AddDorsal(fish, look, b, mid, look.dorsalTo, look.dorsal, look.fins);
    AddDorsal(fish, look, b, look.dorsalFrom, mid - 0.02f, DorsalKind::Soft, look.fins);
  } else {
    AddDorsal(fish, look, b, look.dorsalFrom, look.dorsalTo, look.dorsal, look.fins);
  }
  if (look.adipose) {
    float t = 0.13f;
    AddFin(fish, {{b.Z(t - 0.04f), b.Top(t - 0.04f) - 0.01f}, {b.Z(t + 0.03f), b.Top(t + 0.03f) - 0.01f},
                  {b.Z(t - 0.02f), b.Top(t) + look.height * 0.12f}},
           0.006f, look.fins, Mat4::Identity());
  }
  {
    float h = look.height * (look.pattern == FishPattern::Mottled ? 0.2f : 0.3f);
    float z1 = b.Z(look.analFrom), z2 = b.Z(look.analTo);
    AddFin(fish, {{z1, b.Bottom(look.analFrom) + 0.02f}, {z2, b.Bottom(look.analTo) + 0.02f},
                  {z2 - 0.01f, b.Bottom(look.analTo) - h}, {z1 - 0.03f, b.Bottom(look.analFrom) - h * 0.4f}},
           0.006f, look.lowerFins, Mat4::Identity());
  }
  // Paired fins: pectorals behind the gills, pelvics under the belly, splayed outward.
  for (float side : {-1.0f, 1.0f}) {
    float tp = 0.76f, tv = 0.5f;
    float lp = 0.09f + look.height * 0.15f;
    std::vector<Vec2> pect{{0.0f, 0.0f}, {-0.02f, 0.0f}, {-lp, lp * 0.45f}, {-lp * 0.55f, lp * 0.7f}};
    Vec3 pp{side * b.HalfWidth(tp) * 0.85f, b.Bottom(tp) * 0.45f, b.Z(tp)};
    AddFin(fish, pect, 0.005f, look.lowerFins, MeshBuilder::TRS(pp, {0, 0, side > 0 ? -115.0f : 115.0f}));
    std::vector<Vec2> pelv{{0.0f, 0.0f}, {-0.02f, 0.0f}, {-lp * 0.8f, lp * 0.4f}, {-lp * 0.4f, lp * 0.55f}};
    Vec3 pv{side * b.HalfWidth(tv) * 0.5f, b.Bottom(tv) * 0.85f, b.Z(tv)};
    AddFin(fish, pelv, 0.005f, look.lowerFins, MeshBuilder::TRS(pv, {0, 0, side > 0 ? -150.0f : 150.0f}));
    AddEye(fish, look, b, side);
  }
  // Barbels hang from the mouth corners and sweep back.
  for (int i = 0; i < look.barbels; ++i) {
    float side = i % 2 == 0 ? 1.0f : -1.0f;
    int pair = i / 2;
    float len = look.barbelLength * (pair == 0 ? 1.0f : 0.45f);
    if (look.barbels == 1) side = 0;
    float t = 0.975f - pair * 0.01f;
    Vec3 root{side * b.HalfWidth(t) * 0.7f, b.Bottom(t) * (pair == 0 ? 0.2f : 0.7f), b.Z(t)};
    std::vector<Vec3> path;
    for (int k = 0; k <= 5; ++k) {
      float f = k / 5.0f;
      path.push_back(root + Vec3{side * len * 0.6f * f, -len * 0.35f * f * f - 0.01f * f, -len * 0.7f * f});
    }
    fish.Append(MeshBuilder::Tube(path, 0.0045f, 5, look.fins * 0.9f, 0.0015f));
  }
  if (look.pattern == FishPattern::Scutes) {
    // Bony plates: one row along the back and one along each flank.
    for (int i = 0; i < look.patternCount; ++i) {
      float t = 0.1f + 0.68f * i / std::max(1, look.patternCount - 1);
      Color sc = look.patternColor;
      Mesh plate = MeshBuilder::Cone(0.011f, 0.016f, 6, sc);
      fish.Append(plate, MeshBuilder::TRS({0, b.Top(t) - 0.004f, b.Z(t)}, {0, 0, 0}));
      for (float side : {-1.0f, 1.0f})
        fish.Append(plate, MeshBuilder::TRS({side * b.HalfWidth(t) * 0.95f, b.HalfHeight(t) * 0.1f, b.Z(t)},
                                            {0, 0, -side * 90.0f}, {0.8f, 0.8f, 0.8f}));
    }
  }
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
