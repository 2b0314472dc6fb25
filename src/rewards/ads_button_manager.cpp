/*
 * Four times a second, on unscaled time, the button is switched to match whether a video may pay
 * now. A watched video pays through a static callback, so the payment needs no live button.
 */
#include "rewards/ads_button_manager.h"

#include "core/game_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "rewards/ads_manager.h"

void AdsButtonManager::Update() {
  UpdateLimiter += engine().time().unscaledDeltaTime;
  if (UpdateLimiter < 0.25f) return;
  UpdateLimiter = 0;
  if (!AdsButton) return;
  AdsManager* m = AdsManager::Instance();
  const int64_t now = engine().device().Now().unixSeconds;
  // The comparison is strict: paid at second 1000 with a wait of 120, the button returns from
  // 1121.
  const bool show = m && m->LastRewardAds + static_cast<int64_t>(SecButtonAds) < now && m->IsRewardReady();
  if (AdsButton->activeSelf() != show) AdsButton->SetActive(show);
}

void AdsButtonManager::OnClick() {
  AdsManager* m = AdsManager::Instance();
  if (!m) return;
  // The coins do not depend on the button still being there when the video ends.
  m->ShowReward(&AdsButtonManager::OnComplededReward);
}

void AdsButtonManager::OnComplededReward() {
  if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.AddSubCoins(kCoins);
}
