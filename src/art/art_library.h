// One place for scenes to get art by the game's own addressing: fish by catalog id, items by
// (category tag, id), icons for both, sounds by name. Everything is built on first use and
// cached, and always comes out the same.
#pragma once

#include <string>
#include <vector>

#include "art/art_model.h"
#include "art/sound_synth.h"
#include "platform/render.h"

namespace ArtLibrary {
// The eleven category tags of the item catalogs.
const std::vector<std::string>& CategoryTags();
bool IsCategory(const std::string& tag);

Model FishModel(int fishId);
// An item's model; an unknown tag gives an empty model. For "Bait", spinning tells a lure.
Model ItemModel(const std::string& category, int id, bool spinning = false);
// The landing net (not a catalog item, but shown and used in every location).
Model LandingNetModel();

// Icons, 128 px square with a clear background.
TexturePtr FishIcon(int fishId);
TexturePtr ItemIcon(const std::string& category, int id, bool spinning = false);

// How icons turn each model (euler degrees; the view looks along +Z); the gallery shows
// models turned the same way.
Vec3 IconAngles(const std::string& category, int id, bool spinning = false);
Vec3 FishIconAngles();

// A synthesized sound by name (see SoundSynth::Names()); an unknown name gives an empty sound.
const SynthSound& Sound(const std::string& name);
}  // namespace ArtLibrary
