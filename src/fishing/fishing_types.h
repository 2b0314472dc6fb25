// Modes, methods and fish states shared by everything in a fishing location.
#pragma once

#include <string>

// What the angler is doing.
enum class FishingMode {
  Idle = 0,           // standing, may aim
  Walking = 1,        // moving with the joystick
  Throwing = 2,       // long cast (target 10 m or more away)
  ThrowingLeft = 3,   // short cast to the left
  ThrowingRight = 4,  // short cast to the right
  Fishing = 5,        // tackle cast: float or lure in the water or in flight
  FishViewHook = 6,   // looking at a fish lifted on the hook
  FishViewHands = 7,  // kept for completeness; nothing enters it
};

// How the tackle is rigged.
enum class FishingMethod {
  Float = 0,     // float, hook and bait
  Spinning = 1,  // a lure, no float or hook
};

// The fish in play.
enum class FishState {
  OnIdle = 0,             // no fish in play, or the fish is shown in the hands
  OnWater = 1,            // hooked and fighting in the water
  OnHook = 2,             // the tackle was lifted with the fish on the hook
  OnHookView = 3,         // the fish hangs on the hook in front of the angler
  OnPodbierak = 4,        // in the landing net
  OnGetingPodbierak = 5,  // kept for completeness; nothing enters it
  OnHands = 6,            // taken into the hands
};

// Names as the log prints them ("OnWater", "Fishing" ...).
const char* FishStateName(FishState s);
const char* FishingModeName(FishingMode m);

// Values of the float animation's integer parameter "FloatBehaviour".
namespace FloatBehaviourValue {
constexpr int Rest = 0;
constexpr int Nibble = 1;
constexpr int Bite = 2;
constexpr int Landed = 4;
constexpr int Dragged = 5;
}  // namespace FloatBehaviourValue

// Tags and names the fishing objects look each other up by.
namespace FishingTags {
inline const std::string Water = "Water";
inline const std::string Terrain = "Terain";  // the bottom's tag, spelled as the scenes spell it
inline const std::string TerrainName = "Terrain";
inline const std::string FloatCamera = "FloatCamera";
inline const std::string LureCamera = "LureCamera";
inline const std::string LinePoint = "LinePoint";
inline const std::string AttachLinePoint = "AttachLinePoint";
inline const std::string Lure = "Lure";
}  // namespace FishingTags
