// The global audio pause the sound setting drives. The audio module installs the real
// pause of its mixer here; until then a plain flag stands in, so the rule still runs.
#pragma once

#include <functional>

namespace AudioPauseHook {
bool IsPaused();
void SetPaused(bool paused);
// Routes the two calls to the mixer; empty functions restore the stand-in flag.
void Install(std::function<bool()> isPaused, std::function<void(bool)> setPaused);
void Reset();
}  // namespace AudioPauseHook
