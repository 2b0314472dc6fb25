/*
 * Moves the given tab to sibling index tabCount; null is ignored.
 */
#include "shell/tab_controller.h"

void TabController::SetTabFront(GameObject* tabObject) {
  if (tabObject) tabObject->transform.SetSiblingIndex(tabCount);
}
