// Where the lucky spin gets a spin beyond the free one of the day. The advertising
// controller installs its rewarded video here when it starts; until something is installed
// (or while nothing is ready) the window offers no extra spin.
#pragma once

#include <functional>

namespace ExtraSpinSource {
struct Provider {
  // Something can be shown now.
  std::function<bool()> ready;
  // Shows it; onEarned runs only once the reward has been earned.
  std::function<void(std::function<void()> onEarned)> show;
  // Who installed it, for Uninstall.
  const void* owner = nullptr;
};
void Install(Provider provider);
void Reset();
// Takes the provider away if owner installed the one in place.
void Uninstall(const void* owner);
bool Ready();
// Shows the video; false (and onEarned never runs) when nothing is ready.
bool Show(std::function<void()> onEarned);
}  // namespace ExtraSpinSource
