/*
 * Requests go either straight to the screen or into a one-place queue, which FixedUpdate empties
 * once current_info no longer refers to a live pop-up.
 */
#include "shell/info_box_ui.h"

#include "platform/engine.h"

void InfoBoxUI::ShowInfoBox(int type_id) {
  std::string chosen;
  if (type_id == 0)
    chosen = FishOutPrefabInfo;
  else if (type_id == 1)
    chosen = LineBrokenPrefabInfo;
  else
    return;
  if (!current_info)
    Create(chosen);
  else
    next_info = chosen;
}

void InfoBoxUI::FixedUpdate() {
  if (!next_info.empty() && !current_info) {
    Create(next_info);
    // Create reads next_info through a reference, so the clear has to come after it.
    next_info.clear();
  }
}

void InfoBoxUI::Create(const std::string& templateName) {
  Transform& t = transform();
  current_info = engine().Instantiate(templateName, &t, t.position(), t.rotation());
}
