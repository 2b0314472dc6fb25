// A bot that fishes a location as a person would, only through touches: it aims at the water
// and presses the cast button, flicks the joystick up on a bite, winds the reel handle and sets
// the drag slider in the fight, keeps or releases the fish in hand, and lets a kept fish go
// from the keepnet panel when the keepnet is full. Two players: a careful one that winds with
// pauses and eases the drag when the tension bar nears the top, seeing the bar with a person's
// half second of delay; and a greedy one that sets the drag at full and winds without a pause
// whatever the bar shows, which a fish that runs answers by breaking the line. A snag either
// pulls free with the drag at full, or cuts. Started at the start screen, it walks the menus like a player: the free-fishing
// window, the first location's play control, and at the end of its session the pause menu's
// end-fishing control back to the main menu. It reads only what the screen shows to decide.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "platform/math.h"

class Engine;
class GameObject;

// A finger on the screen at the widgets as they are laid out: what a player sees is what it
// touches. Shared by the bots.
class BotHand {
 public:
  BotHand(Engine& engine, int finger) : engine_(engine), finger_(finger) {}
  // The named object (a path such as "LuckySpin/Window/SpinButton" works) exists and shows.
  bool Shown(const char* name) const;
  // The centre of a shown widget's rectangle on screen.
  bool Center(const char* name, Vec2& out) const;
  bool Center(GameObject* go, Vec2& out) const;
  // Puts the finger down on a shown widget; it lifts at the next Lift. False when the widget
  // is not shown or the finger is already down.
  bool Tap(const char* name);
  bool Tap(GameObject* go);
  bool TapAt(Vec2 at);
  // Lifts a finger put down by a tap; true when there was one.
  bool Lift();
  bool down() const { return down_; }

 private:
  Engine& engine_;
  int finger_;
  bool down_ = false;
  Vec2 at_;
};

class FishBot {
 public:
  struct Summary {
    int casts = 0, bites = 0, hooked = 0, landed = 0, kept = 0, released = 0, lost = 0;
    float keepnet_kg = 0;
    int coins = 0;
    // Share of the frames from the start of each landing (the fish out of the water or the
    // net in) to the keep-or-release choice in which the caught fish was drawn in view,
    // over every landed fish; 0 when none was landed.
    float fish_visible = 0;
  };
  enum class Style { Careful, Greedy };

  // runSeconds: how long the run lasts (0: not known); a bot that came in through the menus
  // ends its fishing in time to walk back to the main menu before then.
  FishBot(Engine& engine, uint64_t seed, float runSeconds = 0, Style style = Style::Careful);
  // "fish" and "fish-greedy", the names of the two players; false for another name.
  static bool StyleNamed(const std::string& name, Style& out);
  // Sends this frame's touches; call before each engine frame.
  void BeforeFrame();
  // Ends the session: once the fish in hand or on the line is dealt with, the bot walks out
  // through the pause menu and touches nothing more.
  void EndSession();
  Summary summary() const;
  // {"casts":…,"bites":…,…,"coins":…} on one line.
  std::string SummaryJson() const;

 private:
  enum class Phase { Idle, Aiming, Casting, Waiting, Striking, Fighting, InHand };
  enum Finger { kAim = 0, kButton = 1, kStick = 2, kReel = 3, kDrag = 4 };

  enum class Trip { Start, Menu, Fishing, Leaving, Home };

  void Step();
  void MenuStep();
  void LeaveStep();
  bool Shown(const char* name) const { return hand_.Shown(name); }
  bool Center(const char* name, Vec2& out) const { return hand_.Center(name, out); }
  void Tap(const char* name) { hand_.Tap(name); }
  void Tap(GameObject* go) { hand_.Tap(go); }
  void ResetFishing();
  void TraceFight(const char* end) const;
  void FightCareful(int seenLevel);
  void WorkLure();              // holds a spinning lure where its frame shows green
  void WatchLanding();          // counts the landing's frames with the fish in view
  bool CaughtFishInView() const;
  void ReleaseReel();
  void SetDrag(float value);
  void Wind(float degreesPerFrame);
  float Uniform(float a, float b);

  Engine& engine_;
  std::mt19937_64 rng_;
  Style style_;
  std::deque<int> seenLevels_;  // the bar's level over the last half second, oldest first
  float drag_ = 0.8f;           // where the bot last put the drag slider
  float windClock_ = 0;         // the careful player's rhythm of winding and pausing
  int landFrames_ = 0, landSeen_ = 0;    // this fish's landing so far
  long allLandFrames_ = 0, allLandSeen_ = 0;
  float runSeconds_;
  float leaveAt_;     // run seconds when a menu-started bot stops casting
  float mustLeave_;   // run seconds when it leaves whatever is going on
  float runClock_ = 0;
  Trip trip_ = Trip::Start;
  std::string scene_;  // the scene the bot last saw
  float menuWait_ = 0; // seconds before the next touch in the menus
  int spinTaps_ = 0;   // taps given to the day's spin window
  int aimFrames_ = 0;  // frames the aiming finger has slid nearer
  int aimExtra_ = 0;   // frames it slides on after the cast button shows
  float snagTime_ = 0; // seconds the line has been snagged
  Summary s_;
  Phase phase_ = Phase::Idle;
  float wait_ = 1.0f;        // seconds before the next action
  float phaseTime_ = 0;      // seconds in the current phase
  BotHand hand_;             // the finger on buttons, lifted the frame after a tap
  bool reelDown_ = false;
  float reelAngle_ = 0;
  bool pullHard_ = false;    // this fish is wound in with the drag at full (the greedy player)
  float fightKg_ = 0;        // weight of the fish on the line
  bool wasTake_ = false;
  int strikeStep_ = 0;
  Vec2 stickAt_;
  int keepTries_ = 0;
  bool lastWasKeep_ = false;
  bool madeRoom_ = false;
  bool counted_ = false;
  bool lureAbove_ = true, lureWasGreen_ = false;  // the spinning lure's depth as last seen
  float easeOff_ = 0;  // seconds the bot has stopped winding to let the tension fall
  bool keepChosen_ = false;
  float clock_ = 0;   // seconds of fishing seen
};
