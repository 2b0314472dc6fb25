#include "scenes/tutorial_scene.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "art/pointer_hand_art.h"
#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "core/content_files.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "scenes/location_ground.h"
#include "scenes/location_meshes.h"
#include "scenes/location_scene.h"
#include "scenes/menu_widgets.h"
#include "shell/loading_animation.h"
#include "shell/pointer_hand.h"
#include "shell/tutorial_manager.h"
#include "shop/equipment_drawer.h"

using namespace MenuWidgets;

namespace {

constexpr int kChapters = 16;
constexpr int kBannerChapters = 13;  // chapters 1 ... 13 have a task to do

GameObject* Child(GameObject* parent, const std::string& path) {
  if (!parent) return nullptr;
  Transform* t = parent->transform.Find(path);
  return t ? t->gameObject() : nullptr;
}

bool IsModal(int chapter) {
  return chapter == static_cast<int>(TutorialState::Start) || chapter == static_cast<int>(TutorialState::Done) ||
         chapter == static_cast<int>(TutorialState::Exit);
}

// ---- the marker: a glowing ring where the angler is to stand, with an arrow over it

AnimatorControllerPtr MarkerController() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "MarkerPulse";
    clip->length = 1.6f;
    clip->sample = [](GameObject& go, float t, float) {
      float wave = std::sin(t * 2 * Mathf::PI);
      if (Transform* ring = go.transform.Find("Ring")) {
        float s = 1.0f + 0.08f * wave;
        ring->localScale = {s, 1, s};
      }
      if (Transform* arrow = go.transform.Find("Arrow")) {
        arrow->localPosition = {0, 1.9f + 0.25f * wave, 0};
        arrow->SetLocalEulerAngles({0, t * 360.0f, 0});
      }
    };
    c->AddState("Pulse", clip);
    return AnimatorControllerPtr(c);
  }();
  return shared;
}

GameObject* BuildMarker(Engine& e, const LocationGround& ground, Vec3 standAt, Vec3 cameraOffset) {
  // The walk is done when the camera (behind the angler) reaches the marker object, so the
  // object sits where the camera will be and its ring where the angler then stands.
  GameObject* marker = e.CreateGameObject("WalkingTarget");
  marker->transform.SetPosition(standAt + cameraOffset);
  GameObject* look = e.CreateGameObject("Look", &marker->transform);
  look->transform.SetPosition({standAt.x, ground.HeightAt(standAt.x, standAt.z) + 0.04f, standAt.z});
  const Color gold(1.0f, 0.82f, 0.25f, 0.9f);
  GameObject* ring = e.CreateGameObject("Ring", &look->transform);
  LocationMeshes::Draw(ring, LocationMeshes::Disc(0.72f, gold, 40),
                       LocationMeshes::Material(ShaderKind::Unlit, Color(1, 1, 1, 0.9f), true));
  ring->transform.localScale = {0.8f, 1, 0.8f};
  GameObject* glow = e.CreateGameObject("Glow", &ring->transform);
  glow->transform.localPosition = {0, -0.01f, 0};
  LocationMeshes::Draw(glow, LocationMeshes::Disc(0, Color(1.0f, 0.9f, 0.45f, 0.28f), 40),
                       LocationMeshes::Material(ShaderKind::Unlit, Color(1, 1, 1, 1), true));
  // A chevron pointing down at the ring, turning slowly.
  GameObject* arrow = e.CreateGameObject("Arrow", &look->transform);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* bar = e.CreateGameObject("Bar", &arrow->transform);
    bar->transform.localPosition = {0.12f * side, 0.14f, 0};
    bar->transform.SetLocalEulerAngles({0, 0, -40.0f * side});
    LocationMeshes::Draw(bar, LocationMeshes::Box({0.1f, 0.42f, 0.1f}, gold), LocationMeshes::Material(ShaderKind::Unlit));
  }
  look->AddComponent<Animator>()->SetController(MarkerController());
  marker->SetActive(false);
  return marker;
}

GameObject* ThrowPoint(Engine& e, const std::string& name, Vec2 at, float waterLevel) {
  GameObject* go = e.CreateGameObject(name);
  go->transform.SetPosition({at.x, waterLevel, at.y});
  return go;
}

// ---- the interface

GameObject* BuildHand(Engine& e, Transform* parent) {
  PointerHandArt::RegisterSprites();
  GameObject* carrier = CreateUiObject(e, "PointerHand", parent);
  GetRect(carrier)->sizeDelta = {8, 8};
  GameObject* pointer = CreateUiObject(e, "Pointer", &carrier->transform);
  RectTransform* prt = GetRect(pointer);
  prt->sizeDelta = {92, 104};
  prt->pivot = {PointerHandArt::kTipX, PointerHandArt::kTipY};
  GameObject* ripple = CreateUiObject(e, PointerHandArt::kRippleName, &pointer->transform);
  RectTransform* rrt = GetRect(ripple);
  rrt->anchorMin = rrt->anchorMax = {PointerHandArt::kTipX, PointerHandArt::kTipY};
  rrt->sizeDelta = {84, 84};
  auto* ring = ripple->AddComponent<Image>();
  ring->SetSprite(PointerHandArt::kRippleSprite);
  ring->color = Color(1.0f, 0.95f, 0.6f, 0);
  ring->raycastTarget = false;
  auto* img = pointer->AddComponent<Image>();
  img->SetSprite(PointerHandArt::kHandSprite);
  img->raycastTarget = false;  // the hand never takes a touch meant for the control under it
  pointer->AddComponent<Animator>()->SetController(PointerHandArt::Controller());
  auto* hand = carrier->AddComponent<PointerHand>();
  hand->pointer = pointer;
  hand->Starttransform = parent->gameObject();
  pointer->SetActive(false);
  return carrier;
}

// A full-screen card for the chapters with nothing to do but read: welcome and farewell.
GameObject* ModalPanel(Engine& e, Transform* root, int chapter, Ref<TutorialManager> manager) {
  GameObject* panel = Node(e, "TutorialPanel_" + std::to_string(chapter), root, RectPose::Stretch({0, 0}, {1, 1}));
  panel->AddComponent<Image>()->color = Color(0.01f, 0.03f, 0.06f, 0.45f);  // holds back taps on the game
  RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 340});
  RectPose port = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {540, 440});
  UiArt::PanelStyle style = PopupPanel();
  Image* card = OrientedPanel(e, "Card", &panel->transform, land, port, style);
  Transform* t = &card->gameObject()->transform;
  Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {30, -70}, {30, 16}), "TUTORIAL_TITLE", 34,
        TextAnchor::MiddleCenter, true, true, Palette::gold);
  const bool reward = chapter == static_cast<int>(TutorialState::Done);
  Text* body = Label(e, "Text", t, RectPose::Stretch({0, 0}, {1, 1}, {34, reward ? 160.0f : 112.0f}, {34, 80}),
                     "TUTORIAL_" + std::to_string(chapter), 27, TextAnchor::MiddleCenter, true, false);
  body->horizontalOverflow = HorizontalWrapMode::Wrap;
  if (reward) {
    GameObject* prize = Node(e, "Reward", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 104}, {220, 52}));
    Picture(e, "Coin", &prize->transform, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {46, 46}), "coin");
    Label(e, "Amount", &prize->transform, RectPose::Stretch({0, 0}, {1, 1}, {66, 0}, {0, 0}), "+500", 36,
          TextAnchor::MiddleLeft, false, true, Palette::gold);
  }
  MakeButton(e, "ContinueButton", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 22}, {280, 72}), GreenButton(),
             "TUTORIAL_CONTINUE", true, 30, [manager] {
               if (manager) manager->NextChapter();
             });
  panel->SetActive(false);
  return panel;
}

// A banner with the task of a chapter, clear of the controls: in landscape at the left between
// the inset view of the float and the reel handle's drag lever; in portrait between the two
// button columns, at the top or in the middle.
// Keeps a task panel clear of what the player must see or press meanwhile: the fish panel
// with its Keep and Release buttons, and a record notice that comes up over the view. The
// panel moves down (or up, where down would leave the screen) just far enough, and goes back
// to its own place once they are gone.
class ClearOfWidgets : public Behaviour {
 public:
  Ref<GameObject> fishPanel;
  std::string noticePath = "Canvas/FishRecordPanel";
  float margin = 10;  // screen pixels between the panel and what it keeps clear of

  void LateUpdate() override {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (rt->anchoredPosition() != placed_) base_ = rt->anchoredPosition();  // laid out anew (a turn of the screen)
    const Rect now = rt->screenRect();
    const float scale = rt->size().y > 0 ? now.height / rt->size().y : 1.0f;
    // Where the panel stands without any shift.
    Rect home = now;
    home.y -= (rt->anchoredPosition().y - base_.y) * scale;
    float shift = 0;
    for (GameObject* go : {fishPanel.get(), engine().Find(noticePath)}) {
      if (!go || !go->activeInHierarchy() || go == gameObject()) continue;
      RectTransform* other = go->GetComponent<RectTransform>();
      if (!other) continue;
      Rect o = other->screenRect();
      Rect at = home;
      at.y += shift;
      const bool overlaps = at.x < o.x + o.width + margin && o.x < at.x + at.width + margin &&
                            at.y < o.y + o.height + margin && o.y < at.y + at.height + margin;
      if (!overlaps) continue;
      const float down = (o.y - margin) - (at.y + at.height);  // its top under the widget
      const float up = (o.y + o.height + margin) - at.y;       // its bottom over the widget
      const bool downFits = at.y + down >= 0;
      const bool upFits = at.y + at.height + up <= static_cast<float>(Camera::screenHeight());
      shift += downFits && (!upFits || -down <= up) ? down : up;
    }
    placed_ = base_ + Vec2(0, shift / scale);
    if (rt->anchoredPosition() != placed_) rt->SetAnchoredPosition(placed_);
  }

 private:
  Vec2 base_;
  Vec2 placed_{1e9f, 1e9f};
};

GameObject* TaskPanel(Engine& e, Transform* root, int chapter) {
  RectPose land = RectPose::At({0, 0}, {0, 0}, {14, 312}, {450, 116});
  RectPose port = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 456}, {360, 176});
  // Where the task's own target sits in the middle of a tall screen (the marker, the casts,
  // the keepnet list, the tackle brought close to change the bait) the task goes on top; while
  // a fish is on or shown, the top belongs to the inset view and the fish panel.
  using S = TutorialState;
  const S c = static_cast<S>(chapter);
  if (c == S::Walking || c == S::Throwing || c == S::RemoveFishNet || c == S::CloseNet || c == S::ChangeBait ||
      c == S::ThrowingSpinn)
    port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -120}, {360, 176});
  UiArt::PanelStyle style = DarkPanel(20);
  style.border = {1.0f, 0.84f, 0.36f, 0.6f};
  style.borderWidth = 3;
  Image* bg = OrientedPanel(e, "TutorialPanel_" + std::to_string(chapter), root, land, port, style);
  bg->raycastTarget = false;
  GameObject* panel = bg->gameObject();
  Transform* t = &panel->transform;
  Image* badge = Picture(e, "Step", t, RectPose::At({0, 1}, {0.5f, 0.5f}, {40, -38}, {52, 52}), "circle", false);
  badge->color = Palette::gold;
  badge->raycastTarget = false;
  Label(e, "Number", &badge->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}),
        std::to_string(chapter) + "/" + std::to_string(kBannerChapters), 17, TextAnchor::MiddleCenter, false, true,
        Color(0.2f, 0.12f, 0.02f, 1));
  Text* body = Label(e, "Text", t, RectPose::Stretch({0, 0}, {1, 1}, {76, 10}, {14, 10}), "TUTORIAL_" + std::to_string(chapter),
                     23, TextAnchor::MiddleLeft, true, false);
  body->horizontalOverflow = HorizontalWrapMode::Wrap;
  panel->SetActive(false);
  return panel;
}

GameObject* LoadingCover(Engine& e) {
  GameObject* canvas = CreateCanvas(e, "TutorialLoading", 50);
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
  GameObject* cover = Node(e, "Cover", &canvas->transform, RectPose::Stretch({0, 0}, {1, 1}));
  cover->AddComponent<Image>()->color = Color(0.03f, 0.07f, 0.12f, 1);
  GameObject* spin = Node(e, "Spinner", &cover->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {90, 90}));
  Image* ring = spin->AddComponent<Image>();
  ring->sprite = SpriteFromTexture("tutorial_loading_ring", UiArt::RingIcon());
  ring->color = Palette::gold;
  ring->raycastTarget = false;
  cover->AddComponent<LoadingAnimation>()->OuterCircle = spin;
  Label(e, "LoadingText", &cover->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {500, 50}), "LOADING", 32,
        TextAnchor::MiddleCenter, true, true);
  cover->SetActive(false);
  return cover;
}

Vec2 ReadPoint(const nlohmann::json& j, const char* key, Vec2 def, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    if (error.empty()) error = std::string("tutorial.") + key + ": expected 2 numbers";
    return def;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

namespace TutorialScene {

std::string DefaultFile() { return ContentFiles::Folder() + "/" + kFile; }

bool Load(const std::string& file, LocationDescription& d, TutorialPlaces& places, std::string& error) {
  if (!LocationDescriptions::LoadFile(file, d, error)) return false;
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  auto it = j.find("tutorial");
  if (it == j.end() || !it->is_object()) {
    error = "tutorial: missing the marker and cast points";
    return false;
  }
  places.marker = ReadPoint(*it, "marker", places.marker, error);
  places.throwPointFloat = ReadPoint(*it, "throwPointFloat", places.throwPointFloat, error);
  places.throwPointSpinn = ReadPoint(*it, "throwPointSpinn", places.throwPointSpinn, error);
  return error.empty();
}

void Build(Engine& e, const LocationDescription& d, const TutorialPlaces& places) {
  e.BeginBuild();
  LocationScene::Build(e, d);
  LocationObjects o = LocationObjects::Find(e);
  LocationGround ground(d);

  GameObject* go = e.CreateGameObject("TutorialManager");
  auto* tm = go->AddComponent<TutorialManager>();
  Ref<TutorialManager> ref(tm);

  // The marker and the casts, in the world.
  Vec3 stand{places.marker.x, 0, places.marker.y};
  Vec3 cameraOffset{};
  if (o.angler && o.mainCamera) {
    cameraOffset = o.mainCamera->transform.position() - o.angler->transform.position();
    cameraOffset.y = 0;
  }
  tm->walkingTarget = BuildMarker(e, ground, stand, cameraOffset);
  tm->throwPointFloat = ThrowPoint(e, "ThrowPointFloat", places.throwPointFloat, d.waterLevel);
  tm->throwPointSpinn = ThrowPoint(e, "ThrowPointSpinn", places.throwPointSpinn, d.waterLevel);

  // The controls the hand points at.
  if (o.fishManager) tm->fishInfoPanel = o.fishManager->FishInfoUI;
  tm->keepFishButton = Child(tm->fishInfoPanel.get(), "KeepFishBtn");
  tm->wheel = e.FindObjectOfType<SteeringWheel>(true);
  if (auto* eq = e.FindObjectOfType<ActiveEqupment>(true)) {
    tm->netButton = eq->fishNetButton;
    tm->netButtonClose = Child(eq->fishNetPanel.get(), "CloseFishNetBtn");
  }
  if (auto* drawer = e.FindObjectOfType<EquipmentDrawer>(true)) {
    tm->baitButton = Child(drawer->leftPanel.get(), "BaitBtn");
    tm->ItemDragButton = drawer->itemPanel;
    tm->downpanelButtonClose = Child(drawer->downPanel.get(), "DrawerCloseBtn");
  }

  // The panels, on their own canvas between the equipment drawer and the pop-ups.
  GameObject* canvasGo = CreateCanvas(e, "TutorialUI", 4);
  OrientHudCanvas(canvasGo);
  for (int n = 0; n < kChapters; ++n) {
    tm->PanelInfoSteps.push_back(IsModal(n) ? ModalPanel(e, &canvasGo->transform, n, ref) : TaskPanel(e, &canvasGo->transform, n));
    if (!IsModal(n)) tm->PanelInfoSteps.back()->AddComponent<ClearOfWidgets>()->fishPanel = tm->fishInfoPanel;
  }

  // The hand rests on the pop-up canvas, over the panels.
  GameObject* overlay = e.Find("Canvas");
  tm->PointerHand = BuildHand(e, overlay ? &overlay->transform : &canvasGo->transform);
  tm->loadingPanel = LoadingCover(e);
  LocationScene::ApplyHandedLayout(e);
  e.EndBuild();
  Trace::Log("tutorial built");
}

std::string Register(Engine& engine, const std::string& file) {
  auto d = std::make_shared<LocationDescription>();
  auto places = std::make_shared<TutorialPlaces>();
  std::string error;
  if (!Load(file, *d, *places, error)) return file + ": " + error;
  LocationGround g(*d);
  std::vector<std::string> faults = LocationChecks::Check(*d, g);
  if (!faults.empty()) return file + ": " + faults.front();
  d->SceneName = kTutorialSceneName;
  engine.scenes().Register(kTutorialSceneName, -1, [d, places](Engine& e) { Build(e, *d, *places); });
  return "";
}

}  // namespace TutorialScene
