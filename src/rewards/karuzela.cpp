#include "rewards/karuzela.h"

#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"
#include "rewards/spin_gifts.h"

namespace {
constexpr float kCruise = 500;      // the speed the strip is held at until the stop rule fires
constexpr float kStopped = 50;      // below this the spin is over
constexpr float kStopWindow = 15;   // how close the stop slot must come to the marker
constexpr int kStopSlotLeft = 10;   // watched when the strip runs to the right ("lewo")
constexpr int kStopSlotRight = 2;   // watched when it runs to the left ("prawo")
}  // namespace

void Karuzela::Awake() {
  imgLenght = static_cast<int32_t>(img.size());
  distance.assign(img.size(), 0.0f);
  distReposition.assign(img.size(), 0.0f);
  if (img.size() >= 2 && img[0] && img[1]) {
    RectTransform* a = img[0]->rectTransform();
    RectTransform* b = img[1]->rectTransform();
    imgDistance = static_cast<int32_t>(std::fabs(b->anchoredPosition().x - a->anchoredPosition().x));
  }
  if (panel) panel->SetAnchoredPosition({-static_cast<float>(imgDistance * (startImg - 1)), 0});
  buttonMode = ButtonMode::Spin;
  if (buttonText) buttonText->text = stringSpin;
}

float Karuzela::velocityX() const { return scroll ? scroll->velocity().x : 0.0f; }

void Karuzela::SetVelocityX(float v) {
  if (scroll) scroll->SetVelocity({v, 0});
}

SpinGifts* Karuzela::Slot(int i) const {
  if (i < 0 || i >= static_cast<int>(img.size()) || !img[static_cast<size_t>(i)]) return nullptr;
  return img[static_cast<size_t>(i)]->gameObject()->GetComponent<SpinGifts>();
}

float Karuzela::UnitsBetween(RectTransform* a, RectTransform* b) const {
  float scale = panel ? panel->gameObject()->transform.lossyScale().x : 1.0f;
  if (std::fabs(scale) < 1e-6f) scale = 1.0f;
  return (b->gameObject()->transform.position().x - a->gameObject()->transform.position().x) / scale;
}

void Karuzela::Update() {
  float v = velocityX();
  // Steps 1 to 4 watch a spin that was started; a fast drag before that is only a drag, or a
  // finger held still on the strip would end a spin that never began.
  const bool spinStarted = buttonMode == ButtonMode::Off;
  // 1. A fast strip is spinning, in the direction of its speed.
  if (spinStarted && v > minVelocity) {
    spinOK = true;
    kierunek = "lewo";
  } else if (spinStarted && v < -minVelocity) {
    spinOK = true;
    kierunek = "prawo";
  }
  // 2. Held at cruising speed until the stop rule fires; the rule is armed half a second later.
  if (spinStarted && v > -kCruise && v < kCruise && spinOK && !stopAddForce) {
    SetVelocityX(kierunek == "lewo" ? kCruise : -kCruise);
    if (!zablokujUruchomienieCzekania) {
      Invoke("Czekaj", 0.5f, [this] { Czekaj(); });
      zablokujUruchomienieCzekania = true;
    }
  }
  // 3. The stop rule: once the watched slot passes the marker, inertia takes over.
  if (spinStarted && !czekaj && !stopAddForce && static_cast<int>(distance.size()) > kStopSlotLeft) {
    if (kierunek == "lewo" && distance[kStopSlotLeft] < kStopWindow) {
      stopAddForce = true;
      Debug::Log("W lewo");
    } else if (kierunek == "prawo" && distance[kStopSlotRight] < kStopWindow) {
      stopAddForce = true;
    }
  }
  // 4. The end of the spin.
  bool landed = false;
  v = velocityX();
  if (spinStarted && v > -kStopped && v < kStopped && spinOK) {
    spinOK = false;
    stopAddForce = false;
    czekaj = true;
    zablokujUruchomienieCzekania = false;
    buttonMode = ButtonMode::Collect;
    if (buttonText) buttonText->text = stringCollect;
    if (sound) sound->Stop();
    // The last of the motion is the pull onto the slot, so the prize cannot change under the
    // Collect button.
    if (scroll) scroll->StopMovement();
    landed = true;
  }
  // 5. Distances to the marker; slots far off one end wrap to the other (an endless strip).
  if (center && panel) {
    panel->Sync();
    center->Sync();
    const float span = static_cast<float>(imgLenght) * static_cast<float>(imgDistance);
    for (size_t i = 0; i < img.size(); ++i) {
      if (!img[i]) continue;
      RectTransform* slot = img[i]->rectTransform();
      slot->Sync();
      distReposition[i] = UnitsBetween(slot, center.get());
      distance[i] = std::fabs(distReposition[i]);
      if (distReposition[i] > static_cast<float>(odlegloscGenerowania))
        slot->SetAnchoredPosition(slot->anchoredPosition() + Vec2{span, 0});
      else if (distReposition[i] < -static_cast<float>(odlegloscGenerowania))
        slot->SetAnchoredPosition(slot->anchoredPosition() - Vec2{span, 0});
    }
  }
  // 6. The slot nearest the marker; on a tie the later one.
  if (targetNearestImg && !distance.empty()) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(distance.size()); ++i)
      if (distance[static_cast<size_t>(i)] <= distance[static_cast<size_t>(best)]) best = i;
    minImgNum = best;
  }
  // A tick as each slot passes the marker while the strip runs.
  if (buttonMode == ButtonMode::Off && minImgNum != tickedSlot_) {
    if (tickedSlot_ >= 0 && sound && tickClip) sound->PlayOneShot(tickClip);
    tickedSlot_ = minImgNum;
  }
  // 7. Pull the strip onto that slot.
  if (!dragging && panel && minImgNum >= 0 && minImgNum < static_cast<int>(img.size()) && img[static_cast<size_t>(minImgNum)]) {
    const float p = -img[static_cast<size_t>(minImgNum)]->rectTransform()->anchoredPosition().x;
    const float x = panel->anchoredPosition().x;
    float nx = Mathf::Lerp(x, p, engine().time().deltaTime * lerpSpeed * 0.5f);
    if (std::fabs(nx - p) < 3.0f) nx = p;
    panel->SetAnchoredPosition({nx, panel->anchoredPosition().y});
  }
  if (landed && onLanded) onLanded(minImgNum);
}

bool Karuzela::StartSpin() {
  if (beginSpin && !beginSpin()) return false;
  givePrice = true;
  TouchesOff();
  buttonMode = ButtonMode::Off;
  if (buttonText) buttonText->text = "";
  tickedSlot_ = minImgNum;
  if (sound && sound->clip) sound->Play();
  return true;
}

void Karuzela::ButtonOk() {
  switch (buttonMode) {
    case ButtonMode::Spin: {
      if (!StartSpin()) return;
      kierunek = "prawo";
      SetVelocityX(-(minVelocity + 100));
      break;
    }
    case ButtonMode::Collect:
      GiveGift();
      if (FirstObject) engine().Destroy(FirstObject.get());
      break;
    case ButtonMode::Off:
      break;
  }
}

void Karuzela::StartDrag() {
  lerpSpeed = 5;
  dragging = true;
  targetNearestImg = true;
}

void Karuzela::EndDrug() {
  const float v = velocityX();
  dragging = false;
  if (v == 0 || buttonMode != ButtonMode::Spin) {
    targetNearestImg = true;
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "EndDrug (%.1f, %.1f)", static_cast<double>(v), 0.0);
  Debug::Log(buf);
  if (!StartSpin()) {
    // No spin left: the strip only settles back onto a slot.
    if (scroll) scroll->StopMovement();
    targetNearestImg = true;
    return;
  }
  if (std::fabs(v) <= minVelocity) {
    kierunek = v > 0 ? "lewo" : "prawo";
    SetVelocityX(v > 0 ? minVelocity + 100 : -(minVelocity + 100));
  }
}

void Karuzela::GoToImg(int imgIndex) {
  targetNearestImg = false;
  minImgNum = imgIndex;
}

void Karuzela::GiveGift() {
  givePrice = false;
  // Only this window's slots: another window open at the same time keeps its own prize.
  for (size_t i = 0; i < img.size(); ++i)
    if (SpinGifts* s = Slot(static_cast<int>(i))) s->GiveItem(minImgNum);
  if (animator) animator->SetBool("ViewButton", true);
  if (onCollected) onCollected(minImgNum);
}

void Karuzela::TouchesOff() {
  for (size_t i = 0; i < img.size(); ++i) {
    if (SpinGifts* s = Slot(static_cast<int>(i))) s->OffRaycastTarget();
    else if (img[i]) img[i]->raycastTarget = false;
  }
  if (karuzelaPanel) karuzelaPanel->raycastTarget = false;
  if (giftArrow) giftArrow->raycastTarget = false;
}
