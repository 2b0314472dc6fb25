// Fades a rate panel in and out through its group's alpha.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class RatePanelManager : public Behaviour {
 public:
  Ref<CanvasGroup> ratePanelCanvasGroup;
  Ref<Button> rateButton;   // may be empty
  Ref<Button> closeButton;  // may be empty
  float fadeDuration = 0.5f;

  // Hides the panel unless it was asked to show before this; wires the two buttons.
  void Start() override;
  void Update() override;

  void ShowRatePanel();
  void HideRatePanel();
  void OnRateButtonClicked();
  void OnCloseButtonClicked();
  bool fading() const { return fading_; }

 private:
  GameObject* PanelObject() const;
  void FadeTo(float to, bool hideAtEnd);
  bool fading_ = false;
  bool hideAtEnd_ = false;
  bool shownBeforeStart_ = false;
  bool started_ = false;
  float from_ = 0, to_ = 0, elapsed_ = 0;
};
