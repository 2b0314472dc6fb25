/*
 * Assembles the coin pill and connects it to a CoinsPanel, which runs the balance from then on.
 * Build lays out the picture and the number, then passes the number to Attach; a screen with its
 * own layout calls Attach directly.
 */
#include "scenes/coin_display_widget.h"

#include "core/game_manager.h"
#include "scenes/location_sounds.h"
#include "scenes/menu_widgets.h"
#include "shop/coin_fly_label.h"
#include "shop/coins_panel.h"

using namespace MenuWidgets;

namespace CoinDisplay {
namespace {

GameObject* FlyCoinLabel(Engine& e) {
  GameObject* go = e.CreateGameObject("FlyCoin");
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 66};
  UiArt::PanelStyle style = DarkPanel(33);
  style.border = Color{1.0f, 0.84f, 0.36f, 0.8f};
  style.borderWidth = 3;
  auto* bg = go->AddComponent<Image>();
  bg->sprite = SpriteFromTexture("FlyCoin", UiArt::Panel(200, 66, style));
  bg->raycastTarget = false;
  auto* label = go->AddComponent<FlyCoin>();
  Picture(e, "Coin", &go->transform, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {46, 46}), "coin");
  // The coin is centred at 36 and 46 wide, so it ends at 59 and the number's area starts at 64,
  // clear of it.
  Text* t = Label(e, "Value", &go->transform, RectPose::Stretch({0, 0}, {1, 1}, {64, 4}, {14, 4}), "", 36,
                  TextAnchor::MiddleCenter, false, true, Palette::gold);
  label->textValue = t;
  return go;
}

}  // namespace

void RegisterTemplates(Engine& e) {
  // The test lets Attach come here for each display while the template is registered once.
  if (!e.HasTemplate("FlyCoin")) e.RegisterTemplate("FlyCoin", FlyCoinLabel);
}

CoinsPanel* Attach(Engine& e, GameObject* panel, Text* value) {
  RegisterTemplates(e);
  auto* coins = panel->AddComponent<CoinsPanel>();
  coins->coinsValueText = value;
  // Without a GameManager, or with a shorter sound list, the sounds stay unset and the display is
  // still built. Entry 0 is for added coins, entry 2 for subtracted ones.
  if (GameManager* gm = GameManager::Instance()) {
    const auto& names = gm->gameSounds;
    if (names.size() > 0) coins->addSound = LocationSounds::Get(names[0]);
    if (names.size() > 2) coins->subtractSound = LocationSounds::Get(names[2]);
  }
  // Called only after the text and the sounds are in place.
  coins->Awake();  // the balance shown from the first frame
  return coins;
}

CoinsPanel* Build(Engine& e, Transform* parent, const RectPose& landscape, const RectPose& portrait) {
  UiArt::PanelStyle style = DarkPanel(30);
  style.border = Color{1.0f, 0.84f, 0.36f, 0.55f};
  Image* bg = Panel(e, "Panel Coin", parent, PoseFor(landscape, portrait), style);
  bg->raycastTarget = false;
  GameObject* go = bg->gameObject();
  Orient(go, landscape, portrait);
  Transform* t = &go->transform;
  Picture(e, "CoinIcon", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {34, 0}, {44, 44}), "coin");
  Text* value = Label(e, "CoinsValue", t, RectPose::Stretch({0, 0}, {1, 1}, {64, 4}, {18, 4}), "0", 32,
                      TextAnchor::MiddleRight, false, true, Palette::gold);
  return Attach(e, go, value);
}

}  // namespace CoinDisplay
