/*
 * Keeps one shared slot that sends pause calls to the installed functions, or to a plain flag
 * without them.
 */
#include "core/audio_pause_hook.h"

namespace AudioPauseHook {
namespace {
struct Hook {
  std::function<bool()> isPaused;
  std::function<void(bool)> setPaused;
  bool flag = false;
};
Hook& Slot() {
  static Hook h;
  return h;
}
}  // namespace

bool IsPaused() {
  Hook& h = Slot();
  // Getter and setter fall back independently, so installing just one would split reads from
  // writes.
  return h.isPaused ? h.isPaused() : h.flag;
}
void SetPaused(bool paused) {
  Hook& h = Slot();
  if (h.setPaused)
    h.setPaused(paused);
  else
    h.flag = paused;
}
void Install(std::function<bool()> isPaused, std::function<void(bool)> setPaused) {
  Hook& h = Slot();
  h.isPaused = std::move(isPaused);
  h.setPaused = std::move(setPaused);
}
void Reset() { Slot() = Hook{}; }
}  // namespace AudioPauseHook
