/*
 * Runs a panel's fades: showing and hiding only set up a fade, and Update carries it out frame by
 * frame. The panel object is switched on before a fade in and off after a fade out.
 */
#include "shell/rate_panel_manager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

GameObject* RatePanelManager::PanelObject() const {
  return ratePanelCanvasGroup ? ratePanelCanvasGroup->gameObject() : const_cast<RatePanelManager*>(this)->gameObject();
}

void RatePanelManager::Start() {
  started_ = true;
  // A panel created and shown in the same call gets its Start after ShowRatePanel; hiding it here
  // would undo that.
  if (!shownBeforeStart_) {
    PanelObject()->SetActive(false);
    if (ratePanelCanvasGroup) ratePanelCanvasGroup->alpha = 0;
  }
  Ref<RatePanelManager> self(this);
  if (rateButton) rateButton->onClick.AddListener([self] {
    if (self) self->OnRateButtonClicked();
  });
  if (closeButton) closeButton->onClick.AddListener([self] {
    if (self) self->OnCloseButtonClicked();
  });
}

void RatePanelManager::FadeTo(float to, bool hideAtEnd) {
  // Starting from the present alpha avoids a jump when a fade is reversed: hiding at 0.4 goes from
  // 0.4 to 0.
  from_ = ratePanelCanvasGroup ? ratePanelCanvasGroup->alpha : to;
  to_ = to;
  elapsed_ = 0;
  hideAtEnd_ = hideAtEnd;
  fading_ = true;
}

void RatePanelManager::ShowRatePanel() {
  if (!started_) shownBeforeStart_ = true;
  PanelObject()->SetActive(true);
  // The fade runs on this component's object, which may be the panel itself.
  if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
  FadeTo(1.0f, false);
}

void RatePanelManager::HideRatePanel() { FadeTo(0.0f, true); }

void RatePanelManager::OnRateButtonClicked() {
  Debug::Log("Rate button clicked.");
  HideRatePanel();
}

void RatePanelManager::OnCloseButtonClicked() { HideRatePanel(); }

void RatePanelManager::Update() {
  if (!fading_) return;
  // Unscaled time keeps the fade moving while the game's time scale is zero.
  const float dt = engine().time().unscaledDeltaTime;
  if (elapsed_ < fadeDuration) {
    elapsed_ += dt;
    const float k = fadeDuration > 0 ? std::min(1.0f, elapsed_ / fadeDuration) : 1.0f;
    // For a fade from 0 to 1 over 0.5 s, 0.125 s gives k = 0.25 and alpha 0.25.
    if (ratePanelCanvasGroup) ratePanelCanvasGroup->alpha = from_ + (to_ - from_) * k;
    if (elapsed_ < fadeDuration) return;
  }
  if (ratePanelCanvasGroup) ratePanelCanvasGroup->alpha = to_;
  fading_ = false;
  if (hideAtEnd_) PanelObject()->SetActive(false);
}
