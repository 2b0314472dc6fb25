/*
 * Moves the given tab to sibling index tabCount; null is ignored.
 */
#include "shell/tabs_controller.h"

void TabsController::SetTabFront(GameObject* tabObject) {
  if (tabObject) tabObject->transform.SetSiblingIndex(tabCount);
}
