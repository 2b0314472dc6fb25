/*
 * Reports a finger's offset from the pad's centre as axes of -1..1 and brightens the picture while
 * dragged; lifting the finger resets both.
 */
#include "boats/touch_pad.h"

#include <cmath>

void TouchPad::ShowColor() {
  if (Image* image = GetComponent<Image>()) image->color = imageColor;
}

void TouchPad::Start() {
  if (RectTransform* r = GetComponent<RectTransform>()) imagePad = r->size();
  imageColor = Color(1, 1, 1, 0.15f);
  ShowColor();
}

void TouchPad::Drag(Vec2 screen) {
  imageColor = Color::white();
  ShowColor();
  Vec3 c = transform().position();
  const Vec2 half = imagePad * 0.5f;
  // A pad without size would divide by zero.
  if (half.x <= 0 || half.y <= 0) return;
  Vec2 d = screen - Vec2(c.x, c.y);
  // On a pad 200 pixels wide, 50 pixels right of centre gives 0.5.
  virtualAxes = Vec2(Mathf::Clamp(std::trunc(d.x), -half.x, half.x) / half.x,
                     Mathf::Clamp(std::trunc(d.y), -half.y, half.y) / half.y);
}

void TouchPad::PointerUp() {
  virtualAxes = Vec2(0, 0);
  imageColor = Color(1, 1, 1, 0.15f);
  ShowColor();
}
