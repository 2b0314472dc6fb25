/*
 * Keeps the paid action in reward while the controller shows the video, then stamps the time and
 * runs the action once it is earned.
 */
#include "rewards/ads_manager.h"

#include "rewards/ads_controller.h"

bool AdsManager::IsRewardReady() {
  AdsController* ads = AdsController::Instance();
  return ads && ads->CheckReward();
}

void AdsManager::ShowReward(std::function<void()> rewardAction) {
  reward = std::move(rewardAction);
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  Ref<AdsManager> self(this);
  ads->ShowReward([self](bool earned) {
    if (self && earned) self->OnReward();
  });
}

void AdsManager::OnReward() {
  LastRewardAds = engine().device().Now().unixSeconds;
  // Emptied before the call, so a repeated report finds nothing to pay.
  std::function<void()> pay = std::move(reward);
  reward = nullptr;
  if (pay) pay();
}
