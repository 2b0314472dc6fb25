/*
 * Keeps the wake and the shadow of a hooked fish on the water surface. Start and Update look up
 * the scene objects that are still unset, so ones that appear later are picked up. While the fish
 * is on the hook in the water, Update puts this object over the fish at water height, then sizes
 * and turns the shadow.
 */
#include "fishing/water_fish_effect.h"

#include "fishing/fish_manager.h"
#include "fishing/fishing_types.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>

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
  if (GameObject* sh = shadow.get())
    if (sh->activeSelf() != fighting) sh->SetActive(fighting);
  if (!fighting) {
    // Forgetting the last position keeps the next fight from taking its first heading from where
    // the previous one ended.
    haveLast_ = false;
    return;
  }
  Vec3 p = fish->transform.position();
  float y = water ? water->transform.position().y : transform().position().y;
  transform().SetPosition(Vec3(p.x, y, p.z));
  if (GameObject* sh = shadow.get()) {
    // Turned along the way it moves, as long as the fish model on the hook.
    if (haveLast_) {
      Vec3 d(p.x - last_.x, 0, p.z - last_.z);
      // Zero degrees points along +z and 90 along +x; a step under about 0.001 units keeps the old
      // heading.
      if (d.sqrMagnitude() > 1e-6f) heading_ = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    }
    last_ = p;
    haveLast_ = true;
    float length = 0.3f;
    // A fish scale of 0.02 gives a length of 0.3, the same as with no fish set.
    if (fishManager->currentCastFish) length = std::max(0.15f, fishManager->currentCastFish->transform.lossyScale().x * 15.0f);
    sh->transform.localScale = Vec3(length * 0.22f, 1, length * 0.5f);
    sh->transform.SetLocalEulerAngles(Vec3(0, heading_, 0));
  }
}
