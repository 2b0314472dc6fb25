// The sonar's screen: while a search runs, once a second a fish may echo (drawn from the
// same fish choice as a bite, around the sonar and along its beam) and swims across the
// screen labelled with its weight in the player's unit (and, on the better sonars, its
// species). A new search starts with an empty screen and a searching caption.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

class LevelManager;
class ActiveEqupment;

class SonarDisplay : public Behaviour {
 public:
  Ref<GameObject> sonarScren;  // the screen; shown fish are its children
  Ref<GameObject> searchText;  // the caption on an empty screen while searching
  // Inside the caption: "searching" while a search runs, else the hint to touch the water.
  Ref<GameObject> searchingLabel, hintLabel;
  float next_take_time = 1;
  bool blockFishFind = true;   // searching is off
  int amountFishOnDisplay = 0;
  int random_fish_id = 0;
  float fish_weight = 0;
  Ref<LevelManager> levelManager;
  Ref<ActiveEqupment> activeEqupment;
  std::string sonarFishTemplate = "SonarFish";
  // A request to clear the screen, shared by the sonar and its screen.
  static bool clearScreen;

  // Removes every shown fish.
  void TrunCateScreen();
  // One draw step: at most one fish a second while searching.
  void GetTakeFish();
  // Puts the last drawn fish on the screen (unless the sonar's screen is full).
  void DrawFish();
  // Most fish a sonar shows at once (0: no limit).
  static int MaxFishOnScreen(int sonarId);
  // The label of a shown fish: the weight text on sonar 0, weight and species on sonar 1, and
  // nothing on any other model.
  static std::string FishLabel(int sonarId, const std::string& weightText, const std::string& name);
  // Screen units (x -0.6..0.6 across, y -0.6..0.9 from the bottom up) to the screen's pixels.
  Vec2 ScreenToPanel(const Vec3& p) const;

  void Start() override;
  void Update() override;

 private:
  void FindReferences();
};
