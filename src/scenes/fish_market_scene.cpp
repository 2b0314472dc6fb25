/*
 * Builds the fish market: a lake backdrop, a 3D preview of the chosen fish, and a canvas with the
 * info panel, the keepnet list and the selling controls. The MarketManagerScript is created before
 * the canvas, because the templates and the list take their names from its fields. The builder
 * then fills that manager with the widgets it makes, and most buttons simply call back into it.
 * Sprites and templates go into registries by name, and the checks on those names let the scene be
 * built again without registering them twice. While the scene runs, MarketStage tilts the camera
 * and keeps the preview slots centred on the swipe area.
 */
#include "scenes/fish_market_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/art_library.h"
#include "core/game_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_list_view.h"
#include "platform/ui_widgets.h"
#include "scenes/coin_display_widget.h"
#include "scenes/menu_backdrop.h"
#include "scenes/menu_widgets.h"
#include "scenes/start_scene.h"
#include "shop/coins_panel.h"
#include "shop/fish_market_button.h"
#include "shop/fish_market_info_panel.h"
#include "shop/fish_market_manager.h"
#include "shop/fish_market_touch_pad.h"

using namespace MenuWidgets;

namespace {

// The art kit's fish are one unit long; at the largest market scale (0.06) this makes a
// fish about 2.2 units long, what the preview has room for.
constexpr float kPreviewUnitsPerScale = 36.0f;
// Width of the preview area in scene units at the fish's depth.
constexpr float kPreviewWidthUnits = 2.7f;
// The height the preview must hold at the fish's depth. MarketStage works out a depth for the
// width and one for the height and takes the larger, so neither limit is broken.
constexpr float kPreviewHeightUnits = 1.5f;

// RegisterMarketSprites stores the two faces under these names and FishButton asks for them by the
// same names, so both sides must go on using the constants.
const char* kButtonNormal = "market_bt_normal";
const char* kButtonSelected = "market_bt_selected";

// Registers a texture as a sprite under a name, centred on its pivot. An empty name or one already
// taken is skipped, so the first picture under a name stays. The texture has been made by then,
// since the caller passes it as an argument.
void PutSprite(const std::string& name, const TexturePtr& tex) {
  if (name.empty() || FindSprite(name)) return;
  SpritePtr s = SpriteFromTexture(name, tex);
  s->pivot = {0.5f, 0.5f};
  RegisterSprite(s);
}

// Runs before the canvas is built, as pictures there refer to these sprites by name. The fish's
// index in game_fish picks the art while its Icon field gives the name, so two fish with one Icon
// share the picture of the first. With no GameManager the fish icons are left out and the rest is
// still registered.
void RegisterMarketSprites() {
  if (GameManager* gm = GameManager::Instance())
    for (size_t id = 0; id < gm->game_fish.size(); ++id)
      PutSprite(gm->game_fish[id].Icon, ArtLibrary::FishIcon(static_cast<int>(id)));
  PutSprite("market_keepnet", ArtLibrary::ItemIcon("Net", 0));
  // Both faces are drawn at 128 by 132, the size FishButton gives its rect, so they are shown
  // without stretching.
  UiArt::PanelStyle normal = ButtonStyle({0.2f, 0.32f, 0.46f, 0.95f}, {0.11f, 0.2f, 0.31f, 0.95f}, 16);
  PutSprite(kButtonNormal, UiArt::Panel(128, 132, normal));
  UiArt::PanelStyle selected = ButtonStyle({0.98f, 0.82f, 0.4f, 1}, {0.85f, 0.58f, 0.16f, 1}, 16);
  selected.border = Color{1, 1, 1, 0.9f};
  selected.borderWidth = 3;
  PutSprite(kButtonSelected, UiArt::Panel(128, 132, selected));
}

// Smoothstep: starts and ends with no speed, and input outside 0 to 1 is clamped. For t = 0.25 it
// gives 0.0625 * 2.5, about 0.16; for 0.5 it gives 0.5.
float Ease(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

// The boolean "View" of a panel: its "Content" child slides in from `offset` and fades in,
// or the reverse; hidden, it takes no taps.
void AddViewAnimator(GameObject* panel, Vec2 offset) {
  // Applies one moment of the slide, with shown running from 0 (hidden) to 1 (in place). The
  // content rests at anchored position zero, so an offset of {70, 0} at shown 0.5 leaves it 35 to
  // the right. It looks the child up on each call and does nothing when there is none.
  auto pose = [offset](GameObject& go, float shown) {
    Transform* content = go.transform.Find("Content");
    if (!content) return;
    if (RectTransform* rt = content->gameObject()->GetComponent<RectTransform>())
      rt->SetAnchoredPosition(offset * (1 - shown));
    if (CanvasGroup* g = content->gameObject()->GetComponent<CanvasGroup>()) {
      g->alpha = shown;
      // Taps are accepted from just past the halfway point, so a panel sliding out stops taking
      // them while it can still be seen.
      g->interactable = g->blocksRaycasts = shown > 0.5f;
    }
  };
  // Makes the show or the hide clip. Both sample the same curve, and the hide runs it from 1 down
  // to 0. The sampler treats t as the fraction of the clip played, so the whole slide fits the
  // 0.25 seconds.
  auto clip = [pose](const char* name, bool in) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 0.25f;
    c->loop = false;
    c->sample = [pose, in](GameObject& go, float t, float) { pose(go, in ? Ease(t) : 1 - Ease(t)); };
    return AnimationClipPtr(c);
  };
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "View";
  controller->AddParameter("View", AnimatorParameterType::Bool);
  controller->AddState("Hidden", clip("Hide", false));
  controller->AddState("Shown", clip("Show", true));
  // The two transitions test the same flag in opposite senses, so setting "View" is all a caller
  // needs to do, in either direction.
  controller->AddTransition("Hidden", "Shown").If("View");
  controller->AddTransition("Shown", "Hidden").IfNot("View");
  auto* a = panel->AddComponent<Animator>();
  a->SetController(controller);
  // Starts at the end of the hide clip, so a newly built panel does not play its slide out.
  a->Play("Hidden", 1.0f);
  // Sets the hidden pose at once instead of leaving it to the animator's first update, so the
  // panel cannot show for a frame.
  pose(*panel, 0);
}

// A panel whose visible part is its "Content" child, so the slide does not fight the
// orientation switch that places the panel.
GameObject* SlidingPanel(Engine& e, const std::string& name, Transform* parent, const RectPose& land,
                         const RectPose& port, Vec2 hiddenOffset, const UiArt::PanelStyle& style) {
  // The outer node holds the placement for both orientations and the animator; the slide moves the
  // child alone. What belongs on the panel must therefore be parented to "Content", or it would
  // neither slide nor fade.
  GameObject* outer = Node(e, name, parent, PoseFor(land, port));
  Orient(outer, land, port);
  GetRect(outer)->Sync();
  Image* content = Panel(e, "Content", &outer->transform, RectPose::Stretch({0, 0}, {1, 1}), style);
  // Has to be there before AddViewAnimator, which poses the panel straight away and would find no
  // group to make transparent.
  content->gameObject()->AddComponent<CanvasGroup>();
  AddViewAnimator(outer, hiddenOffset);
  return outer;
}

// A fish swimming gently in the hands.
AnimatorControllerPtr FishPreviewController() {
  // Built on the first call and shared by the fish models. The clip keeps nothing of its own and
  // works on the object it is handed, so sharing is possible.
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("OnHands", AnimatorParameterType::Trigger);
    // A state without a clip: the fish holds still until the "OnHands" trigger is set.
    c->AddState("Idle");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "OnHands";
    clip->length = 1.6f;
    // One pass of t covers a full turn of a, and the sines end where they began, so a repeat shows
    // no jump. At t = 0.25 the yaw is 9 degrees, the lift 0.03 and the pitch back at 0; at t =
    // 0.125 the pitch is at its peak of 4 degrees.
    clip->sample = [](GameObject& go, float t, float) {
      Transform* body = go.transform.Find("Body");
      if (!body) return;
      const float a = t * 6.2831853f;
      body->localRotation = Quat::Euler(4 * std::sin(a * 2), 9 * std::sin(a), 0);
      body->localPosition = {0, 0.03f * std::sin(a), 0};
    };
    c->AddState("OnHands", AnimationClipPtr(clip));
    // Leaving from any state lets the trigger work whatever the fish is doing, with a blend of 0.1
    // seconds.
    c->AddAnyStateTransition("OnHands").If("OnHands").Duration(0.1f);
    return AnimatorControllerPtr(c);
  }();
  return shared;
}

// Registers a template for each fish with a shop model, named prefix plus ShopModel. Names already
// known are passed over, so fish sharing a ShopModel also share the model of the first of them.
// Without a GameManager nothing is registered.
void RegisterFishModels(Engine& e, const std::string& prefix) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (size_t id = 0; id < gm->game_fish.size(); ++id) {
    const std::string name = prefix + gm->game_fish[id].ShopModel;
    if (gm->game_fish[id].ShopModel.empty() || e.HasTemplate(name)) continue;
    const int fishId = static_cast<int>(id);
    // The factory runs after this loop has ended, so it captures the id and the name by value.
    e.RegisterTemplate(name, [fishId, name](Engine& en) {
      GameObject* go = en.CreateGameObject(name);
      GameObject* body = SpawnModel(en, ArtLibrary::FishModel(fishId), &go->transform);
      // The swimming clip finds its target by this name. Moving a child leaves the root's own
      // transform free for whoever places or turns the fish, and the preview scale set below stays
      // apart from the root's scale too.
      body->name = "Body";
      body->transform.localScale = {kPreviewUnitsPerScale, kPreviewUnitsPerScale, kPreviewUnitsPerScale};
      go->AddComponent<Animator>()->SetController(FishPreviewController());
      return go;
    });
  }
}

// Template factory for one entry of the keepnet list. It lays out the parts and hands them to
// BtFishConfig with empty texts and no icon, to be filled in for a particular fish later.
GameObject* FishButton(Engine& e) {
  GameObject* go = e.CreateGameObject("BtFishConfig");
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {128, 132};
  auto* face = go->AddComponent<Image>();
  face->SetSprite(kButtonNormal);
  auto* bt = go->AddComponent<BtFishConfig>();
  bt->image = face;
  bt->imageBtNormal = kButtonNormal;
  bt->imageBtSelected = kButtonSelected;
  // The icon takes the upper 70 percent of the button and the weight the lower 32, so the two
  // areas overlap by a thin strip.
  bt->img = Picture(e, "Icon", &go->transform, RectPose::Stretch({0, 0.3f}, {1, 1}, {10, 0}, {10, 6}), "", true);
  bt->text = Label(e, "Weight", &go->transform, RectPose::Stretch({0, 0}, {1, 0.32f}, {6, 8}, {6, 0}), "", 24,
                   TextAnchor::MiddleCenter, false, true);
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = face;
  // The click goes through a Ref that is tested first, so a press does nothing once the component
  // is gone.
  Ref<BtFishConfig> ref(bt);
  button->onClick.AddListener([ref] {
    if (ref) ref->PressBT();
  });
  return go;
}

// Keeps the preview's slots in front of the camera, centred on the preview area and at the
// depth where the area is as wide as the largest fish needs.
class MarketStage : public Behaviour {
 public:
  Ref<RectTransform> area;
  // Distance from the stage to its slots along the view. The builder overwrites it with the
  // manager's slotDepth, the value the slots are placed with; if the two differed, the fish would
  // sit at the wrong depth.
  float slotDepth = 0.8f;
  // The camera looks down toward the lake, so the fish shows against water rather than trees.
  float portraitPitch = 15;
  float landscapePitch = 11;
  // Tilts the camera first, then finds the world point where the fish belongs and moves the stage
  // so that the first slot lands on it. Repeating this every frame follows rotation of the screen
  // and changes of layout.
  void LateUpdate() override {
    Camera* cam = Camera::main();
    if (!cam || !area) return;
    // The untilted rotation is remembered once. Tilting the current rotation instead would add
    // another 11 or 15 degrees each frame and send the camera spinning.
    if (!haveBase_) {
      base_ = cam->transform().rotation();
      haveBase_ = true;
    }
    // Must come before the ray below, which depends on where the camera looks. Multiplying on the
    // right turns the camera about its own sideways axis.
    cam->transform().SetRotation(base_ * Quat::Euler(ScreenIsPortrait() ? portraitPitch : landscapePitch, 0, 0));
    Rect r = area->screenRect();
    // An area not laid out yet has no usable size and would make the divisions below blow up, so
    // the stage stays where it was.
    if (r.width <= 1 || r.height <= 1) return;
    const float screenH = static_cast<float>(Camera::screenHeight());
    // Pixels covered by one unit at depth 1; 0.0174533 turns degrees into radians. With a field of
    // view of 40 and a screen 720 high this is 720 / (2 * 0.364), about 989.
    const float perUnitAtOne = screenH / (2 * std::tan(cam->fieldOfView * 0.5f * 0.0174533f));
    // Pixels per unit at depth d is perUnitAtOne / d.
    // A tall screen's narrow area would leave a small fish tiny: it gets a closer look.
    const float widthUnits = ScreenIsPortrait() ? kPreviewWidthUnits * 0.75f : kPreviewWidthUnits;
    // The larger depth satisfies both limits. With 989 pixels per unit and an area of 800 by 400,
    // the width asks for 989 * 2.7 / 800 = 3.34 and the height for 989 * 1.5 / 400 = 3.71, so the
    // fish goes to 3.71.
    const float depth = std::max(perUnitAtOne * widthUnits / r.width, perUnitAtOne * kPreviewHeightUnits / r.height);
    Ray ray = cam->ScreenPointToRay({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    const Vec3 forward = cam->transform().forward();
    // Cosine of the angle between the ray and the view direction. Depth is measured along the
    // view, so the way along a slanted ray is longer: at 20 degrees off centre, 3.71 / 0.94 =
    // 3.95. The floor of 0.2 limits the stretch to five times.
    const float along = std::max(Vec3::Dot(ray.direction.normalized(), forward), 0.2f);
    const Vec3 fish = ray.origin + ray.direction.normalized() * (depth / along);
    transform().SetRotation(cam->transform().rotation());
    // With the camera's rotation taken over, the stage's local z runs along the view. Stepping
    // back by slotDepth puts the first slot, at local z slotDepth, exactly on the fish's point.
    transform().SetPosition(fish - forward * slotDepth);
  }

 private:
  // The camera's rotation before the first tilt; meaningful once haveBase_ is set.
  Quat base_;
  bool haveBase_ = false;
};

// A button placed twice over: PoseFor picks the pose for the present orientation, and Orient keeps
// both for later turns of the screen.
Button* ArrowButton(Engine& e, const std::string& name, Transform* parent, const RectPose& land, const RectPose& port,
                    const char* glyph, std::function<void()> fn) {
  Button* b = MakeButton(e, name, parent, PoseFor(land, port), ButtonStyle({0.2f, 0.34f, 0.5f, 0.9f}, {0.1f, 0.2f, 0.32f, 0.9f}, 36),
                         glyph, false, 34, std::move(fn));
  Orient(b->gameObject(), land, port);
  return b;
}

}  // namespace

// The order matters at the start: sprites before the widgets that name them, and the manager
// before the templates and the canvas. Button callbacks keep a plain pointer to the manager, so it
// has to live as long as the canvas does.
void BuildFishMarketScene(Engine& e) {
  PrepareMenuScene(e);
  RegisterMarketSprites();
  MenuBackdrop backdrop = BuildMenuBackdrop(e, 2, 3.2f);
  backdrop.root->transform.localRotation = Quat::Euler(0, -40, 0);
  // MarketStage reads the main camera's field of view, so a change here alters how far away the
  // fish is placed, not how large it looks in the preview area.
  backdrop.camera->GetComponent<Camera>()->fieldOfView = 40;

  GameObject* managerGo = e.CreateGameObject("MarketManager");
  auto* market = managerGo->AddComponent<MarketManagerScript>();
  RegisterFishModels(e, market->modelTemplatePrefix);
  // The list refers to this template by name, so it is registered before the list is set up; the
  // check covers a second visit, when the name is already taken.
  if (!e.HasTemplate(market->fishButtonTemplate)) e.RegisterTemplate(market->fishButtonTemplate, FishButton);

  GameObject* canvas = CreateCanvas(e, "Canvas", 0);
  OrientCanvas(canvas);
  Transform* root = &canvas->transform;

  // ---- the preview area: the swipe pad with the arrows at its sides, and the 3D stage
  RectPose areaLand = RectPose::Stretch({0, 0}, {1, 1}, {24, 206}, {478, 96});
  // Insets from left and bottom, then right and top. In portrait the info panel ends at 360 + 390
  // = 750 from the bottom, so 770 leaves 20 clear; the 150 at the top is where the title's line
  // ends.
  RectPose areaPort = RectPose::Stretch({0, 0}, {1, 1}, {20, 770}, {20, 150});
  GameObject* area = Node(e, "TouchPadMarket", root, PoseFor(areaLand, areaPort));
  Orient(area, areaLand, areaPort);
  auto* padImage = area->AddComponent<Image>();
  padImage->color = Color{0, 0, 0, 0};  // takes the swipes, draws nothing
  area->AddComponent<TouchPadMarket>();
  {
    Transform* t = &area->transform;
    RectPose leftPose = RectPose::At({0, 0.5f}, {0, 0.5f}, {6, 0}, {72, 72});
    RectPose rightPose = RectPose::At({1, 0.5f}, {1, 0.5f}, {-6, 0}, {72, 72});
    // Both arrows hang under one node, which goes to the manager as stepControls, so they can be
    // switched together.
    GameObject* arrows = Node(e, "Arrows", t, RectPose::Stretch({0, 0}, {1, 1}));
    ArrowButton(e, "LeftButton", &arrows->transform, leftPose, leftPose, "\xE2\x97\x80", [market] { market->LeftFishLoad(); });
    ArrowButton(e, "RightButton", &arrows->transform, rightPose, rightPose, "\xE2\x96\xB6",
                [market] { market->RightFishLoad(); });
    market->stepControls = arrows;
  }
  GameObject* stage = e.CreateGameObject("PreviewStage");
  auto* stageLayout = stage->AddComponent<MarketStage>();
  stageLayout->area = GetRect(area);
  stageLayout->slotDepth = market->slotDepth;
  for (int i = 1; i <= 2; ++i) {
    GameObject* slot = e.CreateGameObject(i == 1 ? "ViewFishContainerOne" : "ViewFishContainerTwo", &stage->transform);
    // The first slot sits in the middle of the view and the second slotOffset to the side, so two
    // fish can exist at once. The z value has to match the stage's slotDepth.
    slot->transform.localPosition = {i == 1 ? 0.0f : market->slotOffset, 0, market->slotDepth};
    slot->transform.localRotation = Quat::Euler(0, 90, 0);  // side on to begin with
    (i == 1 ? market->viewFishContainerOne : market->viewFishContainerTwo) = slot;
  }

  // ---- top bar: back, title, coins
  {
    RectPose land = RectPose::At({0, 1}, {0, 1}, {24, -22}, {170, 64});
    RectPose port = RectPose::At({0, 1}, {0, 1}, {20, -22}, {170, 64});
    Button* back = MakeButton(e, "BackButton", root, PoseFor(land, port), DarkPanel(18), "BACK", true, 26,
                              [market] { market->BackButton(); });
    Orient(back->gameObject(), land, port);
    // Centred between the back button and the gap where a sale's label waits (below).
    RectPose titleLand = RectPose::Stretch({0, 1}, {1, 1}, {210, -86}, {500, 22});
    // Portrait has no room between the back button and the coins, so the title gets a line of its
    // own: the button ends 86 below the top and the title starts at 96.
    RectPose titlePort = RectPose::Stretch({0, 1}, {1, 1}, {20, -150}, {20, 96});
    RectPose shadowLand = titleLand, shadowPort = titlePort;
    shadowLand.position += Vec2{3, -3};
    shadowPort.position += Vec2{3, -3};
    // Created before the title so that the title draws over it; the same text key keeps the two
    // alike in each language.
    Text* shadow = Label(e, "TitleShadow", root, PoseFor(shadowLand, shadowPort), "FISH_MARKET", 46,
                         TextAnchor::MiddleCenter, true, true, Color{0, 0, 0, 0.55f});
    Orient(shadow->gameObject(), shadowLand, shadowPort);
    Text* title = Label(e, "Title", root, PoseFor(titleLand, titlePort), "FISH_MARKET", 46, TextAnchor::MiddleCenter, true,
                        true);
    Orient(title->gameObject(), titleLand, titlePort);
    RectPose coinLand = RectPose::At({1, 1}, {1, 1}, {-24, -22}, {240, 64});
    RectPose coinPort = RectPose::At({1, 1}, {1, 1}, {-20, -22}, {240, 64});
    CoinsPanel* coins = CoinDisplay::Build(e, root, coinLand, coinPort);
    // A sale's label waits in the top bar's gap left of the display, where it covers no
    // title, panel or fish in either orientation, and then hops into the display.
    RectPose spotLand = RectPose::At({1, 1}, {0.5f, 0.5f}, {-374, -54}, {0, 0});
    // The height of -54 is the middle of the coin display: 22 down to its top plus half of its 64.
    // The node has no size and serves as a point.
    RectPose spotPort = RectPose::At({1, 1}, {0.5f, 0.5f}, {-370, -54}, {0, 0});
    GameObject* spot = Node(e, "SaleLabelSpot", root, PoseFor(spotLand, spotPort));
    Orient(spot, spotLand, spotPort);
    coins->increaseLabelSpot = spot;
  }

  // ---- the info panel
  {
    RectPose land = RectPose::At({1, 1}, {1, 1}, {-24, -104}, {430, 400});
    RectPose port = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 360}, {680, 390});
    GameObject* panel = SlidingPanel(e, "InfoPanelMarket", root, land, port, {70, 0}, DarkPanel(24));
    auto* info = panel->AddComponent<InfoPanelMarket>();
    market->infoPanelMarket = info;
    // The labels and the sell button are parented to this child, the part that slides and fades.
    Transform* t = panel->transform.Find("Content");
    info->textFishTitle = Label(e, "FishTitle", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -66}, {24, 14}), "", 36,
                                TextAnchor::MiddleLeft, false, true);
    Text* desc = Label(e, "FishDescription", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -166}, {24, 72}), "", 21,
                       TextAnchor::UpperLeft, false, false, Palette::dimText);
    desc->horizontalOverflow = HorizontalWrapMode::Wrap;
    info->textFishDescription = desc;
    // Weight and price side by side.
    GameObject* facts = Node(e, "Facts", t, RectPose::Stretch({0, 0}, {1, 0}, {24, 112}, {24, -196}));
    Transform* ft = &facts->transform;
    Label(e, "WeightCaption", ft, RectPose::Stretch({0, 0.55f}, {0.5f, 1}), "WEIGHT", 20, TextAnchor::LowerLeft, true, false,
          Palette::dimText);
    info->textWeight = Label(e, "Weight", ft, RectPose::Stretch({0, 0}, {0.5f, 0.55f}), "", 32, TextAnchor::MiddleLeft, false,
                             true);
    Label(e, "PriceCaption", ft, RectPose::Stretch({0.5f, 0.55f}, {1, 1}), "PRICE", 20, TextAnchor::LowerLeft, true, false,
          Palette::dimText);
    Picture(e, "PriceCoin", ft, RectPose::At({0.5f, 0.27f}, {0, 0.5f}, {0, 0}, {34, 34}), "coin");
    info->textFishPrice = Label(e, "Price", ft, RectPose::Stretch({0.5f, 0}, {1, 0.55f}, {42, 0}, {0, 0}), "", 34,
                                TextAnchor::MiddleLeft, false, true, Palette::gold);
    info->textBonus = Label(e, "Bonus", t, RectPose::Stretch({0, 0}, {1, 0}, {24, 84}, {24, -112}), "", 19,
                            TextAnchor::MiddleLeft, false, true, Color{0.55f, 0.95f, 0.5f, 1});
    Ref<InfoPanelMarket> ref(info);
    info->button = MakeButton(e, "SellButton", t, RectPose::Stretch({0, 0}, {1, 0}, {20, 16}, {20, -80}), GreenButton(),
                              "SELL_FISH", true, 30, [ref] {
                                if (ref) ref->SellButton();
                              });
    // Starts locked, since the panel is built without a fish in it.
    info->button->interactable = false;
  }

  // ---- the list panel: the kept fish, the keepnet's totals and selling everything
  {
    RectPose land = RectPose::Stretch({0, 0}, {1, 0}, {24, 18}, {24, -188});
    RectPose port = RectPose::Stretch({0, 0}, {1, 0}, {20, 20}, {20, -340});
    GameObject* panel = SlidingPanel(e, "DownPanel", root, land, port, {0, -80}, DarkPanel(24));
    // The manager gets the outer node, as that one carries the animator with the "View" flag.
    market->downPanel = panel;
    Transform* t = panel->transform.Find("Content");

    RectPose viewLand = RectPose::Stretch({0, 0}, {1, 1}, {12, 12}, {330, 12});
    // In portrait the list lies above the totals: the panel is 320 high, the view ends 168 from
    // the top, or 152 from the bottom, and the totals reach up to 136.
    RectPose viewPort = RectPose::Stretch({0, 1}, {1, 1}, {12, -168}, {12, 12});
    GameObject* view = Node(e, "View", t, PoseFor(viewLand, viewPort));
    Orient(view, viewLand, viewPort);
    view->AddComponent<Image>()->color = Color{0, 0, 0, 0.18f};
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* content = Node(e, "Content", &view->transform, RectPose::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 132}));
    // With the pivot on the left edge the content grows to the right, so the first fish stays at
    // the start of the view when the list gets longer.
    GetRect(content)->pivot = {0, 0.5f};
    // Buttons 128 wide, 10 apart, only for the fish in view (a keepnet may hold thousands).
    auto* rows = content->AddComponent<ListView>();
    rows->horizontal = true;
    rows->rowTemplate = market->fishButtonTemplate;
    // Has to equal the width set in FishButton. With the spacing, a button starts every 138 units,
    // so ten of them span 10 * 128 + 9 * 10 = 1370 before padding.
    rows->rowSize = 128;
    rows->spacing = 10;
    rows->padding = {8, 8, 0, 0};
    scroll->content = GetRect(content);
    scroll->viewport = GetRect(view);
    market->downScrollpanel = content;

    // Totals: count, weight and value of the keepnet, and the sell-all button.
    RectPose sumLand = RectPose::Stretch({1, 0}, {1, 1}, {-318, 12}, {12, 12});
    RectPose sumPort = RectPose::Stretch({0, 0}, {1, 0}, {12, 12}, {12, -136});
    GameObject* sums = Node(e, "Totals", t, PoseFor(sumLand, sumPort));
    Orient(sums, sumLand, sumPort);
    Transform* st = &sums->transform;
    RectPose capsLand = RectPose::Stretch({0, 0.5f}, {1, 1}, {8, 4}, {8, 0});
    // Landscape puts the summary above the sell-all button; portrait puts them side by side, the
    // summary up to 55 percent of the width and the button from 58.
    RectPose capsPort = RectPose::Stretch({0, 0}, {0.55f, 1}, {8, 0}, {8, 0});
    GameObject* caps = Node(e, "Summary", st, PoseFor(capsLand, capsPort));
    Orient(caps, capsLand, capsPort);
    Transform* ct = &caps->transform;
    // Count and weight on the upper line, the value on the lower.
    Picture(e, "KeepnetIcon", ct, RectPose::At({0, 0.75f}, {0, 0.5f}, {0, 0}, {40, 40}), "market_keepnet");
    market->totalCountText = Label(e, "Count", ct, RectPose::Stretch({0, 0.5f}, {0.38f, 1}, {46, 0}, {0, 0}), "0", 28,
                                   TextAnchor::MiddleLeft, false, true);
    market->totalWeightText = Label(e, "Weight", ct, RectPose::Stretch({0.38f, 0.5f}, {1, 1}), "", 22,
                                    TextAnchor::MiddleRight, false, false, Palette::dimText);
    Label(e, "ValueCaption", ct, RectPose::Stretch({0, 0}, {0.6f, 0.5f}), "MARKET_TOTAL", 20, TextAnchor::MiddleLeft, true,
          false, Palette::dimText);
    Picture(e, "ValueCoin", ct, RectPose::At({0.6f, 0.25f}, {0, 0.5f}, {6, 0}, {30, 30}), "coin");
    market->totalValueText = Label(e, "Value", ct, RectPose::Stretch({0.6f, 0}, {1, 0.5f}, {40, 0}, {0, 0}), "0", 28,
                                   TextAnchor::MiddleRight, false, true, Palette::gold);
    RectPose sellLand = RectPose::Stretch({0, 0}, {1, 0.5f}, {8, 4}, {8, 6});
    RectPose sellPort = RectPose::Stretch({0.58f, 0}, {1, 1}, {0, 14}, {8, 14});
    Button* sellAll = MakeButton(e, "SellAllButton", st, PoseFor(sellLand, sellPort), OrangeButton(), "SELL_ALL", true, 26,
                                 [market] { market->SellAllButton(); });
    Orient(sellAll->gameObject(), sellLand, sellPort);
    market->sellAllButton = sellAll;
  }

  // ---- the empty keepnet notice
  {
    RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {620, 300});
    RectPose port = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 320});
    Image* box = OrientedPanel(e, "InfoText", root, land, port, MenuWindowPanel());
    Transform* t = &box->gameObject()->transform;
    Picture(e, "Keepnet", t, RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -22}, {110, 110}), "market_keepnet");
    Label(e, "Empty", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -186}, {24, 136}), "KEEPNET_EMPTY", 34,
          TextAnchor::MiddleCenter, true, true);
    // Under the title line, never into it, however many lines the language takes.
    Text* hint = Label(e, "Hint", t, RectPose::Stretch({0, 0}, {1, 1}, {36, 14}, {36, 196}), "MARKET_EMPTY_HINT", 22,
                       TextAnchor::UpperCenter, true, false, Palette::dimText);
    hint->horizontalOverflow = HorizontalWrapMode::Wrap;
    box->gameObject()->SetActive(false);
    // infoText is the whole box, so switching it takes the picture and both labels along.
    market->infoText = box->gameObject();
  }

  // ---- the sell-all confirmation, over everything
  {
    GameObject* cover = Node(e, "SellAllPanel", root, RectPose::Stretch({0, 0}, {1, 1}));
    cover->AddComponent<Image>()->color = Color{0.01f, 0.03f, 0.06f, 0.7f};  // blocks taps underneath
    // One centred pose serves both orientations, so this box needs no Orient call.
    RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 280});
    Image* box = Panel(e, "Box", &cover->transform, land, DarkPanel(26));
    Transform* t = &box->gameObject()->transform;
    Text* q = Label(e, "Question", t, RectPose::Stretch({0, 0}, {1, 1}, {30, 110}, {30, 24}), "", 28,
                    TextAnchor::MiddleCenter, false, true);
    q->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The question is built empty; the manager receives the label so that its text can be set
    // before the panel is shown.
    market->sellAllPanelText = q;
    // The two buttons keep 14 on either side of the centre line: 230 + 28 + 230 = 488, which fits
    // the box of 600.
    MakeButton(e, "NoButton", t, RectPose::At({0.5f, 0}, {1, 0}, {-14, 24}, {230, 70}), GreyButton(), "NO", true, 28,
               [market] { market->CancelSellAll(); });
    MakeButton(e, "YesButton", t, RectPose::At({0.5f, 0}, {0, 0}, {14, 24}, {230, 70}), GreenButton(), "YES", true, 28,
               [market] { market->ConfirmSellAll(); });
    // Hiding the cover hides the box with it and lets taps through to the scene again.
    cover->SetActive(false);
    market->sellAllPanel = cover;
  }
}
