#include "fishing/water_fish_effect.h"

#include "fishing/fish_manager.h"
#include "fishing/fishing_types.h"
#include "platform/engine.h"

void WaterFishEffect::Start() {
  if (!water) water = engine().FindWithTag(FishingTags::Water);
  if (!fish) fish = engine().Find("FishContainer");
  if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>();
}

void WaterFishEffect::Update() {
  if (!water) water = engine().FindWithTag(FishingTags::Water);
  if (!fish) fish = engine().Find("FishContainer");
  if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>();
  bool fighting = fishManager && fishManager->fishState == FishState::OnWater && fish;
  if (GameObject* w = wake.get())
    if (w->activeSelf() != fighting) w->SetActive(fighting);
  if (!fighting) return;
  Vec3 p = fish->transform.position();
  float y = water ? water->transform.position().y : transform().position().y;
  transform().SetPosition(Vec3(p.x, y, p.z));
}
