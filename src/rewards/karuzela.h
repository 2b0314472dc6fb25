// The lucky spin strip: a horizontal, endless row of prize slots behind a centre marker.
// A spin (the button or a flick) sends the strip off fast; it slows by the scroll view's
// inertia to a cruising speed, is held there until the stop rule fires, then slows down
// and settles with one slot under the marker. The button then collects that slot's prize.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class SpinGifts;

// What the window's button does.
enum class ButtonMode { Spin = 0, Collect = 1, Off = 2 };

class Karuzela : public Behaviour {
 public:
  ButtonMode buttonMode = ButtonMode::Spin;
  Ref<RectTransform> panel;          // the strip's content; its anchored x moves
  std::vector<Ref<Image>> img;       // the slots in order (11 or more: 2 and 10 stop it)
  Ref<RectTransform> center;         // the centre marker
  Ref<ScrollRect> scroll;            // carries panel, applies velocity and inertia
  Ref<Image> karuzelaPanel;          // the strip's backdrop
  Ref<Image> giftArrow;              // the arrow over the marker
  Ref<GameObject> FirstObject;       // the window's root
  Ref<Text> buttonText;
  int32_t startImg = 1;              // slot (from 1) centred at the start
  int32_t odlegloscGenerowania = 500;  // a slot further than this from the centre wraps around
  float minVelocity = 2000;          // faster than this the strip counts as spinning
  std::vector<float> distance, distReposition;
  bool dragging = false;
  int32_t imgDistance = 0;
  int32_t minImgNum = 0;
  int32_t imgLenght = 0;
  float lerpSpeed = 5;
  bool targetNearestImg = true;
  bool spinOK = false;
  bool stopAddForce = false;
  bool czekaj = true;
  bool zablokujUruchomienieCzekania = false;
  std::string kierunek;  // "lewo" (positive velocity) or "prawo" (negative)
  bool givePrice = false;
  std::string stringSpin = "Spin", stringCollect = "Collect";

  Ref<AudioSource> sound;      // the window's sound: ticks while the strip runs
  AudioClipPtr tickClip;       // played as each slot passes the marker during a spin
  Ref<Animator> animator;      // the window's animation ("ViewButton")

  // ---- hooks of the window around the strip
  // Asked before a spin starts; false keeps the strip still (no spin left today).
  std::function<bool()> beginSpin;
  // The strip has settled: the slot under the marker is final.
  std::function<void(int slot)> onLanded;
  // The prize was paid, just before the window goes.
  std::function<void(int slot)> onCollected;

  void Awake() override;
  void Update() override;

  // ---- bound to the window's controls
  void ButtonOk();
  void StartDrag();
  void EndDrug();
  // Stops following the nearest slot and centres slot imgIndex.
  void GoToImg(int imgIndex);
  // Pays the prize of the centred slot.
  void GiveGift();

  // Horizontal distance between two widgets in the strip's own units (positive when b is
  // to the right of a).
  float UnitsBetween(RectTransform* a, RectTransform* b) const;

 private:
  float velocityX() const;
  void SetVelocityX(float v);
  bool StartSpin();
  void TouchesOff();
  void Czekaj() { czekaj = false; }
  SpinGifts* Slot(int i) const;
  int tickedSlot_ = -1;
};
