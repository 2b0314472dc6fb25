/*
 * Settles the object's visibility once, in Start, from the device clock and, with showOnce, a flag
 * kept in the store.
 */
#include "shell/timed_show_hide_object.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"

std::string TimedShowHideObject::StoreKey() const {
  return "TimedObject_" + std::to_string(objectId >= 0 ? objectId : gameObject()->GetInstanceID());
}

void TimedShowHideObject::Start() {
  PrefStore& prefs = engine().prefs();
  const std::string key = StoreKey();
  if (showOnce && prefs.GetInt(key, 0) == 1) {
    gameObject()->SetActive(false);
    return;
  }
  const int64_t t = engine().device().Now().unixSeconds;
  Debug::Log("time: " + std::to_string(t));
  if (TimeShow < t && t < TimeHide) {
    gameObject()->SetActive(true);
    // Set only when the window is open, so a start outside it does not use up the one showing.
    if (showOnce) prefs.SetInt(key, 1);
  } else {
    gameObject()->SetActive(false);
  }
}
