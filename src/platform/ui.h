// The interface: canvases that scale with the screen, rect transforms, images, texts,
// group alpha, masks and timed cross-fades. Layout is computed here; the renderer only
// reads the draw list (UiSystem::CollectDrawList).
//
// Screen space is in pixels with the origin at the lower-left corner, as for cameras.
// A root canvas sits at the screen's centre scaled by its scale factor, so the world
// position of every widget's Transform is its pivot in screen pixels. Widgets, pointer
// events, layout groups and the text engine live in ui_widgets.h, ui_events.h,
// ui_layout.h and ui_text.h; this header includes the events and text headers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/ui_events.h"
#include "platform/ui_text.h"

class Canvas;
class Graphic;

// A list of listeners fired by a widget (a button's click, a slider's change).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void RemoveListener(int id) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].first == id) {
        listeners_.erase(listeners_.begin() + static_cast<long>(i));
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  // Works on a copy, so a listener may add or remove listeners (or destroy the widget).
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy)
      if (l.second) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
};

// A picture for images: a texture (or part of one) with its natural size in pixels.
struct Sprite {
  std::string name;
  TexturePtr texture;    // may be empty: the renderer then draws a plain quad
  Rect uv{0, 0, 1, 1};   // part of the texture, origin at the lower-left
  Vec2 size{100, 100};   // natural size
  Vec2 pivot{0.5f, 0.5f};
};
using SpritePtr = std::shared_ptr<Sprite>;

// Sprites by name (icons made by src/art, downloaded pictures). Registering a name again replaces it.
void RegisterSprite(SpritePtr sprite);
SpritePtr FindSprite(const std::string& name);
// A sprite covering a whole texture, natural size = texture size, pivot at the lower-left corner.
SpritePtr SpriteFromTexture(const std::string& name, TexturePtr texture);

// Position and size of a widget relative to its parent's rectangle.
class RectTransform : public Component {
 public:
  // Anchors in the parent's rectangle (0..1); equal anchors give a fixed size.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle that its position refers to (0..1).
  Vec2 pivot{0.5f, 0.5f};
  // Size beyond what the anchors span.
  Vec2 sizeDelta{100, 100};

  // The pivot's offset from the anchor reference point, in the parent's units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // The rectangle in this object's own units, relative to its pivot.
  Rect rect() const;
  Vec2 size() const;
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Edges relative to the anchors (offsetMin = lower-left, offsetMax = upper-right).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretches over the whole parent (anchors 0..1, no offsets).
  void StretchToParent();

  // Corners in world space (screen pixels under an overlay canvas): lower-left, upper-left,
  // upper-right, lower-right.
  void GetWorldCorners(Vec3 out[4]) const;
  // Axis-aligned screen rectangle around the corners.
  Rect screenRect() const;
  // The pivot's screen position.
  Vec2 screenPosition() const;
  // Converts a screen point into this rectangle's own units; false if the transform is degenerate.
  bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  RectTransform* parentRect() const;
  // The root canvas this widget is drawn by, or nullptr.
  Canvas* canvas() const;

  // Writes the anchored position into the Transform for the current parent size. The UI
  // system does this every frame; call it to read world positions right after a change.
  void Sync();

  RectTransform();
  ~RectTransform() override;
  // Drops every widget's cached tree lookups (done on each layout pass and destruction).
  static void InvalidateLookups();
  // Inside the layout pass sizes are worked out once and kept until the pass changes a
  // rectangle: whatever in the pass writes anchors or sizes calls this.
  static void SizesChanged();

 private:
  struct Lookup {
    uint64_t generation = 0;
    const Transform* parent = nullptr;
    RectTransform* parentRect = nullptr;
    Canvas* ownRootCanvas = nullptr;
  };
  const Lookup& Cached() const;
  mutable Lookup lookup_;
  Vec2 AnchorReference() const;
  void Reconcile() const;
  void Apply();
  mutable Vec2 anchored_{0, 0};
  mutable Vec2 sizeMemo_{0, 0};
  mutable uint64_t sizeMemoPass_ = 0;  // the pass generation sizeMemo_ belongs to
  Vec2 written_{0, 0};
  bool hasWritten_ = false;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a widget tree, drawn over the 3D view. Needs a RectTransform on its object.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;  // higher draws on top and is hit first
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height, between blends
  float constantScaleFactor = 1.0f;
  // A root canvas covers the safe part of the screen (see ScreenSafeRect), so what is
  // anchored to its edges stays clear of notches; its scale still follows the whole screen.
  bool fitsSafeArea = true;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in its own units.
  Vec2 size() const;
  bool isRootCanvas() const;
  // Places the canvas over the screen (done every frame by the UI system).
  void Sync();

  Canvas();
  void Awake() override;

 private:
  struct ScaleKey {
    float w = -1, h = -1, rw = 0, rh = 0, match = 0, constant = 0;
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
    bool operator==(const ScaleKey& o) const {
      return w == o.w && h == o.h && rw == o.rw && rh == o.rh && match == o.match && constant == o.constant &&
             mode == o.mode;
    }
  };
  mutable ScaleKey scaleKey_;
  mutable float scale_ = 1.0f;
};

// Alpha, interactability and raycast blocking for a whole subtree.
class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() { AddKind(ComponentKind::CanvasGroup); }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};
// Product of the enabled groups' alpha from go up to the root (stopping at ignoreParentGroups).
float GroupAlpha(const GameObject* go);
bool GroupsAllowInteraction(const GameObject* go);
bool GroupsBlockRaycasts(const GameObject* go);

// Clips its children (drawing and pointer hits) to its rectangle.
class RectMask2D : public Behaviour {
 public:
  RectMask2D() { AddKind(ComponentKind::RectMask); }
};

// Something drawn in a canvas: colour, raycast target, and the renderer-side colour that
// cross-fades animate (kept apart from `color`, which game code owns).
class Graphic : public Behaviour {
 public:
  Graphic() { AddKind(ComponentKind::Graphic); }
  Color color = Color::white();
  bool raycastTarget = true;
  // Tint of the widget state (a button's normal, pressed and disabled colours).
  Color stateTint = Color::white();

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // The drawing alpha, as cross-fades animate it.
  float GetAlpha() const { return canvasColor_.a; }
  void SetAlpha(float a);
  Color canvasColor() const { return canvasColor_; }
  // Fades the drawing alpha to alpha over duration seconds, on the unscaled clock when
  // ignoreTimeScale is set (so it finishes at time scale 0). A duration of 0 is immediate.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // Fades the renderer-side colour (rgb, and alpha when useAlpha) to target.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  bool isFading() const { return alphaFade_.active || colorFade_.active; }

  // What the renderer draws with: colour x renderer-side colour x state tint x group alpha.
  Color drawColor() const;
  // Whether a pointer at a screen point hits this graphic (its rectangle by default).
  virtual bool HitTest(Vec2 screen) const;
  // Natural size for layout (sprite size, text size); (-1, -1) when none.
  virtual Vec2 preferredSize() const { return {-1, -1}; }

  // Advances running fades (the UI system calls it each frame).
  void TickFades(float deltaTime, float unscaledDeltaTime);

 private:
  struct Fade {
    bool active = false;
    bool ignoreTimeScale = false;
    float elapsed = 0, duration = 0;
    Color from, to;
  };
  void Register();
  Color canvasColor_ = Color::white();
  Fade alphaFade_, colorFade_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  Image() { AddKind(ComponentKind::Image); }
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Looks the sprite up by name; false (sprite unchanged) when unknown.
  bool SetSprite(const std::string& name);
  void SetFillAmount(float v) { fillAmount = Mathf::Clamp01(v); }
  // Sizes the rectangle to the sprite's natural size.
  void SetNativeSize();
  Vec2 preferredSize() const override;
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // for the renderer; empty = the default font
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  Text() {
    raycastTarget = true;
    AddKind(ComponentKind::Text);
  }
  TextSettings settings() const;
  // Width and height of the text on one line per explicit line break.
  float preferredWidth() const;
  float preferredHeight() const;
  Vec2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }
  // The text laid out in this rectangle: runs in local units, origin at the rect's lower-left.
  TextLayout Layout() const;
};

// One thing to draw, back to front. Local units map to screen pixels through localToScreen.
struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // for Kind::Image
  const Text* text = nullptr;    // for Kind::Text
  Rect localRect;                // the graphic's rectangle in its own units
  Mat4 localToScreen;            // includes rotation and scale
  Vec2 corners[4];               // screen pixels: lower-left, upper-left, upper-right, lower-right
  float pixelsPerUnit = 1;       // screen pixels per local unit (for glyph sizes)
  Color color;                   // colour with every alpha applied
  bool clipped = false;
  Rect clipRect;                 // screen pixels, when clipped
  TextLayout textLayout;         // for Kind::Text
  int sortingOrder = 0;
};

// The UI's part of the frame: cross-fades after Update, layout after LateUpdate, and the
// queries the event system and the renderer use.
class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnComponentDestroyed(Component* c) override;
  void OnObjectDestroyed(GameObject* go) override;

  // Places canvases, runs layout groups and writes every widget's position now.
  void UpdateLayout();
  // Live root canvases, lowest sorting order first (stable in creation order).
  std::vector<Canvas*> RootCanvases() const;
  // Everything to draw, back to front.
  void CollectDrawList(std::vector<UiDrawItem>& out) const;
  // Raycast targets under a screen point, topmost first, after masks and groups.
  std::vector<Graphic*> RaycastAll(Vec2 screen) const;
  Graphic* Raycast(Vec2 screen) const;

  void RegisterFade(Graphic* g);

 private:
  Engine& engine_;
  std::vector<Ref<Graphic>> fading_;
};

// Screen position of a world point through a camera, so widgets can stand over 3D objects:
// x, y in screen pixels (origin lower-left), z the distance in front of the camera.
struct CameraPose {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;       // vertical, degrees
  Rect viewport{0, 0, 1, 1};    // in 0..1 screen units
  static CameraPose From(const Camera& camera);
};
Vec3 WorldToScreenPoint(const CameraPose& camera, const Vec3& world, Vec2 screenSize);
// Through the main camera and the current screen size; false without a main camera.
bool WorldToScreenPoint(const Vec3& world, Vec3& out);
// Current screen size in pixels.
Vec2 ScreenSize();
// The part of the screen clear of notches, rounded corners and system bars, in screen
// pixels (origin lower-left); the whole screen unless the platform reported insets.
struct ScreenInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
};
void SetScreenSafeInsets(const ScreenInsets& insets);
const ScreenInsets& ScreenSafeInsets();
Rect ScreenSafeRect();

// Builders: a root canvas object, and a widget object (with its RectTransform) under a parent.
GameObject* CreateCanvas(Engine& engine, const std::string& name = "Canvas", int sortingOrder = 0);
GameObject* CreateUiObject(Engine& engine, const std::string& name, Transform* parent);
inline RectTransform* GetRect(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

