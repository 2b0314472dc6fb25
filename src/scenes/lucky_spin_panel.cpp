/*
 * Builds the lucky spin window as a tree of UI objects and hands its parts to the components that
 * run it. On the window's root, Karuzela gets the strip, slots, marker and sound, while
 * LuckySpinWindow gets the buttons, faces and status line; each slot carries its own SpinGifts.
 * Sprites are registered first because the pictures ask for them by name, and the strip is built
 * before the marker is passed from one component to the other. The window is made through two
 * templates, and the daily one gives a waiting offer object instead when the main scene is not
 * active.
 */
#include "scenes/lucky_spin_panel.h"

#include <algorithm>

#include "art/art_library.h"
#include "art/spin_art.h"
#include "core/game_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "rewards/karuzela.h"
#include "rewards/karuzela_scroll.h"
#include "rewards/lucky_spin_offer.h"
#include "rewards/lucky_spin_window.h"
#include "rewards/spin_gifts.h"
#include "scenes/main_menu_scene.h"
#include "scenes/menu_widgets.h"
#include "shell/main_scene.h"

using namespace MenuWidgets;

namespace {

// Slots are 150 wide and set 170 apart, which leaves a gap of 20 between neighbours.
const Vec2 kSlot{150, 190};
constexpr float kSlotSpacing = 170;
constexpr float kStripHeight = 250;
constexpr float kRail = 18;  // the strip's rails, where the lamps are

// The first picture registered under a name stays: an empty or already known name returns without
// touching the sprite list.
void RegisterIcon(const std::string& name, const TexturePtr& t) {
  if (name.empty() || FindSprite(name)) return;
  SpritePtr s = SpriteFromTexture(name, t);
  s->pivot = {0.5f, 0.5f};
  ::RegisterSprite(s);
}

// The picture of a drawn item prize, made the first time it is needed.
void MakePrizeIcon(SpinGifts& g) {
  GameManager* gm = GameManager::Instance();
  // Coins need no lookup, since their sprite is registered when the window is built.
  if (!gm || g.itemTypeSpin == "Coin") return;
  const GameItem* item = gm->FindItem(g.itemTypeSpin, g.randomId);
  // The sprite is looked up here as well as in RegisterIcon, because ItemIcon would otherwise
  // paint the texture before RegisterIcon could turn it down.
  if (!item || item->Icon.empty() || FindSprite(item->Icon)) return;
  // The size is compared before indexing, so an id past the end of game_baits counts as no lure.
  const bool lure = g.itemTypeSpin == ItemTag::Bait && g.randomId < static_cast<int>(gm->game_baits.size()) &&
                    gm->game_baits[static_cast<size_t>(g.randomId)].isSpinningMethod;
  RegisterIcon(item->Icon, ArtLibrary::ItemIcon(g.itemTypeSpin, g.randomId, lure));
}

// Copies the wheel's rows in their order. Without a GameManager the table is empty and the slots
// are still built.
std::vector<Gifs> PrizeTable() {
  std::vector<Gifs> table;
  if (GameManager* gm = GameManager::Instance())
    for (const WheelPrizeRow& r : gm->wheelPrizes) table.push_back({r.itemType, r.interval});
  return table;
}

// The setting can only raise the number of slots: 8 gives 11, 15 gives 15, and no GameManager
// gives 11.
int SlotCount() {
  GameManager* gm = GameManager::Instance();
  return std::max(kMinSpinSlots, gm ? gm->wheelSlots : kMinSpinSlots);
}

// For a texture painted for one image only. The sprite is set directly instead of being looked up
// by name, and the image lets touches through to what lies beneath.
Image* PaintedImage(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const TexturePtr& tex) {
  GameObject* go = Node(e, name, parent, pose);
  auto* img = go->AddComponent<Image>();
  img->sprite = SpriteFromTexture(name, tex);
  img->sprite->pivot = {0.5f, 0.5f};
  img->raycastTarget = false;
  return img;
}

// The strip: backdrop, masked view with the slots, end shades, marker and arrows.
void BuildStrip(Engine& e, Transform* box, Karuzela* k, float stripWidth, const RectPose& land, const RectPose& port) {
  RectPose pose = PoseFor(land, port);
  GameObject* strip = Node(e, "Strip", box, pose);
  Orient(strip, land, port);
  auto* backdrop = strip->AddComponent<Image>();
  backdrop->sprite = SpriteFromTexture("spin_strip", SpinArt::StripBackdrop(static_cast<int>(stripWidth),
                                                                            static_cast<int>(kStripHeight)));
  k->karuzelaPanel = backdrop;
  auto* scroll = strip->AddComponent<KaruzelaScroll>();
  scroll->karuzela = k;
  scroll->horizontal = true;
  scroll->vertical = false;
  // The row has no end stops, so it can travel any distance in either direction.
  scroll->movementType = MovementType::Unrestricted;
  scroll->inertia = true;
  scroll->decelerationRate = 0.3f;  // from 2100 to cruising in about a second; the last stop takes two
  k->scroll = scroll;

  // The inset of 24 at top and bottom leaves 250 - 48 = 202, so a slot 190 high clears the mask by
  // 6 on each side.
  GameObject* view = Node(e, "View", &strip->transform, RectPose::Stretch({0, 0}, {1, 1}, {10, kRail + 6}, {10, kRail + 6}));
  view->AddComponent<RectMask2D>();
  scroll->viewport = GetRect(view);
  // The holder is one slot in size and centred, so slot 0 starts under the marker and the rest
  // follow to its right. The scroll and Karuzela share this rect.
  GameObject* slots = Node(e, "Slots", &view->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kSlot));
  scroll->content = GetRect(slots);
  k->panel = GetRect(slots);

  const std::vector<Gifs> table = PrizeTable();
  const int count = SlotCount();
  // Slot i stands at 170 * i, so with 11 slots the last is at 1700. Tile colours start over when i
  // passes the colour count.
  for (int i = 0; i < count; ++i) {
    Image* tile = Picture(e, "Slot_" + std::to_string(i), &slots->transform,
                          RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {kSlotSpacing * static_cast<float>(i), 0}, kSlot),
                          "spin_sector_" + std::to_string(i % SpinArt::SectorColourCount()), false);
    tile->raycastTarget = true;  // the strip is dragged by its slots
    Transform* t = &tile->gameObject()->transform;
    Image* gift = Picture(e, "Gift", t, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 16}, {96, 96}), "coin");
    Text* amount = Label(e, "Amount", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 14}, {136, 40}), "", 30,
                         TextAnchor::MiddleCenter, false, true, Palette::text);
    auto* g = tile->gameObject()->AddComponent<SpinGifts>();
    g->index = i;
    g->giftImage = gift;
    g->textAmount = amount;
    g->gifts = table;
    g->onDrawn = MakePrizeIcon;
    // Tiles are added in index order, so a tile's place in img equals its SpinGifts index.
    k->img.push_back(tile);
  }
  // Half the length of the whole row: 170 * 11 / 2 = 935 for 11 slots. It follows the count and
  // the spacing, so it must be worked out from the same values as the slots.
  k->odlegloscGenerowania = static_cast<int32_t>(kSlotSpacing * static_cast<float>(count) / 2);

  // The ends of the drum fall away into shadow.
  Image* left = Picture(e, "ShadeLeft", &view->transform, RectPose::Stretch({0, 0}, {0, 1}, {0, 0}, {-130, 0}), "spin_shade", false);
  (void)left;
  // Both anchors lie on the right edge, so the inset of -130 makes a band reaching 130 into the
  // view. The shades come after the slots in the view and so are drawn over them.
  Image* right = Picture(e, "ShadeRight", &view->transform, RectPose::Stretch({1, 0}, {1, 1}, {-130, 0}, {0, 0}), "spin_shade", false);
  right->gameObject()->transform.localRotation = Quat::Euler(0, 0, 180);

  // The marker hangs on the strip and not on the masked view: at 222 high it would be cut by the
  // view's 202. It leaves 14 at the sides and 16 above and below a slot.
  Image* marker = PaintedImage(e, "Center", &strip->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {178, 222}),
                         SpinArt::MarkerFrame(178, 222));
  k->center = marker->rectTransform();
  Image* top = Picture(e, "Arrow", &strip->transform, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -4}, {56, 44}), "spin_arrow");
  k->giftArrow = top;
  Image* bottom = Picture(e, "ArrowBottom", &strip->transform, RectPose::At({0.5f, 0}, {0.5f, 0.5f}, {0, 4}, {56, 44}), "spin_arrow");
  bottom->gameObject()->transform.localRotation = Quat::Euler(0, 0, 180);
}

}  // namespace

GameObject* BuildLuckySpinWindow(Engine& e, bool offeredDaily) {
  SpinArt::RegisterSprites();
  RegisterIcon("coin", UiArt::CoinIcon());

  // A dim cover over the whole menu takes every tap outside the window.
  GameObject* root = CreateUiObject(e, "LuckySpin", nullptr);
  GetRect(root)->StretchToParent();
  root->AddComponent<Image>()->color = Color{0.01f, 0.02f, 0.05f, 0.72f};
  auto* k = root->AddComponent<Karuzela>();
  auto* w = root->AddComponent<LuckySpinWindow>();
  w->karuzela = k;
  w->offeredDaily = offeredDaily;
  k->FirstObject = root;
  auto* sound = root->AddComponent<AudioSource>();
  const SynthSound& tick = ArtLibrary::Sound("reel_click");
  k->tickClip = AudioClip::FromFloats(tick.name, tick.samples, tick.sampleRate);
  sound->volume = 0.6f;
  k->sound = sound;

  const RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1120, 650});
  const RectPose port = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {690, 800});
  UiArt::PanelStyle style = DarkPanel(30);
  style.top = {0.12f, 0.1f, 0.26f, 0.98f};
  style.bottom = {0.05f, 0.05f, 0.13f, 0.98f};
  style.border = Palette::gold.WithAlpha(0.8f);
  style.borderWidth = 3;
  Image* box = Panel(e, "Window", &root->transform, PoseFor(land, port), style);
  Orient(box->gameObject(), land, port);
  Transform* t = &box->gameObject()->transform;

  // The shadow is made before the title so that the gold text is drawn over it. The side insets of
  // 90 keep both off the close button, which reaches 76 in from the corner.
  Text* shadow = Label(e, "TitleShadow", t, RectPose::Stretch({0, 1}, {1, 1}, {90, -88}, {90, 18}), "LUCKY_SPIN", 50,
                       TextAnchor::MiddleCenter, true, true, Color{0, 0, 0, 0.55f});
  // Shifting the anchored position moves the label right and down without changing its stretched
  // size.
  shadow->rectTransform()->SetAnchoredPosition(shadow->rectTransform()->anchoredPosition() + Vec2{3, -3});
  Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {90, -88}, {90, 18}), "LUCKY_SPIN", 50, TextAnchor::MiddleCenter,
        true, true, Palette::gold);
  Text* status = Label(e, "Status", t, RectPose::Stretch({0, 1}, {1, 1}, {40, -140}, {40, 92}), "", 28,
                       TextAnchor::MiddleCenter, false, false, Palette::text);
  w->statusText = status;

  // The handler keeps a plain pointer to w, which relies on the button and the component on the
  // root above it going away together.
  Button* close = MakeButton(e, "CloseButton", t, RectPose::At({1, 1}, {1, 1}, {-16, -16}, {60, 60}),
                             ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 14), "X", false, 30,
                             [w] { w->Close(); });
  w->closeButton = close->gameObject();

  // The strip leaves 30 on each side of the window in landscape and 20 in portrait.
  const float landStrip = 1120 - 60, portStrip = 690 - 40;
  BuildStrip(e, t, k, ScreenIsPortrait() ? portStrip : landStrip,
             RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {landStrip, kStripHeight}),
             RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {portStrip, kStripHeight}));

  // The button: Spin, then Collect once the strip has settled.
  const RectPose spinLand = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 34}, {360, 100});
  // In portrait the spin button sits above the video button, whose top is at 36 + 86 = 122,
  // leaving 18 between them. In landscape they stand side by side.
  const RectPose spinPort = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 140}, {400, 110});
  // Both Spin and Collect presses go to ButtonOk, so Karuzela has to tell them apart by its own
  // state.
  Button* spin = MakeButton(e, "SpinButton", t, PoseFor(spinLand, spinPort), GreenButton(), "Spin", false, 44,
                            [k] { k->ButtonOk(); });
  Orient(spin->gameObject(), spinLand, spinPort);
  w->spinButton = spin;
  w->buttonImage = spin->GetComponent<Image>();
  // The green face is kept so that the button can return to it after wearing the orange one.
  w->spinFace = w->buttonImage->sprite;
  const Vec2 face = PoseFor(spinLand, spinPort).size;
  // The orange face is painted at the button's size for the current orientation, to match the
  // green one it replaces.
  w->collectFace = SpriteFromTexture("spin_collect", UiArt::Panel(static_cast<int>(face.x), static_cast<int>(face.y),
                                                                  OrangeButton()));
  w->collectFace->pivot = {0.5f, 0.5f};
  Image* turning = Picture(e, "SpinningMark", &spin->gameObject()->transform,
                           RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {64, 64}), "icon_lucky_wheel");
  turning->raycastTarget = false;
  turning->gameObject()->SetActive(false);
  w->spinningMark = turning->gameObject();
  k->buttonText = ButtonLabel(spin);
  // The caption is taken from Karuzela's own string, replacing the literal given to MakeButton.
  k->buttonText->text = k->stringSpin;

  // Another spin for a video, while the day's free one is used up and a video is ready.
  const RectPose videoLand = RectPose::At({1, 0}, {1, 0}, {-40, 44}, {300, 80});
  const RectPose videoPort = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 36}, {520, 86});
  Button* video = MakeButton(e, "VideoButton", t, PoseFor(videoLand, videoPort), BlueButton(), "SPIN_AGAIN_VIDEO", true,
                             26, [w] { w->WatchVideo(); });
  Orient(video->gameObject(), videoLand, videoPort);
  w->videoButton = video->gameObject();
  video->gameObject()->SetActive(false);
  // This needs BuildStrip to have set center; without one the window gets no marker.
  w->marker = k->center ? k->center->gameObject()->GetComponent<Image>() : nullptr;
  return root;
}

void RegisterLuckySpinTemplates(Engine& engine) {
  engine.RegisterTemplate(kLuckySpinTemplate, [](Engine& e) { return BuildLuckySpinWindow(e, false); });
  engine.RegisterTemplate(kDailySpinTemplate, [](Engine& e) -> GameObject* {
    // The scene is checked each time the template is made, not when it is registered.
    if (e.activeSceneName() == kMainSceneName) return BuildLuckySpinWindow(e, true);
    // Counted before the menu is up (on the start screen): the offer waits for the menu.
    GameObject* go = e.CreateGameObject("LuckySpinOffer");
    auto* offer = go->AddComponent<LuckySpinOffer>();
    // The offer names the same template that made it: made again once the main scene is active,
    // that template takes the branch above and builds the window.
    offer->windowTemplate = kDailySpinTemplate;
    offer->menuScene = kMainSceneName;
    // The menu counts as free only when it exists, its loading cover is not showing and none of
    // its windows is open. A missing cover or an empty window entry does not hold the offer back.
    offer->menuFree = [] {
      MainScene* menu = MainScene::Instance();
      if (!menu) return false;
      if (menu->loadingMaskPanel && menu->loadingMaskPanel->activeInHierarchy()) return false;
      for (const Ref<GameObject>& w : menu->WindowsScenes)
        if (w && w->activeInHierarchy()) return false;
      return true;
    };
    return go;
  });
}
