/*
 * OnEnable moves the current catch under FishCube and clears the spread, then Update sets both
 * hands each frame from their rest positions and the fish's scale. The rest positions are recorded
 * once, when both hands are present, because a later reading could take spread hands for resting
 * ones.
 */
#include "fishing/hands_of_fish.h"

#include "fishing/fish_manager.h"

void HandsOfFish::OnEnable() {
  if (!startRecorded_ && LeftHand && RightHand) {
    // The rest positions, before any fish spreads them.
    if (LeftHand) LeftHandStartXpos = LeftHand->transform.localPosition.x;
    if (RightHand) RightHandStartXpos = RightHand->transform.localPosition.x;
    startRecorded_ = true;
  }
  if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>(true);
  CastFish = fishManager ? fishManager->currentCastFish : Ref<GameObject>();
  // A fish already under the holder is left alone, so its pose is not triggered again.
  if (CastFish && FishCube && CastFish->transform.parent() != &FishCube->transform) {
    CastFish->transform.SetParent(&FishCube->transform, false);
    CastFish->transform.localPosition = Vec3();
    CastFish->transform.SetLocalEulerAngles(Vec3(0, -90, 0));
    if (auto* anim = CastFish->GetComponent<Animator>()) anim->SetTrigger("OnHands");
  }
  HandScale = 0;
}

void HandsOfFish::Update() {
  if (CastFish && FishCube && CastFish->transform.parent() == &FishCube->transform) {
    float s = CastFish->transform.localScale.x;
    // A scale of 0.43 gives 0.2, which moves each hand outward by 0.2. Smaller fish leave
    // HandScale at the zero set by OnEnable.
    if (s > 0.23f) HandScale = s - 0.23f;
  }
  if (LeftHand) {
    Vec3 p = LeftHand->transform.localPosition;
    p.x = LeftHandStartXpos - HandScale;
    LeftHand->transform.localPosition = p;
  }
  if (RightHand) {
    Vec3 p = RightHand->transform.localPosition;
    p.x = RightHandStartXpos + HandScale;
    RightHand->transform.localPosition = p;
  }
}
