// The tackle the angler holds in a fishing location: the equipped ids (stored at once, read
// back at scene start), the models in their holders, the strengths handed to the fight, using
// up items as fishing consumes them with stock gauges and small loss notices, keeping and
// releasing the fish in hand, the keepnet panel and its button's arc, the record notice, the
// pause panel, the control side and the boat placed on the water or left.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fishing/fishing_links.h"
#include "platform/object.h"

class CircleProgress;
class FishingScript;
class FishManager;

class ActiveEqupment : public Behaviour {
 public:
  // ---- equipped ids (catalog positions; id 0 of lines, floats, hooks and baits is never used up)
  int currentRodId = 0, currentReelId = 0, currentLineId = 0, currentFloatId = 0;
  int currentHookId = 0, currentBaitId = 0, currentSonarId = 0, currentNetId = 0;
  int currentCatapultId = -1, currentGroundbaitId = 0, currentBoatId = 0;

  // ---- live models and their holders
  Ref<GameObject> currentRod, currentReel, currentFloat, currentHook, currentBait, currentSonar, currentBoat;
  Ref<GameObject> rodContainer, floatContainer, baitContainer, hookContainer, sonarContainer;
  Ref<GameObject> sonarHand;  // shown while a sonar is held
  float sonarRange = 0;       // the held sonar's search range, metres
  std::string currentLine;    // the line's material
  // Templates used when a catalog entry names no model of its own (empty: the location's own
  // model of that kind stays in place).
  std::map<std::string, std::string> defaultModels;
  // Gives the location's own model of a kind the look of catalog item id, when the item has
  // no template of its own (the rod's blank and length, the reel's body); may be empty.
  std::function<void(const std::string& kind, int id, GameObject& model)> dressModel;

  // ---- strengths for the fight
  float currentLineTenson = 0.05f;
  float currentRodTenson = 0.05f;

  // ---- stock gauges, against the stock owned when the item was equipped
  Ref<CircleProgress> lineBtnProgress, hookBtnProgress, floatBtnProgress, baitBtnProgress;
  int currentLineStartAmount = 0, currentHookStartAmount = 0, currentFloatStartAmount = 0, currentBaitStartAmount = 0;
  // Units used up so far by category (id 0 is never used up).
  std::map<std::string, int> usedUp;

  // ---- pending notices: only the last loss of each category waits for an idle angler
  bool isLostBaitShow = false, isLostLineShow = false, isLostHookShow = false, isLostFloatShow = false;
  std::string lostBaitLastIcon, lostLineLastIcon, lostHookLastIcon, lostFloatLastIcon;
  std::string lostBaitLastText, lostLineLastText, lostHookLastText, lostFloatLastText;
  bool isAddFishNetShow = false;
  std::string addFishNetShowIcon;
  std::string lostItemPanelTemplate = "LostItemPanel";  // pop-up with icon and count text
  std::string addFishNetPanelTemplate = "AddFishNetPanel";  // pop-up with the fish's icon
  // Where the notices pop up, by category ("Bait", "Line", "Hook", "Float") and for the keepnet.
  std::map<std::string, Ref<GameObject>> noticeParents;

  // ---- the keepnet
  Ref<GameObject> fishNetPanel;            // the panel
  Ref<GameObject> fishNetItemsContainer;   // its list
  std::string fishNetItemTemplate = "NetFishItem";  // one row
  Ref<GameObject> fishNetButton;           // the keepnet button
  Ref<CircleProgress> fishNetButtonProgress;  // its arc
  std::string fishRecordPanelTemplate = "FishRecordPanel";

  // ---- other scene parts
  Ref<Joystick> joystick;
  Ref<SteeringWheel> wheel;
  Ref<GameObject> pausePanel;
  Ref<GameObject> ExitFromBoatPanel;
  // Asks for the interstitial advertisement after leaving a free-fishing or tournament
  // location; may be empty.
  std::function<void()> requestInterstitial;
  std::string boatCursorTemplate = "BoatCursor";
  Ref<GameObject> current_boat_cursor;
  bool isSetingBoatPosition = false;
  Ref<FishingScript> fishingScript;
  Ref<FishManager> fishManager;
  // Pictures of the equipment buttons by name ("Rod", "Reel", "Line", "Float", "Hook", "Bait").
  std::map<std::string, Ref<Image>> buttonIcons;
  // Told of every fish kept or released (species, kg): the quest and tournament progress.
  std::vector<std::function<void(int, float)>> fishTargetListeners;
  // Asks the online records about a kept fish; unset, no request is made.
  std::function<void(int, float)> recordCheck;

  // ---- equipping
  void ChangeRod(int rod_id);
  void ChangeReel(int reel_id);
  void ChangeLine(int line_id);
  void ChangeFloat(int float_id);
  void ChangeHook(int hook_id);
  void ChangeBait(int bait_id);
  void ChangeSonar(int sonar_id);
  void NextFloat();
  void NextBait();
  // Owned count of a "Bait", "Line", "Hook" or "Float" item; 0 otherwise.
  int GetAmountPlayerItem(const std::string& item_type, int item_id) const;
  // Uses up amount of the equipped item of "Bait", "Line", "Hook" or "Float".
  void SubCurrentPlayerItem(const std::string& item_type, int amount);
  // The equipped id of a category (-1 for an unknown category).
  int CurrentId(const std::string& item_type) const;
  void HideShowRod(bool visable);
  void attachLineStartPoint();
  void UpdateGraphicsSetting();
  // Gauge = 1 when value < 1, else value / max_value; nothing when max_value is 0.
  void SetupProgressDownValueBtn(CircleProgress* current_btn_bind, int value, int max_value);
  GameObject* CreateBlinkButtonPanel(const std::string& panelTemplate, const std::string& itemIcon,
                                     const std::string& itemtext, GameObject* buttonParent);

  // ---- the fish in hand and the keepnet
  void KeepFishBtn();
  void ReleaseFishBtn();
  void ShowFishNet();
  void HideFishNet();
  void UpdateFishNet();
  void UpdateNetButtonProgressBar();
  // Shows the record notice and pays its prize; false (and nothing paid) without a notice.
  bool ShowReachFishRecord(int fish_id, float fish_weight, int type_reach);
  // Starts the record check of a kept fish; the online records answer through
  // ShowReachFishRecord. Without them no request is made.
  void CheckPlayerFishRecord(int fish_id, float fish_weight);

  // ---- pause and end of fishing
  void GamePauseSet();
  void GamePauseUnSet();
  void GamePauseEndFishingBtn();
  bool paused() const { return pausePanel && pausePanel->activeSelf(); }

  // ---- the boat
  void ShowPlacesBoatOnWater();
  void SetBoatOnWater();
  void ExitBoat();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void FindReferences();
  // Replaces the model of one kind; false when the slot ends up without a model of the item.
  bool EquipModel(const std::string& kind, int id, const std::string& model, Ref<GameObject>& current,
                  GameObject* holder, bool copyPosition, bool zeroRotation, bool disableBox);
  void ButtonsChanged(const std::string& name, const std::string& icon);
  void StartGauge(const std::string& category, int id, int& startAmount, CircleProgress* gauge);
  void ShowPendingNotices();
  void EquipBasic(const std::string& item_type);
};
