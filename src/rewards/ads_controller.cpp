/*
 * Drives the ad provider through callbacks and named timers. Awake claims the run-long slot; Start
 * registers the callbacks before it loads and initialises, and the network's initialized answer
 * then loads interstitial and rewarded units. fullScreen_ follows the shown and closed answers and
 * keeps one full-screen advertisement from being started over another. Counters and quiet flags in
 * the store decide whether an interstitial request is shown or only counted, while a rewarded
 * video needs only to be ready with the screen free.
 */
#include "rewards/ads_controller.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "rewards/extra_spin_source.h"

namespace {
// Pacing kept in the store. The two delay counters persist across runs; the two quiet-time
// flags are cleared at every start.
constexpr const char* kInterstitialCount = "InterstitalDelay";
constexpr const char* kQuietAfterInterstitial = "RemoveAddsForTime";
constexpr const char* kQuietAfterStart = "ShowInterstitalAftertime";
constexpr const char* kAppOpenCount = "AppOpenDelay";
}  // namespace

AdsController* AdsController::Instance() {
  // Looks up the claimed instance and never makes one, so callers must expect null.
  return Engine::HasCurrent() ? Engine::Current().RunLongInstance<AdsController>() : nullptr;
}

AdProvider& AdsController::Ads() { return engine().System<AdsSystem>().provider(); }

int AdsController::Pref(const char* key) { return engine().prefs().GetInt(key, 0); }

void AdsController::SetPref(const char* key, int value) { engine().prefs().SetInt(key, value); }

void AdsController::Awake() { engine().ClaimRunLong(this); }

void AdsController::Start() {
  // A copy that did not win the claim registers nothing, so the live controller's callbacks stay
  // in place.
  if (Instance() != this) return;
  // The callbacks and timers below hold this reference and test it before each use, because they
  // can fire after the controller has gone.
  Ref<AdsController> self(this);
  AdCallbacks cb;
  // Both set-ups wait for the network to be ready.
  cb.initialized = [self] {
    if (!self || self->initializedOnce_) return;
    self->initializedOnce_ = true;
    self->SetUpInterstitialAndRewarded();
  };
  cb.loaded = [self](AdFormat f, const std::string&) {
    // App-open results leave the counter alone, since only interstitial and rewarded failures
    // raise it.
    if (self && f != AdFormat::AppOpen) self->retryAttempt = 0;
  };
  cb.loadFailed = [self](AdFormat f, const std::string&, const std::string& error) {
    if (!self) return;
    Debug::Log(std::string("Advertisement did not load: ") + AdFormatName(f) + " " + error);
    // A failed app-open load gets no timer; a later focus return or close asks for it again.
    if (f == AdFormat::Interstitial || f == AdFormat::Rewarded) self->LoadWithRetry(f);
  };
  cb.shown = [self](AdFormat, const std::string&) {
    if (self) self->fullScreen_ = true;
  };
  cb.showFailed = [self](AdFormat f, const std::string&, const std::string&) {
    if (!self) return;
    if (f == AdFormat::Interstitial) self->Ads().Load(f, self->InterstitialAdUnitId);
    if (f == AdFormat::Rewarded) self->Ads().Load(f, self->RewardedAdUnitId);
  };
  cb.closed = [self](AdFormat f, const std::string&) {
    if (!self) return;
    self->fullScreen_ = false;
    if (f == AdFormat::AppOpen) self->Ads().Load(f, self->AppOpenAdUnitId);
    if (f == AdFormat::Interstitial) {
      // Each shown interstitial answers its own callback once.
      std::function<void(bool)> done = std::move(self->InterstitialFunction);
      // Emptied before the call, so a callback that requests another interstitial can store its
      // own without it being wiped here.
      self->InterstitialFunction = nullptr;
      if (done) done(true);
      // Tested again because the callback just run may have destroyed the controller.
      if (self) self->Ads().Load(f, self->InterstitialAdUnitId);
    }
    // The reward callback stays: some networks report the close before the reward.
    if (f == AdFormat::Rewarded) self->Ads().Load(f, self->RewardedAdUnitId);
  };
  cb.rewardEarned = [self](const std::string&) {
    if (!self) return;
    // The callback stays set: the next video shown with a callback replaces it. A copy is
    // called, so a callback that shows the next video may replace it safely.
    std::function<void(bool)> pay = self->RewardFunction;
    if (pay) pay(true);
  };
  AdProvider& ads = Ads();
  // The callbacks go in before the first load and Initialize, so even an immediate answer finds
  // its handler.
  ads.SetCallbacks(std::move(cb));
  ads.Load(AdFormat::AppOpen, AppOpenAdUnitId);
  ads.SetSdkKey(SdkKey);
  ads.Initialize();

  SetPref(kQuietAfterInterstitial, 0);
  SetPref(kQuietAfterStart, 0);
  SetPref(kQuietAfterStart, 1);
  // Interstitial requests made before this timer fires are only counted, 120 seconds with the
  // default.
  Invoke("TimeCanShowInterstital", ShowInterstitalAfterTime, [self] {
    if (self) self->SetPref(kQuietAfterStart, 0);
  });
  if (OnShowOpenGame) StartupWatcher();

  // The lucky spin's extra spin is a rewarded video.
  ExtraSpinSource::Provider extra;
  // The owner pointer lets OnDestroy withdraw this provider and leave one installed by somebody
  // else.
  extra.owner = this;
  extra.ready = [self] { return self && self->CheckReward(); };
  extra.show = [self](std::function<void()> onEarned) {
    if (!self) return;
    self->ShowReward([onEarned](bool earned) {
      if (earned && onEarned) onEarned();
    });
  };
  ExtraSpinSource::Install(std::move(extra));

  focusListener_ = engine().device().OnFocusChanged([self](bool focused) {
    if (self) self->OnApplicationFocus(focused);
  });
}

void AdsController::OnDestroy() {
  // A surplus copy leaves here, otherwise its end would strip the live controller of its callbacks
  // and its extra-spin provider.
  if (Instance() && Instance() != this) return;
  ExtraSpinSource::Uninstall(this);
  if (focusListener_ && Engine::HasCurrent()) engine().device().RemoveFocusListener(focusListener_);
  if (Engine::HasCurrent() && engine().GetSystem<AdsSystem>()) Ads().SetCallbacks({});
}

// Polls every half second for the first ready app-open advertisement and gives it one chance; the
// flag keeps later ticks from trying again.
void AdsController::StartupWatcher() {
  Ref<AdsController> self(this);
  InvokeRepeating("StartupWatcher", 0.5f, 0.5f, [self] {
    if (!self) return;
    ++self->CountForShow;
    if (self->Ads().IsReady(AdFormat::AppOpen, self->AppOpenAdUnitId) && !self->CheckFirstCallOpenAds) {
      self->FirstTimeAppOpen();
      self->CheckFirstCallOpenAds = true;
    }
    // 100 ticks of 0.5 seconds end the polling after about 50 seconds, whether or not anything
    // became ready.
    if (self->CountForShow >= 100) self->CancelInvoke("StartupWatcher");
  });
}

void AdsController::SetUpInterstitialAndRewarded() {
  Ads().Load(AdFormat::Interstitial, InterstitialAdUnitId);
  Ads().Load(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdsController::LoadWithRetry(AdFormat f) {
  ++retryAttempt;
  // The wait doubles with each failure in a row: 2, 4, 8 seconds and so on, held at 64 from the
  // sixth. Both formats share the counter, so a failure of one lengthens the next wait of the
  // other.
  const float delay = static_cast<float>(1 << std::min(6, retryAttempt));
  const std::string unit = f == AdFormat::Interstitial ? InterstitialAdUnitId : RewardedAdUnitId;
  Ref<AdsController> self(this);
  Invoke(std::string("Load") + AdFormatName(f), delay, [self, f, unit] {
    if (self) self->Ads().Load(f, unit);
  });
}

void AdsController::ShowAppOpen() {
  if (fullScreen_) return;
  Ads().Show(AdFormat::AppOpen, AppOpenAdUnitId);
}

void AdsController::FirstTimeAppOpen() {
  // This chance counts against the same stored number as focus returns, so what earlier runs
  // skipped still applies.
  if (Ads().IsReady(AdFormat::AppOpen, AppOpenAdUnitId) && Pref(kAppOpenCount) >= AppOpenDelay) {
    ShowAppOpen();
    SetPref(kAppOpenCount, 0);
  }
  SetPref(kAppOpenCount, Pref(kAppOpenCount) + 1);
  Ads().Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

// With ShowWhenComeBackGame the counter is ignored and a ready advertisement is shown at each
// return. Otherwise only returns with one ready are counted.
void AdsController::OnApplicationFocus(bool hasFocus) {
  // Losing the focus to our own advertisement is not leaving the game.
  if (!hasFocus || fullScreen_) return;
  const bool ready = Ads().IsReady(AdFormat::AppOpen, AppOpenAdUnitId);
  if (ShowWhenComeBackGame) {
    if (ready) {
      ShowAppOpen();
      SetPref(kAppOpenCount, 0);
    }
    Ads().Load(AdFormat::AppOpen, AppOpenAdUnitId);
    return;
  }
  if (!ready) {
    Ads().Load(AdFormat::AppOpen, AppOpenAdUnitId);
    return;
  }
  // With a delay of 2 and a count of 0, two ready returns raise it to 1 and 2, and the third shows
  // the advertisement and starts again from 0.
  if (Pref(kAppOpenCount) < AppOpenDelay) {
    SetPref(kAppOpenCount, Pref(kAppOpenCount) + 1);
    return;
  }
  ShowAppOpen();
  SetPref(kAppOpenCount, 0);
  Ads().Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

bool AdsController::CheckInterstitial() { return Ads().IsReady(AdFormat::Interstitial, InterstitialAdUnitId); }

// The screen check also hides the offers built on this, the free-coins button and the extra spin,
// while an advertisement is up.
bool AdsController::CheckReward() { return !fullScreen_ && Ads().IsReady(AdFormat::Rewarded, RewardedAdUnitId); }

// Passing true leaves an InterstitialFunction stored earlier in place, to be answered by this
// showing.
void AdsController::ShowInterstitial() { ShowInterstitialNow(nullptr, true); }

void AdsController::ShowInterstitial(std::function<void(bool)> onComplete) {
  ShowInterstitialNow(std::move(onComplete), false);
}

void AdsController::ShowInterstitialNow(std::function<void(bool)> onComplete, bool keepCallback) {
  // With nothing loaded the request is neither counted nor answered.
  if (!CheckInterstitial()) return;
  // Never one full-screen advertisement over another: a request while one is up is counted
  // as a suppressed one.
  if (fullScreen_ || Pref(kInterstitialCount) < InterstitalDelay || Pref(kQuietAfterInterstitial) != 0 ||
      Pref(kQuietAfterStart) != 0) {
    // onComplete is dropped here without a call, so callers must not wait for it. With a delay of
    // 2 and a count of 0, two requests are held back and the third shows if no quiet time is
    // running. Requests during quiet time count too, so the first one after it may show at once.
    SetPref(kInterstitialCount, Pref(kInterstitialCount) + 1);
    return;
  }
  // Stored only once the showing is certain, and before Show, so the closed handler finds it
  // however soon it runs.
  if (!keepCallback) InterstitialFunction = std::move(onComplete);
  Ads().Show(AdFormat::Interstitial, InterstitialAdUnitId);
  SetPref(kInterstitialCount, 0);
  SetPref(kQuietAfterInterstitial, 1);
  Ref<AdsController> self(this);
  // The stored flag holds back requests until this timer clears it, 180 seconds with the default.
  Invoke("ResetAds", InterstitialDelayTime, [self] {
    if (self) self->SetPref(kQuietAfterInterstitial, 0);
  });
}

void AdsController::ShowReward(std::function<void(bool)> onComplete) {
  // A refused request keeps the earlier RewardFunction and never calls the new one.
  if (!CheckReward()) return;
  RewardFunction = std::move(onComplete);
  Ads().Show(AdFormat::Rewarded, RewardedAdUnitId);
}

// Replaces no callback, so an earned reward goes to the RewardFunction already stored, if there is
// one.
void AdsController::ShowReward() {
  if (!CheckReward()) return;
  Ads().Show(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdsController::InitializeMRecAds(float mrecXDP, float mrecYDP) {
  Ads().CreateMRec(MRecAdUnitId, mrecXDP, mrecYDP);
  ShowMRec();
}

void AdsController::ShowMRec() {
  Debug::Log("==== show mrec ====");
  Ads().ShowMRec(MRecAdUnitId);
  mrecShown_ = true;
}

void AdsController::HideMRec() {
  Debug::Log("==== hide mrec ====");
  Ads().HideMRec(MRecAdUnitId);
  mrecShown_ = false;
}

AdsController* CreateAdsController(Engine& engine) {
  // The new controller takes the run-long slot in its Awake; from then on, further calls return
  // it.
  if (AdsController* live = AdsController::Instance()) return live;
  return engine.CreateGameObject("AdsController")->AddComponent<AdsController>();
}
