// Boats: rowing boat with oars, motor boat with an outboard, wheel boat with console and
// throttle, and a yacht with cabin, mast and sail. Bow along +Z, waterline at y = 0.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "art/art_model.h"

enum class BoatModelKind { Rowing, Motor, WheelBoat, Yacht };

namespace BoatBuilder {
// The catalog's boat id picks the kind (0 rowing, 1 motor, 2 wheel boat, 3 yacht, repeating).
BoatModelKind KindFor(int boatId);
// Moving parts are separate model parts named "Oars", "Motor", "Kierownica" (wheel) and
// "RaczkaGazu" (throttle lever), so driving code can find and turn them.
Model Boat(BoatModelKind kind);
// Empty places on the boat: "SitPoint", "SitPointMotor", "StandPoint" (local positions).
std::vector<std::pair<std::string, Vec3>> Anchors(BoatModelKind kind);
// The boat as scene objects with its places as empty children.
GameObject* Spawn(Engine& engine, BoatModelKind kind, Transform* parent = nullptr);
}  // namespace BoatBuilder
