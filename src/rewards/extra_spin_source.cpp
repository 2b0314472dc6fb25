/*
 * Keeps one provider for the whole program; each Install replaces the last, and Ready and Show
 * forward to it.
 */
#include "rewards/extra_spin_source.h"

namespace ExtraSpinSource {
namespace {
Provider& Current() {
  static Provider p;
  return p;
}
}  // namespace

void Install(Provider provider) { Current() = std::move(provider); }
void Reset() { Current() = Provider{}; }
void Uninstall(const void* owner) {
  // After another owner has installed its provider, a late Uninstall changes nothing.
  if (owner && Current().owner == owner) Reset();
}
bool Ready() { return Current().ready && Current().show && Current().ready(); }

bool Show(std::function<void()> onEarned) {
  if (!Ready()) return false;
  Current().show(std::move(onEarned));
  return true;
}
}  // namespace ExtraSpinSource
