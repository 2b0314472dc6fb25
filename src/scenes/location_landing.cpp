// The landing controls of a location: keep and release on the fish info panel, the keepnet
// button with its arc and the keepnet list, the pause button and panel, the fish-in-hands
// view, and the templates of rows and the record notice (the pop-up notices are
// LocationNotices'). Round buttons are painted by ControlArt like the other fishing controls;
// the panels that open over the view use the menu's panels and buttons.
#include "scenes/location_landing.h"

#include "art/art_model.h"
#include "art/tackle_builder.h"

#include "art/art_library.h"
#include "art/control_art.h"
#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/circle_progress.h"
#include "fishing/fish_info_panel.h"
#include "fishing/fish_manager.h"
#include "fishing/fish_record_panel.h"
#include "fishing/hands_of_fish.h"
#include "fishing/net_fish_item.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_list_view.h"
#include "platform/ui_widgets.h"
#include "scenes/location_meshes.h"
#include "scenes/location_notices.h"
#include "scenes/menu_widgets.h"
#include "scenes/settings_window.h"

namespace LocationLanding {
namespace {

using namespace MenuWidgets;

const Color kKeepnetGauge(0.35f, 0.78f, 1.0f, 0.95f);

// Every item and fish icon the buttons, rows and notices name, registered under the
// catalog's own icon names. Woken after the catalogs load, before the tackle is equipped.
class LandingIcons : public Behaviour {
 public:
  void Awake() override { RegisterAll(); }
  static void RegisterAll() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto put = [](const std::string& name, const TexturePtr& t) {
      if (name.empty() || FindSprite(name)) return;
      SpritePtr s = SpriteFromTexture(name, t);
      s->pivot = {0.5f, 0.5f};
      RegisterSprite(s);
    };
    for (const char* tag : {"Line", "Hook", "Float", "Net"})
      for (int id = 0; id < gm->CategorySize(tag); ++id) put(gm->FindItem(tag, id)->Icon, ArtLibrary::ItemIcon(tag, id));
    for (size_t id = 0; id < gm->game_baits.size(); ++id)
      put(gm->game_baits[id].Icon, ArtLibrary::ItemIcon("Bait", static_cast<int>(id), gm->game_baits[id].isSpinningMethod));
    for (size_t id = 0; id < gm->game_fish.size(); ++id) put(gm->game_fish[id].Icon, ArtLibrary::FishIcon(static_cast<int>(id)));
    if (!FindSprite("coin")) put("coin", UiArt::CoinIcon());
  }
};

// The keepnet button shows the keepnet the player owns.
class KeepnetButtonIcon : public Behaviour {
 public:
  Ref<Image> icon;
  void LateUpdate() override {
    GameManager* gm = GameManager::Instance();
    if (!gm || !icon) return;
    int id = gm->PlayerData_.PlayerNets.ID;
    if (id == shown_) return;
    if (const GameItem* net = gm->FindItem("Net", id)) icon->SetSprite(net->Icon);
    shown_ = id;
  }

 private:
  int shown_ = -1000;
};

// The keepnet panel's summary: the weight held against the net's volume, and a line when empty.
class KeepnetSummary : public Behaviour {
 public:
  Ref<Text> fill;
  Ref<GameObject> emptyText;
  void LateUpdate() override {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const PlayerData& p = gm->PlayerData_;
    const GameItem* item = gm->FindItem("Net", p.PlayerNets.ID);
    const auto* net = static_cast<const GameItemNets*>(item);
    std::string s = gm->ConvertWeight(p.GetTotalFishVolumeNet());
    if (net) s += " / " + gm->ConvertWeight(net->Volume);
    if (fill && fill->text != s) fill->text = s;
    bool empty = p.PlayerNets.Fishes.empty();
    if (emptyText && emptyText->activeSelf() != empty) emptyText->SetActive(empty);
  }
};

GameObject* SpriteNode(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const char* sprite,
                   Color c = Color::white()) {
  GameObject* go = Node(e, name, parent, pose);
  auto* img = go->AddComponent<Image>();
  img->SetSprite(sprite);
  img->color = c;
  return go;
}

// One keepnet row: the fish's picture, name and weight, and a button that lets it go.
GameObject* NetRow(Engine& en) {
  GameObject* row = en.CreateGameObject("NetFishItem");
  auto* rt = row->AddComponent<RectTransform>();
  rt->sizeDelta = {360, 68};
  UiArt::PanelStyle style = DarkPanel(12);
  style.top = Color(1, 1, 1, 0.1f);
  style.bottom = Color(1, 1, 1, 0.05f);
  auto* bg = row->AddComponent<Image>();
  bg->sprite = SpriteFromTexture("NetFishItem", UiArt::Panel(360, 68, style));
  bg->raycastTarget = false;
  auto* item = row->AddComponent<NetFishItem>();
  Transform* t = &row->transform;
  item->fishImage = Picture(en, "FishImage", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {64, 52}), "", true);
  item->fishName = Label(en, "FishName", t, RectPose::Stretch({0, 0.5f}, {1, 1}, {80, -2}, {124, 4}), "", 22,
                         TextAnchor::MiddleLeft, false, true);
  item->fishWeight = Label(en, "FishWeight", t, RectPose::Stretch({0, 0}, {1, 0.5f}, {80, 4}, {124, 2}), "", 20,
                           TextAnchor::MiddleLeft, false, false, Palette::gold);
  Ref<NetFishItem> r(item);
  MakeButton(en, "RemoveButton", t, RectPose::At({1, 0.5f}, {1, 0.5f}, {-10, 0}, {106, 48}), OrangeButton(), "RELEASE",
             true, 20, [r] {
               if (r) r->RemoveFishBtn();
             });
  return row;
}

// The pause panel stays in front of whatever opens on its canvas later (a record notice that
// arrives with the server's answer): a paused game shows the pause menu, nothing over it.
class InFrontWhileShown : public Behaviour {
 public:
  void OnEnable() override { Front(); }
  void LateUpdate() override { Front(); }

 private:
  void Front() {
    Transform* parent = transform().parent();
    if (parent && transform().GetSiblingIndex() != parent->childCount() - 1) transform().SetAsLastSibling();
  }
};

GameObject* RecordNotice(Engine& en) {
  GameObject* go = en.CreateGameObject("FishRecordPanel");
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {560, 250};
  UiArt::PanelStyle style = DarkPanel(22);
  style.border = Color(1.0f, 0.84f, 0.36f, 0.85f);
  style.borderWidth = 3;
  auto* bg = go->AddComponent<Image>();
  bg->sprite = SpriteFromTexture("FishRecordPanel", UiArt::Panel(560, 250, style));
  auto* panel = go->AddComponent<FishRecordPanel>();
  Transform* t = &go->transform;
  panel->mainText = Label(en, "MainText", t, RectPose::Stretch({0, 1}, {1, 1}, {20, -70}, {20, 14}), "", 28,
                          TextAnchor::MiddleCenter, false, true, Palette::gold);
  panel->fishImage = Picture(en, "FishImage", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {96, -4}, {130, 100}), "", true);
  panel->fishText = Label(en, "FishText", t, RectPose::Stretch({0, 0.5f}, {1, 0.5f}, {176, -30}, {20, -22}), "", 26,
                          TextAnchor::MiddleLeft, false, true);
  GameObject* prize = Node(en, "CoinsPrize", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {60, 22}, {220, 56}));
  panel->coinsPrize = prize;
  Picture(en, "CoinIcon", &prize->transform, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {44, 44}), "coin");
  panel->prizeText = Label(en, "PrizeText", &prize->transform, RectPose::Stretch({0, 0}, {1, 1}, {56, 0}, {0, 0}), "", 32,
                           TextAnchor::MiddleLeft, false, true, Palette::gold);
  return go;
}

}  // namespace

RoundButton MakeRound(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, Color gaugeColor) {
  RoundButton r{};
  r.go = SpriteNode(e, name, parent, pose, ControlArt::kTackleButton);
  Transform* t = &r.go->transform;
  GameObject* ring = SpriteNode(e, "Progress", t, RectPose::Stretch({0, 0}, {1, 1}), ControlArt::kGaugeRing, gaugeColor);
  Image* ringImg = ring->GetComponent<Image>();
  ringImg->raycastTarget = false;
  r.gauge = ring->AddComponent<CircleProgress>();
  r.gauge->fill = ringImg;
  r.icon = Picture(e, "Icon", t, RectPose::Stretch({0.2f, 0.2f}, {0.8f, 0.8f}), "", true);
  r.button = r.go->AddComponent<Button>();
  r.button->targetGraphic = r.go->GetComponent<Image>();
  return r;
}

void Build(Engine& e, const Parts& p) {
  ActiveEqupment* eq = p.equipment;
  if (!eq || !p.canvas) return;
  ControlArt::RegisterControlSprites();
  LandingIcons::RegisterAll();  // when the catalogs are already loaded (a scene change)
  Transform* root = &p.canvas->transform;
  Ref<ActiveEqupment> ref(eq);
  p.canvas->AddComponent<LandingIcons>();

  // Panels that open over the controls: the keepnet list, the pause panel and record notices
  // (which look for the scene's "Canvas"). Scaled exactly like the controls.
  GameObject* overlay = CreateCanvas(e, "Canvas", 5);
  OrientHudCanvas(overlay);
  Transform* top = &overlay->transform;

  // ---- the fish info panel: species, weight, the keepnet warning, keep and release
  if (GameObject* info = p.fishInfo) {
    // Under the distance and the tension bar; in portrait also clear of the button column.
    PoseFor(RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -124}, {540, 236}),
            RectPose::At({0, 1}, {0, 1}, {14, -128}, {446, 236}))
        .ApplyTo(*GetRect(info));
    if (Image* img = info->GetComponent<Image>()) img->SetSprite(ControlArt::kFishInfoPanel);
    Transform* t = &info->transform;
    auto* panel = info->AddComponent<FishInfoPanel>();
    panel->fishManager = p.fishManager;
    // The fish's picture on the left, its name and weight beside it.
    panel->fishImage = Picture(e, "FishImage", t, RectPose::At({0, 1}, {0.5f, 0.5f}, {92, -66}, {140, 100}), "", true);
    panel->fishImage->preserveAspect = true;
    panel->fishName = Label(e, "FishName", t, RectPose::Stretch({0, 1}, {1, 1}, {170, -60}, {20, 14}), "", 34,
                            TextAnchor::MiddleCenter, false, true);
    panel->fishWeight = Label(e, "FishWeight", t, RectPose::Stretch({0, 1}, {1, 1}, {170, -100}, {20, 62}), "", 30,
                              TextAnchor::MiddleCenter, false, true, Palette::gold);
    panel->infoText = Label(e, "InfoText", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -132}, {24, 104}), "", 20,
                            TextAnchor::MiddleCenter, false, false, Color(1, 0.55f, 0.45f, 1));
    MakeButton(e, "KeepFishBtn", t, PoseFor(RectPose::At({0.5f, 0}, {0.5f, 0}, {-122, 18}, {220, 68}),
                                                    RectPose::At({0.5f, 0}, {0.5f, 0}, {-104, 18}, {196, 68})), GreenButton(), "KEEP", true, 28,
               [ref] {
                 if (ref) ref->KeepFishBtn();
               });
    MakeButton(e, "ReleaseFishBtn", t, PoseFor(RectPose::At({0.5f, 0}, {0.5f, 0}, {122, 18}, {220, 68}),
                                                       RectPose::At({0.5f, 0}, {0.5f, 0}, {104, 18}, {196, 68})), BlueButton(), "RELEASE",
               true, 28, [ref] {
                 if (ref) ref->ReleaseFishBtn();
               });
  }

  // ---- the keepnet button (its arc is the keepnet's fill) and panel
  const RectPose netLand = RectPose::At({1, 1}, {0.5f, 0.5f}, {-62, -62}, {100, 100});
  const RectPose netPort = RectPose::At({1, 1}, {0.5f, 0.5f}, {-56, -174}, {92, 92});
  RoundButton net = MakeRound(e, "FishNetButton", root, PoseFor(netLand, netPort), kKeepnetGauge);
  Orient(net.go, netLand, netPort);  // the phone may turn while fishing
  net.go->AddComponent<KeepnetButtonIcon>()->icon = net.icon;
  eq->fishNetButton = net.go;
  eq->fishNetButtonProgress = net.gauge;
  net.button->onClick.AddListener([ref] {
    if (ref) ref->ShowFishNet();
  });

  // Beside the fish info panel, so keep and release stay in reach while the list is open.
  const RectPose listLand = RectPose::At({1, 1}, {1, 1}, {-16, -124}, {376, 446});
  const RectPose listPort = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -380}, {540, 600});
  Image* netPanel = Panel(e, "FishNetPanel", top, PoseFor(listLand, listPort), DarkPanel(20));
  Orient(netPanel->gameObject(), listLand, listPort);
  Transform* nt = &netPanel->gameObject()->transform;
  Label(e, "Title", nt, RectPose::Stretch({0, 1}, {1, 1}, {20, -56}, {76, 10}), "KEEPNET", 30, TextAnchor::MiddleLeft, true, true);
  Text* fill = Label(e, "NetFill", nt, RectPose::Stretch({0, 1}, {1, 1}, {20, -86}, {76, 54}), "", 22, TextAnchor::MiddleLeft,
                     false, false, Palette::gold);
  MakeButton(e, "CloseFishNetBtn", nt, RectPose::At({1, 1}, {1, 1}, {-12, -12}, {56, 56}),
             ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 14), "X", false, 30, [ref] {
               if (ref) ref->HideFishNet();
             });
  GameObject* list = ScrollColumn(e, "View", "FishNetItems", nt, RectPose::Stretch({0, 0}, {1, 1}, {12, 12}, {12, 96}), 6,
                                  {6, 6, 6, 6}, true)
                         ->gameObject();
  GameObject* view = list->transform.parent()->gameObject();
  GameObject* empty = Label(e, "EmptyText", &view->transform, RectPose::Stretch({0, 0}, {1, 1}, {16, 16}, {16, 16}),
                            "KEEPNET_EMPTY", 24, TextAnchor::MiddleCenter, true, false, Palette::dimText)
                          ->gameObject();
  auto* summary = netPanel->gameObject()->AddComponent<KeepnetSummary>();
  summary->fill = fill;
  summary->emptyText = empty;
  netPanel->gameObject()->SetActive(false);
  eq->fishNetPanel = netPanel->gameObject();
  eq->fishNetItemsContainer = list;
  if (!e.HasTemplate(eq->fishNetItemTemplate)) e.RegisterTemplate(eq->fishNetItemTemplate, NetRow);
  // Rows for the fish in view only: a keepnet of thousands costs what a screenful does.
  auto* rows = list->AddComponent<ListView>();
  rows->rowTemplate = eq->fishNetItemTemplate;
  rows->rowSize = 68;
  rows->spacing = 6;
  rows->padding = {6, 6, 6, 6};

  eq->noticeParents["Keepnet"] = eq->fishNetButton;
  LocationNotices::Build(e, root, eq);

  // ---- the record notice
  if (!e.HasTemplate(eq->fishRecordPanelTemplate)) e.RegisterTemplate(eq->fishRecordPanelTemplate, RecordNotice);

  // ---- pause: a button in the top corner (phones without a back key) and the panel
  GameObject* pause = Node(e, "PausePanel", top, RectPose::Stretch({0, 0}, {1, 1}));
  pause->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);  // dims the view and holds back touches
  pause->AddComponent<InFrontWhileShown>();
  Image* window = Panel(e, "Window", &pause->transform,
                        PoseFor(RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 420}),
                                RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 440})),
                        DarkPanel(22));
  Transform* wt = &window->gameObject()->transform;
  Label(e, "Title", wt, RectPose::Stretch({0, 1}, {1, 1}, {24, -84}, {24, 16}), "PAUSE", 42, TextAnchor::MiddleCenter, true, true);
  Ref<GameObject> pauseRef(pause);
  MakeButton(e, "GamePauseUnSet", wt, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {320, 72}), GreenButton(), "RESUME",
             true, 30, [ref, pauseRef] {
               if (pauseRef) pauseRef->SetActive(false);
               if (ref) ref->GamePauseUnSet();
             });
  // The same settings pop-up as the main menu's, over the pause panel.
  MakeButton(e, "GamePauseSettingsBtn", wt, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {320, 72}), BlueButton(),
             "SETTINGS", true, 30, [&e] { OpenSettingsWindow(e); });
  MakeButton(e, "GamePauseEndFishingBtn", wt, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -140}, {320, 72}), OrangeButton(),
             "END_FISHING", true, 30, [ref] {
               // Normal time again first: the menu it leads to runs on the game clock.
               if (!ref) return;
               ref->GamePauseUnSet();
               ref->GamePauseEndFishingBtn();
             });
  pause->SetActive(false);
  eq->pausePanel = pause;
  GameObject* pauseBtn = SpriteNode(e, "PauseButton", root, RectPose::At({0, 1}, {0.5f, 0.5f}, {34, -27}, {46, 46}), ControlArt::kPauseButton);
  Picture(e, "Icon", &pauseBtn->transform, RectPose::Stretch({0.22f, 0.22f}, {0.78f, 0.78f}), ControlArt::kIconPause, true);
  pauseBtn->AddComponent<Button>()->onClick.AddListener([ref, pauseRef] {
    if (!ref || !pauseRef || pauseRef->activeSelf()) return;
    pauseRef->SetActive(true);
    ref->GamePauseSet();
  });

  // ---- the fish in both hands
  if (GameObject* view3d = p.handsFishView) {
    Color skin(0.93f, 0.76f, 0.62f);
    auto hand = [&](const char* name, float x) {
      GameObject* h = e.CreateGameObject(name, &view3d->transform);
      h->transform.localPosition = {x, 0, 0};
      LocationMeshes::Draw(h, LocationMeshes::Box({0.09f, 0.05f, 0.1f}, skin), LocationMeshes::Material(ShaderKind::Lit));
      return h;
    };
    auto* hands = view3d->AddComponent<HandsOfFish>();
    hands->LeftHand = hand("LeftHand", -0.12f);
    hands->RightHand = hand("RightHand", 0.12f);
    hands->FishCube = e.CreateGameObject("FishCube", &view3d->transform);
    hands->fishManager = p.fishManager;
  }

  // ---- a hook model for rigs that come back from spinning
  if (!e.HasTemplate("TackleHook"))
    e.RegisterTemplate("TackleHook", [](Engine& en) {
      GameObject* go = SpawnModel(en, TackleBuilder::Hook(0), nullptr);
      go->name = "Hook";
      return go;
    });
  eq->defaultModels["Hook"] = "TackleHook";
}

}  // namespace LocationLanding
