// The boats a location can put on the water, as templates named after the catalog's models
// ("boat_<id>"): the model from the art kit with its seats and fishing place, the driving
// component of its kind (`Boat` for rowing and motor boats, `Boat_type_two` for wheel boats
// and the yacht), a body and box that meet the shore, its sounds and animation, the gentle
// rocking on the water and the angler's seated pose.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/audio.h"
#include "platform/physics.h"

namespace BoatTemplates {
// Boats keep out of aiming rays: a ray through the boat still finds the water behind it.
constexpr int kLayer = Physics::IgnoreRaycastLayer;
// The clips a boat plays, by sound name ("motor", "splash_float", the shared bump sound).
using SoundSource = std::function<AudioClipPtr(const std::string&)>;
// Registers the templates "boat_0" .. of the catalog's boats (once per engine).
constexpr int kMaxBoats = 16;
void Register(Engine& engine, SoundSource sounds);
// The template name of a catalog boat.
std::string TemplateName(int boatId);
}  // namespace BoatTemplates
