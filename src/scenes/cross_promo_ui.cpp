/*
 * Builds the layer that promotes other games: a floating icon, two app-list windows, a pop-up and
 * the backdrop behind them, on one canvas that is kept across scene loads. The build registers the
 * sprites and the card template first, then creates the CrossPromoControl and hands it the
 * finished objects. From then on the control and the panel components run the layer: taps reach
 * them through callbacks that hold a Ref and test it, and integer animator parameters move the
 * icon and the pop-up. Both entry points look for a live control first, so a second call doesn't
 * build a second layer.
 */
#include "scenes/cross_promo_ui.h"

#include <cmath>

#include "art/promo_art.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "promo/animation_orvane.h"
#include "promo/banner_panel.h"
#include "promo/cross_link_popup.h"
#include "promo/cross_links_app_panel.h"
#include "promo/cross_promo_control.h"
#include "promo/cross_promo_scope.h"
#include "promo/push_panel.h"
#include "promo/save_game_manager.h"
#include "scenes/menu_widgets.h"
#include "shell/loading_animation.h"

using namespace MenuWidgets;

namespace {

// The layer's canvas keeps 1080 units on the screen's short side.
constexpr float kShort = 1080, kLong = 1920;
const Vec2 kCard{900, 180};

UiArt::PanelStyle CardStyle() {
  UiArt::PanelStyle s;
  s.top = {0.16f, 0.27f, 0.4f, 0.96f};
  s.bottom = {0.1f, 0.18f, 0.29f, 0.96f};
  s.border = {0.55f, 0.75f, 0.9f, 0.35f};
  s.borderWidth = 2;
  s.radius = 26;
  return s;
}
UiArt::PanelStyle WindowStyle() {
  UiArt::PanelStyle s = DarkPanel(34);
  s.top = {0.08f, 0.16f, 0.26f, 0.97f};
  s.bottom = {0.04f, 0.09f, 0.16f, 0.98f};
  s.borderWidth = 3;
  return s;
}
UiArt::PanelStyle CloseStyle() { return ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 20); }

// Breaks lines at the box's width and cuts what runs past its height. Returns the text it was
// given, so it can enclose a Label call.
Text* Wrapped(Text* t) {
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  t->verticalOverflow = VerticalWrapMode::Truncate;
  return t;
}

// An app icon: the stand-in tile until the picture arrives.
Image* AppIcon(Engine& e, Transform* parent, const RectPose& pose) {
  Image* img = Picture(e, "AppIcon", parent, pose, "promo_icon_stand_in", true);
  return img;
}

// The card template: icon, name, text and the button that opens the app.
GameObject* MakeCard(Engine& e) {
  GameObject* go = CreateUiObject(e, "AppCard", nullptr);
  RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCard).ApplyTo(*GetRect(go));
  auto* bgImg = go->AddComponent<Image>();
  RegisterIconSprite("promo_card", UiArt::Panel(static_cast<int>(kCard.x), static_cast<int>(kCard.y), CardStyle()));
  bgImg->SetSprite("promo_card");
  auto* card = go->AddComponent<CrossLinksAppPanel>();
  Transform* t = &go->transform;
  card->AppIcon = AppIcon(e, t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {95, 0}, {146, 146}));
  // The icon is centred at 95 and 146 wide, so it ends at 168 and the texts start at 190. On the
  // right 292 units stay free for the 256 wide button.
  card->AppName = Label(e, "AppName", t, RectPose::Stretch({0, 0.55f}, {1, 1}, {190, 0}, {292, 16}), "", 42,
                        TextAnchor::LowerLeft, false, true);
  card->AppPromoText = Wrapped(Label(e, "AppPromoText", t, RectPose::Stretch({0, 0}, {1, 0.55f}, {190, 14}, {292, 4}), "",
                                     30, TextAnchor::UpperLeft, false, false, Palette::dimText));
  Ref<CrossLinksAppPanel> ref(card);
  MakeButton(e, "TryButton", t, RectPose::At({1, 0.5f}, {1, 0.5f}, {-22, 0}, {256, 96}), GreenButton(), "PROMO_TRY_NOW",
             true, 34, [ref] {
               if (ref) ref->OpenLink();
             });
  return go;
}

// A header with a title and a close button along the top of a window.
void Header(Engine& e, Transform* t, const std::string& key, CrossPromoControl* control, float height) {
  // The 120 at each side keeps the title off the close button, which takes 22 + 84 = 106 units
  // from the right edge.
  Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {120, -height}, {120, 10}), key, 54, TextAnchor::MiddleCenter,
        true, true);
  Ref<CrossPromoControl> c(control);
  Button* close = MakeButton(e, "CloseButton", t, RectPose::At({1, 1}, {1, 1}, {-22, -22}, {84, 84}), CloseStyle(), "X",
                             false, 44, [c] {
                               if (c) c->CloseCrossLinkPanel();
                             });
  GetRect(close->gameObject())->pivot = {1, 1};
}

// The feature banner: the painted backdrop with a line of text, covered by the feature
// picture once it arrives; tapping opens its app.
BannerPanel* Banner(Engine& e, Transform* parent, const RectPose& pose) {
  Image* back = Picture(e, "Banner", parent, pose, "promo_banner", false);
  back->raycastTarget = true;
  Transform* t = &back->gameObject()->transform;
  Text* line = Wrapped(Label(e, "BannerText", t, RectPose::Stretch({0, 0}, {0.62f, 1}, {40, 20}, {0, 20}),
                             "PROMO_BANNER_TEXT", 48, TextAnchor::MiddleLeft, true, true, Color{1, 1, 1, 1}));
  line->color = {0.08f, 0.12f, 0.22f, 1};
  // Comes after the text among the children, so it draws over it once it has a picture and is made
  // opaque.
  Image* picture = Picture(e, "FeatureImage", t, RectPose::Stretch({0, 0}, {1, 1}), "", false);
  picture->color = {1, 1, 1, 0};  // nothing until a picture comes
  auto* banner = back->gameObject()->AddComponent<BannerPanel>();
  banner->BannerImage = picture;
  auto* button = back->gameObject()->AddComponent<Button>();
  Ref<BannerPanel> ref(banner);
  button->onClick.AddListener([ref] {
    if (ref) ref->OpenLink();
  });
  return banner;
}

// A vertical, scrolling card list inside a view.
GameObject* CardList(Engine& e, Transform* parent, const RectPose& pose) {
  return ScrollColumn(e, "ListView", "Cards", parent, pose, 18, {0, 0, 16, 16}, false, 0.14f)->gameObject();
}

GameObject* Spinner(Engine& e, Transform* parent, const RectPose& pose) {
  GameObject* go = Node(e, "LoadingAnimation", parent, pose);
  GameObject* outer = Node(e, "Outer", &go->transform, RectPose::Stretch({0, 0}, {1, 1}));
  auto* ring = outer->AddComponent<Image>();
  ring->SetSprite("ring");
  ring->color = Palette::gold;
  ring->raycastTarget = false;
  // Anchors from 0.22 to 0.78 make the inner ring 56% of the outer: about 73 units in a 130 wide
  // spinner.
  GameObject* inner = Node(e, "Inner", &go->transform, RectPose::Stretch({0.22f, 0.22f}, {0.78f, 0.78f}));
  auto* innerRing = inner->AddComponent<Image>();
  innerRing->SetSprite("ring");
  innerRing->color = Palette::text;
  innerRing->raycastTarget = false;
  auto* anim = go->AddComponent<LoadingAnimation>();
  anim->OuterCircle = outer;
  anim->InnerCircle = inner;
  return go;
}

// An app-list window: its header, the feature banner and the card list, with the spinner
// and the empty note where the cards go.
CrossLinkPopup* ListWindow(Engine& e, const std::string& name, Transform* parent, Vec2 size, CrossPromoControl* control,
                           const RectPose& banner, const RectPose& list, float noteWidth, float middleY) {
  Image* w = Panel(e, name, parent, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size), WindowStyle());
  Transform* t = &w->gameObject()->transform;
  Header(e, t, "PROMO_MORE_GAMES", control, 118);
  Banner(e, t, banner);
  auto* popup = w->gameObject()->AddComponent<CrossLinkPopup>();
  popup->containerListAppCommon = CardList(e, t, list);
  popup->LoadingAnimation = Spinner(e, t, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, middleY}, {130, 130}));
  // The popup gets its card as a template name, so the template has to be registered before the
  // list is filled.
  popup->prefabAppPanel = kPromoCardTemplate;
  Text* empty = Label(e, "EmptyNote", t, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, middleY}, {noteWidth, 120}),
                      "PROMO_NO_GAMES", 36, TextAnchor::MiddleCenter, true, false, Palette::dimText);
  empty->gameObject()->SetActive(false);
  popup->emptyNote = empty->gameObject();
  return popup;
}

// The app list for a tall screen: banner on top, the cards under it.
GameObject* VerticalList(Engine& e, Transform* parent, CrossPromoControl* control) {
  // In the 1640 high window the banner spans 134 to 434 from the top and the list starts at 458,
  // 24 below it. The list's middle is then 214 under the window's, so -200 puts the spinner and
  // the note close to it.
  return ListWindow(e, "CrossLinksVertical", parent, {960, 1640}, control,
                    RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -134}, {900, 300}),
                    RectPose::Stretch({0, 0}, {1, 1}, {30, 30}, {30, 458}), 820, -200)
      ->gameObject();
}

// The app list for a wide screen: banner and the first two cards on the left, the rest in
// a scrolling column on the right.
GameObject* HorizontalList(Engine& e, Transform* parent, CrossPromoControl* control) {
  CrossLinkPopup* popup = ListWindow(e, "CrossLinksHorizontal", parent, {1860, 1010}, control,
                                     RectPose::At({0, 1}, {0.5f, 0.5f}, {480, -280}, {900, 300}),
                                     RectPose::Stretch({0.5f, 0}, {1, 1}, {10, 30}, {20, 126}), 1200, -40);
  // Two cards of 180 with 18 between them need 378 of the 396 units. The area starts at 450 from
  // the top, 20 under the banner's lower edge at 430.
  GameObject* more = Node(e, "TopCards", &popup->transform(), RectPose::At({0, 1}, {0.5f, 0.5f}, {480, -648}, {900, 396}));
  auto* moreList = more->AddComponent<VerticalLayoutGroup>();
  moreList->spacing = 18;
  moreList->childAlignment = TextAnchor::UpperCenter;
  // With these on, the group would spread the cards over the whole area instead of packing them at
  // the top.
  moreList->childForceExpandWidth = false;
  moreList->childForceExpandHeight = false;
  popup->containerListAppHorizontalMore = more;
  return popup->gameObject();
}

// The pop-up: one app, its icon, name, text and the button.
GameObject* PopupWindow(Engine& e, Transform* parent, CrossPromoControl* control) {
  Image* w = Panel(e, "Popup", parent, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 660}), WindowStyle());
  GameObject* go = w->gameObject();
  Transform* t = &go->transform;
  auto* push = go->AddComponent<PushPanel>();
  Label(e, "Tagline", t, RectPose::Stretch({0, 1}, {1, 1}, {110, -96}, {110, 14}), "PROMO_POPUP_TITLE", 40,
        TextAnchor::MiddleCenter, true, true, Palette::gold);
  Ref<CrossPromoControl> c(control);
  Button* close = MakeButton(e, "CloseButton", t, RectPose::At({1, 1}, {1, 1}, {-20, -20}, {80, 80}), CloseStyle(), "X",
                             false, 42, [c] {
                               if (c) c->ClosePopupPush();
                             });
  GetRect(close->gameObject())->pivot = {1, 1};
  push->AppIcon = AppIcon(e, t, RectPose::At({0, 1}, {0.5f, 0.5f}, {170, -250}, {240, 240}));
  push->AppName = Label(e, "AppName", t, RectPose::Stretch({0, 1}, {1, 1}, {320, -200}, {40, 120}), "", 54,
                        TextAnchor::MiddleLeft, false, true);
  push->AppPromoText = Wrapped(Label(e, "AppPromoText", t, RectPose::Stretch({0, 1}, {1, 1}, {320, -420}, {40, 210}), "",
                                     34, TextAnchor::UpperLeft, false, false, Palette::dimText));
  Ref<PushPanel> ref(push);
  Button* open = MakeButton(e, "OpenButton", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 44}, {560, 120}), GreenButton(),
                            "PROMO_TRY_NOW", false, 48, [ref] {
                              if (ref) ref->OpenLink();
                            });
  GetRect(open->gameObject())->pivot = {0.5f, 0};
  push->ButtonText = ButtonLabel(open);
  // Blanks the key, which was passed as plain text, so it isn't seen before a real caption is put
  // in through ButtonText.
  if (push->ButtonText) push->ButtonText->text = "";
  return go;
}

// The icon's animation: "showIcon" 1 pops it in and it breathes gently; 0 shrinks it away.
AnimatorControllerPtr IconController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "PromoIcon";
  c->AddParameter("showIcon", AnimatorParameterType::Int);
  auto hidden = std::make_shared<AnimationClip>();
  hidden->name = "IconHidden";
  hidden->length = 0.25f;
  hidden->loop = false;
  hidden->sample = [](GameObject& g, float t, float weight) {
    // Starts from the present scale, so the icon shrinks from wherever its breathing left it. The
    // larger of weight and time drives it: with weight 0.2 at t 0.5 the scale halves in that step,
    // and at t 1 it is 0 whatever the weight.
    float s = Mathf::Lerp(g.transform.localScale.x, 0.0f, std::max(weight, t));
    g.transform.localScale = Vec3(s, s, 1);
  };
  auto shown = std::make_shared<AnimationClip>();
  shown->name = "IconShown";
  shown->length = 1.8f;
  shown->sample = [](GameObject& g, float t, float weight) {
    // Swells once per clip between 0.95 and 1.05, with the top at t 0.25. The blend weight then
    // pulls the current scale towards this, so coming from Hidden the icon grows out of 0.
    float target = 1.0f + 0.05f * std::sin(t * 6.2831853f);
    float s = Mathf::Lerp(g.transform.localScale.x, target, weight);
    g.transform.localScale = Vec3(s, s, 1);
    // Rocks twice per clip by up to 6 degrees, first reached at t 0.125. The weight fades the tilt
    // in with the blend.
    g.transform.localRotation = Quat::Euler(0, 0, 6.0f * std::sin(t * 6.2831853f * 2) * weight);
  };
  c->AddState("Hidden", hidden);
  c->AddState("Shown", shown);
  c->AddTransition("Hidden", "Shown").Equals("showIcon", 1).Duration(0.3f);
  c->AddTransition("Shown", "Hidden").Equals("showIcon", 0).Duration(0.15f);
  return c;
}

// The pop-up's animation: "showPopup" 1 slides it down into place from above.
AnimatorControllerPtr PopupController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "PromoPopup";
  c->AddParameter("showPopup", AnimatorParameterType::Int);
  auto place = [](GameObject& g, float y) {
    if (RectTransform* rt = g.GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, y});
  };
  auto hidden = std::make_shared<AnimationClip>();
  hidden->name = "PopupHidden";
  hidden->loop = false;
  // Parked 1420 above the middle, the 660 high window has its lower edge at 1090, beyond the 960
  // that is half of a 1920 high canvas.
  hidden->sample = [place](GameObject& g, float, float) { place(g, 1420); };
  auto in = std::make_shared<AnimationClip>();
  in->name = "PopupIn";
  in->length = 0.4f;
  in->loop = false;
  in->sample = [place](GameObject& g, float t, float) {
    float k = 1.0f - t;
    // The cube covers most of the way early: at t 0.5 the window is 1420 * 0.125 = 177.5 from its
    // place, and at t 1 exactly there.
    place(g, 1420.0f * k * k * k);  // eases out into place
  };
  c->AddState("Hidden", hidden);
  c->AddState("In", in);
  c->AddTransition("Hidden", "In").Equals("showPopup", 1);
  c->AddTransition("In", "Hidden").Equals("showPopup", 0);
  return c;
}

// Swaps the reference size and the matched side together: width counts in portrait, height in
// landscape, so the short side is 1080 units either way. The layout's own rect moving is turned
// off, as only the scaling changes here.
void OrientPromoCanvas(GameObject* canvas) {
  auto* o = canvas->AddComponent<OrientationLayout>();
  o->movesRect = false;
  Canvas* c = canvas->GetComponent<Canvas>();
  o->onChange = [c](bool portrait) {
    c->referenceResolution = portrait ? Vec2{kShort, kLong} : Vec2{kLong, kShort};
    c->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
  };
  // Applied once by hand, so the scale is right before the first change of orientation.
  o->onChange(ScreenIsPortrait());
}

}  // namespace

// A live control is returned before the settings are looked at, so later calls get the same one
// even with other settings. With promotion disabled and no live control the result is null and
// nothing is created.
CrossPromoControl* BuildCrossPromo(Engine& e, const PromoSettings& settings) {
  if (CrossPromoControl* live = e.RunLongInstance<CrossPromoControl>()) return live;
  if (!settings.enabled()) return nullptr;
  PromoArt::RegisterSprites();
  UiArt::RegisterMenuSprites(0);
  if (!e.HasTemplate(kPromoCardTemplate)) e.RegisterTemplate(kPromoCardTemplate, [](Engine& en) { return MakeCard(en); });

  GameObject* canvas = CreateCanvas(e, "CrossPromoCanvas", 30);
  OrientPromoCanvas(canvas);
  DontDestroyOnLoad(canvas);
  Transform* root = &canvas->transform;

  // Sits beside Content rather than in it, so switching Content off leaves the control active.
  GameObject* controlGo = e.CreateGameObject("CrossPromoControl", root);
  controlGo->AddComponent<SaveGameManager>();
  auto* control = controlGo->AddComponent<CrossPromoControl>();
  control->ApplySettings(settings);

  GameObject* content = Node(e, "Content", root, RectPose::Stretch({0, 0}, {1, 1}));
  canvas->AddComponent<CrossPromoScope>()->content = content;
  Transform* t = &content->transform;

  // The drop zone that hides the icon, low in the middle, under the icon.
  const bool portrait = ScreenIsPortrait();
  // The screen in canvas units: a portrait screen of 1440 by 3200 pixels gives 1080 by 2400. The
  // max avoids dividing by zero when the screen reports no size.
  const Vec2 screen = portrait ? Vec2{kShort, kShort * ScreenSize().y / std::max(1.0f, ScreenSize().x)}
                               : Vec2{kShort * ScreenSize().x / std::max(1.0f, ScreenSize().y), kShort};
  // At 2400 high in portrait the strip is 400 and the zone's centre is at 200; at 1080 in
  // landscape they are 216 and 108.
  const float zoneTop = std::floor(screen.y / (portrait ? 6 : 5));
  GameObject* zone = Node(e, "CloseArea", t, RectPose::At({0.5f, 0}, {0.5f, 0.5f}, {0, zoneTop * 0.5f}, {150, 150}));
  zone->AddComponent<Image>()->SetSprite("promo_drop_zone");
  zone->GetComponent<Image>()->raycastTarget = false;
  Label(e, "Hint", &zone->transform, RectPose::At({0.5f, 1}, {0.5f, 0}, {0, 8}, {520, 56}), "PROMO_DROP_TO_HIDE", 32,
        TextAnchor::MiddleCenter, true, true);
  zone->SetActive(false);

  // The floating icon.
  Image* iconImg = Picture(e, "Orvane", t, RectPose::At({0, 0}, {0.5f, 0.5f}, {0, 0}, {140, 140}), "promo_badge");
  iconImg->raycastTarget = true;
  GameObject* iconGo = iconImg->gameObject();
  auto* orvane = iconGo->AddComponent<AnimationOrvane>();
  orvane->CloseArea = zone;
  auto* iconAnim = iconGo->AddComponent<Animator>();
  iconAnim->SetController(IconController());
  // Lets the state outlast Content being switched off, so a shown icon doesn't start over from
  // Hidden.
  iconAnim->keepStateOnDisable = true;
  Ref<CrossPromoControl> ctl(control);
  Ref<AnimationOrvane> orv(orvane);
  auto* iconButton = iconGo->AddComponent<Button>();
  // The icon's component hears of the tap before the list opens. Each is tested by itself, so one
  // being gone doesn't stop the other.
  iconButton->onClick.AddListener([ctl, orv] {
    if (orv) orv->OpenPanel();
    if (ctl) ctl->OpenCrossLinkPanel();
  });
  // Matches the Hidden state, so the icon isn't seen at full size before the animator's first
  // step.
  iconGo->transform.localScale = Vec3(0, 0, 1);

  // The backdrop: a tap outside a window closes it.
  GameObject* bg = Node(e, "Backdrop", t, RectPose::Stretch({0, 0}, {1, 1}));
  bg->AddComponent<Image>()->color = Color{0.01f, 0.03f, 0.07f, 0.62f};
  bg->AddComponent<Button>()->onClick.AddListener([ctl] {
    if (ctl) ctl->CloseAllCross();
  });

  GameObject* vertical = VerticalList(e, t, control);
  GameObject* horizontal = HorizontalList(e, t, control);
  GameObject* popup = PopupWindow(e, t, control);
  auto* popupAnim = popup->AddComponent<Animator>();
  popupAnim->SetController(PopupController());
  popupAnim->keepStateOnDisable = true;

  control->Orvane = iconGo;
  control->bg = bg;
  control->CrossLinksVertical = vertical;
  control->CrossLinksHorizontal = horizontal;
  control->Popup = popup;
  control->popupAnimator = popupAnim;
  // Hidden only now, with the control already holding its references to turn them on by.
  bg->SetActive(false);
  vertical->SetActive(false);
  horizontal->SetActive(false);
  popup->SetActive(false);
  return control;
}

void BuildCrossPromo(Engine& e) {
  // Tested here as well, before the settings are read, so a running layer costs no file access.
  if (e.RunLongInstance<CrossPromoControl>()) return;
  std::string error;
  PromoSettings settings = PromoSettings::Load(e.files(), &error);
  // A load error is only logged; the build goes on with whatever settings came back, and their
  // enabled() decides whether anything appears.
  if (!error.empty()) Debug::LogWarning(error);
  BuildCrossPromo(e, settings);
}
