// The free-fishing window of the main menu: one card per location with its picture, name,
// weather, and either the play control or the licence offer.
#include <algorithm>

#include "art/pointer_hand_art.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "quests/location_handle.h"
#include "scenes/main_menu_scene.h"
#include "scenes/location_picture.h"
#include "scenes/menu_widgets.h"
#include "shell/main_scene.h"
#include "shell/text_keys.h"

using namespace MenuWidgets;

namespace {

// Size of a card in landscape, and the size cards are created with. Portrait widens the cells to
// 302 at the same height, which works because the parts of a card are mostly stretched between its
// sides.
const Vec2 kCard{270, 500};

// Builds one location's card and hands its changing parts to LocationHandle, while
// FreeFishingEntry keeps the scene name and the two buttons. The play button and the licence offer
// share the bottom of the card, so one of them has to be hidden through the handle.
GameObject* BuildCard(Engine& e, Transform* content, const GameLocation& loc) {
  // Decides the tint of the picture and whether the play and buy buttons react: a location whose
  // scene is not registered still gets its card, but can be neither entered nor bought.
  const bool available = e.scenes().Has(loc.SceneName);
  UiArt::PanelStyle cardStyle = DarkPanel(18);
  cardStyle.top = {0.14f, 0.24f, 0.36f, 0.96f};
  cardStyle.bottom = {0.08f, 0.15f, 0.24f, 0.96f};
  // The position stays at zero because the grid of the window places and sizes the card.
  Image* bg = Panel(e, "Location_" + std::to_string(loc.id), content, RectPose::At({0, 1}, {0, 1}, {0, 0}, kCard), cardStyle);
  GameObject* card = bg->gameObject();
  Transform* t = &card->transform;
  auto* handle = card->AddComponent<LocationHandle>();
  handle->ID = loc.id;
  auto* entry = card->AddComponent<FreeFishingEntry>();
  entry->sceneName = loc.SceneName;
  entry->available = available;

  Image* pic = Picture(e, "Picture", t, RectPose::Stretch({0, 1}, {1, 1}, {10, -160}, {10, 10}),
                       "location_" + std::to_string(loc.id), false);
  pic->gameObject()->AddComponent<LocationPicture>();
  if (!available) pic->color = {0.6f, 0.6f, 0.65f, 1};
  Image* weatherBack = Picture(e, "WeatherBack", &pic->gameObject()->transform,
                               RectPose::At({1, 1}, {1, 1}, {-6, -6}, {58, 58}), "circle", false);
  weatherBack->color = {0.04f, 0.1f, 0.18f, 0.55f};
  weatherBack->rectTransform()->pivot = {1, 1};
  Image* weather = Picture(e, "Weather", &weatherBack->gameObject()->transform,
                           RectPose::Stretch({0, 0}, {1, 1}, {4, 4}, {4, 4}), "weather_0");
  handle->weatherImage = weather;

  Text* name = Label(e, "Name", t, RectPose::Stretch({0, 1}, {1, 1}, {14, -212}, {14, 170}), LocationNameKey(loc.id), 28,
                     TextAnchor::MiddleLeft, true, true);
  (void)name;
  // A location without a description key falls back on one made from its id, so location 3 uses
  // LOC_3_DESC.
  Text* desc = Label(e, "Description", t, RectPose::Stretch({0, 1}, {1, 1}, {14, -330}, {14, 216}),
                     loc.Language_key_desc.empty() ? "LOC_" + std::to_string(loc.id) + "_DESC" : loc.Language_key_desc,
                     18, TextAnchor::UpperLeft, true, false, Palette::dimText);
  desc->horizontalOverflow = HorizontalWrapMode::Wrap;

  // Play, or "coming soon" while the location's scene is not part of the game.
  std::string scene = loc.SceneName;
  // The click captures its own copy of the scene name, so it does not depend on the GameLocation
  // reference staying valid after the build.
  Button* play = MakeButton(e, "StartButton", t, RectPose::Stretch({0, 0}, {1, 0}, {16, 16}, {16, -84}),
                            available ? GreenButton() : GreyButton(), available ? "PLAY" : "COMING_SOON", true, 30,
                            [handle, scene] { handle->FreeFishingButton(scene); });
  play->interactable = available;
  entry->playButton = play;
  // The handle gets the button's object rather than the Button, so the whole control can be
  // switched off, not just its reaction to taps.
  handle->startBtn = play->gameObject();

  // The licence offer: what is asked for, and the price on the buy control.
  GameObject* request = Node(e, "RequestLicence", t, RectPose::Stretch({0, 0}, {1, 0}, {0, 0}, {0, -150}));
  Text* need = Label(e, "RequestText", &request->transform, RectPose::Stretch({0, 1}, {1, 1}, {54, -62}, {12, 2}), "", 19,
                     TextAnchor::MiddleLeft, false, false, Palette::text);
  need->horizontalOverflow = HorizontalWrapMode::Wrap;
  Picture(e, "Lock", &request->transform, RectPose::At({0, 1}, {0.5f, 0.5f}, {30, -32}, {38, 38}), "lock");
  // Disabled along with the play button, so no coins go on a licence for a location that cannot be
  // opened. The label is empty because the coin and the price are separate children.
  Button* buy = MakeButton(e, "BuyButton", &request->transform, RectPose::Stretch({0, 0}, {1, 0}, {16, 16}, {16, -80}),
                           available ? OrangeButton() : GreyButton(), "", false, 28, [handle] { handle->BuyLicence(); });
  buy->interactable = available;
  Transform* bt = &buy->gameObject()->transform;
  Picture(e, "Coin", bt, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {-52, 2}, {36, 36}), "coin");
  // The coin is 36 wide around -52, so it ends at -34 and the price starts 6 further right. Left
  // alignment keeps that gap whatever the number of digits.
  Text* price = Label(e, "Price", bt, RectPose::At({0.5f, 0.5f}, {0, 0.5f}, {-28, 2}, {120, 40}), "0", 30,
                      TextAnchor::MiddleLeft, false, true);
  price->rectTransform()->pivot = {0, 0.5f};
  entry->buyButton = buy;
  handle->requestLicencePanel = request;
  handle->requestLicenceText = need;
  handle->prizeLicenceButtonText = price;
  return card;
}

// The lesson at the end of the list, for a first go or a replay; the reward is shown until it
// has been earned.
GameObject* BuildTutorialCard(Engine& e, Transform* content) {
  // Greenish colours set the lesson apart from the bluish location cards; the size and the layout
  // of the parts are the same, so it fits the same grid.
  UiArt::PanelStyle cardStyle = DarkPanel(18);
  cardStyle.top = {0.2f, 0.26f, 0.16f, 0.96f};
  cardStyle.bottom = {0.1f, 0.16f, 0.1f, 0.96f};
  Image* bg = Panel(e, "TutorialCard", content, RectPose::At({0, 1}, {0, 1}, {0, 0}, kCard), cardStyle);
  Transform* t = &bg->gameObject()->transform;
  Image* pic = Picture(e, "Picture", t, RectPose::Stretch({0, 1}, {1, 1}, {10, -160}, {10, 10}), "location_0", false);
  // Must come before the picture below, which looks the hand up by its sprite name.
  PointerHandArt::RegisterSprites();
  Picture(e, "Hand", &pic->gameObject()->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 112}),
          PointerHandArt::kHandSprite);
  Label(e, "Name", t, RectPose::Stretch({0, 1}, {1, 1}, {14, -212}, {14, 170}), "TUTORIAL_TITLE", 28, TextAnchor::MiddleLeft,
        true, true);
  Text* desc = Label(e, "Description", t, RectPose::Stretch({0, 1}, {1, 1}, {14, -330}, {14, 216}), "TUTORIAL_DESC", 18,
                     TextAnchor::UpperLeft, true, false, Palette::dimText);
  desc->horizontalOverflow = HorizontalWrapMode::Wrap;
  GameManager* gm = GameManager::Instance();
  // A Tutorial value of 0 counts as not yet earned. This is read once, when the card is built, so
  // a card already standing keeps its reward until the window is built again.
  if (gm && gm->PlayerData_.Tutorial == 0) {
    GameObject* prize = Node(e, "Reward", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 122}, {200, 48}));
    Picture(e, "Coin", &prize->transform, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {34, 0}, {40, 40}), "coin");
    // The amount is fixed text, not read from the game's data, so a change to the reward has to be
    // repeated here.
    Label(e, "Amount", &prize->transform, RectPose::Stretch({0, 0}, {1, 1}, {62, 0}, {0, 0}), "+500", 30,
          TextAnchor::MiddleLeft, false, true, Palette::gold);
  }
  // MainScene is looked up at the moment of the click, so the button holds no pointer that could
  // outlive it.
  MakeButton(e, "StartButton", t, RectPose::Stretch({0, 0}, {1, 0}, {16, 16}, {16, -84}), GreenButton(), "PLAY", true, 30, [] {
    if (MainScene* m = MainScene::Instance()) m->TutorialButton();
  });
  return bg->gameObject();
}

}  // namespace

// Builds the window with its list and returns it switched off, for the caller to show. The cards
// are made here from the locations known at this moment; locations added later would not appear.
GameObject* BuildFreeFishingWindow(Engine& e, Transform* parent) {
  RectPose land = RectPose::Stretch({0, 0}, {1, 1}, {36, 22}, {36, 22});
  RectPose port = RectPose::Stretch({0, 0}, {1, 1}, {16, 30}, {16, 30});
  GameObject* window = OrientedPanel(e, "FreeFishingWindow", parent, land, port, MenuWindowPanel())->gameObject();
  Transform* t = &window->transform;

  Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {90, -64}, {90, 8}), "MENU_FREE_FISHING", 36,
        TextAnchor::MiddleCenter, true, true);
  Button* close = MakeButton(e, "CloseButton", t, RectPose::At({1, 1}, {1, 1}, {-14, -14}, {56, 56}),
                             ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 14), "X", false, 30,
                             [] {
                               if (MainScene* m = MainScene::Instance()) m->CloseCurrentWindow();
                             });
  GetRect(close->gameObject())->pivot = {1, 1};
  Picture(e, "CoinIcon", t, RectPose::At({0, 1}, {0.5f, 0.5f}, {40, -38}, {36, 36}), "coin");
  Text* coins = Label(e, "Coins", t, RectPose::At({0, 1}, {0, 1}, {64, -38}, {160, 40}), "0", 28, TextAnchor::MiddleLeft,
                      false, true, Palette::gold);
  coins->rectTransform()->pivot = {0, 0.5f};
  coins->gameObject()->AddComponent<MenuCoinsText>();

  // The list: a row scrolling sideways (landscape) or two columns scrolling up (portrait).
  GameObject* view = Node(e, "View", t, RectPose::Stretch({0, 0}, {1, 1}, {16, 16}, {16, 76}));
  view->AddComponent<Image>()->color = Color{0, 0, 0, 0.12f};
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Node(e, "Content", &view->transform, RectPose::At({0, 1}, {0, 1}, {0, 0}, {100, 100}));
  // The top left corner stays fixed while the content grows right or down, which suits both
  // scrolling directions.
  GetRect(content)->pivot = {0, 1};
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = kCard;
  grid->padding = {14, 14, 14, 14};
  // Replaces the provisional 100 by 100 with the size the grid needs, and that sets how far the
  // list scrolls. Ten cards in landscape take 28 + 10 * 270 + 9 * 18 = 2890 across; in portrait,
  // five rows take 28 + 5 * 500 + 4 * 18 = 2600 down.
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = GetRect(content);
  scroll->viewport = GetRect(view);
  auto* layout = content->AddComponent<OrientationLayout>();
  // The fitter owns the size of this rect, so the orientation layout is used just for its
  // callback.
  layout->movesRect = false;
  // Switches the grid between one row and two columns and turns the scroll axis with it. It ends
  // by going back to the first card, since an offset along the old axis has no meaning on the new
  // one.
  layout->onChange = [grid, scroll](bool portrait) {
    grid->constraint = portrait ? GridLayoutGroup::Constraint::FixedColumnCount
                                : GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = portrait ? 2 : 1;
    grid->spacing = portrait ? Vec2{18, 18} : Vec2{18, 0};
    grid->cellSize = portrait ? Vec2{302, 500} : kCard;
    scroll->horizontal = !portrait;
    scroll->vertical = portrait;
    scroll->SetNormalizedPosition({0, 1});
  };
  // Called by hand once, so that the grid and the scroll axis are set for the present orientation
  // before the cards are added.
  layout->onChange(ScreenIsPortrait());

  // Without a GameManager the list gets no location cards, and the window still opens and closes.
  GameManager* gm = GameManager::Instance();
  if (gm)
    for (const GameLocation& loc : gm->locations) BuildCard(e, &content->transform, loc);
  // Added after the locations, so it comes last in the grid. It needs both a live MainScene, which
  // names the tutorial scene, and that scene being registered.
  if (MainScene* m = MainScene::Instance(); m && e.scenes().Has(m->tutorialScene)) BuildTutorialCard(e, &content->transform);
  window->SetActive(false);
  return window;
}
