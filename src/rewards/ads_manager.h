// The free-coins flow: a rewarded video and the action it pays for.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/device.h"
#include "rewards/a_singleton.h"

class AdsManager : public ASingleton<AdsManager> {
 public:
  static constexpr const char* kTemplateName = "AdsManager";
  // When the last video paid (Unix seconds on the local clock); 2017-01-01 00:00 at first.
  int64_t LastRewardAds = LocalDateTime::ToUnix(2017, 1, 1, 0, 0, 0);
  std::function<void()> reward;

  bool IsRewardReady();
  // Shows a video; rewardAction runs once the video has been watched to its end.
  void ShowReward(std::function<void()> rewardAction);
  // The video paid.
  void OnReward();
};
