// A bot that fishes a location as a person would, only through touches: it aims at the water
// and presses the cast button, flicks the joystick up on a bite, winds the reel handle and sets
// the drag slider in the fight, keeps or releases the fish in hand, and lets a kept fish go
// from the keepnet panel when the keepnet is full. Now and then it winds with the drag at full,
// which breaks the line. It reads only what the screen shows to decide.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/math.h"

class Engine;
class GameObject;

class FishBot {
 public:
  struct Summary {
    int casts = 0, bites = 0, hooked = 0, landed = 0, kept = 0, released = 0, lost = 0;
    float keepnet_kg = 0;
    int coins = 0;
  };

  FishBot(Engine& engine, uint64_t seed);
  // Sends this frame's touches; call before each engine frame.
  void BeforeFrame();
  Summary summary() const;
  // {"casts":…,"bites":…,…,"coins":…} on one line.
  std::string SummaryJson() const;

 private:
  enum class Phase { Idle, Aiming, Casting, Waiting, Striking, Fighting, InHand };
  enum Finger { kAim = 0, kButton = 1, kStick = 2, kReel = 3, kDrag = 4 };

  void Step();
  bool Shown(const char* name) const;
  bool Center(const char* name, Vec2& out) const;
  void Tap(const char* name);
  void ReleaseReel();
  void SetDrag(float value);
  void Wind(float degreesPerFrame);
  float Uniform(float a, float b);

  Engine& engine_;
  std::mt19937_64 rng_;
  Summary s_;
  Phase phase_ = Phase::Idle;
  float wait_ = 1.0f;        // seconds before the next action
  float phaseTime_ = 0;      // seconds in the current phase
  bool tapPending_ = false;  // a button finger is down, lift it next frame
  Vec2 tapAt_;
  bool reelDown_ = false;
  float reelAngle_ = 0;
  bool pullHard_ = false;    // this fish is wound in with the drag at full
  bool wasTake_ = false;
  int strikeStep_ = 0;
  Vec2 stickAt_;
  int keepTries_ = 0;
  bool lastWasKeep_ = false;
  bool madeRoom_ = false;
  bool counted_ = false;
  float easeOff_ = 0;  // seconds the bot has stopped winding to let the tension fall
  float aimY_ = 0.5f;  // screen height share of the next touch on the water
  bool keepChosen_ = false;
  float clock_ = 0;   // seconds of fishing seen
  float strain_ = 0;  // seconds the tension bar has stood high in a hard pull
};
