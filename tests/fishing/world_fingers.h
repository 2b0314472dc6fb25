// A player's touches on a real location's widgets, for the world tests.
#pragma once

#include <cmath>

#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "world_fixture.h"

namespace world_test {

// A player's fingers on the location's widgets, sent as pointer events.
struct Fingers {
  World& w;
  EventSystem& ev;
  float reelAngle = 0;
  bool reelDown = false;
  explicit Fingers(World& world) : w(world), ev(world.engine->System<EventSystem>()) {}

  Rect RectOf(const char* name) {
    GameObject* go = w.engine->Find(name);
    if (!go || !go->activeInHierarchy()) return {};
    w.engine->System<UiSystem>().UpdateLayout();
    return go->GetComponent<RectTransform>()->screenRect();
  }
  bool Tap(const char* name) {
    Rect r = RectOf(name);
    if (r.width <= 0) return false;
    Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    ev.PointerDown(1, at);
    w.Frame();
    ev.PointerUp(1, at);
    w.Frame();
    return true;
  }
  // Touches the water at `target` and lets go; the cast button then shows there.
  void TouchWater(const Vec3& target) {
    Vec3 s = Camera::main()->WorldToScreenPoint(target);
    ev.PointerDown(0, {s.x, s.y});
    w.Frame();
    ev.PointerUp(0, {s.x, s.y});
    w.Frame();
  }
  void SetDrag(float value) {
    Rect r = RectOf("BreakSlider");
    Vec2 at{r.x + r.width / 2, r.y + r.height * value};
    ev.PointerDown(4, at);
    ev.PointerMove(4, at);
    ev.PointerUp(4, at);
  }
  // One frame of turning the reel handle by `degrees`; false once the handle is hidden.
  bool Wind(float degrees) {
    Rect r = RectOf("ReelHandle");
    if (r.width <= 0) {
      Release();
      return false;
    }
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    auto at = [&](float a) {
      float rad = a * Mathf::Deg2Rad;
      return c + Vec2(std::sin(rad), std::cos(rad)) * (r.width * 0.35f);
    };
    if (!reelDown) ev.PointerDown(3, at(reelAngle));
    reelDown = true;
    reelAngle += degrees;
    ev.PointerMove(3, at(reelAngle));
    return true;
  }
  void Release() {
    if (reelDown) ev.PointerUp(3, {});
    reelDown = false;
  }
};

// The farthest point of water straight ahead of the rod tip where a touch brings up the cast
// button: as far out as the equipped rod reaches.
inline bool FarthestWaterInReach(World& w, Fingers& hand, Vec3& out) {
  FishingScript* f = w.o.fishing;
  Vec3 tip = f->lineRodAttach->transform.position();
  Vec3 ahead = w.o.angler->transform.forward();
  ahead.y = 0;
  ahead = ahead.normalized();
  for (float d = 30; d > 2.5f; d -= 0.25f) {
    Vec3 p = tip + ahead * d;
    p.y = w.o.water->transform.position().y;
    hand.TouchWater(p);
    if (f->currentThrowUiCurrsor && Vec3::Distance(f->throwPoint, p) < 0.05f) {
      out = p;
      return true;
    }
  }
  return false;
}

// Casts as far out as the rod reaches, as a player does: a touch on the water, then the cast
// button; true once the float has landed.
inline bool CastFarOut(World& w, Fingers& hand) {
  Vec3 target;
  if (!FarthestWaterInReach(w, hand, target)) return false;
  hand.TouchWater(target);
  if (!hand.Tap("ThrowButton")) return false;
  for (int i = 0; i < 300 && !w.o.fishing->isFishingMode; ++i) w.Frame();
  return w.o.fishing->isFishingMode;
}

}  // namespace world_test
