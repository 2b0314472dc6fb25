/*
 * Turns a location description into a playable scene and wires its parts together. Build makes the
 * world, the angler and the controls through LocationParts, adds the fishing components to the
 * angler's root, fills their links to one another, and then lets the landing, boat, drawer, quest,
 * record and tournament builders attach to the result. RegisterAll loads a folder of descriptions
 * and registers one scene for each, whose loader calls Build; CheckDescriptions runs the same
 * checks without an engine. LocationObjects::Find collects the main objects of a built scene
 * again, so it depends on the names given while building.
 */
#include "scenes/location_scene.h"

#include "scenes/contrast_outlines.h"
#include "scenes/handed_layout.h"

#include "core/pref_keys.h"
#include "fishing/active_equpment.h"
#include "fishing/aim_reach.h"
#include "fishing/fish_manager.h"
#include "fishing/fish_water_fx.h"
#include "fishing/fishing_script.h"
#include "fishing/level_manager.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/lure.h"
#include "fishing/raciczki_script.h"
#include "fishing/real.h"
#include "fishing/sound_player.h"
#include "fishing/water_fx_wave.h"
#include "fishing/weather_manager.h"
#include "online/fish_records.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "rewards/ads_controller.h"
#include "scenes/location_boats.h"
#include "scenes/location_drawer.h"
#include "scenes/location_landing.h"
#include "scenes/location_meshes.h"
#include "scenes/location_parts.h"
#include "scenes/location_quest.h"
#include "scenes/location_sounds.h"
#include "scenes/tournament_location.h"
#include "scenes/tutorial_scene.h"
#include "shell/language_manager.h"

namespace {

// Reuses the running game manager and makes one only when there is none, so opening a second
// location adds neither another manager nor another WeatherManager.
GameObject* EnsureGameManager(Engine& engine) {
  GameManager* gm = GameManager::Instance();
  if (!gm) gm = CreateGameManager(engine);
  GameObject* go = gm->gameObject();
  if (!go->GetComponent<WeatherManager>()) go->AddComponent<WeatherManager>();
  // A location opened directly (tests, --scene) still speaks the player's language.
  LanguageManager::Create(engine);
  return go;
}

// Copies the fish tables and hands over the sky list, the rain and the sun. It runs after
// BuildWorld because it takes the zone objects, the rain and the light from that result.
LevelManager* BuildLevelManager(Engine& engine, const LocationDescription& d, const LocationParts::World& w) {
  GameObject* go = engine.CreateGameObject("LevelManager");
  auto* lm = go->AddComponent<LevelManager>();
  for (const LocationFishEntry& f : d.normalFish) lm->normalFish.push_back({f.fishID, f.weight});
  // Zone i of the description belongs to zone object i, as BuildWorld makes them in that order;
  // the loop stops at the shorter of the two lists.
  for (size_t i = 0; i < d.fishZones.size() && i < w.zones.size(); ++i) {
    LevelManager::FishZones z;
    z.zoneObject = w.zones[i];
    for (const LocationFishEntry& f : d.fishZones[i].fish) z.fish.push_back({f.fishID, f.weight});
    lm->fishZones.push_back(z);
  }
  lm->WeatherSkyboxes = LocationParts::WeatherSkies();
  lm->rain = w.rain;
  lm->light_main = w.sun ? w.sun->GetComponent<Light>() : nullptr;
  return lm;
}

// The source sits on a child object of its own, so one root can carry several, each with its own
// clip and loop setting.
AudioSource* AddSource(GameObject* parent, const std::string& name, AudioClipPtr clip, bool loop) {
  GameObject* go = parent->engine().CreateGameObject(name, &parent->transform);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  s->loop = loop;
  return s;
}

// The reach ring (thin, so it reads as a limit line on the water) and the red out-of-reach
// marker, both hidden until the player aims.
AimReach* BuildAimReach(Engine& engine, GameObject* angler) {
  // The ring and the marker are objects of their own, not children of the angler, so they do not
  // turn or move with him by themselves; AimReach gets links to both.
  auto* reach = angler->AddComponent<AimReach>();
  GameObject* ring = engine.CreateGameObject("AimReachRing");
  LocationMeshes::Draw(ring, LocationMeshes::Disc(0.985f, Color(1, 1, 1, 1), 160),
                       LocationMeshes::Material(ShaderKind::Unlit, Color(1.0f, 0.92f, 0.55f, 0.85f), true));
  ring->SetActive(false);
  GameObject* mark = engine.CreateGameObject("AimLimitMarker");
  GameObject* disc = engine.CreateGameObject("Ring", &mark->transform);
  disc->transform.localScale = {0.6f, 1, 0.6f};
  LocationMeshes::Draw(disc, LocationMeshes::Disc(0.55f, Color(1, 1, 1, 1)),
                       LocationMeshes::Material(ShaderKind::Unlit, Color(1.0f, 0.2f, 0.15f, 1), true));
  GameObject* dot = engine.CreateGameObject("Dot", &mark->transform);
  dot->transform.localScale = {0.15f, 1, 0.15f};
  LocationMeshes::Draw(dot, LocationMeshes::Disc(0, Color(1, 1, 1, 1)),
                       LocationMeshes::Material(ShaderKind::Unlit, Color(1.0f, 0.2f, 0.15f, 1), true));
  mark->SetActive(false);
  reach->ring = ring;
  reach->limitMark = mark;
  return reach;
}

}  // namespace

namespace LocationScene {

// The catalog names a species' model "fish_<id>" unless its entry says otherwise.
std::string FishTemplateName(int speciesId) { return "fish_" + std::to_string(speciesId); }

void ApplyHandedLayout(Engine& engine) {
  // From the store: a location opened first is built before the profile is read.
  HandedLayout::ApplyAll(engine, engine.prefs().GetInt(PrefKey::LeftHanded, 0) == 1);
}

// The order matters throughout: templates and ground first, then the objects, then the components
// on the angler, then their links, and last the builders that use the finished links. Links are
// plain copies of pointers, so one copied before its source is filled stays empty.
void Build(Engine& engine, const LocationDescription& d) {
  RegisterTemplates(engine);
  LocationGround ground(d);
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  physics.IgnoreLayerCollision(kWaterWallLayer, kTackleLayer);

  // Objects and components made from here on still have empty links; the assignments below fill
  // them before EndBuild closes the build.
  engine.BeginBuild();
  EnsureGameManager(engine);
  LocationParts::World world = LocationParts::BuildWorld(engine, d, ground);
  LocationParts::Angler a = LocationParts::BuildAngler(engine, d, ground);
  LocationParts::Controls c = LocationParts::BuildControls(engine);
  LevelManager* level = BuildLevelManager(engine, d, world);

  GameObject* p = a.root;
  auto* fishing = p->AddComponent<FishingScript>();
  auto* fish = p->AddComponent<FishManager>();
  auto* equipment = p->AddComponent<ActiveEqupment>();
  // The controller is looked up at the moment of the request, not now, so it may appear later or
  // be absent; without one the request does nothing.
  equipment->requestInterstitial = [] {
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
  };
  auto* general = p->AddComponent<AudioSource>();
  auto* sound = p->AddComponent<SoundPlayer>();
  (void)general;
  // May be null when the model has no such component, hence the checks before its animator and its
  // link back are used.
  auto* racz = a.model->GetComponent<RaciczkiScript>();

  // A full push of the joystick swings the rod arm 40 degrees: to either end of its tilt
  // (-30 to 40 degrees) and well to either side (the sideways limit is 70).
  fishing->fishingHandSpeed = 40;
  // A full push walks at a person's pace, 1.4 m/s, and turns at about 110 degrees a second
  // (the component's own factors are a tenth of a metre and 450 degrees a second).
  fishing->WalkingSpeed = 1.4f;
  fishing->RotateSpeed = 1.2f;
  fishing->joystic = c.joystick;
  fishing->realUI = c.realUI;
  fishing->breakSlider = c.dragSlider;
  fishing->upperarmBone = a.upperArm;
  fishing->floatPointRope = a.floatPoint;
  fishing->lurePointContainer = a.lureHolder;
  fishing->linePoint = a.linePoint;
  fishing->lineRodAttach = a.attach;
  fishing->ThrowCurrsor = kThrowCursor;
  fishing->RollCurrsor = kRollCursor;
  fishing->throwButton = c.throwButton;
  fishing->floatContainer = a.floatContainer;
  fishing->waterFishFx = kFishSplash;
  fishing->waterWaveFx = kWaterRing;
  fishing->podbierak = a.landingNet;
  fishing->handsFishView = a.handsFishView;
  fishing->HandRightRenderer = a.rightHand;
  fishing->DistanceObject = c.distanceText;
  fishing->lineBar = c.tensionBar;
  fishing->lineRope = a.line->GetComponent<LineRope>();
  fishing->fishManager = fish;
  fishing->activeEqupment = equipment;
  fishing->steeringWheel = c.reelHandle;
  // Set before the outlines are made, because they take a copy of this pointer.
  fishing->aimReach = BuildAimReach(engine, p);
  ContrastOutlines* outlines = ContrastOutlines::Build(engine, &c.canvas->transform);
  outlines->fishing = fishing;
  outlines->aim = fishing->aimReach;
  outlines->floatPoint = a.floatPoint;
  // The float and hook hanging from the rod do not stop a touch on the water behind them.
  fishing->aimLayerMask = Physics::DefaultRaycastLayers & ~Physics::LayerBit(kTackleLayer);

  fish->fishContainer = a.fishContainer;
  fish->fishContainerAnimator = a.fishContainer->GetComponent<Animator>();
  fish->floatPointRope = a.floatPoint;
  fish->lurePointContainer = a.lureHolder;
  fish->floatContainer = a.floatContainer;
  fish->water = world.water;
  fish->FishInfoUI = c.fishInfo;
  fish->raciczkiScript = racz;
  fish->anglerAnimator = racz ? racz->Animator_ : Ref<Animator>();
  fish->levelManager = level;
  fish->lure = a.lure->GetComponent<Lure>();
  fish->fishingScript = fishing;
  fish->activeEqupment = equipment;

  equipment->currentRod = a.rod;
  equipment->dressModel = LocationParts::DressTackle;
  equipment->currentReel = a.reel;
  equipment->currentFloat = a.floatModel;
  equipment->currentHook = a.hook;
  equipment->currentBait = a.bait;

  level->fishingScript = fishing;
  if (racz) racz->fishingScript = fishing;
  if (c.tensionBar) c.tensionBar->fishingScript = fishing;

  // Sounds: each part of the angler's noise has its own source.
  sound->fishingScript = fishing;
  sound->fishManager = fish;
  sound->steeringWheel = c.reelHandle;
  sound->lineBar = c.tensionBar;
  sound->real = a.reel->GetComponent<Real>();
  // The sources added below sit on child objects, so this finds the one added to the root above.
  sound->generalSource = p->GetComponent<AudioSource>();
  sound->Clips = LocationSounds::Clips();
  // Footsteps and the reel click are set to loop; the drag, swish and splash clips run out after
  // one pass.
  sound->walkingSource = AddSource(p, "WalkingSound", LocationSounds::Get("footsteps"), true);
  sound->reelSource = AddSource(p, "ReelSound", LocationSounds::Get("reel_click"), true);
  sound->reelSource2 = AddSource(p, "StrikeReelSound", LocationSounds::Get("reel_drag"), false);
  sound->rodSource = AddSource(p, "RodSound", LocationSounds::Get("rod_swish"), false);
  sound->splashSource = AddSource(p, "SplashSound", LocationSounds::Get("splash_fish"), false);
  if (c.dragSlider) {
    auto* drag = c.dragSlider->gameObject()->AddComponent<AudioSource>();
    drag->clip = LocationSounds::Get("reel_drag");
  }
  if (auto* holderSound = a.lureHolder->GetComponent<AudioSource>()) holderSound->clip = LocationSounds::Get("splash_float");

  LocationParts::BindControls(c, fishing);
  LocationLanding::Build(engine, {c.canvas, c.fishInfo, a.handsFishView, equipment, fish});
  // Boats first: the drawer places the boat through their templates.
  LocationBoats::Build(engine, {c.canvas, a.mainCamera, equipment, fishing});
  LocationDrawer::Build(engine, a, c.canvas, equipment);
  LocationQuest::Build(engine, equipment);
  FishRecords::BindLocation(engine, equipment);
  LocationTournament::Build(engine, equipment);
  // The inset cameras must be on the list before ApplyHandedLayout runs below, so that the first
  // mirroring can include them.
  if (auto* hand = c.canvas->GetComponent<HandedLayout>())
    for (GameObject* cam : {a.floatCamera, a.lureCamera})
      if (cam) hand->insetCameras.push_back(Ref<Camera>(cam->GetComponent<Camera>()));
  ApplyHandedLayout(engine);
  engine.EndBuild();
  Trace::Log("location " + d.SceneName + " built");
}

// A description with faults is reported and registered all the same, so one bad entry does not
// remove its location from the game.
std::vector<std::string> RegisterAll(Engine& engine, const std::string& folder) {
  std::vector<std::string> faults;
  std::vector<LocationDescription> all = LocationDescriptions::LoadFolder(folder, faults);
  for (LocationDescription& d : all) {
    LocationGround g(d);
    for (const std::string& f : LocationChecks::Check(d, g)) faults.push_back(d.file + ": " + f);
    // The checks above use d and the ground made from it, so the move comes after them. The
    // registered function holds the shared pointer, which keeps the description alive for later
    // loads of the scene.
    auto shared = std::make_shared<LocationDescription>(std::move(d));
    engine.scenes().Register(shared->SceneName, -1, [shared](Engine& e) { Build(e, *shared); });
  }
  return faults;
}

// Needs no engine and registers nothing. The folder's files are loaded and checked as in
// RegisterAll, then the tutorial's description goes through its own loader.
std::vector<std::string> CheckDescriptions(const std::string& contentFolder) {
  std::vector<std::string> faults;
  const std::string folder = contentFolder + "/" + LocationDescriptions::kFolder;
  for (const LocationDescription& d : LocationDescriptions::LoadFolder(folder, faults)) {
    LocationGround g(d);
    for (const std::string& f : LocationChecks::Check(d, g)) faults.push_back(d.file + ": " + f);
  }
  LocationDescription d;
  TutorialPlaces places;
  std::string error;
  const std::string tutorial = contentFolder + "/" + TutorialScene::kFile;
  // A tutorial that does not load gives only the loader's error; there is no usable description to
  // build a ground from.
  if (!TutorialScene::Load(tutorial, d, places, error)) {
    faults.push_back(tutorial + ": " + error);
  } else {
    LocationGround g(d);
    for (const std::string& f : LocationChecks::Check(d, g)) faults.push_back(tutorial + ": " + f);
  }
  return faults;
}

}  // namespace LocationScene

// Searches by name, tag or type at the time of the call. The pointers are plain and are not
// renewed, so call it again after another location is built. A name changed in the builder must be
// changed here too.
LocationObjects LocationObjects::Find(Engine& engine) {
  LocationObjects o;
  o.angler = engine.Find("Player");
  o.mainCamera = engine.FindWithTag("MainCamera");
  o.floatCamera = engine.Find("FloatCamera");
  o.lureCamera = engine.Find("LureCamera");
  o.floatPoint = engine.Find("FloatPointRope");
  o.lureHolder = engine.Find("LurePointContainer");
  o.water = engine.Find("Water");
  o.terrain = engine.Find("Terrain");
  o.canvas = engine.Find("FishingUI");
  o.fishing = engine.FindObjectOfType<FishingScript>();
  o.fishManager = engine.FindObjectOfType<FishManager>();
  o.levelManager = engine.FindObjectOfType<LevelManager>();
  o.sound = engine.FindObjectOfType<SoundPlayer>();
  return o;
}
