/*
 * Tries about every ten seconds to put a water ring in the zone, with isFx keeping a single try
 * pending.
 */
#include "fishing/fish_zone.h"

#include "fishing/fishing_script.h"
#include "platform/random.h"
#include "platform/render.h"

void FishZone::Start() {
  Radius = transform().localScale.x;
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
}

void FishZone::Update() {
  if (!isFx) {
    isFx = true;
    Invoke("AddFishJumpEffect", 10.0f, [this] { AddFishJumpEffect(); });
  }
}

void FishZone::AddFishJumpEffect() {
  // Cleared before the early returns, so Update schedules the next try even when this one draws
  // nothing.
  isFx = false;
  Camera* cam = Camera::main();
  if (!cam || !fishingScript) return;
  Vec3 c = transform().position();
  if (Vec3::Distance(c, cam->transform().position()) > 20) return;
  Vec3 at(c.x + Random::Range(0.0f, Radius), fishingScript->WaterHeight(), c.z + Random::Range(0.0f, Radius));
  fishingScript->AddWaterCircleFxOnce(at, 1.5f);
}
