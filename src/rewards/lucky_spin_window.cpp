/*
 * Ties the strip to the spin allowance: Awake hangs three callbacks on the Karuzela, which take a
 * spin when it starts, store the prize when it lands and clear it once collected. Update reads the
 * strip's buttonMode each frame and sets texts, button, video offer and marker from it. The
 * pending prize has a single key in the store, so OtherSpinRunning keeps a second window from
 * spinning or paying while a first one is busy.
 */
#include "rewards/lucky_spin_window.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/text_lookup.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "rewards/extra_spin_source.h"
#include "rewards/spin_gifts.h"

// A LuckySpinDay holds just a reference to the store, so making a new one for each call costs
// little and loses no state.
LuckySpinDay LuckySpinWindow::Day() const { return LuckySpinDay(const_cast<LuckySpinWindow*>(this)->engine().prefs()); }

LocalDateTime LuckySpinWindow::Now() const { return const_cast<LuckySpinWindow*>(this)->engine().device().Now(); }

bool LuckySpinWindow::OtherSpinRunning() const {
  for (LuckySpinWindow* w : const_cast<LuckySpinWindow*>(this)->engine().FindObjectsOfType<LuckySpinWindow>()) {
    if (w == this || !w->karuzela) continue;
    // Any mode but Spin means the strip is running or waits to be collected; collected_ leaves out
    // a window that has finished but still exists.
    if (w->karuzela->buttonMode != ButtonMode::Spin && !w->collected_) return true;
  }
  return false;
}

void LuckySpinWindow::Awake() {
  GameManager* gm = GameManager::Instance();
  // A prize that landed in a run that ended before it was collected is paid now.
  if (gm && !OtherSpinRunning()) Day().PayPending(gm->PlayerData_);
  // Comes after the old prize is paid, so an offer with no spin left still pays it before going
  // away.
  if (offeredDaily && !Day().CanSpin(Now())) {
    engine().Destroy(gameObject());
    return;
  }
  Karuzela* k = karuzela.get();
  if (!k) return;
  // The callbacks hold a Ref and not a bare this, and each checks it first, so a call that arrives
  // after the window is gone does nothing.
  Ref<LuckySpinWindow> self(this);
  k->beginSpin = [self] {
    LuckySpinWindow* w = self.get();
    if (!w || w->OtherSpinRunning()) return false;
    return w->Day().TakeSpin(w->Now());
  };
  k->onLanded = [self](int slot) {
    LuckySpinWindow* w = self.get();
    if (!w || !w->karuzela) return;
    // Set before the slot is checked, so a landing counts even when the slot number is out of
    // range or the slot has no SpinGifts, and nothing is stored.
    w->landed_ = true;
    if (slot < 0 || slot >= static_cast<int>(w->karuzela->img.size()) || !w->karuzela->img[static_cast<size_t>(slot)]) return;
    if (SpinGifts* g = w->karuzela->img[static_cast<size_t>(slot)]->gameObject()->GetComponent<SpinGifts>())
      w->Day().StorePending(g->itemTypeSpin, g->randomId, g->units());
  };
  k->onCollected = [self](int) {
    LuckySpinWindow* w = self.get();
    if (!w) return;
    w->collected_ = true;
    w->Day().ClearPending();
  };
}

void LuckySpinWindow::OnDestroy() {
  // Closed some other way than collecting (the scene ended): the landed prize is still paid.
  if (!landed_ || collected_) return;
  // Without a GameManager the prize stays in the store, where the Awake of a later window can pay
  // it.
  collected_ = true;
  if (GameManager* gm = GameManager::Instance()) Day().PayPending(gm->PlayerData_);
}

void LuckySpinWindow::SetStripTouches(bool on) {
  Karuzela* k = karuzela.get();
  if (!k) return;
  for (const Ref<Image>& slot : k->img) {
    if (!slot) continue;
    slot->raycastTarget = on;
  }
  if (k->karuzelaPanel) k->karuzelaPanel->raycastTarget = on;
}

// Coins read their amount from randomId, lines show metres and other items show a count above one,
// such as "x3". An item without a name in the catalog falls back to its kind.
std::string LuckySpinWindow::PrizeText(int slot) const {
  Karuzela* k = karuzela.get();
  if (!k || slot < 0 || slot >= static_cast<int>(k->img.size()) || !k->img[static_cast<size_t>(slot)]) return "";
  SpinGifts* g = k->img[static_cast<size_t>(slot)]->gameObject()->GetComponent<SpinGifts>();
  if (!g) return "";
  if (g->itemTypeSpin == "Coin") return std::to_string(g->randomId) + " " + TextLookup::GetText("COINS");
  GameManager* gm = GameManager::Instance();
  const GameItem* item = gm ? gm->FindItem(g->itemTypeSpin, g->randomId) : nullptr;
  std::string name = item && !item->Language_key_name.empty() ? TextLookup::GetText(item->Language_key_name)
                                                             : g->itemTypeSpin;
  if (g->itemTypeSpin == ItemTag::Line) return name + " " + std::to_string(g->amountItem) + " m";
  return g->amountItem > 1 ? name + " x" + std::to_string(g->amountItem) : name;
}

void LuckySpinWindow::Update() {
  Karuzela* k = karuzela.get();
  if (!k) return;
  k->stringSpin = TextLookup::GetText("SPIN");
  k->stringCollect = TextLookup::GetText("COLLECT");
  std::string status;
  bool canSpin = false;
  switch (k->buttonMode) {
    case ButtonMode::Spin: {
      const LuckySpinDay day = Day();
      const LocalDateTime now = Now();
      // Stays false in the Collect and Off modes, so below the button answers in Collect mode or
      // when a spin can be had.
      canSpin = day.CanSpin(now) && !OtherSpinRunning();
      if (day.FreeSpinReady(now))
        status = TextLookup::GetText("FREE_SPIN_READY");
      else if (day.extraSpins() > 0)
        status = TextLookup::GetText("EXTRA_SPIN_READY");
      else
        status = TextLookup::GetText("NEXT_FREE_SPIN") + " " + LuckySpinDay::FormatCountdown(day.SecondsToNextFreeSpin(now));
      if (k->buttonText) k->buttonText->text = k->stringSpin;
      // The strip takes touches only while a spin is to be had, so without one a drag cannot get
      // hold of it.
      SetStripTouches(canSpin);
      break;
    }
    case ButtonMode::Collect:
      status = TextLookup::GetText("YOU_GOT") + " " + PrizeText(k->minImgNum);
      if (k->buttonText) k->buttonText->text = k->stringCollect;
      break;
    case ButtonMode::Off:
      break;
  }
  if (statusText && statusText->text != status) statusText->text = status;
  if (spinButton) spinButton->interactable = k->buttonMode == ButtonMode::Collect || canSpin;
  if (buttonImage) {
    const SpritePtr& face = k->buttonMode == ButtonMode::Collect ? collectFace : spinFace;
    if (face && buttonImage->sprite != face) buttonImage->sprite = face;
  }
  if (videoButton) videoButton->SetActive(k->buttonMode == ButtonMode::Spin && !canSpin && ExtraSpinSource::Ready());
  if (spinningMark) {
    // While the strip runs the button has no caption: a turning wheel tells it is at work.
    const bool running = k->buttonMode == ButtonMode::Off;
    if (spinningMark->activeSelf() != running) spinningMark->SetActive(running);
    // At 240 degrees a second one turn takes 1.5 seconds; unscaled time keeps it turning when the
    // game is paused.
    if (running) spinningMark->transform.Rotate(Vec3::forward(), -240.0f * engine().time().unscaledDeltaTime, Space::Self);
  }
  if (marker) {
    // The frame over the won prize pulses gently.
    glow_ = k->buttonMode == ButtonMode::Collect ? glow_ + engine().time().unscaledDeltaTime : 0.0f;
    // The alpha swings between 0.5 and 1.0 about once a second (2 pi / 6), starting at 0.75
    // because glow_ is zero outside Collect mode.
    marker->color.a = k->buttonMode == ButtonMode::Collect ? 0.75f + 0.25f * std::sin(glow_ * 6.0f) : 1.0f;
  }
}

// The strip's mode decides: while it runs the window stays open and is only hurried, a landed
// prize goes through ButtonOk like a press of the button, and otherwise the window is destroyed.
void LuckySpinWindow::Close() {
  if (Karuzela* k = karuzela.get(); k && k->buttonMode == ButtonMode::Off) {
    // Hurried: the strip stops where it is and settles on the nearest slot as it would.
    if (k->spinOK) {
      k->stopAddForce = true;
      if (k->scroll) k->scroll->SetVelocity({0, 0});
    }
    return;
  }
  if (karuzela && karuzela->buttonMode == ButtonMode::Collect) {
    karuzela->ButtonOk();
    return;
  }
  engine().Destroy(karuzela && karuzela->FirstObject ? karuzela->FirstObject.get() : gameObject());
}

void LuckySpinWindow::WatchVideo() {
  // The callback captures nothing of the window, so the spin is still credited if the window was
  // closed while the video ran.
  ExtraSpinSource::Show([] {
    if (Engine::HasCurrent()) LuckySpinDay(Engine::Current().prefs()).AddExtraSpin();
  });
}
