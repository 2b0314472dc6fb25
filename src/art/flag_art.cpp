#include "art/flag_art.h"

#include <cmath>
#include <map>

#include "art/art_cache.h"
#include "art/ui_art.h"
#include "platform/ui.h"

namespace FlagArt {

namespace {

constexpr int kW = 96, kH = 64;

Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

// Distance from (x, y) to the line through (ax, ay) and (bx, by).
float LineDistance(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float len = std::sqrt(dx * dx + dy * dy);
  return std::fabs((x - ax) * dy - (y - ay) * dx) / (len > 0 ? len : 1);
}

// Which side of the line from (ax, ay) to (bx, by) the point is on.
float Side(float x, float y, float ax, float ay, float bx, float by) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); }

Color UnionFlag(float x, float y) {
  const Color blue = Rgb(1, 33, 105), red = Rgb(200, 16, 46), white = Color::white();
  const float w = kW, h = kH;
  Color c = blue;
  float d1 = LineDistance(x, y, 0, 0, w, h), d2 = LineDistance(x, y, 0, h, w, 0);
  if (std::min(d1, d2) < h * 0.1f) c = white;
  // Red diagonals sit off-centre, clockwise, as on the real flag.
  bool upperLeft = x < w / 2, upper = y < h / 2;
  float red1 = Side(x, y, 0, 0, w, h), red2 = Side(x, y, 0, h, w, 0);
  if (d1 < h * 0.045f && ((upperLeft && upper && red1 < 0) || (!upperLeft && !upper && red1 > 0))) c = red;
  if (d2 < h * 0.045f && ((!upperLeft && upper && red2 < 0) || (upperLeft && !upper && red2 > 0))) c = red;
  if (std::fabs(x - w / 2) < h * 0.17f || std::fabs(y - h / 2) < h * 0.17f) c = white;
  if (std::fabs(x - w / 2) < h * 0.1f || std::fabs(y - h / 2) < h * 0.1f) c = red;
  return c;
}

bool InStar(float x, float y, float cx, float cy, float r) {
  // A five-pointed star as the union of its inner pentagon and five tips, by angle.
  float dx = x - cx, dy = cy - y;
  float rr = std::sqrt(dx * dx + dy * dy);
  if (rr > r) return false;
  float a = std::atan2(dx, dy);  // 0 points up
  const float sector = 2.0f * 3.14159265f / 5.0f;
  float t = std::fmod(a + 10 * sector + sector / 2, sector) - sector / 2;  // -sector/2..sector/2 from a tip
  const float inner = r * 0.382f;
  // Edge from the tip (angle 0, radius r) to the notch (angle sector/2, radius inner).
  float tipX = 0, tipY = r;
  float nX = inner * std::sin(sector / 2), nY = inner * std::cos(sector / 2);
  float px = rr * std::sin(std::fabs(t)), py = rr * std::cos(std::fabs(t));
  return (nX - tipX) * (py - tipY) - (nY - tipY) * (px - tipX) <= 0;
}

Color FlagColor(const std::string& code, float x, float y) {
  const float w = kW, h = kH;
  if (code == "en") return UnionFlag(x, y);
  if (code == "pl") return y < h / 2 ? Color::white() : Rgb(220, 20, 60);
  if (code == "ru") return y < h / 3 ? Color::white() : (y < 2 * h / 3 ? Rgb(0, 57, 166) : Rgb(213, 43, 30));
  if (code == "es") return (y < h / 4 || y >= 3 * h / 4) ? Rgb(170, 21, 27) : Rgb(241, 191, 0);
  if (code == "de") return y < h / 3 ? Rgb(20, 20, 20) : (y < 2 * h / 3 ? Rgb(221, 0, 0) : Rgb(255, 206, 0));
  if (code == "fr") return x < w / 3 ? Rgb(0, 35, 149) : (x < 2 * w / 3 ? Color::white() : Rgb(237, 41, 57));
  if (code == "it") return x < w / 3 ? Rgb(0, 146, 70) : (x < 2 * w / 3 ? Color::white() : Rgb(206, 43, 55));
  if (code == "no") {
    // A blue cross edged in white on red, its upright nearer the hoist.
    float cx = w * 0.36f, cy = h / 2;
    float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
    if (dx < h * 0.07f || dy < h * 0.07f) return Rgb(0, 32, 91);
    if (dx < h * 0.14f || dy < h * 0.14f) return Color::white();
    return Rgb(186, 12, 47);
  }
  if (code == "vi") return InStar(x, y, w / 2, h / 2, h * 0.3f) ? Rgb(255, 255, 0) : Rgb(218, 37, 29);
  return Rgb(150, 150, 150);
}

}  // namespace

const std::vector<std::string>& Codes() {
  static const std::vector<std::string> codes = {"en", "pl", "ru", "es", "de", "fr", "it", "vi"};
  return codes;
}

TexturePtr Flag(const std::string& code) {
  return ArtCache::Texture("flag:" + code, [&] {
  return UiArt::Paint(kW, kH, 3, [&](float x, float y) {
    float d = UiArt::RoundedRectDistance(x, y, kW / 2.0f, kH / 2.0f, kW / 2.0f - 1, kH / 2.0f - 1, 5);
    if (d > 0.5f) return Color::clear();
    Color c = FlagColor(code, x, y);
    // A thin dark rim keeps white stripes visible on light backgrounds.
    if (d > -1.2f) c = UiArt::Over(Color{0, 0, 0, 0.35f}, c);
    return c.WithAlpha(std::min(1.0f, 0.5f - d));
  });
  });
}

void RegisterFlagSprite(const std::string& code) {
  std::string name = "flag_" + code;
  if (code.empty() || FindSprite(name)) return;
  SpritePtr s = SpriteFromTexture(name, Flag(code));
  s->pivot = {0.5f, 0.5f};
  RegisterSprite(s);
}

void RegisterFlagSprites() {
  for (const std::string& code : Codes()) RegisterFlagSprite(code);
}

}  // namespace FlagArt
