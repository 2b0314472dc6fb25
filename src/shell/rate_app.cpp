/*
 * Counts launches, shows the rate panel when the count and the stored flag allow it, and carries
 * an accepted rating through to the store. Showing the panel also requests a review ticket, so
 * that it can be at hand when the player accepts. Accepting launches with that ticket or waits for
 * a new one, and a failure on either path ends at the store page. Closing the panel cancels
 * whatever request still runs.
 */
#include "shell/rate_app.h"

#include "core/game_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui_widgets.h"
#include "shell/rate_panel_manager.h"

ReviewService& RateApp::Reviews() {
  if (!_reviewManager) _reviewManager = &engine().System<ReviewSystem>().service();
  return *_reviewManager;
}

void RateApp::Awake() { engine().ClaimRunLong(this); }

void RateApp::Start() {
  // One prompt per run: a later copy has destroyed itself.
  if (engine().RunLongInstance<RateApp>() != this) return;
  // Checked before the counter is touched, so a run without a usable template does not count as a
  // launch.
  if (ShowRatePanelPrefab.empty() || !engine().HasTemplate(ShowRatePanelPrefab)) {
    Debug::LogError("ShowRatePanelPrefab is not assigned.");
    return;
  }
  PrefStore& store = engine().prefs();
  const int n = store.GetInt(kLaunchCountKey, 0) + 1;
  store.SetInt(kLaunchCountKey, n);
  Debug::Log("App has been launched " + std::to_string(n) + " times.");
  // With 2 stored, n becomes 3 and the panel shows; with 1 stored, n is 2 and it does not. Past
  // the threshold every launch asks again until the stored flag is 1.
  if (n >= LaunchThresholdForRating && store.GetInt(kHasRatedKey, 0) != 1) {
    Debug::Log("Conditions met, attempting to show rate panel.");
    ShowRatePanel();
  } else {
    Debug::Log("Conditions not met for showing rate panel.");
  }
}

void RateApp::StartRateProcess() { ShowRatePanel(); }

bool RateApp::panelShown() const { return _ratePanelInstance && _ratePanelInstance->activeSelf(); }

// With a RatePanelManager on the panel this only starts a fade, so after hiding, panelShown()
// stays true until the fade has ended. Without one the panel switches at once.
void RateApp::SetPanelShown(bool on) {
  if (!_ratePanelInstance) return;
  RatePanelManager* fader = _ratePanelInstance->GetComponent<RatePanelManager>();
  if (fader) {
    if (on)
      fader->ShowRatePanel();
    else
      fader->HideRatePanel();
  } else {
    _ratePanelInstance->SetActive(on);
  }
}

void RateApp::ShowRatePanel() {
  if (!_ratePanelInstance) {
    _ratePanelInstance = engine().Instantiate(ShowRatePanelPrefab, &transform());
    if (!_ratePanelInstance) return;
    SetupButtons();
  }
  SetPanelShown(true);
  RequestTicket();
}

void RateApp::SetupButtons() {
  if (!_ratePanelInstance) return;
  std::vector<Button*> buttons = _ratePanelInstance->GetComponentsInChildren<Button>(true);
  if (buttons.size() < 2) {
    Debug::LogError("Not enough buttons found in the Rate Panel prefab");
    return;
  }
  Ref<RateApp> self(this);
  // Earlier listeners are dropped first, so wiring the panel again does not make one tap act
  // twice.
  buttons[0]->onClick.RemoveAllListeners();
  buttons[0]->onClick.AddListener([self] {
    if (self) self->Rate();
  });
  buttons[1]->onClick.RemoveAllListeners();
  buttons[1]->onClick.AddListener([self] {
    if (self) self->ButtonClose();
  });
}

void RateApp::RequestTicket() {
  // At most one request is outstanding, and ticketRequest_ is its id, with 0 meaning none.
  if (ticketRequest_) Reviews().Cancel(ticketRequest_);
  Ref<RateApp> self(this);
  ticketRequest_ = Reviews().RequestReviewFlow([self](ReviewTicket ticket, const std::string& error) {
    if (!self) return;
    RateApp* r = self.get();
    r->ticketRequest_ = 0;
    if (!ticket) {
      Debug::LogError("Error requesting review flow: " + error);
    } else {
      r->_playReviewInfo = ticket;
      Debug::Log("Review flow requested successfully.");
    }
    // Runs after a failed request too: LaunchWithTicket then finds no ticket and opens the store
    // page.
    if (r->launchWaitsForTicket_) {
      r->launchWaitsForTicket_ = false;
      r->LaunchWithTicket();
    }
  });
}

void RateApp::Rate() {
  Debug::Log("Rate method called");
  if (hasRated) return;
  PrefStore& store = engine().prefs();
  // Stored before the outcome is known, so later launches do not ask again even if the review flow
  // fails.
  store.SetInt(kHasRatedKey, 1);
  hasRated = true;
  Debug::Log("Attempting to launch Android review.");
  LaunchReview();
}

void RateApp::LaunchReview() {
  launching_ = true;
  if (!_playReviewInfo) {
    Debug::LogWarning("PlayReviewInfo is null, initializing review flow again.");
    // The flag makes the request's callback go on with the launch; without it the new ticket would
    // only be kept.
    launchWaitsForTicket_ = true;
    RequestTicket();
    return;
  }
  LaunchWithTicket();
}

void RateApp::LaunchWithTicket() {
  if (!_playReviewInfo) {
    Debug::LogWarning("Review flow could not be launched.");
    OpenStorePage();
    return;
  }
  const ReviewTicket ticket = _playReviewInfo;
  // The ticket is given up before the launch, so each serves one attempt and a later one has to
  // request its own.
  _playReviewInfo = ReviewTicket{};
  Ref<RateApp> self(this);
  Reviews().LaunchReviewFlow(ticket, [self](const std::string& error) {
    if (!self) return;
    if (!error.empty()) {
      Debug::LogError("Error launching review flow: " + error);
      self->OpenStorePage();
      return;
    }
    Debug::Log("Review flow launched successfully.");
    self->launching_ = false;
    self->CoinStep();
    self->ButtonClose();
  });
}

void RateApp::OpenStorePage() {
  Debug::Log("Directly opening store URL.");
  launching_ = false;
  engine().device().OpenURL(storeUrl);
  CoinStep();
  ButtonClose();
}

void RateApp::CoinStep() {
  // Accepting sets hasRated before this runs, so rating itself pays nothing.
  if (hasRated) return;
  if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.AddSubCoins(kCoins);
}

void RateApp::ButtonClose() {
  Debug::Log("ButtonClose method called");
  if (_ratePanelInstance) SetPanelShown(false);
  if (ticketRequest_) {
    Reviews().Cancel(ticketRequest_);
    ticketRequest_ = 0;
  }
  // Closed while an accepted launch still waited for its ticket: the player has said no.
  launchWaitsForTicket_ = false;
  launching_ = false;
}
