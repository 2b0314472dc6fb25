/*
 * Draws the cup and the medals by stacking signed-distance shapes with UiArt's painter, and
 * registers them as sprites. The two icon functions paint a new picture whenever they are called;
 * caching comes in only through RegisterSprites, which hands them to ArtCache as factories. Darker
 * copies of the shapes go down before the lighter faces, so the order of the Layer calls matters.
 */
#include "art/tournament_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_cache.h"
#include "art/ui_art.h"
#include "platform/ui.h"

namespace TournamentArt {

using namespace UiArt;

namespace {
float Clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }

Color Gold(float y) { return Color::Lerp(Color{1.0f, 0.93f, 0.5f, 1}, Color{0.9f, 0.6f, 0.1f, 1}, Clamp01(y / 60)); }
}  // namespace

TexturePtr CupIcon() {
  return Paint(64, 64, 3, [](float x, float y) {
    Color c = Color::clear();
    const Color edge{0.55f, 0.36f, 0.04f, 1};
    // Handles: two rings at the sides of the bowl.
    float handles =
        std::min(std::fabs(CircleDistance(x, y, 15, 20, 8)) - 2.2f, std::fabs(CircleDistance(x, y, 49, 20, 8)) - 2.2f);
    // Subtracting 0.8 from the distance grows the shape by 0.8 px, so a dark edge stays visible
    // around the gold laid over it next.
    c = Layer(c, edge, Cover(handles - 0.8f));
    c = Layer(c, Gold(y), Cover(handles));
    // The bowl: a rounded cup, wide at the rim.
    float bowl = RoundedRectDistance(x, y, 32, 21, 15 - std::max(0.0f, y - 20) * 0.35f, 14, 9);
    // Taking the larger distance intersects the cup with the half-plane below y = 8, which cuts
    // the rim flat.
    if (y < 8) bowl = std::max(bowl, 8 - y);
    c = Layer(c, edge, Cover(bowl - 1.5f));
    c = Layer(c, Gold(y), Cover(bowl));
    // Shine on the bowl.
    float shine = RoundedRectDistance(x, y, 25, 19, 2.5f, 8, 2.5f);
    c = Layer(c, Color{1, 1, 1, 0.55f}, Cover(shine));
    // Stem and stand.
    float stem = RoundedRectDistance(x, y, 32, 40, 4, 6, 2);
    float stand = RoundedRectDistance(x, y, 32, 53, 14, 5, 3);
    float base = std::min(stem, stand);
    c = Layer(c, edge, Cover(base - 1.5f));
    c = Layer(c, Gold(y), Cover(base));
    return c;
  });
}

TexturePtr MedalIcon(int place) {
  // Any place other than 1 or 2 gets the bronze face.
  Color face = place == 1   ? Color{1.0f, 0.84f, 0.3f, 1}
               : place == 2 ? Color{0.86f, 0.88f, 0.92f, 1}
                            : Color{0.86f, 0.55f, 0.3f, 1};
  return Paint(64, 64, 3, [face, place](float x, float y) {
    Color c = Color::clear();
    // Ribbon.
    float ribbon = std::min(RoundedRectDistance(x, y, 24, 12, 6, 12, 2), RoundedRectDistance(x, y, 40, 12, 6, 12, 2));
    c = Layer(c, Color{0.2f, 0.42f, 0.78f, 1}, Cover(ribbon));
    float disc = CircleDistance(x, y, 32, 38, 21);
    c = Layer(c, (face * 0.6f).WithAlpha(1), Cover(disc));
    c = Layer(c, Color::Lerp(face, face * 0.8f, Clamp01((y - 18) / 40)).WithAlpha(1), Cover(disc + 2.5f));
    // One notch per place.
    for (int i = 0; i < place; ++i) {
      // Centres the row of notches on x = 32: place 3 gives 23, 32 and 41, place 2 gives 27.5 and
      // 36.5.
      float px = 32 + (i - (place - 1) * 0.5f) * 9;
      c = Layer(c, (face * 0.55f).WithAlpha(1), Cover(RoundedRectDistance(x, y, px, 38, 2.5f, 9, 1.5f)));
    }
    return c;
  });
}

void RegisterSprites() {
  auto reg = [](const std::string& name, const std::function<TexturePtr()>& make) {
    // A sprite already registered is kept, and its factory is not run.
    if (FindSprite(name)) return;
    SpritePtr s = SpriteFromTexture(name, ArtCache::Texture("tournament:" + name, make));
    s->pivot = {0.5f, 0.5f};
    RegisterSprite(s);
  };
  reg("tournament_cup", [] { return CupIcon(); });
  for (int p = 1; p <= 3; ++p) reg("tournament_medal_" + std::to_string(p), [p] { return MedalIcon(p); });
}

}  // namespace TournamentArt
