// Flags of the game's eight languages, painted for the language button, and of the quest
// countries that speak none of them ("no").
#pragma once

#include <string>
#include <vector>

#include "platform/render.h"

namespace FlagArt {
// Language codes in language-id order: en pl ru es de fr it vi.
const std::vector<std::string>& Codes();
// The flag of a language code as a 96 x 64 picture with slightly rounded corners; an
// unknown code gives a plain grey flag.
TexturePtr Flag(const std::string& code);
// Registers every language flag as the sprite "flag_" + code. Cheap to call again.
void RegisterFlagSprites();
// Registers one flag as the sprite "flag_" + code (nothing for an empty code).
void RegisterFlagSprite(const std::string& code);
}  // namespace FlagArt
