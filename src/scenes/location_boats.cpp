#include "scenes/location_boats.h"

#include "art/art_library.h"
#include "art/mesh_builder.h"
#include "boats/boat_templates.h"
#include "fishing/active_equpment.h"
#include "fishing/fishing_script.h"
#include "fishing/sonar_display.h"
#include "fishing/sonar_fish.h"
#include "fishing/sonar_script.h"
#include "platform/physics.h"
#include "scenes/boat_wake.h"
#include "scenes/location_meshes.h"
#include "scenes/location_scene.h"
#include "scenes/location_sounds.h"
#include "scenes/menu_widgets.h"

namespace LocationBoats {
namespace {

using namespace MenuWidgets;

const Color kSonarGreen(0.35f, 1.0f, 0.6f, 1);

GameObject* Ring(Engine& e, const char* name, Color c, float scale) {
  GameObject* go = e.CreateGameObject(name);
  GameObject* ring = e.CreateGameObject("Ring", &go->transform);
  ring->transform.localPosition = {0, 0.02f, 0};
  ring->transform.localScale = {scale, 1, scale};
  LocationMeshes::Draw(ring, LocationMeshes::Disc(0.75f, c), LocationMeshes::Material(ShaderKind::Unlit, c));
  return go;
}

void RegisterTemplates(Engine& e) {
  BoatTemplates::Register(e, [](const std::string& name) { return LocationSounds::Get(name); });
  if (!e.HasTemplate("BoatCursor"))
    e.RegisterTemplate("BoatCursor", [](Engine& en) { return Ring(en, "BoatCursor", Color(1.0f, 0.6f, 0.2f), 1.6f); });
  if (!e.HasTemplate("SonarCurrsor"))
    e.RegisterTemplate("SonarCurrsor", [](Engine& en) { return Ring(en, "SonarCurrsor", kSonarGreen, 0.9f); });
  // The sonars in the hand, one per catalog entry, with a box that takes a touch.
  for (int id = 0; id < 3; ++id) {
    std::string name = "sonar_" + std::to_string(id);
    if (e.HasTemplate(name)) continue;
    e.RegisterTemplate(name, [id, name](Engine& en) {
      GameObject* go = SpawnModel(en, ArtLibrary::ItemModel("Sonar", id));
      go->name = name;
      go->tag = "Sonar";
      auto* box = go->AddComponent<BoxCollider>();
      box->isTrigger = true;
      box->size = {0.16f, 0.16f, 0.06f};
      box->center = {0, 0.04f, 0};
      return go;
    });
  }
  if (!e.HasTemplate("SonarFish")) {
    e.RegisterTemplate("SonarFish", [](Engine& en) {
      GameObject* go = Node(en, "SonarFish", nullptr, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 80}));
      auto* fish = go->AddComponent<SonarFish>();
      Image* pic = Picture(en, "FishObject", &go->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 80}), "");
      pic->raycastTarget = false;
      fish->fishObject = pic->gameObject();
      fish->fishText = Label(en, "FishText", &go->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0}, {0, 24}, {200, 52}), "", 20,
                             TextAnchor::LowerCenter, false, true, kSonarGreen);
      fish->fishText->raycastTarget = false;
      return go;
    });
  }
}

// The panel that offers to go ashore when the boat touches the shore.
GameObject* ExitPanel(Engine& e, Transform* root, ActiveEqupment* eq) {
  // Above the angler in landscape; over the water between him and the joystick on a tall screen.
  const RectPose land = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -120}, {460, 150});
  const RectPose port = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 300}, {500, 160});
  Image* panel = Panel(e, "ExitFromBoatPanel", root, PoseFor(land, port), DarkPanel());
  GameObject* go = panel->gameObject();
  Orient(go, land, port);
  Transform* t = &go->transform;
  Label(e, "Text", t, RectPose::Stretch({0, 0.55f}, {1, 1}, {16, 0}, {16, 8}), "BOAT_AT_SHORE", 28, TextAnchor::MiddleCenter, true, true);
  Ref<ActiveEqupment> ref = eq;
  MakeButton(e, "ExitBoatBtn", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 14}, {300, 64}), GreenButton(), "BTN_LEAVE_BOAT", true, 28,
             [ref] {
               if (ref) ref->ExitBoat();
             });
  go->SetActive(false);
  return go;
}

// The sonar's screen: a dark display with depth lines, the searching caption and the fish.
SonarDisplay* SonarScreen(Engine& e, Transform* root, SonarScript* sonar) {
  const RectPose land = RectPose::At({1, 1}, {1, 1}, {-130, -20}, {400, 260});
  // Left of the tackle buttons that run down the right edge of a tall screen.
  const RectPose port = RectPose::At({0, 1}, {0, 1}, {12, -70}, {440, 290});
  UiArt::PanelStyle style = DarkPanel(20);
  style.border = Color(0.35f, 1.0f, 0.6f, 0.55f);
  Image* frame = Panel(e, "SonarScreenPanel", root, PoseFor(land, port), style);
  GameObject* panel = frame->gameObject();
  Orient(panel, land, port);
  Ref<SonarScript> ref = sonar;
  // Touching the sonar's screen puts the sonar away.
  panel->AddComponent<Button>()->onClick.AddListener([ref] {
    if (ref) ref->HideSonar();
  });
  Transform* t = &panel->transform;
  GameObject* screen = Node(e, "SonarScren", t, RectPose::Stretch({0, 0}, {1, 1}, {14, 14}, {14, 14}));
  auto* bg = screen->AddComponent<Image>();
  bg->color = Color(0.02f, 0.12f, 0.14f, 0.95f);
  bg->raycastTarget = false;
  // Depth rings of the echo, faint lines across the screen.
  for (int i = 1; i <= 3; ++i) {
    GameObject* line = Node(e, "DepthLine", &screen->transform, RectPose::Stretch({0, i * 0.25f}, {1, i * 0.25f}, {6, -1}, {6, -1}));
    auto* img = line->AddComponent<Image>();
    img->color = Color(0.35f, 1.0f, 0.6f, 0.18f);
    img->raycastTarget = false;
  }
  GameObject* caption = Node(e, "SearchText", &screen->transform, RectPose::Stretch({0, 0}, {1, 1}));
  auto captionLine = [&](const char* name, const char* key) {
    Text* t = Label(e, name, &caption->transform, RectPose::Stretch({0, 0}, {1, 1}, {10, 0}, {10, 0}), key, 26,
                    TextAnchor::MiddleCenter, true, true, kSonarGreen);
    t->raycastTarget = false;
    return t->gameObject();
  };
  auto* display = panel->AddComponent<SonarDisplay>();
  display->sonarScren = screen;
  display->searchText = caption;
  display->searchingLabel = captionLine("Searching", "SONAR_SEARCHING");
  display->hintLabel = captionLine("TouchWater", "SONAR_TOUCH_WATER");
  panel->SetActive(false);
  return display;
}

// The hand that holds the sonar, low on the right of the view.
GameObject* SonarHand(Engine& e, GameObject* camera) {
  GameObject* hand = e.CreateGameObject("SonarHand", camera ? &camera->transform : nullptr);
  // Low in the view, right of the angler; nearer the middle on a narrow screen.
  hand->transform.localPosition = ScreenIsPortrait() ? Vec3(0.02f, -0.3f, 0.9f) : Vec3(0.17f, -0.15f, 0.45f);
  // Its screen turned up toward the eye.
  hand->transform.localRotation = Quat::Euler(-30, 168, 0);
  GameObject* palm = e.CreateGameObject("Palm", &hand->transform);
  Mesh m = MeshBuilder::Capsule(0.035f, 0.14f, 10, Color(0.9f, 0.72f, 0.58f, 1));
  MeshBuilder::Finish(m);
  LocationMeshes::Draw(palm, std::make_shared<Mesh>(std::move(m)), LocationMeshes::Material(ShaderKind::Lit));
  palm->transform.localPosition = {0.02f, -0.02f, -0.02f};
  palm->transform.localRotation = Quat::Euler(0, 0, 80);
  GameObject* container = e.CreateGameObject("SonarContainer", &hand->transform);
  container->transform.localPosition = {0, 0.0f, 0.0f};
  hand->SetActive(false);
  return hand;
}

// The yacht's speed display, shown while a yacht is on the water.
void YachtSpeedPlate(Engine& e, Transform* root) {
  const RectPose land = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -150}, {200, 56});
  const RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -200}, {220, 60});
  Image* plate = Panel(e, "YachtSpeedPlate", root, PoseFor(land, port), DarkPanel(16));
  plate->raycastTarget = false;
  Orient(plate->gameObject(), land, port);
  Text* t = Label(e, "YachtSpeedText", &plate->transform(), RectPose::Stretch({0, 0}, {1, 1}), "0.0 kt", 30,
                  TextAnchor::MiddleCenter, false, true, Palette::gold);
  t->raycastTarget = false;
  plate->gameObject()->SetActive(false);
}

}  // namespace

void Build(Engine& e, const Parts& p) {
  RegisterTemplates(e);
  PhysicsWorld& physics = e.System<PhysicsWorld>();
  // A boat floats over the underwater wall and does not knock the tackle about.
  physics.IgnoreLayerCollision(BoatTemplates::kLayer, LocationScene::kWaterWallLayer);
  physics.IgnoreLayerCollision(BoatTemplates::kLayer, LocationScene::kTackleLayer);
  if (p.fishing) e.CreateGameObject("BoatWake")->AddComponent<BoatWake>()->fishing = p.fishing;
  if (!p.equipment || !p.canvas) return;
  ActiveEqupment* eq = p.equipment;
  eq->ExitFromBoatPanel = ExitPanel(e, &p.canvas->transform, eq);
  YachtSpeedPlate(e, &p.canvas->transform);

  GameObject* hand = SonarHand(e, p.mainCamera);
  auto* sonar = hand->AddComponent<SonarScript>();
  sonar->sonarContainer = hand->transform.Find("SonarContainer")->gameObject();
  sonar->fishingScript = p.fishing;
  sonar->activeEqupment = eq;
  eq->sonarHand = hand;
  eq->sonarContainer = sonar->sonarContainer;
  SonarDisplay* display = SonarScreen(e, &p.canvas->transform, sonar);
  display->activeEqupment = eq;
  sonar->display = display;
  sonar->displayPanel = display->gameObject();
}

}  // namespace LocationBoats
