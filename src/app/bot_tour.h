// A bot that plays a new player's whole game through touches only, as a person would: the
// tutorial to its reward, free fishing (one fish kept, one let go), the fish market, the shop
// and the equipment screen, a quest, a tournament, the leaderboard, the lucky spin, the
// settings, the language and a boat. It touches the widgets where they are drawn and checks
// what the screen shows after each action. At the end it prints one line with a true or false
// per step, the coins before and after and the errors seen (lines the game logged as errors
// and checks that failed). A step that cannot be reached stays false; the bot goes back to the
// main menu and carries on with the next one.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/bot_fish.h"
#include "platform/math.h"

class Engine;
class GameObject;

class TourBot {
 public:
  TourBot(Engine& engine, uint64_t seed, float runSeconds);
  ~TourBot();
  static bool Named(const std::string& name) { return name == "tour"; }
  // Sends this frame's touches; call before each engine frame.
  void BeforeFrame();
  // Every step has been tried.
  bool finished() const { return stage_ >= stages_.size(); }
  // Every step was done and no error was seen.
  bool passed() const;
  // {"tutorial":true,…,"coins_before":0,"coins_after":…,"errors":0} on one line.
  std::string SummaryJson() const;

 private:
  enum class Result { Running, Done, Failed };
  struct Stage {
    const char* key;
    Result (TourBot::*run)();
    float limit;  // seconds of game time the step may take; 0: the rest of the run
  };

  // The steps, in a new player's order.
  Result Tutorial();
  Result FreeFishing();
  Result FishMarket();
  Result Shop();
  Result Equipment();
  Result Quest();
  Result Tournament();
  Result Leaderboard();
  Result LuckySpin();
  Result Settings();
  Result Language();
  Result Boat();

  // Back to the main menu from wherever the bot is; true once there with nothing covering it.
  bool GoHome();
  // The main menu shows with no hint or pop-up over it; taps one away otherwise.
  bool MenuClear();
  void TutorialChapter(int chapter);
  // From the menu to the market, Sell all and its Yes: the step's stages first .. first + 2,
  // after which it goes on at first + 3.
  void SellAll(int first);
  GameObject* settingsClose() const;  // the open settings window's close control
  // Fishes the location with the fish bot; the keep-or-release choice is the tour's own:
  // keep decides the next fish in hand. Returns true on the frame a fish left the hand.
  bool Fish(bool keep);
  void Walk(Vec2 towardScreen);
  void LiftStick();
  // A few steps straight ahead, to the water's edge; true once done (subTime_ counts them).
  bool WalkToWater();
  // A finger put down at from, slid to to over some frames and lifted there (finger -1: the
  // tour's own drag finger).
  void Drag(Vec2 from, Vec2 to, int frames = 12, int finger = -1);
  bool ScreenOf(GameObject* world, Vec2& out) const;
  bool WaterAhead(Vec2& out) const;
  GameObject* ShownChild(GameObject* root, const std::string& name) const;
  GameObject* ShownChild(const char* root, const std::string& name) const;
  void ShownAll(GameObject* root, const std::string& name, std::vector<GameObject*>& out) const;
  // Shown to a person: active, inside the screen and not in a panel slid away (a hidden
  // panel stays active, faded out and untouchable).
  bool OnScreen(GameObject* go) const;
  bool TapChild(const char* root, const std::string& name);
  void Next(float wait);   // on to the step's next stage after a pause
  void Goto(int sub);
  void Fail(const std::string& why);
  int Coins() const;
  float NetKg() const;
  float Uniform(float a, float b);

  Engine& engine_;
  std::mt19937_64 rng_;
  uint64_t seed_;
  float runSeconds_;
  BotHand hand_;
  std::vector<Stage> stages_;
  std::vector<int> results_;  // per step: -1 not tried, 0 failed, 1 done
  size_t stage_ = 0;
  int sub_ = 0;               // where the current step has got to
  float stageTime_ = 0;       // seconds in the current step
  float subTime_ = 0;         // seconds since the step last moved on
  float wait_ = 0;            // seconds before the next touch
  float clock_ = 0;
  std::deque<std::function<void()>> gesture_;  // a touch that lasts several frames
  std::unique_ptr<FishBot> fish_;
  std::string fishScene_;     // the scene the fish bot was made for
  bool stickDown_ = false;
  Vec2 stickAt_;
  int coinsBefore_ = -1, coinsMark_ = 0;
  float kgMark_ = 0;
  int kept_ = 0, released_ = 0;
  bool handChoice_ = false;   // the tour's finger is on the keep or release button
  bool keepTap_ = false;      // ... and it is the keep button
  bool looked_ = false;       // the fish in hand has been looked at
  int errors_ = 0;
  std::vector<std::string> notes_;
  std::string text_;          // a text the step remembers (a setting's value, the language)
  std::string caption_;       // a menu caption in the first language
  int count_ = 0;             // a counter the step keeps (tabs seen, languages stepped)
  bool trip_ = false;         // a step's own flag
  int item_ = 0, tries_ = 0;  // the list entry the step looks at; attempts at an action
  int price_ = 0;             // the price last paid
  int boughtRod_ = -1, boughtBait_ = -1;
  Vec3 boatFrom_;             // where the boat was put on the water
  int chapter_ = -1;          // the tutorial chapter last seen
};
