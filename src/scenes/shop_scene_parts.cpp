/*
 * Builds the pieces of the shop screen: the swipe area with its arrows, the top bar, the item
 * list, the info panel and the category buttons. The builders share one ShopManagerScript, storing
 * in it the panels and images it works with and passing button presses back to it. RegisterSprites
 * must run first, because tiles and arrows look up their pictures by name and the list's button
 * comes from a registered template. Widgets with two layouts mostly go through Place, which sets
 * the present pose and keeps both for a turn of the screen. Positions in different builders depend
 * on each other, so moving one bar can mean moving its neighbours.
 */
#include "scenes/shop_scene_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ui_art.h"
#include "core/catalog.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "scenes/menu_coins_text.h"
#include "scenes/menu_widgets.h"
#include "shop/bt_config.h"
#include "shop/info_panel_shop.h"
#include "shop/shop_button_controller.h"
#include "shop/shop_manager_script.h"
#include "shop/shop_prices.h"
#include "shop/touch_pad_shop.h"
#include "shop/view_slide.h"

using namespace MenuWidgets;

namespace ShopSceneParts {
namespace {

const Color kDarkText{0.08f, 0.16f, 0.28f, 1};
const Color kBadgeRed{0.9f, 0.22f, 0.18f, 1};
constexpr const char* kItemNormal = "shop_item_normal";
constexpr const char* kItemSelected = "shop_item_selected";
constexpr const char* kArrowLeft = "shop_arrow_left";
constexpr const char* kArrowRight = "shop_arrow_right";
// Side of a square list tile. The painted backgrounds and the height of the list's content use it
// too, so the three agree.
constexpr float kItemCell = 124;

// Light tiles: the browser tints them with its pressed and normal colours.
UiArt::PanelStyle LightTile() { return ButtonStyle({1, 1, 1, 1}, {0.88f, 0.9f, 0.94f, 1}, 16); }

// Distance from a point to a segment: the point is projected on the line and the result held
// between the two ends. For the segment (0,0) to (2,0) and the point (3,1), t is 1.5, held to 1,
// and the distance is about 1.41. The ends must differ, or the division has a zero below it.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - (ax + vx * t), py - (ay + vy * t));
}

// A chevron on a dark disc, pointing right (or left when mirrored).
TexturePtr ArrowPicture(bool left) {
  const int size = 96;
  return UiArt::Paint(size, size, 3, [left](float x, float y) {
    float u = x / size, v = y / size;
    // Flipping u mirrors the whole picture, so a single set of chevron coordinates serves both
    // arrows.
    if (left) u = 1 - u;
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    Color c{0, 0, 0, 0};
    if (r < 0.47f) c = {0.05f, 0.1f, 0.17f, 0.62f};
    // Overwrites the outermost part of the disc with a lighter rim; beyond 0.47 the picture stays
    // clear.
    if (r >= 0.44f && r < 0.47f) c = {0.55f, 0.75f, 0.9f, 0.7f};
    // Two strokes meet at the tip (0.63, 0.5). A point belongs to the chevron when the nearer
    // stroke is within 0.055, which makes the line about 10 pixels thick in a picture of 96.
    const float d =
        std::min(SegmentDistance(u, v, 0.42f, 0.27f, 0.63f, 0.5f), SegmentDistance(u, v, 0.63f, 0.5f, 0.42f, 0.73f));
    if (d < 0.055f) c = UiArt::Over({1, 1, 1, 1}, c);
    return c;
  });
}

// Poses for both orientations, applied now and on every turn of the screen.
GameObject* Place(GameObject* go, const RectPose& land, const RectPose& port) {
  // The object needs its RectTransform already. It is handed back so that a caller can go on with
  // it, as BuildCategories does to reach the layout component.
  PoseFor(land, port).ApplyTo(*GetRect(go));
  Orient(go, land, port);
  return go;
}

// The item button of the list: a tile with the icon and the units owned.
GameObject* ItemButton(Engine& e) {
  // Makes the template for list buttons, with no parent and with icon and count left blank for
  // whoever uses a copy to fill in.
  BTconfig* config = ItemTile(e, "ShopItemButton", kItemCell, kItemNormal, kItemSelected);
  GameObject* go = config->gameObject();
  // The two similar names differ: img is the item's icon, while image, set in ItemTile, is the
  // tile behind it.
  config->img = Picture(e, "Icon", &go->transform, RectPose::Stretch({0, 0}, {1, 1}, {12, 12}, {12, 12}), "");
  config->text = Label(e, "Count", &go->transform, RectPose::At({1, 0}, {1, 0}, {-10, 8}, {90, 30}), "", 24,
                       TextAnchor::LowerRight, false, true, kDarkText);
  return go;
}

// A category tile: the category's icon over its name.
Button* CategoryTile(Engine& e, Transform* parent, const std::string& tag, const std::string& key,
                     const std::string& icon, ShopManagerScript* shop, Vec2 size, bool iconBeside) {
  // Makes a tile whose press opens the category named by tag. The position given here is
  // provisional: the grid arranges the tiles of the bar, and the sub-menu's two tiles get a new
  // pose after the call.
  Button* b = MakeButton(e, tag + "Button", parent, RectPose::At({0, 1}, {0, 1}, {0, 0}, size), LightTile(), "", false,
                         0, nullptr);
  Transform* t = &b->gameObject()->transform;
  // The wide form for the sub-menu has the icon from 8 to 62 and the text from 72; the other form
  // gives the name the lower 38 percent of the tile.
  if (iconBeside) {
    Picture(e, "Icon", t, RectPose::Stretch({0, 0}, {0, 1}, {8, 8}, {-62, 10}), icon);
    Label(e, "Label", t, RectPose::Stretch({0, 0}, {1, 1}, {72, 8}, {10, 6}), key, 22, TextAnchor::MiddleLeft, true,
          true, kDarkText);
  } else {
    Picture(e, "Icon", t, RectPose::Stretch({0, 0.36f}, {1, 1}, {10, 2}, {10, 8}), icon);
    Label(e, "Label", t, RectPose::Stretch({0, 0}, {1, 0.38f}, {6, 8}, {6, 0}), key, 18, TextAnchor::MiddleCenter, true,
          true, kDarkText);
  }
  auto* c = b->gameObject()->AddComponent<ShopButtonController>();
  c->nameButton = tag;
  c->button = b;
  c->imageBt = b->GetComponent<Image>();
  c->imageBt->color = shop->normalButtonColor;
  Ref<ShopButtonController> ref(c);
  Ref<ShopManagerScript> browser(shop);
  // A press counts only while both objects exist and the controller accepts it. "Other" is no item
  // category, so it goes to OtherButton and not to ChangeDownPanel. The tag is captured by copy
  // because the caller's string may be gone by then.
  b->onClick.AddListener([ref, browser, tag] {
    if (!ref || !browser || !ref->reactsToPress()) return;
    if (tag == "Other")
      browser->OtherButton();
    else
      browser->ChangeDownPanel(tag);
  });
  return b;
}

// Uses the icon of the category's first item for sale. With no manager or no such item the name is
// empty, and the tile is still built.
std::string IconOf(const std::string& tag) {
  GameManager* gm = GameManager::Instance();
  const GameItem* item = gm ? gm->FindItem(tag, ShopPrices::FirstItemForSale(tag)) : nullptr;
  return item ? item->Icon : "";
}

// The action button's face follows the mode: green to buy, orange to sell.
class ActionButtonLook : public Behaviour {
 public:
  Ref<Image> image;
  Ref<ShopManagerScript> shop;
  SpritePtr buy, sell;
  // Checks the mode each frame after the ordinary updates, so nobody has to report a change. A
  // mode other than Shop gets the sell face, and the sprite is assigned only when it differs.
  void LateUpdate() override {
    if (!image || !shop) return;
    const SpritePtr& want = shop->viewMode == ViewMode::Shop ? buy : sell;
    if (image->sprite != want) image->sprite = want;
  }
};

}  // namespace

// Paints and registers the pictures under the names above. The manager's list tiles swap between
// the normal and the selected one by name.
void RegisterSprites() {
  auto tile = [](const char* name, const UiArt::PanelStyle& style) {
    RegisterIconSprite(name, UiArt::Panel(static_cast<int>(kItemCell), static_cast<int>(kItemCell), style));
  };
  // Light tiles: the icons' dark outlines read best on them.
  UiArt::PanelStyle normal = ButtonStyle({0.93f, 0.95f, 0.98f, 1}, {0.74f, 0.8f, 0.88f, 1}, 16);
  tile(kItemNormal, normal);
  UiArt::PanelStyle selected = ButtonStyle({1.0f, 0.95f, 0.78f, 1}, {0.98f, 0.8f, 0.4f, 1}, 16);
  selected.border = {0.85f, 0.55f, 0.1f, 1};
  selected.borderWidth = 4;
  tile(kItemSelected, selected);
  RegisterIconSprite(kArrowLeft, ArrowPicture(true));
  RegisterIconSprite(kArrowRight, ArrowPicture(false));
  Engine& e = Engine::Current();
  // The template is registered once; the check lets the scene be built again in the same engine.
  if (!e.HasTemplate("ShopItemButton")) e.RegisterTemplate("ShopItemButton", ItemButton);
}

RectTransform* BuildPreviewArea(Engine& e, Transform* root, ShopManagerScript* shop) {
  GameObject* area = Node(e, "TouchPadShop", root, RectPose::Stretch({0, 0}, {1, 1}));
  // The margins leave room for the neighbours. In landscape the 480 at the right clears the info
  // panel, 444 wide and 20 from the edge, and the 176 below clears the list, which ends at 164. In
  // portrait 584 clears the info panel, whose top is at 552, and 364 clears the categories, which
  // end at 356. The returned rectangle also frames the preview camera.
  Place(area, RectPose::Stretch({0, 0}, {1, 1}, {20, 176}, {480, 196}),
        RectPose::Stretch({0, 0}, {1, 1}, {0, 584}, {0, 364}));
  auto* pad = area->AddComponent<Image>();
  pad->color = {0, 0, 0, 0};  // catches swipes, draws nothing
  area->AddComponent<TouchPadShop>();
  Transform* t = &area->transform;
  Ref<ShopManagerScript> ref(shop);
  // The arrows are children of the area, so they stay at the middle of its sides in either
  // orientation.
  Button* left = MakeButton(e, "LeftButton", t, RectPose::At({0, 0.5f}, {0, 0.5f}, {10, 0}, {84, 84}), LightTile(), "",
                            false, 0, [ref] {
                              if (ref) ref->LeftButton();
                            });
  left->GetComponent<Image>()->SetSprite(kArrowLeft);
  Button* right = MakeButton(e, "RightButton", t, RectPose::At({1, 0.5f}, {1, 0.5f}, {-10, 0}, {84, 84}), LightTile(),
                             "", false, 0, [ref] {
                               if (ref) ref->RightButton();
                             });
  right->GetComponent<Image>()->SetSprite(kArrowRight);
  return GetRect(area);
}

void BuildTopBar(Engine& e, Transform* root, ShopManagerScript* shop) {
  Ref<ShopManagerScript> ref(shop);
  RectPose backLand = RectPose::At({0, 1}, {0, 1}, {20, -14}, {170, 64});
  RectPose backPort = RectPose::At({0, 1}, {0, 1}, {16, -16}, {170, 68});
  Button* back = MakeButton(e, "BackButton", root, PoseFor(backLand, backPort), BlueButton(), "BACK", true, 28, [ref] {
    if (ref) ref->BackButton();
  });
  Place(back->gameObject(), backLand, backPort);

  // The mode tabs: beside the back button in landscape, their own row in portrait.
  auto tab = [&](const char* name, const char* key, float landX, float portX, const char* mode) {
    RectPose land = RectPose::At({0.5f, 1}, {0.5f, 1}, {landX, -14}, {230, 64});
    RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {portX, -96}, {336, 64});
    // Copied into a string that the press handler keeps for itself, since the handler lives on
    // after this function has ended.
    std::string m = mode;
    Button* b = MakeButton(e, name, root, PoseFor(land, port), LightTile(), "", false, 0, [ref, m] {
      if (ref) ref->GeneralCategory(m);
    });
    Place(b->gameObject(), land, port);
    Label(e, "Label", &b->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {12, 8}, {12, 4}), key, 28,
          TextAnchor::MiddleCenter, true, true, kDarkText);
    return b->GetComponent<Image>();
  };
  // The manager gets the tab images so that it can tint them.
  shop->shopButtonImage = tab("ShopTab", "SHOP", -120, -172, "Shop");
  shop->equipmentButtonImage = tab("EquipmentTab", "EQUIPMENT", 120, 172, "Equipment");

  RectPose coinsLand = RectPose::At({1, 1}, {1, 1}, {-20, -14}, {230, 64});
  RectPose coinsPort = RectPose::At({1, 1}, {1, 1}, {-16, -16}, {250, 68});
  Image* coins = Panel(e, "Coins", root, PoseFor(coinsLand, coinsPort), DarkPanel(18));
  Place(coins->gameObject(), coinsLand, coinsPort);
  Transform* ct = &coins->gameObject()->transform;
  Picture(e, "CoinIcon", ct, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {34, 0}, {40, 40}), "coin");
  Text* value = Label(e, "Value", ct, RectPose::Stretch({0, 0}, {1, 1}, {64, 6}, {16, 6}), "0", 30,
                      TextAnchor::MiddleRight, false, true, Palette::gold);
  value->gameObject()->AddComponent<MenuCoinsText>();
}

void BuildItemList(Engine& e, Transform* root, ShopManagerScript* shop) {
  // Runs from 12 to 164 above the bottom, 152 high. Less the scroll's inset of 10 above and below,
  // 132 remain for tiles of 124; portrait leaves 142.
  RectPose land = RectPose::Stretch({0, 0}, {1, 0}, {20, 12}, {20, -164});
  RectPose port = RectPose::Stretch({0, 0}, {1, 0}, {14, 14}, {14, -176});
  Image* bg = Panel(e, "DownPanel", root, PoseFor(land, port), DarkPanel(20));
  GameObject* panel = bg->gameObject();
  Place(panel, land, port);
  // The positions are taken from the poses themselves, so moving a pose moves them here as well.
  ViewPanel::Attach(panel, {0, -70}, {0, -70}, land.position, port.position);
  shop->downPanel = panel;

  GameObject* view = Node(e, "Scroll", &panel->transform, RectPose::Stretch({0, 0}, {1, 1}, {10, 10}, {10, 10}));
  // A nearly clear image gives the strip a surface that catches drags between the tiles too.
  view->AddComponent<Image>()->color = {0, 0, 0, 0.01f};
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->vertical = false;
  GameObject* content =
      Node(e, "Content", &view->transform, RectPose::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {100, kItemCell}));
  auto* row = content->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 12;
  row->padding = {4, 4, 0, 0};
  row->childAlignment = TextAnchor::MiddleLeft;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  auto* fit = content->AddComponent<ContentSizeFitter>();
  // The content grows with its tiles, which is what makes the strip scroll: five tiles need 5 *
  // 124 + 4 * 12 + 8 = 676. The starting width of 100 does not last.
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = GetRect(content);
  scroll->viewport = GetRect(view);
  // The manager is given the content to put the item buttons in, and the scroll that moves it.
  shop->downScrollpanel = GetRect(content);
  shop->listScroll = scroll;
}

// Builds the item's details and leaves most texts blank for InfoPanelShop to fill. Measured from
// the bottom, the lines stack up as the action button from 16 to 90, the discount from 98 to 144,
// the amounts from 150 to 188 and the description from 196, so a taller line has to push up those
// above it.
void BuildInfoPanel(Engine& e, Transform* root, ShopManagerScript* shop) {
  RectPose land = RectPose::At({1, 0}, {1, 0}, {-20, 176}, {444, 352});
  RectPose port = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 192}, {692, 360});
  UiArt::PanelStyle style = DarkPanel(22);
  style.top.a = style.bottom.a = 0.95f;
  Image* bg = Panel(e, "PanelInfoShop", root, PoseFor(land, port), style);
  GameObject* go = bg->gameObject();
  Place(go, land, port);
  ViewPanel::Attach(go, {70, 0}, {0, -60}, land.position, port.position);
  shop->panelInfoShop = go;
  auto* info = go->AddComponent<InfoPanelShop>();
  info->shop = shop;
  Transform* t = &go->transform;

  // The title stops 150 short of the right edge because the equipped tag takes the last 144 there.
  info->textItemTitle = Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {22, -64}, {150, 10}), "", 30,
                              TextAnchor::MiddleLeft, false, true);
  // A long name takes a second line before it shrinks.
  info->textItemTitle->horizontalOverflow = HorizontalWrapMode::Wrap;
  if (auto* fit = info->textItemTitle->GetComponent<TextFit>()) fit->minSize = 18;
  Image* equipped = Panel(e, "EquippedTag", t, RectPose::At({1, 1}, {1, 1}, {-16, -20}, {128, 36}),
                          ButtonStyle({0.45f, 0.8f, 0.35f, 1}, {0.2f, 0.55f, 0.2f, 1}, 12));
  equipped->raycastTarget = false;
  Label(e, "Label", &equipped->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {6, 4}, {6, 2}), "EQUIPPED",
        18, TextAnchor::MiddleCenter, true, true);
  equipped->gameObject()->SetActive(false);
  info->equippedTag = equipped->gameObject();

  Text* desc = Label(e, "Description", t, RectPose::Stretch({0, 0}, {1, 1}, {22, 196}, {22, 68}), "", 21,
                     TextAnchor::UpperLeft, false, false, Palette::dimText);
  desc->horizontalOverflow = HorizontalWrapMode::Wrap;
  // Text that does not fit is cut off, so a long description cannot run down into the amounts.
  desc->verticalOverflow = VerticalWrapMode::Truncate;
  info->textItemDescription = desc;

  info->textOwned = Label(e, "Owned", t, RectPose::Stretch({0, 0}, {0.5f, 0}, {22, 150}, {0, -188}), "", 22,
                          TextAnchor::MiddleLeft, false, false);
  // Right-aligned and ending 84 from the edge, the caption stands just before the number, whose
  // box begins 78 from the edge.
  Text* caption = Label(e, "QuantityCaption", t, RectPose::Stretch({0.45f, 0}, {1, 0}, {0, 150}, {84, -188}),
                        "QUANTITY", 22, TextAnchor::MiddleRight, true, false, Palette::dimText);
  info->amountCaption = caption->gameObject();
  info->textItemAmount = Label(e, "Quantity", t, RectPose::Stretch({1, 0}, {1, 0}, {-78, 150}, {22, -188}), "", 24,
                               TextAnchor::MiddleRight, false, true);

  // The discount badge: the percentage, the old price struck through, the day's headline.
  GameObject* badge = Node(e, "DiscountTag", t, RectPose::Stretch({0, 0}, {1, 0}, {22, 98}, {22, -144}));
  Transform* bt = &badge->transform;
  Image* pct = Panel(e, "Percentage", bt, RectPose::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {92, 42}),
                     ButtonStyle({1.0f, 0.36f, 0.3f, 1}, kBadgeRed, 12));
  pct->raycastTarget = false;
  info->textPercentage =
      Label(e, "Text", &pct->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {4, 6}, {4, 2}), "", 24,
            TextAnchor::MiddleCenter, false, true);
  GameObject* old = Node(e, "OldPrice", bt, RectPose::At({0, 0.5f}, {0, 0.5f}, {104, 0}, {120, 42}));
  info->textOldPrice = Label(e, "Text", &old->transform, RectPose::Stretch({0, 0}, {1, 1}), "", 26,
                             TextAnchor::MiddleCenter, false, false, Palette::dimText);
  // The line covers the middle 84 percent of the old price's box, about 101 of 120 units, and is 2
  // high. It does not follow the length of the number.
  GameObject* strike =
      Node(e, "Strike", &old->transform, RectPose::Stretch({0.08f, 0.5f}, {0.92f, 0.5f}, {0, -1}, {0, -1}));
  auto* line = strike->AddComponent<Image>();
  line->color = kBadgeRed;
  line->raycastTarget = false;
  Text* today = Label(e, "OnlyToday", bt, RectPose::Stretch({0, 0}, {1, 1}, {234, 0}, {0, 0}), "", 24,
                      TextAnchor::MiddleRight, false, true, Palette::gold);
  today->fontStyle = FontStyle::BoldAndItalic;
  info->textOnlyToday = today;
  // Hiding the parent hides the percentage, the old price and the headline together, so one switch
  // serves the whole offer.
  badge->SetActive(false);
  info->discountTag = badge;

  // The action button: "Buy for" or "Sell for", a coin and the price.
  Ref<InfoPanelShop> ref(info);
  Button* action = MakeButton(e, "ActionButton", t, RectPose::Stretch({0, 0}, {1, 0}, {22, 16}, {22, -90}),
                              GreenButton(), "", false, 0, [ref] {
                                if (ref) ref->ButtonAction();
                              });
  Transform* at = &action->gameObject()->transform;
  // Label, coin and price share a boundary at 58 percent of the button: the label ends 8 before
  // it, the coin fills 2 to 40 after it and the price begins at 48. Words and number thus meet at
  // the coin whatever their length.
  info->textButton = Label(e, "Label", at, RectPose::Stretch({0, 0}, {0.58f, 1}, {12, 9}, {8, 4}), "", 28,
                           TextAnchor::MiddleRight, false, true);
  Picture(e, "Coin", at, RectPose::At({0.58f, 0.5f}, {0, 0.5f}, {2, 3}, {38, 38}), "coin");
  info->textItemPrice = Label(e, "Price", at, RectPose::Stretch({0.58f, 0}, {1, 0.999f}, {48, 9}, {10, 4}), "", 32,
                              TextAnchor::MiddleLeft, false, true);
  info->buttonObject = action->gameObject();
  // The hint has the same rectangle as the action button, so the two would lie over each other if
  // both were shown.
  Text* hint = Label(e, "Hint", t, RectPose::Stretch({0, 0}, {1, 0}, {22, 16}, {22, -90}), "", 22,
                     TextAnchor::MiddleCenter, false, false, Palette::dimText);
  hint->fontStyle = FontStyle::Italic;
  hint->horizontalOverflow = HorizontalWrapMode::Wrap;
  info->textHint = hint;
  Image* face = action->GetComponent<Image>();
  auto* look = action->gameObject()->AddComponent<ActionButtonLook>();
  look->image = face;
  look->shop = shop;
  look->buy = face->sprite;
  // The selling face is painted in the size of the buying face, so the button keeps its shape when
  // they are swapped. If the button has no sprite, 400 x 74 is used, 74 being the button's height
  // of 90 - 16.
  Vec2 size = face->sprite ? face->sprite->size : Vec2{400, 74};
  look->sell = SpriteFromTexture("ShopSellButton",
                                 UiArt::Panel(static_cast<int>(size.x), static_cast<int>(size.y), OrangeButton()));
  look->sell->pivot = look->buy ? look->buy->pivot : Vec2{0.5f, 0.5f};
}

// Makes a bare square tile without a parent: background, button and the BTconfig that ties them
// together. The two sprite names are stored for the normal and the selected state and must be
// registered before the call. Icon and text are left to the caller.
BTconfig* ItemTile(Engine& e, const std::string& name, float cell, const std::string& normal, const std::string& selected) {
  GameObject* go = e.CreateGameObject(name);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {cell, cell};
  auto* bg = go->AddComponent<Image>();
  bg->SetSprite(normal);
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = bg;
  auto* config = go->AddComponent<BTconfig>();
  config->image = bg;
  config->button = button;
  config->imageBtNormal = normal;
  config->imageBtSelected = selected;
  return config;
}

// Builds the bar of category tiles and, under its last one, the small menu for nets and catapults.
void BuildCategories(Engine& e, Transform* root, ShopManagerScript* shop) {
  struct Category {
    const char* tag;
    const char* key;
  };
  // The order is the order on screen. "Other" must stay last, because the sub-menu is placed under
  // the right end of the bar.
  static const Category kRow[] = {
      {"Rod", "CATEGORY_RODS"},     {"Reel", "CATEGORY_REELS"},   {"Line", "CATEGORY_LINES"},
      {"Float", "CATEGORY_FLOATS"}, {"Hook", "CATEGORY_HOOKS"},   {"Bait", "CATEGORY_BAITS"},
      {"Boat", "CATEGORY_BOATS"},   {"Sonar", "CATEGORY_SONARS"}, {"Groundbait", "CATEGORY_GROUNDBAITS"},
      {"Other", "CATEGORY_OTHER"},
  };
  // One row of ten (landscape) or two rows of five (portrait).
  const Vec2 landCell{112, 92}, portCell{132, 88};
  // The sizes come from the cells and gaps of 8: ten cells make 1192 across, and five make 692
  // with two rows 184 high. A change to the cells or to the spacing below has to be made here as
  // well.
  RectPose land = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -90}, {10 * 112 + 9 * 8, 92});
  RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -172}, {5 * 132 + 4 * 8, 2 * 88 + 8});
  GameObject* bar = Node(e, "Categories", root, PoseFor(land, port));
  OrientationLayout* o = Place(bar, land, port)->GetComponent<OrientationLayout>();
  auto* grid = bar->AddComponent<GridLayoutGroup>();
  grid->spacing = {8, 8};
  // Switches the grid between ten columns and five when the screen turns. The cell sizes are
  // captured by copy, as the handler outlives this function.
  o->onChange = [grid, landCell, portCell](bool portrait) {
    grid->cellSize = portrait ? portCell : landCell;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = portrait ? 5 : 10;
  };
  // Run once by hand, since the handler was set after Place had already applied the first pose and
  // the grid would have no columns set until a turn.
  o->onChange(ScreenIsPortrait());
  // "Other" has no items to take an icon from, so it borrows that of the nets.
  for (const Category& c : kRow)
    CategoryTile(e, &bar->transform, c.tag, c.key, std::string(c.tag) == "Other" ? IconOf(ItemTag::Net) : IconOf(c.tag),
                 shop, ScreenIsPortrait() ? portCell : landCell, false);

  // The sub-menu under the "Other" tile (the last one, at the right end in both layouts).
  RectPose subLand = RectPose::At({0.5f, 1}, {1, 1}, {land.size.x * 0.5f, -190}, {250, 168});
  RectPose subPort = RectPose::At({0.5f, 1}, {1, 1}, {port.size.x * 0.5f, -362}, {250, 168});
  UiArt::PanelStyle subStyle = DarkPanel(18);
  subStyle.top.a = subStyle.bottom.a = 0.98f;  // it opens over the info panel
  Image* sub = Panel(e, "OtherMenu", root, PoseFor(subLand, subPort), subStyle);
  GameObject* menu = sub->gameObject();
  Place(menu, subLand, subPort);
  ViewPanel::Attach(menu, {0, 30}, {0, 30}, subLand.position, subPort.position);
  // Despite its name, otherButton holds the sub-menu panel and not the tile that opens it.
  shop->otherButton = menu;
  Transform* mt = &menu->transform;
  Button* net = CategoryTile(e, mt, ItemTag::Net, "CATEGORY_NETS", IconOf(ItemTag::Net), shop, {226, 68}, true);
  // Replaces the tile's provisional pose, as no grid arranges this menu. The net tile covers 12 to
  // 80 from the top and the catapult tile 88 to 156, which leaves 8 between them and 12 at the
  // bottom of the 168.
  RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -12}, {226, 68}).ApplyTo(*GetRect(net->gameObject()));
  Button* cat =
      CategoryTile(e, mt, ItemTag::Catapult, "CATEGORY_CATAPULT", IconOf(ItemTag::Catapult), shop, {226, 68}, true);
  RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -88}, {226, 68}).ApplyTo(*GetRect(cat->gameObject()));
}

}  // namespace ShopSceneParts
