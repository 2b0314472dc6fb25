// The run-long advertising controller: owns the ad network and every pacing rule. An
// app-open advertisement after the start and on coming back to the game, a paced
// interstitial when the player leaves a free-fishing or tournament location, rewarded
// videos for the free-coins button and the lucky spin's extra spin, and the medium
// rectangle of the settings panel.
#pragma once

#include <functional>
#include <string>

#include "platform/ads.h"
#include "platform/object.h"

class AdsController : public Behaviour {
 public:
  // ---- configuration
  std::string SdkKey = "house";
  std::string InterstitialAdUnitId = "house-interstitial";
  std::string RewardedAdUnitId = "house-rewarded";
  std::string MRecAdUnitId = "house-mrec";
  std::string AppOpenAdUnitId = "house-app-open";
  int AppOpenDelay = 2;                    // app-open opportunities skipped between two shown
  bool OnShowOpenGame = true;              // an app-open advertisement after the start
  bool ShowWhenComeBackGame = false;       // on coming back: whenever one is ready
  int InterstitalDelay = 2;                // interstitial requests skipped between two shown
  float InterstitialDelayTime = 180.0f;    // quiet seconds after a shown interstitial
  float ShowInterstitalAfterTime = 120.0f; // quiet seconds after the start

  // ---- state
  bool CheckFirstCallOpenAds = false;
  int CountForShow = 0;
  int retryAttempt = 0;  // consecutive load failures, interstitial and rewarded together
  std::function<void(bool)> RewardFunction;
  std::function<void(bool)> InterstitialFunction;

  static AdsController* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- interstitial
  void ShowInterstitial();
  void ShowInterstitial(std::function<void(bool)> onComplete);
  bool CheckInterstitial();
  // ---- rewarded video
  bool CheckReward();
  // Shows a ready video; onComplete(true) runs once, when the video has been watched to its
  // end. Without a ready video nothing happens.
  void ShowReward(std::function<void(bool)> onComplete);
  void ShowReward();
  // ---- medium rectangle
  void InitializeMRecAds(float mrecXDP, float mrecYDP);
  void ShowMRec();
  void HideMRec();
  bool mrecShown() const { return mrecShown_; }
  // ---- app-open
  // The application lost (false) or regained (true) the focus.
  void OnApplicationFocus(bool hasFocus);

  // A full-screen advertisement is on screen now.
  bool FullScreenShowing() const { return fullScreen_; }

 private:
  AdProvider& Ads();
  int Pref(const char* key);
  void SetPref(const char* key, int value);
  void SetUpInterstitialAndRewarded();
  void LoadWithRetry(AdFormat f);
  void FirstTimeAppOpen();
  void ShowAppOpen();
  void ShowInterstitialNow(std::function<void(bool)> onComplete, bool keepCallback);
  void StartupWatcher();

  bool mrecShown_ = false;
  bool fullScreen_ = false;
  bool initializedOnce_ = false;
  int focusListener_ = 0;
};

// Makes the run's advertising controller unless there is one; returns the live one.
AdsController* CreateAdsController(Engine& engine);
