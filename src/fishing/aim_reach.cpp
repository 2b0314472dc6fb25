/*
 * Treats the rod's reach as a sphere around the eye and draws where it cuts the water plane. A
 * touch places the ring, and for water out of reach the marker too, and refills their timers;
 * Update runs the timers down, fades the alpha and switches the objects off. Neither object
 * follows the eye between touches, so a held finger has to keep calling.
 */
#include "fishing/aim_reach.h"

#include <cmath>

#include "platform/render.h"
#include "platform/time.h"

float AimReach::RadiusOnWater(const Vec3& eye, float reach, float waterY) {
  float h = eye.y - waterY;
  // The reach is the slanted side of a right triangle and the eye's height one leg: 3 m above the
  // water with a reach of 5 gives a 4 m radius.
  float r2 = reach * reach - h * h;
  return r2 > 0 ? std::sqrt(r2) : 0.0f;
}

Vec3 AimReach::LimitPoint(const Vec3& eye, float reach, float waterY, const Vec3& far) {
  Vec3 dir(far.x - eye.x, 0, far.z - eye.z);
  // A point straight above or below the eye has no horizontal direction, so a fixed one stands in.
  dir = dir.sqrMagnitude() > 1e-10f ? dir.normalized() : Vec3(0, 0, 1);
  // A little inside the limit, so the marker reads as the last reachable point.
  float r = RadiusOnWater(eye, reach, waterY) * 0.99f;
  return Vec3(eye.x + dir.x * r, waterY, eye.z + dir.z * r);
}

void AimReach::Touched(const Vec3& eye, float reach, float waterY) {
  float r = RadiusOnWater(eye, reach, waterY);
  if (GameObject* g = ring.get()) {
    if (r <= 0) return;
    g->transform.SetPosition(Vec3(eye.x, waterY + 0.03f, eye.z));
    g->transform.localScale = Vec3(r, 1, r);
    if (!g->activeSelf()) g->SetActive(true);
    ringLeft_ = fadeSeconds;
    SetAlpha(g, 0.85f);
  }
}

void AimReach::TouchedBeyond(const Vec3& eye, float reach, float waterY, const Vec3& far) {
  Touched(eye, reach, waterY);
  if (GameObject* m = limitMark.get()) {
    m->transform.SetPosition(LimitPoint(eye, reach, waterY, far) + Vec3(0, 0.03f, 0));
    if (!m->activeSelf()) m->SetActive(true);
    markLeft_ = fadeSeconds;
    SetAlpha(m, 1);
  }
}

void AimReach::Hide() {
  ringLeft_ = markLeft_ = 0;
  if (ring && ring->activeSelf()) ring->SetActive(false);
  if (limitMark && limitMark->activeSelf()) limitMark->SetActive(false);
}

bool AimReach::beyondShown() const { return limitMark && limitMark->activeSelf(); }
bool AimReach::ringShown() const { return ring && ring->activeSelf(); }

void AimReach::SetAlpha(GameObject* go, float a) {
  for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true))
    if (r->material) r->material->color.a = a;
}

void AimReach::Update() {
  // Full while touched, then a fade over the last half of the time left.
  auto fade = [&](Ref<GameObject>& go, float& left, float top) {
    if (!go || !go->activeSelf()) return;
    left -= Time::deltaTime();
    if (left <= 0) {
      go->SetActive(false);
      return;
    }
    // With 1.2 s to fade, alpha stays full until 0.6 s are left and is halved at 0.3 s.
    SetAlpha(go.get(), top * Mathf::Clamp01(left / (fadeSeconds * 0.5f)));
  };
  fade(ring, ringLeft_, 0.85f);
  fade(limitMark, markLeft_, 1.0f);
}
