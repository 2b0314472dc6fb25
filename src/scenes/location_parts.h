// The pieces of a fishing location, made by the location builder in this order: world,
// angler with tackle and cameras, controls; then everything is wired together.
#pragma once

#include "fishing/fishing_links.h"
#include "scenes/location_ground.h"
#include "scenes/location_scene.h"

class LineTensonBar;
class FoliageBatch;

namespace LocationParts {

struct Angler {
  GameObject* root = nullptr;
  GameObject* model = nullptr;
  GameObject* upperArm = nullptr;
  GameObject* rod = nullptr;
  GameObject* reel = nullptr;
  GameObject* linePoint = nullptr;
  GameObject* attach = nullptr;
  GameObject* floatPoint = nullptr;
  GameObject* floatContainer = nullptr;
  GameObject* floatModel = nullptr;
  GameObject* lureHolder = nullptr;
  GameObject* fishContainer = nullptr;
  GameObject* hook = nullptr;
  GameObject* bait = nullptr;
  GameObject* lure = nullptr;
  GameObject* line = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* floatCamera = nullptr;
  GameObject* lureCamera = nullptr;
  GameObject* landingNet = nullptr;
  GameObject* handsFishView = nullptr;
  std::vector<Ref<MeshRenderer>> rightHand;
};

struct Controls {
  GameObject* canvas = nullptr;
  Joystick* joystick = nullptr;
  GameObject* throwButton = nullptr;
  GameObject* realUI = nullptr;
  SteeringWheel* reelHandle = nullptr;
  Slider* dragSlider = nullptr;
  GameObject* cutLineButton = nullptr;
  Text* distanceText = nullptr;
  LineTensonBar* tensionBar = nullptr;
  Image* floatFrame = nullptr;
  Image* lureFrame = nullptr;
  GameObject* fishInfo = nullptr;
};

struct World {
  GameObject* terrain = nullptr;
  GameObject* water = nullptr;
  GameObject* sun = nullptr;
  GameObject* rain = nullptr;
  std::vector<GameObject*> zones;
};

World BuildWorld(Engine& engine, const LocationDescription& d, const LocationGround& ground);
// The location's built places under parent (rocks and drowned trees go into batch), the
// angler's lantern, the moon and a river's flow.
void Landmarks(Engine& engine, const LocationDescription& d, const LocationGround& ground, Transform* parent, FoliageBatch& batch);
Angler BuildAngler(Engine& engine, const LocationDescription& d, const LocationGround& ground);
// Gives the angler's rod ("Rod") or reel ("Reel") the look of catalog item id in place.
void DressTackle(const std::string& kind, int id, GameObject& model);
// Binds the controls' buttons to the angler once it exists.
Controls BuildControls(Engine& engine);
void BindControls(const Controls& c, FishingScript* fishing);

// The close-ups' place on screen (viewport units, origin bottom-left; the width is made
// square by the camera): the upper left corner, smaller on a tall screen.
Rect InsetRect();

// Weather looks of the five types, as sky materials.
std::vector<SkyMaterial> WeatherSkies();
// A fresh angler-animation controller with the parameters the game drives.
void SetUpAnglerAnimator(Animator& a);
}  // namespace LocationParts
