/*
 * Paints the quest icons from distance functions and registers them as sprites. Each icon function
 * keeps its texture in a static slot, which Once fills through ArtCache on first use. Inside a
 * picture, Circle and Segment give distances in pixels, Cover turns them into an edge and Layer
 * blends the colour on top. y grows downward.
 */
#include "art/quest_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_cache.h"
#include "art/ui_art.h"
#include "platform/ui.h"

namespace QuestArt {

namespace {

// The edge is one pixel wide: a distance of -0.5 or less covers fully, 0 covers half and 0.5 or
// more nothing.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// Distance from (x, y) to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  // t is the nearest point's place along the segment, clamped so that the ends come out round. The
  // two ends must differ, or this divides by zero.
  float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - ax - dx * t, y - ay - dy * t);
}
Color Layer(const Color& under, const Color& top, float cover) { return UiArt::Over(top.WithAlpha(top.a * cover), under); }

TexturePtr Once(TexturePtr& slot, const char* key, TexturePtr (*make)()) {
  // A null result leaves the slot empty, so the next call asks again. make is a plain function
  // pointer, so the lambdas passed in cannot capture anything.
  if (!slot) slot = ArtCache::Texture(std::string("quest:") + key, make);
  return slot;
}

}  // namespace

TexturePtr DoneIcon() {
  static TexturePtr t;
  return Once(t, "done", [] {
    return UiArt::Paint(64, 64, 3, [](float x, float y) {
      Color c = Layer(Color::clear(), Color{0.1f, 0.35f, 0.12f, 1}, Cover(Circle(x, y, 32, 32, 30)));
      c = Layer(c, Color{0.35f, 0.78f, 0.3f, 1}, Cover(Circle(x, y, 32, 32, 27)));
      // Two strokes meet at (28, 43); taking 4.5 off the distance makes them 9 px wide.
      float tick = std::min(Segment(x, y, 18, 33, 28, 43), Segment(x, y, 28, 43, 46, 22)) - 4.5f;
      return Layer(c, Color::white(), Cover(tick));
    });
  });
}

TexturePtr OpenIcon() {
  static TexturePtr t;
  return Once(t, "open", [] {
    return UiArt::Paint(64, 64, 3, [](float x, float y) {
      Color c = Layer(Color::clear(), Color{0, 0, 0, 0.25f}, Cover(Circle(x, y, 32, 32, 27)));
      return Layer(c, Color{0.85f, 0.9f, 0.95f, 1}, Cover(std::fabs(Circle(x, y, 32, 32, 25)) - 3));
    });
  });
}

TexturePtr ClockIcon() {
  static TexturePtr t;
  return Once(t, "clock", [] {
    return UiArt::Paint(64, 64, 3, [](float x, float y) {
      Color c = Layer(Color::clear(), Color::white(), Cover(std::fabs(Circle(x, y, 32, 32, 25)) - 4));
      float hands = std::min(Segment(x, y, 32, 32, 32, 16), Segment(x, y, 32, 32, 43, 38)) - 3;
      c = Layer(c, Color::white(), Cover(hands));
      return Layer(c, Color::white(), Cover(Circle(x, y, 32, 4, 5)));
    });
  });
}

TexturePtr PinIcon() {
  static TexturePtr t;
  return Once(t, "pin", [] {
    return UiArt::Paint(64, 80, 3, [](float x, float y) {
      // A disc with a point: the union of a circle and a triangle below it.
      float disc = Circle(x, y, 32, 30, 27);
      float tip = std::max(std::fabs(x - 32) - (78 - y) * 0.42f, y - 78);
      // The triangle widens upward without end, so it is cut off at y = 40. There it is about 16
      // px to each side, still within the disc's 25.
      if (y < 40) tip = 1e3f;
      float shape = std::min(disc, tip);
      Color c = Layer(Color::clear(), Color{0, 0, 0, 0.45f}, Cover(shape - 1.5f));
      return Layer(c, Color::white(), Cover(shape + 1.5f));
    });
  });
}

TexturePtr FloatIcon() {
  static TexturePtr t;
  return Once(t, "float", [] {
    return UiArt::Paint(64, 64, 3, [](float x, float y) {
      Color c = Color::clear();
      float stem = std::max(std::fabs(x - 32) - 2.5f, std::fabs(y - 16) - 12);
      c = Layer(c, Color{0.15f, 0.15f, 0.18f, 1}, Cover(stem));
      // This ellipse distance is in units of its radii; the factor 11 below brings it back to
      // roughly pixels for Cover.
      float body = std::hypot((x - 32) / 11, (y - 36) / 14) - 1;
      bool top = y < 36;
      c = Layer(c, top ? Color{0.95f, 0.25f, 0.18f, 1} : Color::white(), Cover(body * 11));
      float water = std::fabs(y - 46 - 2 * std::sin(x * 0.35f)) - 2;
      // Breaks the water line around the body, which reaches 11 px to each side.
      if (std::fabs(x - 32) < 14) water = 1e3f;
      return Layer(c, Color{0.55f, 0.8f, 1.0f, 1}, Cover(water));
    });
  });
}

void RegisterSprites() {
  auto reg = [](const char* name, const TexturePtr& tex) {
    if (FindSprite(name)) return;
    SpritePtr s = SpriteFromTexture(name, tex);
    s->pivot = {0.5f, 0.5f};
    RegisterSprite(s);
  };
  // The icon is fetched before reg looks up the name, so repeated calls stay cheap through the
  // static slots.
  reg("quest_done", DoneIcon());
  reg("quest_open", OpenIcon());
  reg("quest_clock", ClockIcon());
  reg("quest_pin", PinIcon());
  reg("quest_float", FloatIcon());
}

}  // namespace QuestArt
