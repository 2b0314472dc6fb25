// What the player sees of the rod's reach while aiming: a ring on the water at the farthest
// point a cast can go (measured from the view, as the aim is), shown while a finger is on the
// water and fading after it lifts; and a red marker at the limit when the touch lands on water
// beyond it, so a tap out of reach is answered instead of ignored.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

class AimReach : public Behaviour {
 public:
  Ref<GameObject> ring;       // a flat ring of radius 1 at the origin; scaled to the reach
  Ref<GameObject> limitMark;  // the red marker put at the limit
  float fadeSeconds = 1.2f;   // how long the ring and marker stay after the last touch

  // A touch while aiming: the ring around `eye` (the view's position) at `reach` metres,
  // drawn on the water at `waterY`.
  void Touched(const Vec3& eye, float reach, float waterY);
  // The touch hit water at `far`, beyond the reach: the marker goes to the limit in its line.
  void TouchedBeyond(const Vec3& eye, float reach, float waterY, const Vec3& far);
  // Put away at once (a cast, a fish on).
  void Hide();
  // Whether the limit marker is shown (the last touch was out of reach).
  bool beyondShown() const;
  bool ringShown() const;
  // The point on the water at the reach limit toward `far` (horizontally) from `eye`.
  static Vec3 LimitPoint(const Vec3& eye, float reach, float waterY, const Vec3& far);
  // Radius on the water of the reach sphere around `eye`; 0 when the water is out of reach below.
  static float RadiusOnWater(const Vec3& eye, float reach, float waterY);

  void Update() override;

 private:
  void SetAlpha(GameObject* go, float a);
  float ringLeft_ = 0, markLeft_ = 0;
};
