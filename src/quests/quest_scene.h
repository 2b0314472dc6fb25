// The quest map ("QuestScene"): a globe of the quest countries, one button and flag per
// country (a country opens once the one before it is complete), markers over the chosen
// country's locations, and the location panel with targets, licence and start control.
#pragma once

#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/globe.h"
#include "platform/object.h"
#include "platform/ui_widgets.h"

// The points on the globe of one country's locations, in quest order.
struct CountryQuestData {
  std::vector<Ref<GameObject>> MapPoints;
};

class QuestScene : public Behaviour {
 public:
  enum class Mode { FirstSelect = 0, SelectedCountry = 1, SelectedLocation = 2 };

  Ref<WorldGlobe> map;
  int CurrentSelectQuestID = -1;
  int CurrentShowQuestID = -1;
  int currentSelectedLocationQuest = -1;
  int currentShowLocationQuest = 0;
  Mode mode = Mode::FirstSelect;
  Color blikkCountryColor{1.0f, 0.85f, 0.3f, 0.75f};
  Color selectedCountryColor{1.0f, 0.72f, 0.2f, 0.45f};
  Color showAllCountryColor{0.35f, 0.9f, 0.45f, 0.45f};
  Color showLockedCountryColor{0.4f, 0.4f, 0.45f, 0.4f};
  std::string pointerTemplate = "MapPointer";
  Ref<GameObject> pointersMapContainer;
  Ref<GameObject> locationQuestContainer;  // its animator has the bool "show"
  Ref<GameObject> lockedContainer;
  Ref<GameObject> ButtonStart;
  std::vector<Ref<Button>> ButtonsCountry;
  std::vector<Ref<Animator>> ChooseCountryFlags;  // triggers "reset" and "pulse"
  std::vector<CountryQuestData> CountryQuest;
  bool isFlyingAnim = false;
  float currentZoom = 1;
  bool isCameraZoom = false;
  bool isLocationViewMap = false;
  Ref<GameObject> chooseCountryHint;  // shown while no country is chosen
  Ref<GameObject> rewardPanel;        // the location reward paid on arrival, when there is one
  Ref<Text> rewardText;

  void Start() override;
  void Update() override;

  void ShowCountryByID(int country);
  void ShowLocationQuestPanel(int questLocation);
  void HideLocationQuestPanel();
  void RefreshMapPointers();
  void BackToMainScene();
  // The coins a completed location pays at this level and count of play days.
  static int LocationReward(int level, int gameOld);
  // Pays the location reward once, if a location was completed since the map last opened.
  int PayLocationReward();

 private:
  void FlyToCountry(int country);
  void SelectedCountry();
  void ShowLocations();
  void RemovePointers();
  void CameraControl();
  void FillPanel(int questLocation);
  uint64_t panelWait_ = 0;
  float cameraTurn_ = 0;  // degrees the camera is turned away from the globe's centre
};
