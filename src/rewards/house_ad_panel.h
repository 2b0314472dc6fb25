// One of our own full-screen advertisements on screen: an app-open or interstitial panel
// that can be closed after a short wait, or a rewarded "video" that runs for its length and
// pays only when it reaches the end. Closing (or the panel going away any other way)
// answers the ad network once.
#pragma once

#include <functional>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class HouseAdPanel : public Behaviour {
 public:
  HouseAdShowing showing;
  float closeAfter = 3.0f;  // seconds before an interstitial or app-open panel may be closed
  Ref<Button> closeButton;
  Ref<Text> closeText;      // the countdown on the close button, then "X"
  Ref<Image> progressFill;  // the video's progress bar
  Ref<GameObject> progressBar;
  Ref<GameObject> rewardHint;   // "watch to the end"
  Ref<GameObject> rewardDone;   // "reward earned"
  Ref<GameObject> callToAction; // shown when the advertisement may take the player somewhere
  // Where the call to action goes (a scene name), or empty, and the scene it is offered in
  // (an interstitial is put up while its location is still giving way to the menu).
  std::string actionScene;
  std::string actionFrom;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- bound to the panel's controls
  void Close();
  void Click();

  float elapsed() const { return elapsed_; }
  bool completed() const { return completed_; }
  bool closable() const;

 private:
  void Refresh();
  float elapsed_ = 0;
  bool completed_ = false;
  bool answered_ = false;
};
