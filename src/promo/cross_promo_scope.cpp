/*
 * Checks the active scene's name every LateUpdate and switches content only on a difference.
 */
#include "promo/cross_promo_scope.h"

#include "platform/engine.h"

void CrossPromoScope::LateUpdate() {
  if (!content) return;
  const bool here = engine().activeSceneName() == sceneName;
  if (content->activeSelf() != here) content->SetActive(here);
}
