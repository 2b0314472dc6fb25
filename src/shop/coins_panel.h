// The coin balance display every screen with coins carries. It follows the profile's balance
// on its own: each change sends a small label with the difference flying between the
// screen's centre and the display, plays the coin sound, and rolls the shown number toward
// the new balance in halving steps (an increase starts rolling 2 s later, a decrease 0.3 s).
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

class CoinsPanel : public Behaviour {
 public:
  Ref<Text> coinsValueText;
  int32_t current_value = 0;  // the number shown
  int32_t new_value = 0;      // the balance to reach
  int32_t last_value = 0;     // the balance the last flying label was made for
  bool block = false;         // a rolling step was just made
  bool blockAddCoin = true;
  bool blockSubtractCoin = true;
  std::string flyCoinTemplate = "FlyCoin";

  // ---- settings
  // Where labels start and end: the screen's root canvas and the display's own panel.
  // Empty: the root canvas above this object, and this object.
  Ref<GameObject> canvasRoot;
  Ref<GameObject> panelCoin;
  // Where a label of an increase waits before it flies, drawn on the root canvas above
  // everything; empty: the canvas's middle.
  Ref<GameObject> increaseLabelSpot;
  // Played when coins are added and taken away; a source is added to this object if missing.
  AudioClipPtr addSound, subtractSound;
  float addDelay = 2.0f;       // from a label of an increase to its sound and rolling
  float subtractDelay = 0.3f;  // the same for a decrease
  float stepBlock = 0.02f;     // the least time between two halvings

  void Awake() override;
  void FixedUpdate() override { SetupCoins(); }
  // One physics step of following the balance.
  void SetupCoins();

  // Labels made so far (for the screens and tests that look at them).
  int labelsMade() const { return labelsMade_; }

 private:
  void Show();
  void MakeLabel(bool increase, int32_t difference);
  void PlaySound(const AudioClipPtr& clip);
  Transform* CanvasRoot() const;
  Transform* PanelCoin() const;
  int labelsMade_ = 0;
};
