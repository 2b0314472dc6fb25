// The lucky spin window around the strip: whether a spin may start (the free spin of the
// day or an earned one), the countdown to the next free spin, the extra-spin video, the
// prize that landed, and closing. One spin runs at a time, even with two windows open.
#pragma once

#include <string>

#include "platform/device.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "rewards/karuzela.h"
#include "rewards/lucky_spin_day.h"

class LuckySpinWindow : public Behaviour {
 public:
  Ref<Karuzela> karuzela;
  Ref<Text> statusText;         // the free spin, the countdown, or the prize won
  Ref<Button> spinButton;       // the strip's button (Spin, then Collect)
  Ref<Image> buttonImage;       // its face, swapped for collecting
  SpritePtr spinFace, collectFace;
  Ref<GameObject> videoButton;  // an extra spin for a video, while one is ready
  Ref<GameObject> closeButton;  // always there: closes, hurries a spin to its end, or collects
  Ref<GameObject> spinningMark; // on the button while the strip runs, turning
  Ref<Image> marker;            // the frame over the centre slot; it glows once a prize landed
  // The day's offer: it goes away at once when no spin is left.
  bool offeredDaily = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- bound to the window's controls
  // The window's X: before a spin it closes the window; during one it brings the strip to a
  // stop on the nearest slot; once a prize landed it collects it (the window then goes).
  void Close();
  void WatchVideo();

  // What a slot pays, as the player reads it ("350 coins", "Carbon match rod").
  std::string PrizeText(int slot) const;
  bool landed() const { return landed_; }
  bool collected() const { return collected_; }

 private:
  LuckySpinDay Day() const;
  LocalDateTime Now() const;
  // Another window has a spin running or a prize waiting.
  bool OtherSpinRunning() const;
  void SetStripTouches(bool on);
  bool landed_ = false;
  bool collected_ = false;
  float glow_ = 0;
};
