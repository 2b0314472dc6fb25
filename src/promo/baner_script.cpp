/*
 * Hides its object at each start; a tap stores 1 under kKey and hides it.
 */
#include "promo/baner_script.h"

#include "platform/engine.h"
#include "platform/prefs.h"

void BanerScript::Start() {
  isClicked = engine().prefs().GetInt(kKey, 0) != 0;
  gameObject()->SetActive(false);
}

void BanerScript::ClickBaner() {
  engine().prefs().SetInt(kKey, 1);
  gameObject()->SetActive(false);
}
