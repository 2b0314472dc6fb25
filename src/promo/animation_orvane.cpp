#include "promo/animation_orvane.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "promo/cross_promo_types.h"

namespace {
constexpr float kParkedY = 5000;  // above the centre: out of view
constexpr float kEdge = 75;
constexpr float kTopClear = 620;  // canvas units kept free at the top: the corner buttons and the free-coins button
}  // namespace

Vec2 AnimationOrvane::screenSize() const {
  if (RectTransform* rt = GetComponent<RectTransform>())
    if (Canvas* c = rt->canvas()) return c->size();
  return ScreenSize();
}

Vec2 AnimationOrvane::position() const {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt->anchoredPosition() : Vec2{};
}

void AnimationOrvane::SetPosition(Vec2 p) {
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(p);
}

Vec2 AnimationOrvane::ToScreenUnits(Vec2 pixels) const {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* c = rt ? rt->canvas() : nullptr;
  float s = c ? c->scaleFactor() : 1.0f;
  return s > 0 ? pixels / s : pixels;
}

void AnimationOrvane::PlaceFromCentre(Vec2 offset) {
  Vec2 s = screenSize();
  Vec2 p = s * 0.5f + offset;
  // The resting place stays on screen and below the menu's top-corner buttons, which a
  // short landscape screen would otherwise put it on (parked icons stay far above).
  if (offset.y < kParkedY) {
    float half = 0;
    if (RectTransform* rt = GetComponent<RectTransform>()) half = rt->sizeDelta.y * 0.5f;
    p.y = std::min(p.y, std::min(s.y - half - 12, s.y - kTopClear));
  }
  SetPosition(p);
}

bool AnimationOrvane::parked() const { return position().y > screenSize().y + 1000; }

void AnimationOrvane::CloseOrvane() {
  if (Animator* a = GetComponent<Animator>()) a->SetInteger("showIcon", 0);
  Vec2 s = screenSize();
  SetPosition({s.x - 100, s.y * 0.5f + kParkedY});
}

void AnimationOrvane::SetSpeed(float s) {
  if (Animator* a = GetComponent<Animator>()) a->speed = s;
}

void AnimationOrvane::StopSpeedRoutine() {
  if (speedRoutine) CancelWait(speedRoutine);
  speedRoutine = 0;
}

void AnimationOrvane::SpeedSteps(int step) {
  static const float kSpeeds[] = {5, 4, 3, 2};
  if (step >= 4) {
    SetSpeed(1);
    speedRoutine = 0;
    return;
  }
  SetSpeed(kSpeeds[step]);
  speedRoutine = WaitSeconds(0.2f, [this, step] { SpeedSteps(step + 1); });
}

void AnimationOrvane::OpenPanel() {
  StopSpeedRoutine();
  SpeedSteps(0);
}

void AnimationOrvane::SetZeroSpeed() {
  SetSpeed(0);
  StopSpeedRoutine();
  speedRoutine = WaitSeconds(10.0f, [this] {
    speedRoutine = 0;
    SetSpeed(1);
  });
}

void AnimationOrvane::OnBeginDrag(PointerEventData& eventData) {
  dragOffset = ToScreenUnits(eventData.position) - position();
  dimention = 0;  // the finger holds it now
  eventData.eligibleForClick = false;  // a drag is no tap: the app list stays closed
}

void AnimationOrvane::OnDrag(PointerEventData& eventData) {
  SetPosition(ToScreenUnits(eventData.position) - dragOffset);
  if (CloseArea) CloseArea->SetActive(true);
}

bool AnimationOrvane::InDismissZone(Vec2 p, Vec2 screen, bool vertical) {
  const int h = static_cast<int>(screen.y);
  const int top = vertical ? h / 6 : h / 5;
  const float mid = screen.x / 2;
  return p.y > 10 && p.y < static_cast<float>(top) && p.x > mid - 30 && p.x < mid + 30;
}

void AnimationOrvane::OnEndDrag(PointerEventData&) {
  if (CloseArea) CloseArea->SetActive(false);
  Vec2 p = position();
  if (InDismissZone(p, screenSize(), Constant::isVertical)) CloseOrvane();
  if (gameObject()->activeInHierarchy() && !parked()) dimention = p.x > screenSize().x / 2 ? 1 : -1;
}

void AnimationOrvane::Update() {
  if (dimention == 0 || parked()) return;
  Vec2 p = position();
  const float w = screenSize().x;
  const float step = Constant::isVertical ? 10.0f : 20.0f;
  // Steps of a fixed size per frame, the last one stopping exactly at the edge.
  if (dimention == 1) {
    if (p.x < w - kEdge) p.x = std::min(p.x + step, w - kEdge);
    else dimention = 0;
  } else {
    if (p.x > kEdge) p.x = std::max(p.x - step, kEdge);
    else dimention = 0;
  }
  SetPosition(p);
}
