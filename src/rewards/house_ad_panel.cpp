/*
 * Counts unscaled time for one panel and redraws its controls from that each frame. A video
 * reports completion once, when its length is reached, and that is separate from the close answer.
 * Close, Click and OnDestroy share answered_, so the network hears of the close a single time
 * whichever comes first.
 */
#include "rewards/house_ad_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"

bool HouseAdPanel::closable() const {
  // A video may be left at any time (it then pays nothing); other panels after a short wait.
  return showing.format == AdFormat::Rewarded || elapsed_ >= closeAfter;
}

void HouseAdPanel::Start() { Refresh(); }

void HouseAdPanel::Update() {
  elapsed_ += engine().time().unscaledDeltaTime;
  if (showing.format == AdFormat::Rewarded && !completed_ && elapsed_ >= showing.lengthSeconds) {
    // Set before the callback, so later frames cannot pay again.
    completed_ = true;
    if (showing.completed) showing.completed();
  }
  Refresh();
}

void HouseAdPanel::Refresh() {
  const bool video = showing.format == AdFormat::Rewarded;
  if (progressBar && progressBar->activeSelf() != video) progressBar->SetActive(video);
  if (progressFill && video) {
    // The floor avoids a division by zero for a video without a length.
    const float length = std::max(0.01f, showing.lengthSeconds);
    progressFill->fillAmount = std::min(1.0f, elapsed_ / length);
  }
  if (rewardHint && rewardHint->activeSelf() != (video && !completed_)) rewardHint->SetActive(video && !completed_);
  if (rewardDone && rewardDone->activeSelf() != (video && completed_)) rewardDone->SetActive(video && completed_);
  if (callToAction) {
    const bool here = actionFrom.empty() || engine().activeSceneName() == actionFrom;
    // A video offers its link only after it has completed.
    const bool on = !actionScene.empty() && here && (!video || completed_);
    if (callToAction->activeSelf() != on) callToAction->SetActive(on);
  }
  if (closeButton) closeButton->interactable = closable();
  if (closeText) {
    std::string t = "X";
    // Rounded up: with a wait of 3 and 0.4 seconds gone, 2.6 shows as 3, and the count never reads
    // 0 while closing is barred.
    if (!closable()) t = std::to_string(static_cast<int>(std::ceil(closeAfter - elapsed_)));
    if (closeText->text != t) closeText->text = t;
  }
}

void HouseAdPanel::Close() {
  if (!closable()) return;
  if (!answered_) {
    answered_ = true;
    if (showing.close) showing.close();
  }
  engine().Destroy(gameObject());
}

void HouseAdPanel::Click() {
  if (showing.clicked) showing.clicked();
  const std::string scene = actionScene;
  // A click skips the closable() wait, and the close is answered before the scene changes.
  if (!answered_) {
    answered_ = true;
    if (showing.close) showing.close();
  }
  engine().Destroy(gameObject());
  if (!scene.empty() && engine().scenes().Has(scene)) engine().LoadScene(scene);
}

void HouseAdPanel::OnDestroy() {
  // Gone without a close (the run ends): the network still hears that it went away.
  if (answered_) return;
  answered_ = true;
  if (showing.close) showing.close();
}
