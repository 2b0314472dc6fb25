#include "scenes/location_drawer.h"

#include "scenes/handed_layout.h"

#include <algorithm>
#include <cmath>

#include "art/art_library.h"
#include "art/control_art.h"
#include "art/mesh_builder.h"
#include "core/catalog.h"
#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/circle_progress.h"
#include "fishing/first_cast_hint.h"
#include "fishing/fishing_script.h"
#include "fishing/groundbait_zone.h"
#include "fishing/groundbaits_controller.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui_layout.h"
#include "scenes/location_landing.h"
#include "scenes/location_meshes.h"
#include "scenes/location_sounds.h"
#include "scenes/menu_widgets.h"
#include "scenes/shop_scene_parts.h"
#include "shop/bt_config.h"
#include "shop/drag_handeler.h"
#include "shop/equipment_bt_control.h"
#include "shop/equipment_drawer.h"
#include "shop/view_slide.h"

namespace LocationDrawer {

namespace {
// World size of one pixel at one metre from the camera.
float PixelPerMetre(const Camera& camera) {
  float screenHeight = std::max(1.0f, static_cast<float>(Camera::screenHeight()) * camera.rect.height);
  return 2.0f * std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f) / screenHeight;
}
}  // namespace

float PixelsAcross(const Camera& camera, const Vec3& point, float width) {
  float distance = std::max(Vec3::Distance(camera.transform().position(), point), camera.nearClipPlane);
  return width / (distance * PixelPerMetre(camera));
}

float CloseLookWidth(const Camera& camera, const std::vector<Vec3>& points) {
  float nearest = 1e9f;
  for (const Vec3& p : points) nearest = std::min(nearest, Vec3::Distance(camera.transform().position(), p));
  nearest = std::max(nearest, camera.nearClipPlane);
  return kCloseLookLinePixels * nearest * PixelPerMetre(camera);
}

namespace {

using namespace MenuWidgets;

const Color kStockGauge(0.42f, 0.92f, 0.45f, 0.95f);
constexpr const char* kItemNormal = "drawer_item_normal";
constexpr const char* kItemSelected = "drawer_item_selected";
constexpr float kCell = 112;

const char* const kLeft[] = {"Rod", "Reel", "Line", "Float", "Hook", "Bait"};
const char* const kRight[] = {"Boat", "Sonar", "Groundbait"};

// The line's drawn width while the float, lure or hook is looked at close up. The look point
// is half a metre from the eye and the line runs from the rod tip past the camera: at its
// everyday width it would fill tens of pixels there, a white pole. Here it is narrowed so
// that its nearest point stays at most kCloseLookLinePixels wide; everywhere else on screen
// the renderer keeps it at least a pixel, so it reads as a line from end to end.
// The first-cast hint steps aside while a tackle list is open: it talks about the water,
// and the close look at the tackle lies under it. It comes back when the list closes.
class HintAsideWhileListOpen : public Behaviour {
 public:
  Ref<EquipmentDrawer> drawer;

  void Start() override {
    if (FirstCastHint* hint = engine().FindObjectOfType<FirstCastHint>(true)) {
      GameObject* go = hint->gameObject();
      CanvasGroup* g = go->GetComponent<CanvasGroup>();
      group_ = g ? g : go->AddComponent<CanvasGroup>();
    }
  }
  void LateUpdate() override {
    if (!group_) return;
    const float want = drawer && drawer->downPanelView ? 0.0f : 1.0f;
    if (group_->alpha != want) group_->alpha = want;
  }

 private:
  Ref<CanvasGroup> group_;
};

class CloseLookLine : public Behaviour {
 public:
  Ref<EquipmentDrawer> drawer;
  float restWidth = 0.004f;

  void LateUpdate() override {
    LineRenderer* lr = GetComponent<LineRenderer>();
    if (!lr) return;
    float want = restWidth;
    if (drawer && drawer->downPanelView && LooksClose(drawer->currentItemTypeInDownPanel))
      if (Camera* cam = Camera::main()) want = std::min(restWidth, CloseLookWidth(*cam, lr->points));
    if (lr->width != want) lr->width = want;
  }

  static bool LooksClose(const std::string& category) {
    return category == "Float" || category == "Bait" || category == "Hook";
  }
};

// Every icon the drawer lists, under the catalog's own names.
void RegisterDrawerIcons() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (const char* tag : {"Rod", "Reel", "Line", "Float", "Hook", "Bait", "Boat", "Sonar", "Groundbait"})
    for (int id = 0; id < gm->CategorySize(tag); ++id) {
      const GameItem* item = gm->FindItem(tag, id);
      bool spin = std::string(tag) == "Bait" && gm->game_baits[static_cast<size_t>(id)].isSpinningMethod;
      if (item && !FindSprite(item->Icon)) RegisterIconSprite(item->Icon, ArtLibrary::ItemIcon(tag, id, spin));
    }
  RegisterIconSprite(kItemNormal, UiArt::Panel(112, 112, ButtonStyle({1, 1, 1, 0.2f}, {1, 1, 1, 0.08f}, 16)));
  UiArt::PanelStyle sel = ButtonStyle({1.0f, 0.9f, 0.5f, 0.45f}, {1.0f, 0.75f, 0.25f, 0.3f}, 16);
  sel.border = Palette::gold;
  sel.borderWidth = 3;
  RegisterIconSprite(kItemSelected, UiArt::Panel(112, 112, sel));
  RegisterIconSprite("circle", UiArt::CircleIcon());
}

// Registers the icons once the catalogs are loaded (they load as the scene wakes).
class DrawerIcons : public Behaviour {
 public:
  void Awake() override { RegisterDrawerIcons(); }
};

// One item of the list: its picture on a tile and the units owned in the corner.
GameObject* ItemButton(Engine& e) {
  BTconfig* config = ShopSceneParts::ItemTile(e, "EquipmentItemButton", kCell, kItemNormal, kItemSelected);
  config->shopButton = false;
  GameObject* go = config->gameObject();
  Transform* t = &go->transform;
  config->img = Picture(e, "Icon", t, RectPose::Stretch({0.1f, 0.14f}, {0.9f, 0.94f}), "", true);
  config->img->raycastTarget = false;
  config->text = Label(e, "Count", t, RectPose::Stretch({0, 0}, {1, 0.3f}, {6, 2}, {8, 0}), "", 22, TextAnchor::LowerRight,
                       false, true);
  config->text->raycastTarget = false;
  return go;
}

// The icon dragged out of the info panel, with its glow.
GameObject* DragIcon(Engine& e) {
  GameObject* go = e.CreateGameObject("EquipmentDragIcon");
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {124, 124};
  auto* drag = go->AddComponent<DragHandeler>();
  Transform* t = &go->transform;
  Image* plate = Picture(e, "Plate", t, RectPose::Stretch({0, 0}, {1, 1}), "circle", true);
  plate->color = Color(1, 1, 1, 0.14f);
  drag->highlight = Picture(e, "Glow", t, RectPose::Stretch({-0.12f, -0.12f}, {1.12f, 1.12f}), "circle", true);
  drag->highlight->raycastTarget = false;
  drag->highlight->SetEnabled(false);
  drag->iconImage = Picture(e, "Icon", t, RectPose::Stretch({0.08f, 0.08f}, {0.92f, 0.92f}), "", true);
  drag->iconImage->raycastTarget = true;  // the finger takes the icon here
  return go;
}

// A panel of the drawer that slides with "View"; its pose follows the orientation.
GameObject* SlidingNode(Engine& e, const std::string& name, Transform* parent, const RectPose& land, const RectPose& port,
                        Vec2 hiddenLand, Vec2 hiddenPort) {
  GameObject* go = Node(e, name, parent, PoseFor(land, port));
  Orient(go, land, port);
  ViewSlide* slide = ViewPanel::Attach(go, hiddenLand, hiddenPort, land.position, port.position);
  slide->Pose(0);
  return go;
}

// The drawer's dark panel painted at the size the widget has now.
void PaintPanel(GameObject* go, const std::string& name) {
  RectTransform* rt = GetRect(go);
  rt->Sync();
  Vec2 size = rt->size();
  auto* img = go->AddComponent<Image>();
  img->sprite = SpriteFromTexture(name, UiArt::Panel(std::max(64, static_cast<int>(size.x)), std::max(64, static_cast<int>(size.y)),
                                                     DarkPanel(20)));
}

// A side button: the category's picture, a gauge ring where the stock runs out, and the
// drawer's list behind a press.
void SideButton(Engine& e, Transform* parent, const std::string& cat, const RectPose& land, const RectPose& port,
                EquipmentDrawer* drawer, ActiveEqupment* eq, bool leftSide) {
  LocationLanding::RoundButton b = LocationLanding::MakeRound(e, cat + "Btn", parent, PoseFor(land, port), kStockGauge);
  Orient(b.go, land, port);
  // A pale face behind the item's picture: dark, thin items (a rod, a line) read on it too.
  RegisterIconSprite("circle", UiArt::CircleIcon());
  Image* face = Picture(e, "Face", &b.go->transform, RectPose::Stretch({0.15f, 0.15f}, {0.85f, 0.85f}), "circle", false);
  face->color = {0.78f, 0.84f, 0.9f, 0.55f};
  face->raycastTarget = false;
  face->transform().SetSiblingIndex(b.icon->transform().GetSiblingIndex());
  b.go->AddComponent<CanvasGroup>();
  auto* control = b.go->AddComponent<EquipmentBtControl>();
  control->nameButton = cat;
  control->itemIcon = b.icon;
  control->image = b.go->GetComponent<Image>();
  Image* mark = Picture(e, "Selected", &b.go->transform, RectPose::Stretch({-0.08f, -0.08f}, {1.08f, 1.08f}),
                        ControlArt::kGaugeRing, true);
  mark->color = Palette::gold;
  mark->raycastTarget = false;
  mark->gameObject()->SetActive(false);
  control->selectedMark = mark->gameObject();
  control->button = b.button;
  if (!EquipmentBtControl::UnavailableNoticeKey(cat).empty()) {
    // Over the greyed button a tap still answers: why it is out of use.
    Ref<EquipmentBtControl> said(control);
    Button* cover = MakeButton(e, "UnavailableTap", &b.go->transform, RectPose::Stretch({0, 0}, {1, 1}),
                               ButtonStyle({0, 0, 0, 0}, {0, 0, 0, 0}, 4), "", false, 10, [said] {
                                 if (said) said->TellUnavailable();
                               });
    cover->GetComponent<Image>()->color = Color(1, 1, 1, 0);
    cover->gameObject()->SetActive(false);
    control->unavailableTap = cover->gameObject();
  }
  const bool gauged = cat == "Line" || cat == "Hook" || cat == "Float" || cat == "Bait";
  b.gauge->value = 1;
  b.gauge->gameObject()->SetActive(gauged);
  if (gauged) {
    Ref<CircleProgress>* slot = cat == "Line" ? &eq->lineBtnProgress : cat == "Hook" ? &eq->hookBtnProgress
                                : cat == "Float" ? &eq->floatBtnProgress : &eq->baitBtnProgress;
    *slot = b.gauge;
    eq->noticeParents[cat] = b.go;
  }
  if (leftSide) eq->buttonIcons[cat] = b.icon;
  Ref<EquipmentDrawer> d(drawer);
  b.button->onClick.AddListener([d, cat, leftSide] {
    if (!d) return;
    if (leftSide) d->ViewItems(cat);
    else d->ViewItemsRight(cat);
  });
}

// A trigger volume tagged with its category that takes the dropped item.
GameObject* DropTarget(Engine& e, const std::string& cat, Transform* parent, Vec3 center, Vec3 size) {
  GameObject* go = e.CreateGameObject(cat + "DropTarget", parent);
  go->tag = cat;
  go->layer = kDropLayer;
  go->transform.localPosition = center;
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  go->SetActive(false);
  return go;
}

// Swings a throwing hand or draws a catapult's band back while shown, then lets go.
class ThrowPose : public Behaviour {
 public:
  float release = 4.05f;       // seconds from being shown to letting go
  Ref<GameObject> moving;      // the arm (turned) or the pouch (pulled back)
  bool catapult = false;
  void OnEnable() override { t_ = 0; }
  void Update() override {
    t_ += Time::deltaTime();
    if (!moving) return;
    float k = Mathf::Clamp01(t_ / release);
    if (catapult) {
      float pull = t_ < release ? Mathf::SmoothStep(0, 1, k) : 0.0f;
      moving->transform.localPosition = {0, 0, -0.05f - 0.22f * pull};
    } else {
      // Weighs the ball, swings back slowly, then throws forward at the release.
      float back = t_ < release ? Mathf::SmoothStep(0, 1, k) * 120.0f : -40.0f;
      moving->transform.localRotation = Quat::Euler(back - 20.0f, 0, 0);
    }
  }

 private:
  float t_ = 0;
};

// The zone's cloud on the water fades in, breathes a little and fades out as its time ends.
class GroundbaitCloud : public Behaviour {
 public:
  Ref<GroundbaitZone> zone;
  Ref<MeshRenderer> cloud;
  void Update() override {
    if (!zone || !cloud || !cloud->material) return;
    t_ += Time::deltaTime();
    float life = zone->groundbaitTimeLife;
    float a = 0.5f * Mathf::Clamp01(t_ / 1.5f) * Mathf::Clamp01(life / 8.0f);
    cloud->material->color.a = a * (0.85f + 0.15f * std::sin(t_ * 1.7f));
    float s = 0.92f + 0.08f * Mathf::Clamp01(t_ / 3.0f);
    cloud->transform().localScale = {s, 1, s};
  }

 private:
  float t_ = 0;
};

void RegisterGroundbaitTemplates(Engine& e, const std::string& boatCursor) {
  // Where a dragged boat would go on the water.
  if (!e.HasTemplate(boatCursor))
    e.RegisterTemplate(boatCursor, [boatCursor](Engine& en) {
      GameObject* go = en.CreateGameObject(boatCursor);
      GameObject* ring = en.CreateGameObject("Ring", &go->transform);
      ring->transform.localPosition = {0, 0.03f, 0};
      ring->transform.localScale = {1.4f, 1, 2.4f};
      const Color c(0.35f, 0.8f, 1.0f, 1);
      LocationMeshes::Draw(ring, LocationMeshes::Disc(0.85f, c), LocationMeshes::Material(ShaderKind::Unlit, c));
      return go;
    });
  if (e.HasTemplate("GroundbaitZone")) return;
  e.RegisterTemplate("GroundbaitCurrsor", [](Engine& en) {
    GameObject* go = en.CreateGameObject("GroundbaitCurrsor");
    GameObject* ring = en.CreateGameObject("Ring", &go->transform);
    ring->transform.localPosition = {0, 0.03f, 0};
    ring->transform.localScale = {0.7f, 1, 0.7f};
    const Color c(0.95f, 0.55f, 0.2f, 1);
    LocationMeshes::Draw(ring, LocationMeshes::Disc(0.75f, c), LocationMeshes::Material(ShaderKind::Unlit, c));
    return go;
  });
  e.RegisterTemplate("GroundbaitBall", [](Engine& en) {
    GameObject* go = en.CreateGameObject("GroundbaitBall");
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Share(MeshBuilder::Sphere(0.06f, 10, 8, Color::white()), "GroundbaitBall");
    r->material = LocationMeshes::Material(ShaderKind::Lit);
    return go;
  });
  e.RegisterTemplate("GroundbaitZone", [](Engine& en) {
    GameObject* go = en.CreateGameObject("GroundbaitZone");
    go->transform.localScale = {3, 1, 3};  // the zone's radius, metres
    auto* zone = go->AddComponent<GroundbaitZone>();
    auto* splash = go->AddComponent<AudioSource>();
    splash->clip = LocationSounds::Get("splash_float");
    GameObject* disc = en.CreateGameObject("Cloud", &go->transform);
    disc->transform.localPosition = {0, 0.015f, 0};
    auto* r = LocationMeshes::Draw(disc, LocationMeshes::Disc(0, Color::white(), 32),
                                   LocationMeshes::Material(ShaderKind::Unlit, Color(0.6f, 0.5f, 0.3f, 0), true));
    auto* cloud = go->AddComponent<GroundbaitCloud>();
    cloud->zone = zone;
    cloud->cloud = r;
    return go;
  });
}

// The throwing hand (index 0) and the three catapults, shown only during a throw.
void BuildThrowers(Engine& e, GameObject* angler, GroundbaitsController* gb) {
  const Color skin(0.9f, 0.72f, 0.58f), sleeve(0.25f, 0.4f, 0.28f);
  auto lit = [](Color c) { return LocationMeshes::Material(ShaderKind::Lit, c); };
  GameObject* shoulder = e.CreateGameObject("GroundbaitHandThrow", &angler->transform);
  shoulder->transform.localPosition = {0.24f, 1.42f, 0.05f};
  GameObject* arm = e.CreateGameObject("Arm", &shoulder->transform);
  GameObject* upper = e.CreateGameObject("Sleeve", &arm->transform);
  upper->transform.localPosition = {0, 0, 0.28f};
  LocationMeshes::Draw(upper, LocationMeshes::Box({0.09f, 0.09f, 0.56f}, sleeve), lit(sleeve));
  GameObject* hand = e.CreateGameObject("Hand", &arm->transform);
  hand->transform.localPosition = {0, 0, 0.6f};
  LocationMeshes::Draw(hand, LocationMeshes::Box({0.08f, 0.06f, 0.1f}, skin), lit(skin));
  GameObject* handLaunch = e.CreateGameObject("HandLaunch", &hand->transform);
  handLaunch->transform.localPosition = {0, 0.06f, 0.02f};
  auto* pose = shoulder->AddComponent<ThrowPose>();
  pose->moving = arm;
  pose->release = GroundbaitsController::kHandReleaseDelay;
  gb->fhrowType.push_back(shoulder);
  gb->groundbaitContainer.push_back(handLaunch);

  const Color frames[] = {Color(0.55f, 0.38f, 0.2f), Color(0.7f, 0.72f, 0.76f), Color(0.12f, 0.12f, 0.14f)};
  const Color bands[] = {Color(0.75f, 0.3f, 0.2f), Color(0.2f, 0.35f, 0.8f), Color(1.0f, 0.55f, 0.1f)};
  for (int i = 0; i < 3; ++i) {
    GameObject* cat = e.CreateGameObject("Catapult_" + std::to_string(i), &angler->transform);
    cat->transform.localPosition = {0.12f, 1.3f, 0.5f};
    GameObject* grip = e.CreateGameObject("Grip", &cat->transform);
    grip->transform.localPosition = {0, -0.1f, 0};
    LocationMeshes::Draw(grip, LocationMeshes::Box({0.035f, 0.16f, 0.035f}, frames[i]), lit(frames[i]));
    for (float side : {-1.0f, 1.0f}) {
      GameObject* prong = e.CreateGameObject("Prong", &cat->transform);
      prong->transform.localPosition = {0.045f * side, 0.04f, 0};
      prong->transform.SetLocalEulerAngles({0, 0, -18.0f * side});
      LocationMeshes::Draw(prong, LocationMeshes::Box({0.025f, 0.14f, 0.025f}, frames[i]), lit(frames[i]));
    }
    GameObject* pouch = e.CreateGameObject("Pouch", &cat->transform);
    pouch->transform.localPosition = {0, 0.1f, -0.05f};
    LocationMeshes::Draw(pouch, LocationMeshes::Box({0.07f, 0.03f, 0.03f}, bands[i]), lit(bands[i]));
    GameObject* launch = e.CreateGameObject("CatapultLaunch", &pouch->transform);
    launch->transform.localPosition = {0, 0.05f, 0};
    auto* p = cat->AddComponent<ThrowPose>();
    p->moving = pouch;
    p->catapult = true;
    p->release = GroundbaitsController::kCatapultReleaseDelay;
    gb->fhrowType.push_back(cat);
    gb->groundbaitContainer.push_back(launch);
  }
  for (auto& t : gb->fhrowType) t->SetActive(false);
}

// A slim drop volume along the rod in hand from its butt to its tip. It follows the rod while
// it is shown: the arm moves, and a rod put on from the list may be longer or shorter.
class RodBlankVolume : public Behaviour {
 public:
  Ref<ActiveEqupment> equipment;
  Ref<FishingScript> fishing;

  void LateUpdate() override { Fit(); }
  void Fit() {
    GameObject* rod = equipment ? equipment->currentRod.get() : nullptr;
    GameObject* tip = fishing ? fishing->lineRodAttach.get() : nullptr;
    auto* box = GetComponent<BoxCollider>();
    if (!rod || !tip || !box) return;
    Vec3 butt = rod->transform.position(), along = tip->transform.position() - butt;
    if (along.sqrMagnitude() < 1e-6f) return;
    box->size = {0.3f, 0.3f, along.magnitude() + 0.3f};
    transform().SetPosition(butt + along * 0.5f);
    transform().SetRotation(Quat::LookRotation(along.normalized()));
  }
};

// The rods' drop volume: the angler's body and, as a child, the rod he holds (a drop on him or
// on the rod counts while rods are listed).
GameObject* RodVolume(Engine& e, const LocationParts::Angler& a, ActiveEqupment* eq) {
  GameObject* body = DropTarget(e, "Rod", &a.root->transform, {0, 1.0f, 0}, {0.8f, 2.0f, 0.8f});
  GameObject* blank = DropTarget(e, "Rod", &body->transform, {}, {0.3f, 0.3f, 0.3f});
  blank->name = "RodBlankDropTarget";
  auto* fit = blank->AddComponent<RodBlankVolume>();
  fit->equipment = eq;
  fit->fishing = a.root->GetComponent<FishingScript>();
  fit->Fit();
  blank->SetActive(true);  // shown and hidden with the body's volume
  return body;
}

}  // namespace

void Build(Engine& e, const LocationParts::Angler& a, GameObject* controlsCanvas, ActiveEqupment* eq) {
  if (!eq || !controlsCanvas) return;
  RegisterDrawerIcons();
  RegisterGroundbaitTemplates(e, eq->boatCursorTemplate);
  PhysicsWorld& physics = e.System<PhysicsWorld>();
  for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerCollision(kDropLayer, layer);

  // Its own canvas over the controls, scaled like them.
  GameObject* canvasGo = CreateCanvas(e, "EquipmentUI", 3);
  OrientHudCanvas(canvasGo);
  Transform* root = &canvasGo->transform;
  canvasGo->AddComponent<DrawerIcons>();
  auto* drawer = canvasGo->AddComponent<EquipmentDrawer>();
  drawer->activeEqupment = eq;
  drawer->fishingScript = a.root->GetComponent<FishingScript>();
  drawer->floatPointRope = a.floatPoint;
  drawer->lurePointRope = a.lureHolder;
  drawer->baitObject = a.bait;

  // ---- side panels: tackle in a row at the bottom (landscape) or a column down the right
  // edge (portrait); boat, sonar and groundbait at the top right or down the left edge.
  const RectPose whole = RectPose::Stretch({0, 0}, {1, 1});
  GameObject* left = SlidingNode(e, "LeftPanel", root, whole, whole, {0, -160}, {160, 0});
  GameObject* right = SlidingNode(e, "RightPanel", root, whole, whole, {0, 160}, {-160, 0});
  for (int i = 0; i < 6; ++i)
    SideButton(e, &left->transform, kLeft[i], RectPose::At({0.5f, 0}, {0.5f, 0.5f}, {-250.0f + 100.0f * i, 60}, {86, 86}),
               RectPose::At({1, 1}, {0.5f, 0.5f}, {-56, -270.0f - 92.0f * i}, {84, 84}), drawer, eq, true);
  for (int i = 0; i < 3; ++i)
    SideButton(e, &right->transform, kRight[i], RectPose::At({1, 1}, {0.5f, 0.5f}, {-170.0f - 98.0f * i, -62}, {86, 86}),
               RectPose::At({0, 1}, {0.5f, 0.5f}, {56, -110.0f - 92.0f * i}, {84, 84}), drawer, eq, false);
  drawer->leftPanel = left;
  drawer->rightPanel = right;

  // ---- the list: above the tackle row, or across the bottom of a tall screen
  RectPose listLand = RectPose::At({0, 0}, {0, 0}, {16, 116}, {480, 180});
  RectPose listPort = RectPose::Stretch({0, 0}, {1, 0}, {10, 10}, {10, -210});
  listPort.pivot = {0.5f, 0};
  listPort.position = {0, 10};
  listPort.size = {-20, 200};
  GameObject* down = SlidingNode(e, "DownPanel", root, listLand, listPort, {0, -120}, {0, -240});
  PaintPanel(down, "DrawerListPanel");
  Transform* dt = &down->transform;
  drawer->listTitle = Label(e, "Title", dt, RectPose::Stretch({0, 1}, {1, 1}, {18, -44}, {70, 6}), "", 24,
                            TextAnchor::MiddleLeft, false, true, Palette::gold);
  Ref<EquipmentDrawer> ref(drawer);
  MakeButton(e, "DrawerCloseBtn", dt, RectPose::At({1, 1}, {1, 1}, {-8, -8}, {48, 48}),
             ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 12), "X", false, 26, [ref] {
               if (ref) ref->DownPanelClose();
             });
  GameObject* view = Node(e, "View", dt, RectPose::Stretch({0, 0}, {1, 1}, {12, 10}, {12, 50}));
  view->AddComponent<Image>()->color = Color(0, 0, 0, 0.12f);
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->vertical = false;
  GameObject* items = Node(e, "Items", &view->transform, RectPose::Stretch({0, 0}, {0, 1}));
  RectTransform* irt = GetRect(items);
  irt->pivot = {0, 0.5f};
  irt->sizeDelta = {8, 0};
  irt->SetAnchoredPosition({0, 0});
  auto* row = items->AddComponent<HorizontalLayoutGroup>();
  row->spacing = drawer->cellSpacing;
  row->padding = {6, 6, 4, 4};
  row->childAlignment = TextAnchor::MiddleLeft;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  scroll->content = irt;
  scroll->viewport = GetRect(view);
  drawer->panel = items;
  drawer->scrollRect = scroll;
  drawer->cellWidth = kCell;
  drawer->emptyListText = Label(e, "EmptyText", &view->transform, RectPose::Stretch({0, 0}, {1, 1}, {12, 4}, {12, 4}),
                                "DRAWER_EMPTY", 22, TextAnchor::MiddleCenter, true, false, Palette::dimText)
                              ->gameObject();
  drawer->emptyListText->SetActive(false);
  drawer->downPanel = down;

  // ---- the info panel: name, the draggable icon, description and what to do with it
  RectPose infoLand = RectPose::At({1, 0.5f}, {1, 0.5f}, {-16, 10}, {300, 360});
  RectPose infoPort = RectPose::At({0, 0}, {0, 0}, {12, 222}, {440, 212});
  GameObject* info = SlidingNode(e, "InfoPanel", root, infoLand, infoPort, {90, 0}, {0, -60});
  PaintPanel(info, "DrawerInfoPanel");
  Transform* it = &info->transform;
  auto orient = [&](GameObject* go, const RectPose& land, const RectPose& port) {
    PoseFor(land, port).ApplyTo(*GetRect(go));
    Orient(go, land, port);
  };
  drawer->infoPanelName = Label(e, "ItemName", it, RectPose::Stretch({0, 1}, {1, 1}, {14, -54}, {14, 10}), "Item name", 26,
                                TextAnchor::MiddleCenter, false, true);
  orient(drawer->infoPanelName->gameObject(), RectPose::Stretch({0, 1}, {1, 1}, {14, -54}, {14, 10}),
         RectPose::Stretch({0, 1}, {1, 1}, {160, -52}, {14, 10}));
  GameObject* slot = Node(e, "ItemPanel", it, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -126}, {130, 130}));
  orient(slot, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -126}, {130, 130}),
         RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {80, 8}, {124, 124}));
  drawer->itemPanel = slot;
  drawer->infoPanelDescription = Label(e, "ItemDescription", it, RectPose::Stretch({0, 0}, {1, 1}, {16, 56}, {16, 196}),
                                       "Item Description", 19, TextAnchor::UpperCenter, false, false, Palette::dimText);
  orient(drawer->infoPanelDescription->gameObject(), RectPose::Stretch({0, 0}, {1, 1}, {16, 56}, {16, 196}),
         RectPose::Stretch({0, 0}, {1, 1}, {160, 52}, {14, 58}));
  drawer->infoPanelDescription->horizontalOverflow = HorizontalWrapMode::Wrap;
  drawer->infoPanelHint = Label(e, "Hint", it, RectPose::Stretch({0, 0}, {1, 0}, {12, 10}, {12, -50}), "", 18,
                                TextAnchor::MiddleCenter, false, true, Palette::gold);
  orient(drawer->infoPanelHint->gameObject(), RectPose::Stretch({0, 0}, {1, 0}, {12, 10}, {12, -50}),
         RectPose::Stretch({0, 0}, {1, 0}, {14, 8}, {14, -46}));
  drawer->infoPanelHint->horizontalOverflow = HorizontalWrapMode::Wrap;
  drawer->infoPanel = info;
  // Landscape: the list beside the angler on the side of the panel that opened it and the
  // info panel at the far edge; portrait: the list across the bottom and the card above it.
  Ref<GameObject> infoRef(info), downRef(down);
  Ref<HandedLayout> hand(canvasGo->GetComponent<HandedLayout>());
  drawer->panelsPlacer = [infoRef, downRef, infoLand, infoPort, listLand, listPort, hand](bool fromLeft) {
    if (!infoRef || !downRef) return;
    // Placed as for the right hand, then seen in the mirror for the left.
    const bool mirrored = hand && hand->mirrored();
    auto seen = [mirrored](const RectPose& p) { return mirrored ? HandedMirror::Mirrored(p) : p; };
    RectPose land = infoLand, list = listLand;
    if (!fromLeft) {
      land.anchorMin = land.anchorMax = {0, 0.5f};
      land.pivot = {0, 0.5f};
      land.position = {16, 10};
    }
    list.anchorMin = list.anchorMax = {fromLeft ? 0.0f : 1.0f, 0};
    list.pivot = {fromLeft ? 0.0f : 1.0f, 0};
    list.position = {fromLeft ? 16.0f : -16.0f, 116};
    struct Panel {
      GameObject* go;
      RectPose land, port;
    } panels[] = {{infoRef.get(), seen(land), seen(infoPort)}, {downRef.get(), seen(list), seen(listPort)}};
    for (Panel& p : panels) {
      if (auto* o = p.go->GetComponent<OrientationLayout>()) o->landscape = p.land;
      PoseFor(p.land, p.port).ApplyTo(*GetRect(p.go));
      if (ViewSlide* s = p.go->GetComponent<ViewSlide>()) {
        s->shownLandscape = p.land.position;
        s->Pose(s->shown());
      }
    }
    if (ViewSlide* s = infoRef->GetComponent<ViewSlide>())
      s->hiddenOffsetLandscape = {(fromLeft ? 90.0f : -90.0f) * (mirrored ? -1.0f : 1.0f), 0};
  };

  if (!e.HasTemplate(drawer->itemButtonTemplate)) e.RegisterTemplate(drawer->itemButtonTemplate, ItemButton);
  if (!e.HasTemplate(drawer->dragIconTemplate)) e.RegisterTemplate(drawer->dragIconTemplate, DragIcon);

  // ---- the close look: a point in front of the camera, nearer for hooks
  if (a.mainCamera) {
    GameObject* look = e.CreateGameObject("ChangePoint", &a.mainCamera->transform);
    look->transform.localPosition = {0, 0.02f, 0.55f};
    drawer->ChangePoint = look;
    drawer->hookChoosePointPosition = {0, 0.01f, 0.32f};
    drawer->viewLineDiameter = 0.004f;  // a little thicker than at rest, so it reads as a line this near the camera
  }
  drawer->gameObject()->AddComponent<HintAsideWhileListOpen>()->drawer = drawer;
  if (a.line) {
    auto* look = a.line->AddComponent<CloseLookLine>();
    look->drawer = drawer;
    if (auto* lr = a.line->GetComponent<LineRenderer>()) look->restWidth = lr->width;
  }

  // ---- drop volumes on the tackle
  drawer->dropTargets["Rod"] = RodVolume(e, a, eq);
  drawer->dropTargets["Reel"] = DropTarget(e, "Reel", &a.reel->transform, {}, {0.6f, 0.6f, 0.6f});
  drawer->dropTargets["Float"] = DropTarget(e, "Float", &a.floatPoint->transform, {}, {0.18f, 0.22f, 0.18f});
  drawer->dropTargets["Hook"] = DropTarget(e, "Hook", &a.lureHolder->transform, {}, {0.12f, 0.12f, 0.12f});
  drawer->dropTargets["Bait"] = DropTarget(e, "Bait", &a.lureHolder->transform, {}, {0.18f, 0.18f, 0.18f});

  // ---- the groundbait thrower on the angler
  auto* gb = a.root->AddComponent<GroundbaitsController>();
  gb->fishingScript = a.root->GetComponent<FishingScript>();
  gb->activeEqupment = eq;
  BuildThrowers(e, a.root, gb);
  GameObject* throwSound = e.CreateGameObject("GroundbaitThrowSound", &a.root->transform);
  auto* src = throwSound->AddComponent<AudioSource>();
  src->clip = LocationSounds::Get("rod_swish");
  gb->throwSound = src;
  drawer->groundbaits = gb;
}

}  // namespace LocationDrawer
