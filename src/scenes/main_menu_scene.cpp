#include "scenes/main_menu_scene.h"

#include "art/art_library.h"
#include "art/pointer_hand_art.h"
#include "art/flag_art.h"
#include "art/quest_art.h"
#include "art/spin_art.h"
#include "art/ui_art.h"
#include "core/game_manager.h"
#include "online/game_server_address.h"
#include "platform/device.h"
#include "online/server_manager.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "rewards/ads_button_manager.h"
#include "scenes/coin_display_widget.h"
#include "scenes/cross_promo_ui.h"
#include "scenes/change_name_panel.h"
#include "scenes/menu_backdrop.h"
#include "scenes/menu_button_bar.h"
#include "scenes/menu_widgets.h"
#include "scenes/text_fit.h"
#include "scenes/settings_window.h"
#include "scenes/start_scene.h"
#include "scenes/tournament_window.h"
#include "shell/loading_animation.h"
#include "shell/main_scene.h"
#include "shell/player_panel.h"
#include "shell/settings_panel.h"
#include "shell/text_keys.h"

using namespace MenuWidgets;

namespace {

UiArt::PanelStyle LightButton() {
  return ButtonStyle({0.97f, 0.98f, 1.0f, 1}, {0.74f, 0.8f, 0.88f, 1}, 18);
}

// A hint bubble that goes away when tapped.
GameObject* Hint(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const std::string& key) {
  UiArt::PanelStyle s = ButtonStyle({1.0f, 0.96f, 0.82f, 0.97f}, {0.98f, 0.88f, 0.62f, 0.97f}, 16);
  Image* bg = Panel(e, name, parent, pose, s);
  auto* b = bg->gameObject()->AddComponent<Button>();
  GameObject* go = bg->gameObject();
  b->onClick.AddListener([go] { go->SetActive(false); });
  Text* t = Label(e, "Text", &go->transform, RectPose::Stretch({0, 0}, {1, 1}, {16, 10}, {16, 8}), key, 22,
                  TextAnchor::MiddleCenter, true, false, Color{0.2f, 0.15f, 0.05f, 1});
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  go->SetActive(false);
  return go;
}

// A main-menu button: an icon over its label, light so that the pressed tint shows.
// A long label takes a second line before it shrinks.
Button* MenuButton(Engine& e, const std::string& name, Transform* parent, const std::string& icon,
                   const std::string& key, std::function<void()> fn, const UiArt::PanelStyle& face = LightButton(),
                   const Color& ink = Color{0.08f, 0.16f, 0.28f, 1}) {
  Button* b = MakeButton(e, name, parent, RectPose::At({0, 1}, {0, 1}, {0, 0}, {200, 132}), face, "", false, 24,
                         std::move(fn));
  Transform* t = &b->gameObject()->transform;
  Picture(e, "Icon", t, RectPose::Stretch({0, 0.48f}, {1, 1}, {0, 0}, {0, 10}), icon);
  Text* label = Label(e, "Label", t, RectPose::Stretch({0, 0}, {1, 0.48f}, {8, 8}, {8, 0}), key, 25,
                      TextAnchor::MiddleCenter, true, true, ink);
  label->horizontalOverflow = HorizontalWrapMode::Wrap;
  if (auto* fit = label->GetComponent<TextFit>()) fit->minSize = 15;
  return b;
}

void BuildPlayerCard(Engine& e, Transform* root) {
  RectPose land = RectPose::At({0, 1}, {0, 1}, {24, -24}, {460, 150});
  RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -28}, {680, 150});
  land.pivot = {0, 1};
  port.pivot = {0.5f, 1};
  Image* card = Panel(e, "PlayerPanel", root, PoseFor(land, port), DarkPanel(22));
  GameObject* go = card->gameObject();
  Orient(go, land, port);
  auto* panel = go->AddComponent<PlayerPanel>();
  panel->changeNameRequest = [](const std::string& name) {
    if (ServerManager* server = ServerManager::instance()) server->Changename(name);
  };
  Transform* t = &go->transform;

  Image* ring = Picture(e, "AvatarRing", t, RectPose::At({0, 0.5f}, {0, 0.5f}, {18, 0}, {116, 116}), "circle", false);
  ring->color = Palette::gold;
  Image* avatar = Picture(e, "Avatar", &ring->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {5, 5}, {5, 5}),
                          "circle", false);
  avatar->color = {0.16f, 0.42f, 0.58f, 1};
  Picture(e, "AvatarFish", &avatar->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {10, 10}, {10, 10}),
          "icon_avatar_fish");
  panel->playerAvatar_image = avatar;

  Text* name = Label(e, "Name", t, RectPose::Stretch({0, 1}, {1, 1}, {150, -58}, {56, 12}), "Angler", 32,
                     TextAnchor::MiddleLeft, false, true);
  panel->playerName_text = name;
  // Names are kept by the game server: without one there is nothing to change.
  ServerManager* server = ServerManager::instance();
  if (GameServerAddress::Enabled() || (server && !server->url.empty())) BuildChangeNamePanel(e, panel, t);
  // Level, awards and coins in three columns under the name.
  auto column = [&](const std::string& name, int index) {
    // A gap between the columns keeps a caption grown with the text size off the next one.
    GameObject* col = Node(e, name, t, RectPose::At({0, 0}, {0, 0}, {150.0f + index * 104.0f, 12}, {96, 70}));
    GetRect(col)->pivot = {0, 0};
    return &col->transform;
  };
  auto caption = [&](Transform* col, const std::string& key) {
    Label(e, "Caption", col, RectPose::Stretch({0, 0.55f}, {1, 1}), key, 20, TextAnchor::LowerLeft, true, false,
          Palette::dimText);
  };
  auto value = [&](Transform* col, Vec2 insetMin) {
    return Label(e, "Value", col, RectPose::Stretch({0, 0}, {1, 0.55f}, insetMin, {0, 0}), "0", 30, TextAnchor::MiddleLeft,
                 false, true, Palette::gold);
  };
  Transform* level = column("Level", 0);
  caption(level, "LEVEL");
  panel->playerLevel_text = value(level, {0, 0});
  Transform* awards = column("Awards", 1);
  caption(awards, "AWARDS");
  panel->playerAwards_text = value(awards, {0, 0});
  Transform* coinsCol = column("Coins", 2);
  Picture(e, "CoinIcon", coinsCol, RectPose::At({0, 0.78f}, {0, 0.5f}, {0, 0}, {30, 30}), "coin");
  // The card's balance is the screen's coin display: it rolls and sends the flying labels.
  CoinDisplay::Attach(e, coinsCol->gameObject(), value(coinsCol, {0, 0}));

  // The hints that show once, under the card.
  RectPose hintLand = RectPose::At({0, 1}, {0, 1}, {24, -186}, {460, 70});
  hintLand.pivot = {0, 1};
  RectPose hintPort = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -286}, {680, 70});
  hintPort.pivot = {0.5f, 1};
  GameObject* fb = Hint(e, "SignInInfo", root, PoseFor(hintLand, hintPort), "SIGN_IN_INFO");
  Orient(fb, hintLand, hintPort);
  RectPose rateLand = hintLand, ratePort = hintPort;
  rateLand.position.y -= 80;
  ratePort.position.y -= 80;
  GameObject* rate = Hint(e, "RateInfo", root, PoseFor(rateLand, ratePort), "RATE_HINT");
  Orient(rate, rateLand, ratePort);
  panel->fbInfo = fb;
  panel->rateInfo = rate;
}

// A rewarded video for coins: top right under exit (landscape), under the card (portrait).
void BuildFreeCoinsButton(Engine& e, Transform* root) {
  GameObject* holder = Node(e, "FreeCoins", root, RectPose::Stretch({0, 0}, {1, 1}));
  auto* manager = holder->AddComponent<AdsButtonManager>();
  RectPose land = RectPose::At({1, 1}, {1, 1}, {-24, -186}, {250, 96});
  RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -524}, {580, 112});
  Ref<AdsButtonManager> ref(manager);
  Button* b = MakeButton(e, "FreeCoinsButton", &holder->transform, PoseFor(land, port), OrangeButton(), "", false, 24,
                         [ref] {
                           if (ref) ref->OnClick();
                         });
  Orient(b->gameObject(), land, port);
  Transform* t = &b->gameObject()->transform;
  Picture(e, "Coin", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {44, 0}, {60, 60}), "coin");
  // Sized for the tall phone's larger button; the landscape one fits them down.
  Label(e, "Amount", t, RectPose::Stretch({0, 0.56f}, {1, 1}, {86, 0}, {12, 4}), "+" + std::to_string(AdsButtonManager::kCoins),
        36, TextAnchor::MiddleLeft, false, true, Color{0.25f, 0.12f, 0.02f, 1});
  Text* label = Label(e, "Label", t, RectPose::Stretch({0, 0}, {1, 0.58f}, {86, 10}, {12, 0}), "WATCH_VIDEO_COINS", 26,
                      TextAnchor::MiddleLeft, true, true, Color{0.25f, 0.12f, 0.02f, 1});
  label->horizontalOverflow = HorizontalWrapMode::Wrap;
  manager->AdsButton = b->gameObject();
  b->gameObject()->SetActive(false);
}

GameObject* FullScreenCover(Engine& e, const std::string& name, int sortingOrder, const Color& color) {
  GameObject* canvas = CreateCanvas(e, name, sortingOrder);
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
  GameObject* cover = Node(e, "Cover", &canvas->transform, RectPose::Stretch({0, 0}, {1, 1}));
  auto* img = cover->AddComponent<Image>();
  img->color = color;  // blocks every tap underneath
  return cover;
}

}  // namespace

void BuildMainMenuScene(Engine& e) {
  PrepareMenuScene(e);
  RegisterIconSprite("icon_float", ArtLibrary::ItemIcon("Float", 1));
  RegisterIconSprite("icon_avatar_fish", ArtLibrary::FishIcon(0));

  MenuBackdrop backdrop = BuildMenuBackdrop(e, 0, 4.0f);
  auto* menu = backdrop.root->AddComponent<MainScene>();

  GameObject* canvas = CreateCanvas(e, "Canvas", 0);
  OrientCanvas(canvas);
  Transform* root = &canvas->transform;

  // Title, top centre (landscape), over the lake when the card leaves too little room at the
  // top (squarer landscape screens), or under the card (portrait).
  {
    RectPose land = RectPose::Stretch({0, 1}, {1, 1}, {500, -100}, {290, 26});
    RectPose narrow = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -330}, {680, 100});
    RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -400}, {680, 110});
    auto place = [&](Text* t, Vec2 offset) {
      RectPose l = land, n = narrow, p = port;
      for (RectPose* pose : {&l, &n, &p}) pose->position += offset;
      OrientationLayout* o = Orient(t->gameObject(), l, p);
      o->narrow = n;
      o->narrowBelow = 1200;
      o->Apply(true);
    };
    Text* shadow = Label(e, "TitleShadow", root, PoseFor(land, port), kGameTitle, 52, TextAnchor::MiddleCenter, false, true,
                         Color{0, 0, 0, 0.5f});
    place(shadow, {3, -3});
    Text* title = Label(e, "Title", root, PoseFor(land, port), kGameTitle, 52, TextAnchor::MiddleCenter, false, true);
    place(title, {0, 0});
  }

  BuildPlayerCard(e, root);

  // Top right: language and exit.
  {
    RectPose land = RectPose::At({1, 1}, {1, 1}, {-24, -24}, {250, 72});
    land.pivot = {1, 1};
    RectPose port = RectPose::At({0, 1}, {0, 1}, {20, -196}, {330, 72});
    port.pivot = {0, 1};
    Button* lang = MakeButton(e, "LanguageButton", root, PoseFor(land, port), DarkPanel(18), "", false, 24,
                              [menu] { menu->ChangeLanguageButton(); });
    Orient(lang->gameObject(), land, port);
    Transform* t = &lang->gameObject()->transform;
    Image* flag = Picture(e, "Flag", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {52, 0}, {66, 44}), "flag_en");
    Text* name = Label(e, "Name", t, RectPose::Stretch({0, 0}, {1, 1}, {96, 4}, {14, 4}), "English", 26,
                       TextAnchor::MiddleLeft, false, true);
    menu->ButtonLanguageImage = flag;
    menu->ButtonLanguageName = name;

    RectPose exitLand = RectPose::At({1, 1}, {1, 1}, {-24, -110}, {250, 60});
    exitLand.pivot = {1, 1};
    RectPose exitPort = RectPose::At({1, 1}, {1, 1}, {-20, -196}, {330, 72});
    exitPort.pivot = {1, 1};
    Button* exit = MakeButton(e, "ExitButton", root, PoseFor(exitLand, exitPort), DarkPanel(18), "MENU_EXIT", true, 24,
                              [menu] { menu->ApplicationExit(); });
    Orient(exit->gameObject(), exitLand, exitPort);
    // Where the game cannot close itself, there is no way out to offer.
    if (!e.device().canQuit()) exit->gameObject()->SetActive(false);
  }

  // The window and screen buttons along the bottom (see MenuButtonBar). Only screens that are
  // part of the game get a button.
  GameObject* bar = Node(e, "MenuButtons", root, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 30}, {1000, 140}));
  {
    RectPose land = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 34}, {1000, 140});
    land.pivot = {0.5f, 0};
    RectPose port = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 60}, {680, 600});
    port.pivot = {0.5f, 0};
    Orient(bar, land, port);
    bar->AddComponent<MenuButtonBar>();
  }
  Transform* buttons = &bar->transform;
  // The tutorial, first in the row for a player who has not finished it; it stays open for
  // a replay from the free-fishing window.
  GameManager* gm = GameManager::Instance();
  if (e.scenes().Has(menu->tutorialScene) && gm && gm->PlayerData_.Tutorial == 0) {
    PointerHandArt::RegisterSprites();
    menu->tutorialButton =
        MenuButton(e, "TutorialButton", buttons, PointerHandArt::kHandSprite, "MENU_TUTORIAL", [menu] { menu->TutorialButton(); })
            ->gameObject();
  }
  GameObject* freeWindow = BuildFreeFishingWindow(e, root);
  menu->WindowsScenes.push_back(freeWindow);
  // Free fishing is what most visits come for: it wears the green of a main action.
  Button* free = MenuButton(
      e, "FreeFishingButton", buttons, "icon_float", "MENU_FREE_FISHING",
      [menu, freeWindow] {
        bool open = freeWindow->activeSelf();
        menu->CloseCurrentWindow();
        if (open) return;
        freeWindow->SetActive(true);
        menu->setColorPressBtn(1);
      },
      GreenButton(), Palette::text);
  menu->freefishingBtn = free->GetComponent<Image>();
  // Tournaments are run by the game server: without one there is no window.
  GameObject* tournamentWindow = nullptr;
  if (ServerManager* server = ServerManager::instance(); GameServerAddress::Enabled() || (server && !server->url.empty())) {
    tournamentWindow = BuildTournamentWindow(e, root);
    menu->WindowsScenes.push_back(tournamentWindow);
    Button* cup = MenuButton(e, "TournamentButton", buttons, "tournament_cup", "MENU_TOURNAMENT", [menu, tournamentWindow] {
      bool open = tournamentWindow->activeSelf();
      menu->CloseCurrentWindow();
      if (open) return;
      tournamentWindow->SetActive(true);
      menu->setColorPressBtn(2);
    });
    menu->tournamentBtn = cup->GetComponent<Image>();
  }
  SceneRegistry& scenes = e.scenes();
  if (scenes.Has("QuestScene")) {
    QuestArt::RegisterSprites();
    MenuButton(e, "QuestsButton", buttons, "quest_done", "MENU_QUESTS", [menu] { menu->QuestButton(); });
  }
  if (scenes.Has("EquipmentAndShop")) {
    RegisterIconSprite("icon_rod", ArtLibrary::ItemIcon("Rod", 0));
    MenuButton(e, "ShopButton", buttons, "icon_rod", "MENU_SHOP", [menu] { menu->ShopAndEquipmentButton(); });
  }
  if (scenes.Has("Fishmarket"))
    MenuButton(e, "FishMarketButton", buttons, "coin", "MENU_FISH_MARKET", [menu] { menu->FishMarket(); });
  if (e.HasTemplate(menu->LuckySpinPrefab)) {
    SpinArt::RegisterSprites();
    MenuButton(e, "LuckySpinButton", buttons, "icon_lucky_wheel", "MENU_LUCKY_SPIN", [menu] { menu->AddLuckuSpin(); });
  }
  MenuButton(e, "LeaderboardButton", buttons, "icon_avatar_fish", "MENU_LEADERBOARD", [menu] { menu->Leaderboard(); });
  // Settings: the same pop-up the fishing pause menu opens. The joystick side is set here
  // too, for the next fishing scene.
  Ref<SettingsPanel> settings(BuildSettingsWindow(e, root));
  menu->WindowsScenes.push_back(settings->gameObject());
  MenuButton(e, "SettingsButton", buttons, "gear", "MENU_SETTINGS", [menu, settings] {
    if (!settings) return;
    if (settings->gameObject()->activeSelf()) {
      menu->CloseCurrentWindow();
      return;
    }
    settings->Open();
  });

  BuildFreeCoinsButton(e, root);

  // The windows sit above the buttons.
  freeWindow->transform.SetAsLastSibling();
  if (tournamentWindow) tournamentWindow->transform.SetAsLastSibling();
  settings->transform().SetAsLastSibling();

  // Ban panel: over everything but the loading cover, never closed.
  {
    GameObject* cover = FullScreenCover(e, "BanCanvas", 40, Color{0.02f, 0.03f, 0.06f, 0.88f});
    Image* box = Panel(e, "BanBox", &cover->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 220}),
                       DarkPanel(24));
    Picture(e, "Lock", &box->gameObject()->transform, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -60}, {72, 72}), "lock");
    Text* t = Label(e, "BanText", &box->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {30, 20}, {30, 110}),
                    "BAN_INFO", 30, TextAnchor::MiddleCenter, true, true);
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    cover->SetActive(false);
    menu->banPanel = cover;
  }
  // Loading cover, shown just before the scene changes.
  {
    GameObject* cover = FullScreenCover(e, "LoadingCanvas", 50, Color{0.03f, 0.07f, 0.12f, 1});
    GameObject* spin = Node(e, "Spinner", &cover->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {90, 90}));
    auto* ring = spin->AddComponent<Image>();
    ring->SetSprite("ring");
    ring->color = Palette::gold;
    ring->raycastTarget = false;
    GameObject* inner = Node(e, "Inner", &spin->transform, RectPose::Stretch({0.2f, 0.2f}, {0.8f, 0.8f}));
    auto* innerRing = inner->AddComponent<Image>();
    innerRing->SetSprite("ring");
    innerRing->color = Palette::text;
    innerRing->raycastTarget = false;
    auto* anim = cover->AddComponent<LoadingAnimation>();
    anim->OuterCircle = spin;
    anim->InnerCircle = inner;
    Label(e, "LoadingText", &cover->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {500, 50}), "LOADING",
          32, TextAnchor::MiddleCenter, true, true);
    cover->SetActive(false);
    menu->loadingMaskPanel = cover;
  }
  // Other games of ours: the floating icon, pop-up and app list, when a promotion server is set.
  BuildCrossPromo(e);
}
