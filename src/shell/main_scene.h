// The main menu's controller: exits to the other screens, the window buttons and their
// tint, the language button, the lucky-spin entry and the ban panel. Its object turns
// slowly about the vertical axis (the menu's backdrop).
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

// Which main-menu window is open.
enum class WindowMain { None = 0, FreeFishing = 1, Tournament = 2 };

class MainScene : public Behaviour {
 public:
  WindowMain current_WindowState = WindowMain::None;
  // The main menu's windows (free fishing, tournament and the other pop-ups).
  std::vector<Ref<GameObject>> WindowsScenes;
  Ref<Image> freefishingBtn;
  Ref<Image> tournamentBtn;
  Color btnOnColor{1.0f, 0.82f, 0.35f, 1.0f};
  std::string LuckySpinPrefab = "LuckySpinPanel";
  Ref<GameObject> currLuckySpin;
  Ref<GameObject> loadingMaskPanel;
  Ref<Image> ButtonLanguageImage;
  Ref<Text> ButtonLanguageName;
  float rotation_speed = 1.0f;  // degrees per second
  Ref<GameObject> banPanel;
  // The rankings screen the leaderboard button opens.
  std::string leaderboardScene = "LeaderboardScene";
  // The tutorial location the tutorial controls open, and the menu's button that offers it
  // to a player who has not finished it (hidden once it is done).
  std::string tutorialScene = "Tutorial";
  Ref<GameObject> tutorialButton;

  // The live controller of the main menu, or nullptr outside it.
  static MainScene* Instance();

  void Start() override;
  void Update() override;

  // ---- bound to the menu's controls
  void ShopAndEquipmentButton();
  void QuestButton();
  void FishMarket();
  void Leaderboard();
  // Opens the tutorial location (free fishing, no quest or tournament).
  void TutorialButton();
  void ApplicationExit();
  void ChangeLanguageButton();
  void AddLuckuSpin();
  // 1: free-fishing button tinted, 2: tournament button tinted; other values do nothing.
  void setColorPressBtn(int type_index);
  void CloseCurrentWindow();

  // Delayed from Start: completes the tutorial once it has been reached.
  void SetTutorialDone();
  // Shows the loading cover, then loads the scene once the cover has been drawn.
  void LoadSceneBehindCover(const std::string& sceneName);

 private:
  void ShowLanguage();
};
