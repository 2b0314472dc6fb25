// A fingerprint of where a run stands: the saved game (every stored key and value) and the
// active scene's gameplay state (its name, the clocks, and each live object's name, active
// flag and pose). Two runs that took the same inputs in the same build give the same hash.
#pragma once

#include <cstdint>
#include <string>

class Engine;

namespace StateHash {
// Sixteen hex digits.
std::string Of(Engine& engine);
}  // namespace StateHash
