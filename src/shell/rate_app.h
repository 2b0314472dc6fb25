// The rate prompt: from the third launch on, until the player has accepted it, a panel asks
// for a rating. Accepting starts the store's in-app review flow; when that cannot start or
// fails, the game's page in the store is opened instead. The launch count and the accepted
// flag are stored at once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/review.h"

class RateApp : public Behaviour {
 public:
  static constexpr const char* kLaunchCountKey = "launchCount";
  static constexpr const char* kHasRatedKey = "HasRated";
  static constexpr int kCoins = 500;

  float time_fade = 0.5f;
  bool hasRated = false;  // accepted in this run
  static constexpr int LaunchThresholdForRating = 3;
  ReviewService* _reviewManager = nullptr;  // the store's review client, taken on first use
  ReviewTicket _playReviewInfo;
  std::string ShowRatePanelPrefab = "RatePanel";  // template of the panel
  Ref<GameObject> _ratePanelInstance;
  // The game's page in the store.
  std::string storeUrl = "https://play.google.com/store/apps/details?id=com.lakesideangler.game";

  void Awake() override;
  void Start() override;

  // ---- bound to controls
  void StartRateProcess();
  void ShowRatePanel();
  void Rate();
  void ButtonClose();
  // Wires the panel's first two buttons to Rate and ButtonClose.
  void SetupButtons();

  bool ticketRequestRunning() const { return ticketRequest_ != 0; }
  bool panelShown() const;

 private:
  ReviewService& Reviews();
  void RequestTicket();
  void LaunchReview();
  void LaunchWithTicket();
  void OpenStorePage();
  void CoinStep();
  void SetPanelShown(bool on);
  uint64_t ticketRequest_ = 0;
  bool launchWaitsForTicket_ = false;
  bool launching_ = false;
};
