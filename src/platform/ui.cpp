/*
 * Lays out, draws and hit-tests the canvas UI. On each late update UpdateLayout syncs the root
 * canvases and walks their trees parents first, turning anchors and sizes into transform positions
 * in screen pixels. CollectDrawList and RaycastAll then walk the same trees in the same order with
 * the same clipping, so what is drawn on top is also hit first. Fades run from OnUpdate. Two
 * counters shared by the rectangles tell when their cached parents and sizes are stale, and any
 * new code that changes either must bump them.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"

// ---------------------------------------------------------------- sprites

namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::map<std::string, SpritePtr>& SpriteTable() {
  static std::map<std::string, SpritePtr> table;
  return table;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a zero size, not a negative one: x spans 0..10 and 20..30
  // give x 20, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around four corners, which may come from a rotated rectangle.
Rect Bounds(const Vec2 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const Rect& a, const Rect& b) {
  // Rectangles that just touch count as overlapping.
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
}  // namespace

void RegisterSprite(SpritePtr sprite) {
  // A sprite with a known name replaces the one in the table; holders of the former pointer keep
  // theirs.
  if (sprite) SpriteTable()[sprite->name] = std::move(sprite);
}

SpritePtr FindSprite(const std::string& name) {
  auto it = SpriteTable().find(name);
  return it == SpriteTable().end() ? nullptr : it->second;
}

SpritePtr SpriteFromTexture(const std::string& name, TexturePtr texture) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  // The size must be read before the texture pointer is moved away below.
  if (texture) s->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  s->texture = std::move(texture);
  s->pivot = {0, 0};
  return s;
}

Vec2 ScreenSize() { return {static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())}; }

namespace {
ScreenInsets gSafeInsets;
}  // namespace

void SetScreenSafeInsets(const ScreenInsets& insets) {
  // Written as v > 0 so that NaN becomes 0 along with negative insets.
  auto positive = [](float v) { return v > 0 ? v : 0.0f; };
  gSafeInsets = {positive(insets.left), positive(insets.bottom), positive(insets.right), positive(insets.top)};
}

const ScreenInsets& ScreenSafeInsets() { return gSafeInsets; }

Rect ScreenSafeRect() {
  Vec2 s = ScreenSize();
  const ScreenInsets& i = gSafeInsets;
  // Insets that leave less than half the screen are taken as a platform's mistake.
  if (i.left + i.right > s.x * 0.5f || i.bottom + i.top > s.y * 0.5f) return {0, 0, s.x, s.y};
  return {i.left, i.bottom, s.x - i.left - i.right, s.y - i.bottom - i.top};
}

// ---------------------------------------------------------------- RectTransform

namespace {
// Tree lookups (parent rectangle, own root canvas) are cached until anything that could
// change them happens: a new rectangle or canvas, a destruction, or the next layout pass.
uint64_t gLookupGeneration = 1;
// While the layout pass runs (and only then: game code writes rectangles' fields directly),
// a size stays known until the pass itself changes a rectangle. 0: no pass running.
uint64_t gSizePass = 0;
// Goes up and is not reset, so a size remembered in one pass cannot be taken for current in a
// later one.
uint64_t gSizePassCounter = 0;
}  // namespace

RectTransform::RectTransform() {
  AddKind(ComponentKind::RectTransform);
  ++gLookupGeneration;
}
// Children may hold this rectangle as their cached parentRect, so they have to look it up again.
RectTransform::~RectTransform() { ++gLookupGeneration; }
void RectTransform::InvalidateLookups() { ++gLookupGeneration; }
void RectTransform::SizesChanged() {
  // Taking a new number makes all remembered sizes stale at once, without visiting them. Outside a
  // pass nothing is remembered, so there is nothing to do.
  if (gSizePass) gSizePass = ++gSizePassCounter;
}

const RectTransform::Lookup& RectTransform::Cached() const {
  const Transform* p = transform().parent();
  // The parent is compared as well, because moving an object to another parent does not bump the
  // generation.
  if (lookup_.generation != gLookupGeneration || lookup_.parent != p) {
    lookup_.generation = gLookupGeneration;
    lookup_.parent = p;
    lookup_.parentRect = p ? p->gameObject()->FirstOfKind<RectTransform>(ComponentKind::RectTransform) : nullptr;
    Canvas* c = gameObject()->FirstOfKind<Canvas>(ComponentKind::Canvas);
    // A canvas under another rectangle is nested and is sized by its anchors like any other
    // rectangle.
    lookup_.ownRootCanvas = c && !lookup_.parentRect ? c : nullptr;
  }
  return lookup_;
}

RectTransform* RectTransform::parentRect() const { return Cached().parentRect; }

Canvas* RectTransform::canvas() const {
  // Nested canvases are passed over until the root one is found.
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->FirstOfKind<Canvas>(ComponentKind::Canvas); c && c->isRootCanvas()) return c;
  return nullptr;
}

Vec2 RectTransform::size() const {
  // Without this, each rectangle would work out the sizes of its whole chain of parents again.
  if (gSizePass && sizeMemoPass_ == gSizePass) return sizeMemo_;
  const Lookup& l = Cached();
  Vec2 s;
  if (l.ownRootCanvas) {
    s = l.ownRootCanvas->size();
  } else {
    RectTransform* p = l.parentRect;
    Vec2 ps = p ? p->size() : Vec2{0, 0};
    // The anchors take a share of the parent and sizeDelta adds to it: a parent 800 wide, anchors
    // 0.25 to 0.75 and a sizeDelta of -20 give 380. Without a parent rectangle the size is
    // sizeDelta alone.
    s = {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
  if (gSizePass) {
    sizeMemo_ = s;
    sizeMemoPass_ = gSizePass;
  }
  return s;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  // The pivot is the origin: 200 by 50 with pivot (0.5, 0) starts at (-100, 0).
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The point in the parent's space where the pivot sits when the anchored position is zero. In a
// parent 400 wide with pivot 0.5, anchors 0 to 1 and an own pivot of 0.25 give -200 + 400 * 0.25 =
// -100.
Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {0, 0};
  Rect pr = p->rect();
  Vec2 amin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 amax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

// The Transform is moved directly by game code too (a dragged icon following the finger):
// when its local position differs from what we last wrote, it wins.
void RectTransform::Reconcile() const {
  Vec2 lp = transform().localPosition.xy();
  // Before the first Apply() there is nothing to compare with, so a position set earlier is not
  // adopted.
  if (hasWritten_ && lp != written_) {
    anchored_ = lp - AnchorReference();
    // Remembered so that the same move is not taken in twice. The cast is needed because const
    // getters such as anchoredPosition() come through here.
    const_cast<RectTransform*>(this)->written_ = lp;
  }
}

void RectTransform::Apply() {
  // Canvas::Sync() places a root canvas; writing here would undo that.
  if (Cached().ownRootCanvas) return;
  Vec2 lp = AnchorReference() + anchored_;
  transform().localPosition.x = lp.x;
  transform().localPosition.y = lp.y;
  written_ = lp;
  hasWritten_ = true;
}

void RectTransform::Sync() {
  // Must come before Apply(), which would overwrite a position set by game code.
  Reconcile();
  Apply();
}

Vec2 RectTransform::anchoredPosition() const {
  Reconcile();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Reconcile();
  anchored_ = p;
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
  RectTransform* p = parentRect();
  Vec2 ps = p ? p->size() : Vec2{0, 0};
  // Solves the formula in size() for sizeDelta: 600 wide in a parent of 800 with anchors 0 to 1
  // needs -200. An axis other than 0 means y.
  if (axis == 0) sizeDelta.x = s - ps.x * (anchorMax.x - anchorMin.x);
  else sizeDelta.y = s - ps.y * (anchorMax.y - anchorMin.y);
  SizesChanged();
}

// Distance of the lower left corner from the lower left anchor. With an anchored x of 0, a
// sizeDelta of -40 and pivot 0.5, offsetMin is 20 and offsetMax -20, an inset of 20 on both sides.
Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower left corner and holds the upper right one. From anchored x 0, sizeDelta 100 and
// pivot 0.5, the edges are -50 and 50; setting -30 makes d 20, sizeDelta 80 and the position 10,
// so the upper edge stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta -= d;
  Vec2 a = anchoredPosition();
  SetAnchoredPosition({a.x + d.x * (1 - pivot.x), a.y + d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta += d;
  Vec2 a = anchoredPosition();
  // The mirror of SetOffsetMin: shifting by the pivot's share of d keeps the lower left corner
  // still.
  SetAnchoredPosition({a.x + d.x * pivot.x, a.y + d.y * pivot.y});
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

// Corners go around from lower left through upper left and upper right to lower right, the order
// that CollectDrawList uses too.
void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  Mat4 m = transform().localToWorldMatrix();
  out[0] = m.MultiplyPoint({r.x, r.y, 0});
  out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
  out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::screenRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  const Vec2 flat[4] = {c[0].xy(), c[1].xy(), c[2].xy(), c[3].xy()};
  // World units are screen pixels here, because Canvas::Sync() gives the root the canvas scale and
  // a pixel position. For a rotated rectangle this is the box around it.
  return Bounds(flat);
}

Vec2 RectTransform::screenPosition() const { return transform().position().xy(); }

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
  Vec3 s = transform().lossyScale();
  // A scale of zero cannot be undone, so a rectangle shrunk to nothing contains no point. local is
  // left as it was.
  if (std::fabs(s.x) < 1e-8f || std::fabs(s.y) < 1e-8f) return false;
  Vec3 p = transform().InverseTransformPoint({screen.x, screen.y, transform().position().z});
  local = {p.x, p.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  return rect().Contains(local);
}

// ---------------------------------------------------------------- Canvas

bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  // Only the direct parent counts, so a canvas under a plain object without a rectangle is a root.
  return !p || !p->gameObject()->FirstOfKind<RectTransform>(ComponentKind::RectTransform);
}

Canvas::Canvas() {
  AddKind(ComponentKind::Canvas);
  RectTransform::InvalidateLookups();
}

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  Vec2 s = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  ScaleKey key{s.x, s.y, referenceResolution.x, referenceResolution.y, matchWidthOrHeight, constantScaleFactor, scaleMode};
  // Callers ask often and the logarithms cost time, so the result is kept while its inputs stay
  // the same. A new input to the scale must go into the key as well.
  if (key == scaleKey_) return scale_;
  // Blend in log space so that halving one side and doubling the other cancel out.
  float lw = std::log2(s.x / referenceResolution.x), lh = std::log2(s.y / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  scaleKey_ = key;
  // A 1600 by 600 screen with an 800 by 1200 reference gives lw 1 and lh -1; a match of 0.5 blends
  // them to 0, a scale of 1.
  scale_ = std::exp2(lw + (lh - lw) * m);
  return scale_;
}

// In canvas units, not pixels: 1920 pixels at scale 2 are 960 units.
Vec2 Canvas::size() const {
  if (!fitsSafeArea) return ScreenSize() / scaleFactor();
  Rect safe = ScreenSafeRect();
  return Vec2{safe.width, safe.height} / scaleFactor();
}

// Overwrites the root's anchors, pivot, size and transform, so values set there by hand do not
// last past the next layout.
void Canvas::Sync() {
  if (!isRootCanvas()) return;
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    rt->pivot = {0.5f, 0.5f};
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = size();
  }
  float s = scaleFactor();
  Vec2 screen = ScreenSize();
  Rect area = fitsSafeArea ? ScreenSafeRect() : Rect{0, 0, screen.x, screen.y};
  // The pivot is central, so the root goes to the middle of its area; the scale below turns canvas
  // units into pixels for everything under it.
  transform().SetPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0});
  transform().SetRotation(Quat::identity());
  transform().localScale = {s, s, 1};
}

void Canvas::Awake() {
  engine().System<UiSystem>();
  engine().System<EventSystem>();
  Sync();
}

// ---------------------------------------------------------------- groups

namespace {
// Visits the enabled groups on an object and then on its ancestors. A group with
// ignoreParentGroups is applied itself, as are others on its object, and then the walk ends. A
// null object has no groups, so the functions below return 1 or true for it.
template <class F>
void ForGroups(const GameObject* go, F f) {
  for (const Transform* t = go ? &go->transform : nullptr; t; t = t->parent()) {
    // A cheap test of the kind bits that spares scanning the components of objects without a
    // group.
    if (!(t->gameObject()->kinds() & ComponentKind::CanvasGroup)) continue;
    bool stop = false;
    for (auto& c : t->gameObject()->components()) {
      if (!c->Is(ComponentKind::CanvasGroup)) continue;
      auto* g = static_cast<CanvasGroup*>(c.get());
      if (g->IsDestroyPending() || !g->enabled()) continue;
      f(*g);
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float GroupAlpha(const GameObject* go) {
  float a = 1.0f;
  // Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25.
  ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool GroupsAllowInteraction(const GameObject* go) {
  bool ok = true;
  ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool GroupsBlockRaycasts(const GameObject* go) {
  bool ok = true;
  ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

// ---------------------------------------------------------------- Graphic

RectTransform* Graphic::rectTransform() const {
  return gameObject()->FirstOfKind<RectTransform>(ComponentKind::RectTransform);
}

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

void Graphic::SetAlpha(float a) {
  canvasColor_.a = a;
  alphaFade_.active = false;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // A zero duration has to end here, since TickFades() divides by it.
  if (duration <= 0 || canvasColor_.a == alpha) {
    canvasColor_.a = alpha;
    alphaFade_.active = false;
    return;
  }
  // Starts from the alpha shown now, so replacing a fade halfway causes no jump.
  alphaFade_ = {true, ignoreTimeScale, 0, duration, canvasColor_, canvasColor_.WithAlpha(alpha)};
  Register();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color to = useAlpha ? target : target.WithAlpha(canvasColor_.a);
  // This fade will drive alpha itself, so a running alpha fade must not write it too.
  if (useAlpha) alphaFade_.active = false;
  if (duration <= 0) {
    canvasColor_ = to;
    colorFade_.active = false;
    return;
  }
  colorFade_ = {true, ignoreTimeScale, 0, duration, canvasColor_, to};
  colorFade_.to.a = useAlpha ? target.a : -1.0f;  // -1: leave alpha to CrossFadeAlpha
  Register();
}

void Graphic::TickFades(float dt, float udt) {
  if (alphaFade_.active) {
    Fade& f = alphaFade_;
    f.elapsed += f.ignoreTimeScale ? udt : dt;
    // Clamped so that a long frame ends exactly on the target: 0.2 s into a 0.5 s fade from 1 to 0
    // gives t 0.4 and alpha 0.6, while 0.7 s gives 0.
    float t = Mathf::Clamp01(f.elapsed / f.duration);
    canvasColor_.a = f.from.a + (f.to.a - f.from.a) * t;
    if (t >= 1) f.active = false;
  }
  if (colorFade_.active) {
    Fade& f = colorFade_;
    f.elapsed += f.ignoreTimeScale ? udt : dt;
    float t = Mathf::Clamp01(f.elapsed / f.duration);
    Color c = Color::Lerp(f.from, f.to, t);
    // Written channel by channel, as alpha may belong to the other fade.
    canvasColor_.r = c.r;
    canvasColor_.g = c.g;
    canvasColor_.b = c.b;
    if (f.to.a >= 0) canvasColor_.a = f.from.a + (f.to.a - f.from.a) * t;
    if (t >= 1) f.active = false;
  }
}

void Graphic::Register() { engine().System<UiSystem>().RegisterFade(this); }

Color Graphic::drawColor() const {
  // The authored colour stays untouched; fades and state tints are factors on top, and groups
  // touch alpha alone.
  Color c = color * canvasColor_ * stateTint;
  c.a *= GroupAlpha(gameObject());
  return c;
}

bool Graphic::HitTest(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

// ---------------------------------------------------------------- Image and Text

bool Image::SetSprite(const std::string& n) {
  SpritePtr s = FindSprite(n);
  // An unknown name keeps the present sprite.
  if (!s) return false;
  sprite = std::move(s);
  return true;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  // With both anchors at one point the parent adds nothing, so sizeDelta is the whole size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = sprite->size;
}

Vec2 Image::preferredSize() const { return sprite ? sprite->size : Vec2{-1, -1}; }

TextSettings Text::settings() const {
  TextSettings s;
  s.fontSize = fontSize * TextScale();
  s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  s.richText = supportRichText;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  return s;
}

float Text::preferredWidth() const { return MeasureText(text, settings()).x; }

float Text::preferredHeight() const {
  TextSettings s = settings();
  // With truncation the lines that do not fit could be missing from the height, so overflow is
  // used to measure them all at the present width.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  RectTransform* rt = rectTransform();
  float w = rt ? rt->size().x : 0.0f;
  return LayoutText(text, s, color, {w, 0}).height;
}

TextLayout Text::Layout() const {
  RectTransform* rt = rectTransform();
  Vec2 box = rt ? rt->size() : Vec2{0, 0};
  TextSettings s = settings();
  TextLayout l = LayoutText(text, s, drawColor(), box);
  const float scale = TextScale();
  // Half a unit of slack keeps rounding from counting as a spill.
  auto wide = [&](const TextLayout& t) { return t.width <= box.x + 0.5f; };
  auto high = [&](const TextLayout& t) { return t.height <= box.y + 0.5f; };
  if (scale <= 1.0f || box.x <= 0 || (wide(l) && high(l))) return l;
  // A larger text size must not spill out of a box that was made for the authored size: take
  // back as much of the scale as this box needs, never going below the authored size. Height
  // counts where the authored size kept within it (a text left to overflow may go on doing so).
  auto at = [&](float k) {
    // Changes the shared s, so whoever calls this last decides its font size.
    s.fontSize = fontSize * k;
    return LayoutText(text, s, drawColor(), box);
  };
  TextLayout best = at(1.0f);
  const bool heightCounts = s.verticalOverflow == VerticalWrapMode::Truncate || high(best);
  auto fits = [&](const TextLayout& t) { return wide(t) && (!heightCounts || high(t)); };
  // The enlarged text may pass now although it failed above, because its height may not count.
  if (fits(l)) return l;
  // Even the authored size spills, so shrinking further is not tried.
  if (!fits(best)) return best;
  // Halves the interval while lo fits and hi does not, with best as the layout at lo. For a scale
  // of 1.5 the first try is 1.25, and four tries leave a gap of about 0.03.
  float lo = 1.0f, hi = scale;
  for (int i = 0; i < 4; ++i) {
    const float mid = (lo + hi) * 0.5f;
    TextLayout t = at(mid);
    if (fits(t)) {
      lo = mid;
      best = std::move(t);
    } else {
      hi = mid;
    }
  }
  return best;
}

// ---------------------------------------------------------------- UiSystem

void UiSystem::RegisterFade(Graphic* g) {
  // A graphic listed twice would be ticked twice a frame and fade too fast.
  for (auto& r : fading_)
    if (r.get() == g) return;
  fading_.push_back(Ref<Graphic>(g));
}

void UiSystem::OnUpdate() {
  float dt = engine_.time().deltaTime, udt = engine_.time().unscaledDeltaTime;
  // Ticks a copy, so the loop stays valid if fading_ changes meanwhile; finished fades and dead
  // references are dropped afterwards.
  auto copy = fading_;
  for (auto& r : copy)
    if (Graphic* g = r.get()) g->TickFades(dt, udt);
  fading_.erase(std::remove_if(fading_.begin(), fading_.end(), [](const Ref<Graphic>& r) { return !r || !r->isFading(); }),
                fading_.end());
}

void UiSystem::OnLateUpdate() { UpdateLayout(); }

void UiSystem::OnObjectDestroyed(GameObject* /*go*/) { RectTransform::InvalidateLookups(); }

void UiSystem::OnComponentDestroyed(Component* c) {
  RectTransform::InvalidateLookups();
  fading_.erase(std::remove_if(fading_.begin(), fading_.end(),
                               [c](const Ref<Graphic>& r) { return r.get() == c || !r; }),
                fading_.end());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const Engine::RegistryMember& m : engine_.Registered<Canvas>()) {
    auto* c = static_cast<Canvas*>(m.cast);
    GameObject* go = c->gameObject();
    if (!go->IsDestroyPending() && !c->IsDestroyPending() && c->enabled() && go->activeInHierarchy() && c->isRootCanvas())
      out.push_back(c);
  }
  // A stable sort keeps registry order among canvases with equal sortingOrder, so drawing and
  // raycasts agree on who is on top.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

namespace {

// Parents first: a parent's size is final before its children are placed. The caller
// passes an active root, so below it each object's own flag is enough.
void LayoutNode(Transform& t) {
  GameObject* go = t.gameObject();
  if (!go->activeSelf() || go->IsDestroyPending()) return;
  RectTransform* rt = nullptr;
  ContentSizeFitter* fit = nullptr;
  LayoutGroup* group = nullptr;
  Selectable* selectables[4];
  int nSel = 0;
  constexpr uint32_t kLaidOut = ComponentKind::RectTransform | ComponentKind::SizeFitter | ComponentKind::LayoutGroup |
                                ComponentKind::Selectable;
  // The kind bits spare scanning the components of objects that have nothing to lay out.
  if (go->kinds() & kLaidOut) {
    for (auto& c : go->components()) {
      Component* comp = c.get();
      // The chain below files a component under the first kind that matches. Among several enabled
      // fitters or groups the last one wins, and selectables beyond the fourth are not refreshed.
      if (comp->IsDestroyPending() || !(comp->kinds() & kLaidOut)) continue;
      if (comp->Is(ComponentKind::RectTransform)) rt = static_cast<RectTransform*>(comp);
      else if (comp->Is(ComponentKind::SizeFitter)) fit = static_cast<ContentSizeFitter*>(comp)->enabled() ? static_cast<ContentSizeFitter*>(comp) : fit;
      else if (comp->Is(ComponentKind::LayoutGroup)) group = static_cast<LayoutGroup*>(comp)->enabled() ? static_cast<LayoutGroup*>(comp) : group;
      else if (comp->Is(ComponentKind::Selectable) && nSel < 4) selectables[nSel++] = static_cast<Selectable*>(comp);
    }
  }
  if (rt) {
    // The order matters: the fitter comes before the group, so the group sees the fitted
    // rectangle, and both come before the walk into the children.
    if (fit) fit->Apply();
    rt->Sync();
    if (group) group->ApplyLayout();
  }
  for (int i = 0; i < nSel; ++i) selectables[i]->Refresh();
  if (nSel) RectTransform::SizesChanged();  // a slider moves its fill's and handle's anchors
  // By index: nothing here re-parents, but a refresh may add children at the end.
  const std::vector<Transform*>& children = t.children();
  for (size_t i = 0; i < children.size(); ++i) LayoutNode(*children[i]);
}

// Visits graphics in draw order with the clip rectangle that masks above them give.
// The root passed in is known to be active; below it only each object's own flag matters.
template <class F>
void Walk(Transform& t, bool clipped, Rect clip, F& f) {
  GameObject* go = t.gameObject();
  if (!go->activeSelf() || go->IsDestroyPending()) return;
  RectMask2D* mask = nullptr;
  RectTransform* rt = nullptr;
  constexpr uint32_t kSeen = ComponentKind::Graphic | ComponentKind::RectMask | ComponentKind::RectTransform;
  if (go->kinds() & kSeen) {
    for (auto& c : go->components()) {
      Component* comp = c.get();
      if (comp->IsDestroyPending() || !(comp->kinds() & kSeen)) continue;
      if (comp->Is(ComponentKind::Graphic)) {
        auto* g = static_cast<Graphic*>(comp);
        // Called before the children are visited, so a parent is drawn beneath them.
        if (g->enabled()) f(*g, clipped, clip);
      } else if (comp->Is(ComponentKind::RectMask)) {
        auto* m = static_cast<RectMask2D*>(comp);
        if (m->enabled()) mask = m;
      } else if (comp->Is(ComponentKind::RectTransform)) {
        rt = static_cast<RectTransform*>(comp);
      }
    }
  }
  // Applied after the component loop, so a mask does not clip graphics on its own object, only
  // those below it. Nested masks intersect, and as clip is a copy, the siblings of this object are
  // unaffected.
  if (mask && rt) {
    Rect r = rt->screenRect();
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  for (Transform* ch : t.children()) Walk(*ch, clipped, clip, f);
}

}  // namespace

void UiSystem::UpdateLayout() {
  // Catches changes that bumped no counter, such as components moved about since the last pass.
  RectTransform::InvalidateLookups();
  std::vector<Canvas*> canvases = RootCanvases();
  gSizePass = ++gSizePassCounter;
  for (Canvas* c : canvases) {
    c->Sync();
    // Sync() has just written the root's size and scale, so sizes remembered from an earlier
    // canvas must not be reused.
    RectTransform::SizesChanged();
    LayoutNode(c->transform());
  }
  // Remembering sizes has to end with the pass: game code may then write anchors and sizeDelta
  // directly, and size() must see it.
  gSizePass = 0;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
  for (Canvas* c : RootCanvases()) {
    int order = c->sortingOrder;
    auto emit = [&](Graphic& g, bool clipped, Rect clip) {
      RectTransform* rt = g.rectTransform();
      if (!rt) return;
      const bool isImage = g.Is(ComponentKind::Image), isText = g.Is(ComponentKind::Text);
      // Other graphics yield no draw item, though RaycastAll can still hit them.
      if (!isImage && !isText) return;
      UiDrawItem item;
      Rect r = rt->rect();
      const Mat4& m = g.transform().WorldMatrix();
      item.corners[0] = m.MultiplyPoint({r.x, r.y, 0}).xy();
      item.corners[1] = m.MultiplyPoint({r.x, r.y + r.height, 0}).xy();
      item.corners[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}).xy();
      item.corners[3] = m.MultiplyPoint({r.x + r.width, r.y, 0}).xy();
      if (clipped) {
        // Wholly outside the mask: nothing of it would show. Text that may spill out of its
        // rectangle is kept.
        const Text* txt = isText ? static_cast<const Text*>(&g) : nullptr;
        bool spills = txt && (txt->horizontalOverflow == HorizontalWrapMode::Overflow ||
                              txt->verticalOverflow == VerticalWrapMode::Overflow);
        // Compares boxes, so a rotated item near the mask's edge may be kept although none of it
        // shows.
        if (!spills && !Overlaps(Bounds(item.corners), clip)) return;
      }
      item.graphic = &g;
      if (isImage) {
        item.kind = UiDrawItem::Kind::Image;
        item.image = static_cast<Image*>(&g);
      } else {
        auto* txt = static_cast<Text*>(&g);
        item.kind = UiDrawItem::Kind::Text;
        item.text = txt;
        // Laid out after the clip test, so hidden text does not cost a layout.
        item.textLayout = txt->Layout();
      }
      item.localRect = r;
      item.localToScreen = m;
      // The length of one local unit on screen: a canvas scale of 2 and an object scale of 1.5
      // give 3.
      item.pixelsPerUnit = m.MultiplyVector({1, 0, 0}).magnitude();
      item.color = g.drawColor();
      item.clipped = clipped;
      item.clipRect = clip;
      item.sortingOrder = order;
      out.push_back(std::move(item));
    };
    // No mask applies at the root. The Rect{} is not an empty clip but the unit default, so
    // clipRect means nothing while clipped is false.
    Walk(c->transform(), false, Rect{}, emit);
  }
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<Graphic*> hits;
  for (Canvas* c : RootCanvases()) {
    auto test = [&](Graphic& g, bool clipped, Rect clip) {
      if (!g.raycastTarget) return;
      if (clipped && !clip.Contains(screen)) return;
      if (!g.HitTest(screen)) return;
      // Comes last because it climbs the whole chain of parents for the graphic.
      if (!GroupsBlockRaycasts(g.gameObject())) return;
      hits.push_back(&g);
    };
    Walk(c->transform(), false, Rect{}, test);
  }
  // Walked in draw order, so reversing puts the topmost graphic of the highest canvas first, which
  // Raycast() relies on.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

// ---------------------------------------------------------------- screen placement

CameraPose CameraPose::From(const Camera& camera) {
  // Copies the values, so the pose stays as it is when the camera moves later.
  CameraPose p;
  p.position = camera.transform().position();
  p.rotation = camera.transform().rotation();
  p.fieldOfView = camera.fieldOfView;
  p.viewport = camera.rect;
  return p;
}

Vec3 WorldToScreenPoint(const CameraPose& cam, const Vec3& world, Vec2 screen) {
  Rect r{cam.viewport.x * screen.x, cam.viewport.y * screen.y, cam.viewport.width * screen.x,
         cam.viewport.height * screen.y};
  Vec3 local = cam.rotation.inverse() * (world - cam.position);
  float aspect = r.height > 0 ? r.width / r.height : 1.0f;
  // 1 for a 90 degree field of view. With a square viewport, a local point (1, 0, 2) then gives nx
  // 0.5, three quarters of the way across.
  float f = 1.0f / std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
  // A point level with the camera cannot be divided by its depth, so it maps to the viewport's
  // centre.
  if (local.z == 0.0f) return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0};
  float nx = local.x * f / aspect / local.z, ny = local.y * f / local.z;
  // Behind the camera z is negative and x and y come out mirrored, so check z before using them.
  return {r.x + (nx * 0.5f + 0.5f) * r.width, r.y + (ny * 0.5f + 0.5f) * r.height, local.z};
}

bool WorldToScreenPoint(const Vec3& world, Vec3& out) {
  Camera* cam = Camera::main();
  // Without a main camera out is left as it was.
  if (!cam) return false;
  out = WorldToScreenPoint(CameraPose::From(*cam), world, ScreenSize());
  return true;
}

// ---------------------------------------------------------------- builders

GameObject* CreateCanvas(Engine& engine, const std::string& name, int sortingOrder) {
  GameObject* go = engine.CreateGameObject(name);
  go->layer = 5;
  // Goes on before the canvas, because Canvas::Sync() writes to the rectangle.
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  // Gives the canvas its scale and place at once, so children can be measured before the next
  // layout pass.
  c->Sync();
  return go;
}

GameObject* CreateUiObject(Engine& engine, const std::string& name, Transform* parent) {
  GameObject* go = engine.CreateGameObject(name, parent);
  go->layer = 5;
  // Plain containers need one too: parentRect() looks no further than the direct parent, and
  // without it children would see a parent of size zero.
  go->AddComponent<RectTransform>();
  return go;
}
