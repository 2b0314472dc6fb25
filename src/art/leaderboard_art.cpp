/*
 * Paints a gold cup from distances to simple shapes, layered from back to front, and registers the
 * picture, kept in a static pointer after the first request, as the sprite "trophy".
 */
#include "art/leaderboard_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_cache.h"
#include "art/ui_art.h"
#include "platform/ui.h"

namespace LeaderboardArt {

using namespace UiArt;

TexturePtr TrophyIcon() {
  static TexturePtr cached = ArtCache::Texture("leaderboard:trophy", [] { return Paint(64, 64, 3, [](float x, float y) {
    Color c = Color::clear();
    const Color dark{0.62f, 0.42f, 0.06f, 1};
    const Color face = Color::Lerp(Color{1.0f, 0.9f, 0.42f, 1}, Color{0.93f, 0.64f, 0.1f, 1}, std::clamp(y / 44, 0.0f, 1.0f));
    // Handles: two rings at the cup's sides.
    float handles = std::min(std::fabs(CircleDistance(x, y, 15, 20, 8)) - 2.2f, std::fabs(CircleDistance(x, y, 49, 20, 8)) - 2.2f);
    c = Layer(c, dark, Cover(handles));
    // The bowl: a half disc under a flat rim.
    float bowl = CircleDistance(x, y, 32, 14, 18);
    // Cuts the disc flat along y = 10: at y = 4 the distance becomes at least 6, so what lies
    // above the rim counts as outside.
    if (y < 10) bowl = std::max(bowl, 10 - y);
    // The dark shape reaches 1.5 px beyond the bowl and the gold stops 0.5 px inside it, which
    // leaves an outline 2 px wide.
    c = Layer(c, dark, Cover(bowl - 1.5f));
    c = Layer(c, face, Cover(bowl + 0.5f));
    // Stem and stand.
    float stem = RoundedRectDistance(x, y, 32, 40, 4, 6, 1.5f);
    float stand = RoundedRectDistance(x, y, 32, 52, 14, 5, 2.5f);
    c = Layer(c, dark, Cover(std::min(stem, stand)));
    c = Layer(c, face, Cover(std::min(stem, stand) + 1.5f));
    // A shine on the bowl.
    c = Layer(c, Color{1, 1, 1, 0.55f}, Cover(RoundedRectDistance(x, y, 24, 20, 2.5f, 6, 2.5f)));
    return c;
  }); });
  return cached;
}

void RegisterSprites() {
  if (FindSprite("trophy")) return;
  SpritePtr s = SpriteFromTexture("trophy", TrophyIcon());
  s->pivot = {0.5f, 0.5f};
  RegisterSprite(s);
}

}  // namespace LeaderboardArt
