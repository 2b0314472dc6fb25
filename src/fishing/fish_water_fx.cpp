/*
 * Answers a trigger contact with the Water tag with a ring, a splash and a sound. Start looks up
 * the three references, and OnTriggerEnter tries again for those still empty. Without a
 * FishingScript the sound still plays, but ring and splash are left out.
 */
#include "fishing/fish_water_fx.h"

#include "fishing/fishing_script.h"
#include "fishing/fishing_types.h"
#include "fishing/sound_player.h"
#include "platform/engine.h"
#include "platform/physics_collider.h"
#include "platform/random.h"

// A scale of 1 gives 0.5 and is raised to 1, 4 gives 2, and 6 gives 3 and is cut to 2.5.
float FishWaterFX::RingSize(float xScale) { return Mathf::Clamp(xScale * 0.5f, 1.0f, 2.5f); }

void FishWaterFX::Start() {
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
  if (!soundPlayer) soundPlayer = engine().FindObjectOfType<SoundPlayer>();
  if (!water) water = engine().FindWithTag(FishingTags::Water);
}

void FishWaterFX::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(FishingTags::Water)) return;
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>();
  if (!soundPlayer) soundPlayer = engine().FindObjectOfType<SoundPlayer>();
  if (!water) water = engine().FindWithTag(FishingTags::Water);
  const float xs = transform().localScale.x;
  const float k = RingSize(xs);
  const Vec3 p = transform().position();
  FishingScript* f = fishingScript.get();
  if (f) {
    f->AddWaterCircleFx(p, k);
    float waterY = water ? water->transform.position().y : f->WaterHeight();
    if (engine().HasTemplate(f->waterFishFx)) {
      GameObject* splash = engine().Instantiate(f->waterFishFx, nullptr, Vec3(p.x, waterY, p.z), Quat::identity());
      if (splash) {
        // A fish of x scale 0.5 gets a splash scale between 11 and 31.
        float s = xs * Random::Range(20.0f, 60.0f) + 1.0f;
        splash->transform.localScale = Vec3(s, s, s);
      }
    }
  }
  if (SoundPlayer* sp = soundPlayer.get()) sp->PlaySplashLurePoint(k, 1);
}
