/*
 * Ages a ring on the water: Update grows and fades it, then destroys the object.
 */
#include "fishing/water_fx_wave.h"

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/time.h"

void WaterFxWave::Start() {
  transform().localScale = Vec3(max_size, max_size, max_size);
  age_ = 0;
}

void WaterFxWave::Update() {
  age_ += Time::deltaTime();
  // Halfway through its life the ring has scale 0.6 and alpha 0.5; a lifeTime of zero ends it on
  // the first Update.
  float t = lifeTime > 0 ? Mathf::Clamp01(age_ / lifeTime) : 1.0f;
  if (GameObject* r = ring.get()) {
    float s = 0.2f + 0.8f * t;
    r->transform.localScale = Vec3(s, 1, s);
    if (MeshRenderer* mr = r->GetComponent<MeshRenderer>())
      if (mr->material) mr->material->color.a = 1.0f - t;
  }
  if (t >= 1.0f && !gameObject()->IsDestroyPending()) engine().Destroy(gameObject());
}
