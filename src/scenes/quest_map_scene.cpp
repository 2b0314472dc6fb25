// "QuestScene": the globe under a night sky, the country buttons with their flags, the markers
// of the chosen country's locations and the location panel. Country buttons stand in a
// column on the left of a wide screen and in a row under the top bar of a tall one; the
// location panel sits on the right or along the bottom.
#include "scenes/quest_map_scene.h"

#include "art/flag_art.h"
#include "art/globe_art.h"
#include "art/quest_art.h"
#include "art/ui_art.h"
#include "core/game_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/globe.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "quests/map_pointer.h"
#include "quests/quest_location_panel.h"
#include "quests/quest_scene.h"
#include "quests/quest_target_item.h"
#include "scenes/location_picture.h"
#include "scenes/menu_coins_text.h"
#include "scenes/menu_widgets.h"
#include "scenes/start_scene.h"
#include "scenes/text_fit.h"
#include "shell/loading_animation.h"

using namespace MenuWidgets;

namespace {

// Also built into the layout of BuildCountryButtons: the landscape bar is 6 * 94 units high and
// the portrait bar holds two rows of three. Raising this number means resizing both. A country
// past the sixth still gets its map points in BuildQuestMapScene, but no button.
constexpr int kCountryButtons = 6;

// Drags on the empty screen turn the globe.
class GlobeDragArea : public Behaviour, public IDragHandler, public IBeginDragHandler {
 public:
  // Tested on each drag, so while it is unset a drag does nothing.
  Ref<WorldGlobe> globe;
  // Nothing to remember at the start of a drag: OnDrag turns the globe by the delta each event
  // carries.
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override {
    if (globe) globe->Drag(e.delta);
  }
};

// A country button shows a padlock over its flag while it is not open.
class CountryButtonLook : public Behaviour {
 public:
  // The single source of the look: its interactable flag decides both the padlock and the tint, so
  // code that opens a country has to change just that flag.
  Ref<Button> button;
  Ref<GameObject> lock;
  Ref<Image> flag;
  // Polls in LateUpdate, so a change to interactable made during the frame's updates shows without
  // anyone notifying this component.
  void LateUpdate() override {
    if (!button) return;
    const bool open = button->interactable;
    // Equal values mean the padlock is wrong: shown (true) on an open button (true), or hidden
    // (false) on a closed one (false). SetActive is called just in those two cases, not on every
    // frame.
    if (lock && lock->activeSelf() == open) lock->SetActive(!open);
    if (flag) flag->color = open ? Color::white() : Color(0.55f, 0.55f, 0.6f, 1);
  }
};

// ---- animation clips of the map's widgets

AnimatorControllerPtr ShowHideController() {
  // Built on the first call and shared by later ones. That works because the clips capture nothing
  // but their direction and receive the object to animate as an argument.
  static AnimatorControllerPtr c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "LocationPanel";
    ctl->AddParameter("show", AnimatorParameterType::Bool);
    auto fade = [](bool in) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = in ? "Show" : "Hide";
      clip->length = in ? 0.35f : 0.3f;
      clip->loop = false;
      // Takes t as a fraction of the clip from 0 to 1. Showing at t = 0.5 gives k = 0.5, so alpha
      // 0.5 and scale 0.97; hiding runs k backwards and ends at alpha 0 and scale 0.94.
      clip->sample = [in](GameObject& go, float t, float) {
        float k = in ? t : 1 - t;
        if (auto* g = go.GetComponent<CanvasGroup>()) {
          g->alpha = k;
          // The panel takes taps only from the second half of its fade in, and stops taking them
          // as soon as it starts to hide, so a half-visible button can't be pressed.
          g->blocksRaycasts = in && t > 0.5f;
        }
        go.transform.localScale = Vec3::one() * (0.94f + 0.06f * k);
      };
      return clip;
    };
    ctl->AddState("Hidden", fade(false));
    ctl->AddState("Shown", fade(true));
    ctl->AddTransition("Hidden", "Shown").If("show");
    ctl->AddTransition("Shown", "Hidden").IfNot("show");
    return ctl;
  }();
  return c;
}

// Both triggers work from any state, so a flag can be told to pulse or to rest without knowing
// what it is doing now.
AnimatorControllerPtr FlagController() {
  static AnimatorControllerPtr c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "CountryFlag";
    ctl->AddParameter("pulse", AnimatorParameterType::Trigger);
    ctl->AddParameter("reset", AnimatorParameterType::Trigger);
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    // Writes the scale even though nothing moves: without it a flag reset in mid-pulse would keep
    // its enlarged size.
    idle->sample = [](GameObject& go, float, float) { go.transform.localScale = Vec3::one(); };
    auto pulse = std::make_shared<AnimationClip>();
    pulse->name = "Pulse";
    pulse->length = 0.9f;
    pulse->sample = [](GameObject& go, float t, float) {
      // One full sine wave per clip: 1.08 at t = 0, 1.16 at t = 0.25, 1.0 at t = 0.75 and 1.08
      // again at t = 1. Start and end match, so repeats join without a jump, and the flag never
      // gets smaller than its resting size.
      go.transform.localScale = Vec3::one() * (1.08f + 0.08f * std::sin(t * 6.2831853f));
    };
    ctl->AddState("Idle", idle);
    ctl->AddState("Pulse", pulse);
    ctl->AddAnyStateTransition("Pulse").If("pulse");
    ctl->AddAnyStateTransition("Idle").If("reset");
    return ctl;
  }();
  return c;
}

AnimatorControllerPtr PointerController() {
  static AnimatorControllerPtr c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "MapPointer";
    ctl->AddParameter("jump", AnimatorParameterType::Bool);
    auto pose = [](bool jump) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = jump ? "Jump" : "Idle";
      clip->length = 0.8f;
      clip->sample = [jump](GameObject& go, float t, float) {
        // Found by name, so this must stay the same as the node name in PointerTemplate; with no
        // such child the clip does nothing. Moving the child and not the root leaves the root's
        // own position free for placing the marker on the map.
        Transform* marker = go.transform.Find("Marker");
        if (!marker) return;
        // Half a sine wave per clip makes one hop: 0 at t = 0, 14 units at t = 0.5 and back to 0
        // at t = 1.
        float up = jump ? 14 * std::fabs(std::sin(t * 3.14159265f)) : 0;
        // The 40 repeats the marker's resting height from PointerTemplate. Both clips overwrite
        // the position, so a change there has to be made here too.
        if (auto* rt = marker->gameObject()->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, 40 + up});
        marker->localScale = Vec3::one() * (jump ? 1.15f : 1.0f);
      };
      return clip;
    };
    ctl->AddState("Idle", pose(false));
    ctl->AddState("Jump", pose(true));
    ctl->AddTransition("Idle", "Jump").If("jump");
    ctl->AddTransition("Jump", "Idle").IfNot("jump");
    return ctl;
  }();
  return c;
}

// ---- templates

// A marker: a pin with the location's state icon, and its name on a dark label under it.
GameObject* PointerTemplate(Engine& e) {
  GameObject* go = e.CreateGameObject("MapPointer");
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 130};
  go->AddComponent<CanvasGroup>();
  auto* mp = go->AddComponent<MapPointer>();
  Transform* t = &go->transform;
  // The pivot is at the bottom edge, so when the jump clip scales the pin to 1.15 it grows upwards
  // and its foot stays in place. The foot is at 40 and the label's top at 36, which leaves a gap
  // of 4 units at rest.
  GameObject* marker = Node(e, "Marker", t, RectPose::At({0.5f, 0.5f}, {0.5f, 0}, {0, 40}, {58, 72}));
  Image* pin = marker->AddComponent<Image>();
  pin->SetSprite("quest_pin");
  pin->color = Color(1.0f, 0.62f, 0.2f, 1);
  auto* button = marker->AddComponent<Button>();
  button->targetGraphic = pin;
  Ref<MapPointer> ref(mp);
  // The listener holds a Ref and tests it, so a click does nothing once the MapPointer is gone.
  button->onClick.AddListener([ref] {
    if (ref) ref->Select();
  });
  Transform* mt = &marker->transform;
  RectPose icon = RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -26}, {38, 38});
  // The three icons lie on the same spot as alternatives, one for each state. Nothing in this
  // template hides any of them; that is left to whoever uses the fields.
  mp->LockedIcon = Picture(e, "LockedIcon", mt, icon, "lock")->gameObject();
  mp->OpenIcon = Picture(e, "OpenIcon", mt, icon, "quest_float")->gameObject();
  mp->ReachedIcon = Picture(e, "ReachedIcon", mt, icon, "quest_done")->gameObject();
  Image* label = Panel(e, "Label", t, RectPose::At({0.5f, 0.5f}, {0.5f, 1}, {0, 36}, {300, 40}), DarkPanel(12));
  // Neither the label nor its text catches taps, so a drag that starts on a name reaches what lies
  // behind it.
  label->raycastTarget = false;
  Text* name = Label(e, "LocNametext", &label->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {8, 2}, {8, 2}), "",
                     20, TextAnchor::MiddleCenter, false, true);
  name->raycastTarget = false;
  // Wide enough for a long lake name at full size; a longer one wraps before it shrinks.
  name->horizontalOverflow = HorizontalWrapMode::Wrap;
  // The text starts at size 20, so the fit has five sizes to give before a name runs out of room.
  if (auto* fit = name->GetComponent<TextFit>()) fit->minSize = 15;
  mp->LocNametext = name;
  auto* anim = go->AddComponent<Animator>();
  anim->SetController(PointerController());
  return go;
}

// One target row: the tick, what the target asks for and its time.
GameObject* TargetRowTemplate(Engine& e) {
  GameObject* row = e.CreateGameObject("QuestTargetItem");
  auto* rt = row->AddComponent<RectTransform>();
  rt->sizeDelta = {480, 74};
  auto* bg = row->AddComponent<Image>();
  // The texture is drawn for the same 480 by 74 as the row's sizeDelta; keep the two together, or
  // the corners stretch.
  bg->sprite = SpriteFromTexture("QuestTargetRow", UiArt::Panel(480, 74, ButtonStyle(Color::white(), Color(0.9f, 0.92f, 0.95f, 1), 12)));
  bg->raycastTarget = false;
  auto* item = row->AddComponent<QuestTargetItem>();
  Transform* t = &row->transform;
  item->CheckImage = Picture(e, "CheckImage", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {32, 0}, {40, 40}), "quest_open");
  // The insets keep the text clear of its neighbours: the tick ends at 32 + 20 = 52 from the left
  // and the text starts at 62; the clock reaches 104 + 11 = 115 from the right and the text stops
  // at 118.
  Text* d = Label(e, "Description", t, RectPose::Stretch({0, 0}, {1, 1}, {62, 2}, {118, 2}), "", 18, TextAnchor::MiddleLeft);
  d->horizontalOverflow = HorizontalWrapMode::Wrap;
  d->lineSpacing = 0.9f;
  item->Description = d;
  // The time with its unit ("25 min", "25 мин", "25 phút") at full size in every language.
  Picture(e, "Clock", t, RectPose::At({1, 0.5f}, {0.5f, 0.5f}, {-104, 0}, {22, 22}), "quest_clock")->color = Palette::dimText;
  // Covers 10 to 90 units from the right edge, just short of the clock, which begins at 104 - 11 =
  // 93. A wider time needs the clock and the description's right inset moved as well.
  item->Timetext = Label(e, "Timetext", t, RectPose::At({1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 40}), "", 19,
                         TextAnchor::MiddleRight, false, true, Palette::gold);
  return row;
}

// Returns the cover and not its canvas, so callers show and hide the cover, and with it anything
// they parent to it, while the canvas itself stays active.
GameObject* FullScreenCover(Engine& e, const std::string& name, int sortingOrder, const Color& color) {
  GameObject* canvas = CreateCanvas(e, name, sortingOrder);
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
  GameObject* cover = Node(e, "Cover", &canvas->transform, RectPose::Stretch({0, 0}, {1, 1}));
  cover->AddComponent<Image>()->color = color;
  return cover;
}

// ---- the location panel

QuestLocationPanel* BuildLocationPanel(Engine& e, Transform* root, QuestScene* map, GameObject* loading) {
  // In landscape the panel's top is at 12 + 616 = 628 of the canvas's 720 units, which leaves 92
  // for the top bar that ends at 16 + 66 = 82. In portrait its 690 units leave 15 free on each
  // side of the 720.
  RectPose land = RectPose::At({1, 0}, {1, 0}, {-18, 12}, {530, 616});
  RectPose port = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 16}, {690, 680});
  UiArt::PanelStyle style = DarkPanel(24);
  style.top.a = style.bottom.a = 0.96f;
  Image* bg = Panel(e, "LocationQuestPanel", root, PoseFor(land, port), style);
  GameObject* container = bg->gameObject();
  Orient(container, land, port);
  // Starts transparent, the same as the end of the Hide clip, so the panel doesn't flash at full
  // strength before the animator first writes the alpha.
  container->AddComponent<CanvasGroup>()->alpha = 0;
  container->AddComponent<Animator>()->SetController(ShowHideController());
  auto* panel = container->AddComponent<QuestLocationPanel>();
  panel->LoadingPanel = loading;
  Transform* t = &container->transform;

  // Header: the location's picture with its name over a dark band.
  Image* pic = Picture(e, "LocationImage", t, RectPose::Stretch({0, 1}, {1, 1}, {14, -104}, {14, 14}), "location_0", false);
  pic->gameObject()->AddComponent<LocationPicture>();
  pic->raycastTarget = false;
  panel->locationImgage = pic;
  // Both anchors are on the picture's bottom edge, so a top inset of -46 reaches upwards: the band
  // covers the lower 46 units of a picture that is 104 - 14 = 90 high.
  Image* band = Panel(e, "NameBand", &pic->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 0}, {0, 0}, {0, -46}),
                      ButtonStyle(Color(0, 0, 0, 0.1f), Color(0, 0, 0, 0.7f), 0));
  band->raycastTarget = false;
  panel->questName = Label(e, "QuestName", &band->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {16, 0}, {16, 0}),
                           "", 30, TextAnchor::MiddleLeft, false, true);

  // Targets and the start control.
  GameObject* targets = Node(e, "Targets", t, RectPose::Stretch({0, 0}, {1, 1}, {14, 100}, {14, 110}));
  Label(e, "Title", &targets->transform, RectPose::Stretch({0, 1}, {1, 1}, {6, -34}, {6, 0}), "QUEST_TARGETS", 24,
        TextAnchor::MiddleLeft, true, true, Palette::gold);
  // The top inset of 40 leaves room for the title, which is 34 high.
  GameObject* list = Node(e, "List", &targets->transform, RectPose::Stretch({0, 0}, {1, 1}, {0, 0}, {0, 40}));
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 5;
  // The group sets the size of the rows and spreads them over the list, so the 480 by 74 in
  // TargetRowTemplate is not their final size. In landscape the list is 616 - 100 - 110 - 40 = 366
  // high; three rows with two gaps of 5 get about 118 each.
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = true;
  // The container holds the title and the list, while the list holds just the rows, so rows can be
  // replaced without touching the title and the whole block can be hidden at once.
  panel->targetsContainer = targets;
  panel->targetsList = list;
  Ref<QuestLocationPanel> ref(panel);
  // Reaches from 18 to 88 above the panel's bottom edge; the targets begin at 100, so a higher
  // button needs their bottom inset raised too.
  Button* start = MakeButton(e, "StartButton", t, RectPose::Stretch({0, 0}, {1, 0}, {60, 18}, {60, -88}), GreenButton(),
                             "START", true, 34, [ref] {
                               if (ref) ref->StartQuest();
                             });
  panel->startButton = start->gameObject();

  // The lock: why the location is closed, and the licence for coins.
  GameObject* locked = Node(e, "Locked", t, RectPose::Stretch({0, 0}, {1, 1}, {14, 18}, {14, 120}));
  // The locked block covers the same area as the targets and the start button, so the two sets are
  // alternatives. Nothing in this function hides either of them.
  Picture(e, "Lock", &locked->transform, RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -20}, {96, 96}), "lock");
  Text* info = Label(e, "LockedInfotext", &locked->transform, RectPose::Stretch({0, 0}, {1, 1}, {20, 110}, {20, 130}), "", 26,
                     TextAnchor::MiddleCenter, false, false);
  info->horizontalOverflow = HorizontalWrapMode::Wrap;
  panel->LockedInfotext = info;
  Button* buy = MakeButton(e, "BuyButton", &locked->transform, RectPose::Stretch({0, 0}, {1, 0}, {60, 0}, {60, -86}),
                           OrangeButton(), "", false, 32, [ref] {
                             if (ref) ref->BuyLicence();
                           });
  Transform* bt = &buy->gameObject()->transform;
  // The button has no caption of its own; three children share it around a split at 62% of its
  // width. The caption ends at the split, the coin covers 12 to 48 units after it and the price
  // starts at 54, so price and coin stay together whatever the caption's length.
  Label(e, "Caption", bt, RectPose::Stretch({0, 0}, {0.62f, 1}, {16, 0}, {0, 0}), "BUY_LICENCE", 26, TextAnchor::MiddleRight,
        true, true);
  Picture(e, "Coin", bt, RectPose::At({0.62f, 0.5f}, {0, 0.5f}, {12, 0}, {36, 36}), "coin");
  Text* price = Label(e, "Price", bt, RectPose::Stretch({0.62f, 0}, {1, 1}, {54, 0}, {10, 0}), "0", 30, TextAnchor::MiddleLeft,
                      false, true);
  panel->LicencePriceButtonText = price;
  panel->lockedContainer = locked;
  // The scene keeps the same locked block and start button that the panel holds, so both classes
  // can switch them. Replacing either object means setting it in both places.
  map->locationQuestContainer = container;
  map->lockedContainer = locked;
  map->ButtonStart = start->gameObject();
  // Done last, once everything is wired. While inactive the panel neither draws nor takes drags
  // meant for the globe.
  container->SetActive(false);
  return panel;
}

// ---- the country buttons

void BuildCountryButtons(Engine& e, Transform* root, QuestScene* map) {
  // A column on a wide screen; on a tall one two rows of three, each tab wide enough for a
  // long country name ("Германия", "Deutschland") beside its flag at a readable size.
  RectPose land = RectPose::At({0, 1}, {0, 1}, {18, -100}, {200, 6 * 94});
  // Cells plus gaps: 3 * 226 + 2 * 8 = 694 of the 720 units of width, and 2 * 74 + 8 = 156 of
  // height. The cell sizes are repeated in onChange below and must agree with these sums. In
  // landscape each button takes 86 + 8 = 94.
  RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -96}, {3 * 226 + 2 * 8, 2 * 74 + 8});
  GameObject* bar = Node(e, "Countries", root, PoseFor(land, port));
  OrientationLayout* o = Orient(bar, land, port);
  auto* grid = bar->AddComponent<GridLayoutGroup>();
  o->onChange = [grid](bool portrait) {
    grid->cellSize = portrait ? Vec2{226, 74} : Vec2{200, 86};
    grid->spacing = portrait ? Vec2{8, 8} : Vec2{0, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = portrait ? 3 : 1;
    grid->childAlignment = portrait ? TextAnchor::UpperCenter : TextAnchor::UpperLeft;
  };
  // The callback is set after Orient has returned, so it is run once by hand; otherwise the grid
  // would wait for the first turn of the screen to get its cell size and columns.
  o->onChange(ScreenIsPortrait());
  GameManager* gm = GameManager::Instance();
  // Without a GameManager the count is 0 and the bar stays empty.
  const int count = gm ? static_cast<int>(gm->game_quest.size()) : 0;
  for (int c = 0; c < count && c < kCountryButtons; ++c) {
    const GameQuest& q = gm->game_quest[static_cast<size_t>(c)];
    // The click captures c by value, so each button passes its own index. BuildQuestMapScene fills
    // CountryQuest from the same list in the same order, so that index picks the matching map
    // points. The pose given here is a starting one, since the grid places its children.
    Button* b = MakeButton(e, "Country_" + std::to_string(c), &bar->transform, RectPose::At({0, 1}, {0, 1}, {0, 0}, {200, 86}),
                           DarkPanel(16), "", false, 20, [map, c] { map->ShowCountryByID(c); });
    Transform* t = &b->gameObject()->transform;
    // The flag on the left and the name beside it.
    // A wide screen has room for a larger flag; a phone gives the name the width.
    const RectPose flagLand = RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {66, 44});
    const RectPose flagPort = RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {32, 0}, {48, 32});
    GameObject* flagHolder = Node(e, "Flag", t, PoseFor(flagLand, flagPort));
    Orient(flagHolder, flagLand, flagPort);
    Image* flag = flagHolder->AddComponent<Image>();
    // The name must match a sprite registered by BuildQuestMapScene, which derives its code from
    // CountryName in the same way before the buttons are built.
    flag->SetSprite("flag_" + GlobeArt::FlagCode(q.CountryName));
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    // Sits on the flag's holder and not on the button, so a pulse scales the flag and the padlock
    // parented to it, while the name and the button keep their size.
    auto* anim = flagHolder->AddComponent<Animator>();
    anim->SetController(FlagController());
    // Larger on a phone, where the canvas is drawn at about half size.
    const RectPose nameLand = RectPose::Stretch({0, 0}, {1, 1}, {88, 4}, {8, 4});
    const RectPose namePort = RectPose::Stretch({0, 0}, {1, 1}, {66, 4}, {6, 4});
    Text* name = Label(e, "Name", t, PoseFor(nameLand, namePort), q.Language_key_name, 22, TextAnchor::MiddleLeft, true, true);
    OrientationLayout* nameLayout = Orient(name->gameObject(), nameLand, namePort);
    nameLayout->onChange = [name](bool portrait) {
      name->fontSize = portrait ? 26 : 22;
      // The fit has its own upper limit, so it has to follow the font size: with 22 left in place
      // a portrait name could not use the larger 26.
      if (auto* fit = name->GetComponent<TextFit>()) fit->maxSize = name->fontSize;
    };
    nameLayout->onChange(ScreenIsPortrait());
    name->raycastTarget = false;
    const RectPose lockLand = RectPose::At({1, 0}, {0.5f, 0.5f}, {-4, 6}, {32, 32});
    const RectPose lockPort = RectPose::At({1, 0}, {0.5f, 0.5f}, {-2, 4}, {22, 22});
    Image* lock = Picture(e, "Lock", &flagHolder->transform, PoseFor(lockLand, lockPort), "lock");
    Orient(lock->gameObject(), lockLand, lockPort);
    lock->raycastTarget = false;
    auto* look = b->gameObject()->AddComponent<CountryButtonLook>();
    look->button = b;
    look->lock = lock->gameObject();
    look->flag = flag;
    // Both lists grow together in country order, so entry c in each belongs to country c.
    map->ButtonsCountry.push_back(b);
    map->ChooseCountryFlags.push_back(anim);
  }
}

}  // namespace

// Builds in order of dependence: sprites and templates first, then the globe and the scene
// controller, then the interface, whose callbacks and fields need that controller. Without a
// GameManager the scene still comes up, but with no countries.
void BuildQuestMapScene(Engine& e) {
  PrepareMenuScene(e);
  QuestArt::RegisterSprites();
  GameManager* gm = GameManager::Instance();
  if (gm)
    for (const GameQuest& q : gm->game_quest) FlagArt::RegisterFlagSprite(GlobeArt::FlagCode(q.CountryName));
  // Templates belong to the engine and may already be there when the scene is built again, so each
  // is registered just once.
  if (!e.HasTemplate("MapPointer")) e.RegisterTemplate("MapPointer", PointerTemplate);
  if (!e.HasTemplate("QuestTargetItem")) e.RegisterTemplate("QuestTargetItem", TargetRowTemplate);

  // ---- the world: a night sky, a sun from the upper left, the globe and its camera
  RenderSettings& rs = e.System<RenderSettings>();
  rs.sky.top = Color(0.01f, 0.02f, 0.07f, 1);
  rs.sky.horizon = Color(0.05f, 0.1f, 0.22f, 1);
  rs.sky.bottom = Color(0.02f, 0.04f, 0.1f, 1);
  rs.sky.cloudCover = 0;
  rs.sky.sunSize = 0;
  rs.fog = false;
  rs.ambientLight = Color(0.55f, 0.58f, 0.65f, 1);
  GameObject* sunGo = e.CreateGameObject("Sun");
  auto* sun = sunGo->AddComponent<Light>();
  sun->intensity = 0.85f;
  sunGo->transform.localRotation = Quat::Euler(25, 35, 0);
  rs.sun = sun;

  GameObject* camGo = e.CreateGameObject("Main Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 40;
  cam->nearClipPlane = 0.05f;
  cam->farClipPlane = 50;

  GameObject* globeGo = e.CreateGameObject("Globe");
  auto* globe = globeGo->AddComponent<WorldGlobe>();
  globe->camera = cam;
  globe->Build(GlobeArt::Geography());
  globe->LookAt({35, 20});  // Europe and Africa in view while the globe starts turning
  GameObject* controller = e.CreateGameObject("QuestMap");
  auto* map = controller->AddComponent<QuestScene>();
  map->map = globe;
  if (gm)
    for (const GameQuest& q : gm->game_quest) {
      // An entry is added for each quest, even one with no points, so that positions in
      // CountryQuest stay the same as in game_quest.
      CountryQuestData data;
      std::vector<GeoPoint> points = GlobeArt::LocationPoints(q.CountryName);
      for (size_t i = 0; i < points.size(); ++i) {
        // Empty objects parented to the globe: they turn with it, so their world positions follow
        // the locations without further work.
        GameObject* p = e.CreateGameObject(q.CountryName + "_" + std::to_string(i), &globeGo->transform);
        p->transform.localPosition = WorldGlobe::LocalPoint(points[i], 1.01f);
        data.MapPoints.push_back(p);
      }
      map->CountryQuest.push_back(std::move(data));
    }

  // ---- the interface
  GameObject* canvas = CreateCanvas(e, "Canvas", 0);
  OrientCanvas(canvas);
  Transform* root = &canvas->transform;
  {
    GameObject* drag = Node(e, "GlobeDrag", root, RectPose::Stretch({0, 0}, {1, 1}));
    // Invisible, but it gives the drag area something for pointer events to hit. Being the
    // canvas's first child, it lies behind the markers, buttons and panels made later, so those
    // get the pointer first.
    drag->AddComponent<Image>()->color = Color::clear();
    drag->AddComponent<GlobeDragArea>()->globe = globe;
  }
  // Made after the drag area and before the bars and panels, so markers lie over the first and
  // under the others.
  GameObject* pointers = Node(e, "Pointers", root, RectPose::Stretch({0, 0}, {1, 1}));
  map->pointersMapContainer = pointers;

  // Top bar: back, title, coins.
  MakeButton(e, "BackButton", root, RectPose::At({0, 1}, {0, 1}, {18, -16}, {170, 66}), DarkPanel(16), "BACK", true, 26,
             [map] { map->BackToMainScene(); });
  {
    Image* pill = Panel(e, "TitleBox", root, RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -16}, {300, 66}), DarkPanel(20));
    pill->raycastTarget = false;
    Label(e, "Title", &pill->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {14, 0}, {14, 0}), "QUEST_MAP", 36,
          TextAnchor::MiddleCenter, true, true);
  }
  {
    // On a portrait canvas 720 units wide the title covers 210 to 510 and this box 512 to 702, so
    // neither can grow without an overlap.
    Image* box = Panel(e, "CoinsBox", root, RectPose::At({1, 1}, {1, 1}, {-18, -16}, {190, 66}), DarkPanel(16));
    Transform* t = &box->gameObject()->transform;
    Picture(e, "CoinIcon", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {32, 0}, {38, 38}), "coin");
    Text* coins = Label(e, "Coins", t, RectPose::Stretch({0, 0}, {1, 1}, {58, 0}, {12, 0}), "0", 28, TextAnchor::MiddleLeft, false,
                        true, Palette::gold);
    coins->gameObject()->AddComponent<MenuCoinsText>();
  }
  BuildCountryButtons(e, root, map);

  // A hint while no country is chosen.
  {
    RectPose land = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 28}, {640, 64});
    RectPose port = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 60}, {640, 64});
    Image* hint = Panel(e, "ChooseCountry", root, PoseFor(land, port), DarkPanel(20));
    Orient(hint->gameObject(), land, port);
    hint->raycastTarget = false;
    Label(e, "Text", &hint->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {16, 0}, {16, 0}), "QUEST_CHOOSE_COUNTRY",
          26, TextAnchor::MiddleCenter, true, true);
    map->chooseCountryHint = hint->gameObject();
  }

  // The loading cover for the way into a location, made first so the panel can show it.
  GameObject* loading = FullScreenCover(e, "LoadingCanvas", 50, Color{0.03f, 0.07f, 0.12f, 1});
  {
    GameObject* spin = Node(e, "Spinner", &loading->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {90, 90}));
    auto* ring = spin->AddComponent<Image>();
    ring->SetSprite("ring");
    ring->color = Palette::gold;
    // A child of the outer ring, so it inherits the ring's turning on top of its own. Anchors from
    // 0.2 to 0.8 make it 54 of the 90 units wide.
    GameObject* inner = Node(e, "Inner", &spin->transform, RectPose::Stretch({0.2f, 0.2f}, {0.8f, 0.8f}));
    auto* innerRing = inner->AddComponent<Image>();
    innerRing->SetSprite("ring");
    innerRing->color = Palette::text;
    auto* anim = loading->AddComponent<LoadingAnimation>();
    anim->OuterCircle = spin;
    anim->InnerCircle = inner;
    Label(e, "LoadingText", &loading->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {500, 50}), "LOADING", 32,
          TextAnchor::MiddleCenter, true, true);
    // Hides the cover and not its canvas; the location panel receives this same object as its
    // LoadingPanel.
    loading->SetActive(false);
  }
  BuildLocationPanel(e, root, map, loading);

  // The location reward, shown for a few seconds on arrival.
  {
    RectPose pose = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {520, 150});
    UiArt::PanelStyle style = DarkPanel(22);
    style.border = Color(1.0f, 0.84f, 0.36f, 0.85f);
    style.borderWidth = 3;
    Image* box = Panel(e, "RewardPanel", root, pose, style);
    // The box itself lets the pointer through, so the globe can still be dragged behind it while
    // the reward shows.
    box->raycastTarget = false;
    Transform* t = &box->gameObject()->transform;
    Label(e, "Title", t, RectPose::Stretch({0, 0.5f}, {1, 1}, {20, 0}, {20, 8}), "QUEST_REWARD", 28, TextAnchor::MiddleCenter,
          true, true, Palette::gold);
    // The coin ends at -70 + 24 = -46 and the amount starts at -38, a gap of 8 units. Both hang
    // from the middle of the box's lower half, under the title in the upper half.
    Picture(e, "Coin", t, RectPose::At({0.5f, 0.25f}, {0.5f, 0.5f}, {-70, 0}, {48, 48}), "coin");
    map->rewardText = Label(e, "RewardText", t, RectPose::At({0.5f, 0.25f}, {0, 0.5f}, {-38, 0}, {220, 56}), "", 40,
                            TextAnchor::MiddleLeft, false, true, Palette::gold);
    map->rewardPanel = box->gameObject();
    box->gameObject()->SetActive(false);
  }
}
