#include "art/pointer_hand_art.h"

#include <algorithm>
#include <cmath>

#include "art/art_cache.h"
#include "art/ui_art.h"
#include "platform/ui.h"

namespace PointerHandArt {

namespace {

// Distance from p to the segment a-b, less radius r: a rounded finger.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 ab = b - a, ap = p - a;
  float t = Mathf::Clamp01(Vec2::Dot(ap, ab) / std::max(1e-6f, Vec2::Dot(ab, ab)));
  return (ap - ab * t).magnitude() - r;
}

// The hand's outline in picture units (0..1 across, y down), negative inside.
struct Shape {
  float skin, cuff, knuckles;
};
Shape HandAt(Vec2 p) {
  const float index = Capsule(p, {kTipX, 0.09f}, {kTipX, 0.55f}, 0.082f);
  const float palm = UiArt::RoundedRectDistance(p.x, p.y, 0.54f, 0.7f, 0.24f, 0.17f, 0.11f);
  const float thumb = Capsule(p, {0.3f, 0.74f}, {0.16f, 0.6f}, 0.068f);
  float folded = 1e9f;
  const Vec2 knuckles[] = {{0.5f, 0.54f}, {0.63f, 0.56f}, {0.75f, 0.6f}};
  for (Vec2 k : knuckles) folded = std::min(folded, Capsule(p, k, k + Vec2(0, 0.08f), 0.07f));
  Shape s;
  s.skin = std::min({index, palm, thumb, folded});
  s.cuff = UiArt::RoundedRectDistance(p.x, p.y, 0.55f, 0.92f, 0.22f, 0.065f, 0.04f);
  s.knuckles = folded;
  return s;
}

float Smooth01(float x) {
  x = Mathf::Clamp01(x);
  return x * x * (3 - 2 * x);
}

Vec2 RestPosition(const RectTransform& rt) { return rt.anchoredPosition(); }

// Poses the hand by blending toward its own pose (offset, scale) by weight.
void Pose(GameObject& go, Vec2 offset, float scale, float weight) {
  RectTransform* rt = go.GetComponent<RectTransform>();
  if (!rt) return;
  Vec2 from = RestPosition(*rt);
  rt->SetAnchoredPosition(Vec2::Lerp(from, offset, weight));
  float s = Mathf::Lerp(go.transform.localScale.x, scale, weight);
  go.transform.localScale = {s, s, 1};
}

// The ring spreading out under the fingertip after a press; hidden when alpha is 0.
void Ripple(GameObject& go, float grow, float alpha) {
  Transform* t = go.transform.Find(kRippleName);
  if (!t) return;
  GameObject* r = t->gameObject();
  if (Image* img = r->GetComponent<Image>()) img->color.a = alpha;
  float s = 0.3f + 1.1f * grow;
  r->transform.localScale = {s, s, 1};
}

AnimationClipPtr Clip(const char* name, float length, ClipFunction fn) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = true;
  c->sample = std::move(fn);
  return c;
}

}  // namespace

TexturePtr Hand(int width, int height) {
  const float w = static_cast<float>(width);
  const float px = 1.0f / w;  // one pixel in picture units
  const Color outline(0.33f, 0.18f, 0.1f, 1), skinTop(1.0f, 0.87f, 0.74f, 1), skinBottom(0.96f, 0.72f, 0.56f, 1);
  const Color cuffTop(0.3f, 0.62f, 0.95f, 1), cuffBottom(0.16f, 0.4f, 0.78f, 1), shadow(0, 0, 0, 0.28f);
  return UiArt::Paint(width, height, 3, [=](float x, float y) {
    const Vec2 p(x / w, y / w);  // both axes in units of the width, y down
    Color c(0, 0, 0, 0);
    // A soft shadow below and to the right, so the hand stands off any background.
    Shape sh = HandAt(p - Vec2(0.035f, 0.03f));
    float shadowD = std::min(sh.skin, sh.cuff);
    c = UiArt::Layer(c, shadow, UiArt::Cover(shadowD / px, 5.0f));
    Shape s = HandAt(p);
    // Cuff under the skin, then the outline, then the skin with a gentle top light.
    c = UiArt::Layer(c, outline, UiArt::Cover(s.cuff / px - 4.5f));
    c = UiArt::Layer(c, Color::Lerp(cuffTop, cuffBottom, Smooth01((p.y - 0.85f) / 0.14f)), UiArt::Cover(s.cuff / px + 1.5f));
    c = UiArt::Layer(c, outline, UiArt::Cover(s.skin / px - 4.5f));
    Color skin = Color::Lerp(skinTop, skinBottom, Smooth01(p.y / 0.9f));
    c = UiArt::Layer(c, skin, UiArt::Cover(s.skin / px + 1.5f));
    // Creases between the folded fingers, and the nail on the pointing finger.
    if (s.skin < -3 * px) c = UiArt::Layer(c, Color(0.7f, 0.45f, 0.32f, 0.8f), UiArt::Cover(std::fabs(s.knuckles) / px - 1.2f));
    float nail = UiArt::RoundedRectDistance(p.x, p.y, kTipX, 0.11f, 0.045f, 0.05f, 0.04f);
    c = UiArt::Layer(c, Color(1, 0.94f, 0.9f, 0.9f), UiArt::Cover(nail / px));
    return c;
  });
}

TexturePtr Ripple(int size) {
  const float r = size * 0.5f;
  return UiArt::Paint(size, size, 2, [=](float x, float y) {
    float d = std::hypot(x - r, y - r);
    float ring = std::fabs(d - r * 0.78f) - r * 0.08f;
    Color c(1, 1, 1, 0);
    c = UiArt::Layer(c, Color(1, 1, 1, 0.35f), UiArt::Cover(d - r * 0.7f, 2.0f));
    return UiArt::Layer(c, Color(1, 1, 1, 1), UiArt::Cover(ring, 1.5f));
  });
}

void RegisterSprites() {
  if (FindSprite(kHandSprite)) return;
  // Painted at twice the size it is shown at, like the other controls.
  SpritePtr hand = SpriteFromTexture(kHandSprite, ArtCache::Texture("pointer:hand", [] { return Hand(192, 216); }));
  hand->pivot = {kTipX, kTipY};
  RegisterSprite(hand);
  SpritePtr ripple = SpriteFromTexture(kRippleSprite, ArtCache::Texture("pointer:ripple", [] { return Ripple(160); }));
  ripple->pivot = {0.5f, 0.5f};
  RegisterSprite(ripple);
}

AnimatorControllerPtr Controller() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "PointerHand";
    for (const char* t : {"Click", "Move", "Wheel", "Drag"}) c->AddParameter(t, AnimatorParameterType::Trigger);

    c->AddState("Idle", Clip("HandIdle", 1.0f, [](GameObject& go, float, float w) {
      Pose(go, {0, 0}, 1, w);
      Ripple(go, 0, 0);
    }));
    // A tap: the hand lifts, comes down on the control, presses (a little smaller) and a ring
    // spreads from the fingertip.
    c->AddState("Click", Clip("HandClick", 1.0f, [](GameObject& go, float t, float w) {
      float lift = t < 0.35f ? 1 - Smooth01(t / 0.35f) : t < 0.6f ? 0 : Smooth01((t - 0.6f) / 0.4f);
      float press = t >= 0.35f && t < 0.6f ? std::sin((t - 0.35f) / 0.25f * Mathf::PI) : 0;
      Pose(go, {10 * lift, 22 * lift}, 1.0f - 0.1f * press, w);
      float g = t < 0.4f ? 0 : (t - 0.4f) / 0.6f;
      Ripple(go, g, t < 0.4f ? 0 : 0.85f * (1 - g));
    }));
    // A push of the joystick: forward and back again.
    c->AddState("Move", Clip("HandMove", 1.2f, [](GameObject& go, float t, float w) {
      float y = 0.5f - 0.5f * std::cos(t * 2 * Mathf::PI);
      Pose(go, {0, 64 * y}, 0.95f, w);
      Ripple(go, 0, 0);
    }));
    // Turning the reel handle: the fingertip runs round a circle.
    c->AddState("Wheel", Clip("HandWheel", 1.4f, [](GameObject& go, float t, float w) {
      float a = t * 2 * Mathf::PI;
      Pose(go, {std::sin(a) * 56, std::cos(a) * 56}, 0.95f, w);
      Ripple(go, 0, 0);
    }));
    // Holding an icon while it is carried: pressed in, with a slight sway.
    c->AddState("Drag", Clip("HandDrag", 0.8f, [](GameObject& go, float t, float w) {
      Pose(go, {0, 3 * std::sin(t * 2 * Mathf::PI)}, 0.88f, w);
      Ripple(go, 0.1f, 0.5f);
    }));
    for (const char* t : {"Click", "Move", "Wheel", "Drag"}) c->AddAnyStateTransition(t).If(t).Duration(0.1f);
    return AnimatorControllerPtr(c);
  }();
  return shared;
}

}  // namespace PointerHandArt
