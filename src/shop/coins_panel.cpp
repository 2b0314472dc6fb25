/*
 * Rolls the shown number toward the profile's balance, one SetupCoins call per physics step. A
 * balance that differs from last_value gets a label and a delayed callback; that callback plays
 * the sound and lifts the block for its direction, which lets the halving begin. Once the shown
 * number equals the balance, both blocks are set again.
 */
#include "shop/coins_panel.h"

#include <cstdlib>

#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shop/coin_fly_label.h"

void CoinsPanel::Awake() {
  current_value = engine().prefs().GetInt(PrefKey::Coins, 0);
  // Starting all three equal shows the stored balance without a label or rolling.
  new_value = last_value = current_value;
  Show();
}

void CoinsPanel::Show() {
  if (coinsValueText) coinsValueText->text = std::to_string(current_value);
}

void CoinsPanel::SetupCoins() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  new_value = gm->PlayerData_.Coins;
  if (new_value == current_value) {
    blockAddCoin = blockSubtractCoin = true;
  } else if (!block) {
    const bool down = new_value < current_value;
    if (!(down ? blockSubtractCoin : blockAddCoin)) {
      // Halves the distance in 64 bits: a balance and its target may lie far apart.
      int64_t cur = current_value, target = new_value;
      cur = down ? cur - (cur - target) / 2 : cur + (target - cur) / 2;
      current_value = static_cast<int32_t>(cur);
      Show();
      block = true;
      WaitSeconds(stepBlock, [this] { block = false; });
      // Halving alone would never arrive, since a distance of 1 gives a step of 0. From 100 to 200
      // the steps are 150, 175, 187, 193, 196 and 198; the last is within 3, so 200 is shown at
      // once.
      if (std::llabs(static_cast<long long>(new_value) - current_value) < 3) {
        current_value = new_value;
        Show();
      }
    }
  }
  // Compared with last_value, not with the number still rolling, so each change is announced once
  // and with its own difference: 100 to 150 and then to 170 makes "+50" and "+20".
  if (new_value != last_value) {
    Debug::Log("Hajsy");
    const bool increase = new_value > last_value;
    const int64_t difference = std::llabs(static_cast<long long>(new_value) - last_value);
    if (increase) {
      WaitSeconds(addDelay, [this] {
        PlaySound(addSound);
        blockAddCoin = false;
      });
    } else {
      WaitSeconds(subtractDelay, [this] {
        PlaySound(subtractSound);
        blockSubtractCoin = false;
      });
    }
    // Two 32-bit balances can lie further apart than 32 bits hold, so the label's number is
    // capped.
    MakeLabel(increase, static_cast<int32_t>(difference > INT32_MAX ? INT32_MAX : difference));
    last_value = new_value;
  }
}

Transform* CoinsPanel::CanvasRoot() const {
  if (canvasRoot) return &canvasRoot->transform;
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* c = rt ? rt->canvas() : nullptr;
  return c ? &c->transform() : nullptr;
}

Transform* CoinsPanel::PanelCoin() const { return panelCoin ? &panelCoin->transform : &transform(); }

void CoinsPanel::MakeLabel(bool increase, int32_t difference) {
  Transform* canvas = CanvasRoot();
  Transform* panel = PanelCoin();
  // The parent is the end the label starts from: the canvas for an increase, the panel for a
  // decrease. The destination below is the opposite end.
  Transform* parent = increase ? canvas : panel;
  if (!parent || !engine().HasTemplate(flyCoinTemplate)) return;
  GameObject* go = engine().Instantiate(flyCoinTemplate, parent);
  if (!go) return;
  if (RectTransform* rt = GetRect(go)) rt->SetAnchoredPosition({0, 0});
  // Must follow the anchored position set above, which it overrides.
  if (increase && increaseLabelSpot) go->transform.SetPosition(increaseLabelSpot->transform.position());
  go->transform.SetAsLastSibling();
  FlyCoin* label = go->GetComponent<FlyCoin>();
  if (!label) label = go->AddComponent<FlyCoin>();
  label->value = (increase ? "+" : "-") + std::to_string(difference);
  label->subtractCoin = !increase;
  Transform* destination = increase ? panel : canvas;
  if (destination) {
    // The middle of what is drawn, whatever corner the display is pinned by: a label aimed
    // at a pivot in a corner ends beside the display, over whatever is next to it.
    RectTransform* box = destination->gameObject()->GetComponent<RectTransform>();
    const Rect r = box ? box->screenRect() : Rect{};
    // A destination with no box, or one without area, falls back to its own position.
    label->dstPoint = box && r.width > 0 && r.height > 0 ? Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}
                                                         : destination->position().xy();
  }
  ++labelsMade_;
}

void CoinsPanel::PlaySound(const AudioClipPtr& clip) {
  if (!clip) return;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) source = gameObject()->AddComponent<AudioSource>();
  source->PlayOneShot(clip);
}
