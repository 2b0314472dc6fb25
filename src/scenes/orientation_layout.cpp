/*
 * Applies a stored pose or runs a callback when the screen changes between landscape, narrow
 * landscape and portrait. Widgets let Apply move their rectangle, while the two canvas functions
 * turn that off and use onChange to rescale the canvas.
 */
#include "scenes/orientation_layout.h"

#include "scenes/handed_layout.h"

RectPose RectPose::Stretch(Vec2 anchorMin, Vec2 anchorMax, Vec2 insetMin, Vec2 insetMax) {
  RectPose p;
  p.anchorMin = anchorMin;
  p.anchorMax = anchorMax;
  p.pivot = {0.5f, 0.5f};
  // Size beyond the anchors is minus both insets; the centre moves by half their difference.
  p.size = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
  // Insets {12, 9} and {12, 4} give size {-24, -13} and position {0, 2.5}.
  p.position = {(insetMin.x - insetMax.x) * 0.5f, (insetMin.y - insetMax.y) * 0.5f};
  return p;
}

void RectPose::ApplyTo(RectTransform& rt) const {
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
}

bool ScreenIsPortrait() {
  Vec2 s = ScreenSize();
  return s.y > s.x;
}

void OrientationLayout::Apply(bool force) {
  int now = ScreenIsPortrait() ? 1 : 0;
  if (now == 0 && narrow) {
    // Landscape canvases keep 720 units of height.
    const Vec2 screen = ScreenSize();
    // A 1024 x 768 screen has a canvas 960 units wide, so it counts as narrow when narrowBelow is
    // above 960.
    if (screen.y > 0 && 720.0f * screen.x / screen.y < narrowBelow) now = 2;
  }
  if (!force && now == shown_) return;
  shown_ = now;
  if (movesRect)
    if (RectTransform* rt = GetComponent<RectTransform>()) (now == 1 ? portrait : now == 2 ? *narrow : landscape).ApplyTo(*rt);
  // Narrow landscape also reports false here; listeners learn only whether the screen is portrait.
  if (onChange) onChange(now == 1);
}

void OrientCanvas(GameObject* canvas) {
  auto* o = canvas->AddComponent<OrientationLayout>();
  o->movesRect = false;
  Canvas* c = canvas->GetComponent<Canvas>();
  o->onChange = [c](bool portrait) {
    c->referenceResolution = portrait ? Vec2{720, 1280} : Vec2{1280, 720};
    c->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
  };
  // Called directly so the canvas has its scale at once, without waiting for the layout's first
  // Apply.
  o->onChange(ScreenIsPortrait());
}

void OrientHudCanvas(GameObject* canvas) {
  Canvas* c = canvas ? canvas->GetComponent<Canvas>() : nullptr;
  if (!c) return;
  auto* o = canvas->AddComponent<OrientationLayout>();
  o->movesRect = false;
  o->onChange = [c](bool portrait) {
    c->referenceResolution = {1280, 720};
    c->matchWidthOrHeight = portrait ? 0.6f : 0.0f;
  };
  o->onChange(ScreenIsPortrait());
  // Mirrored for the left hand once the scene is built (HandedLayout::ApplyAll).
  canvas->AddComponent<HandedLayout>();
}
