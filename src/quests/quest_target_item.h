// One target row of the quest map's location panel: reached or open, what it asks for and
// its time limit.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class QuestTargetItem : public Behaviour {
 public:
  Ref<Image> CheckImage;
  Ref<Text> Description;
  Ref<Text> Timetext;
  Color NormalColor{1, 1, 1, 0.08f};       // row background of the other targets
  Color CurrentColor{1.0f, 0.78f, 0.3f, 0.3f};  // the target to play next, or all when done
  std::string unCheckIcon = "quest_open";
  std::string isCheckIcon = "quest_done";

  // Paints the row's background.
  void SetRowColor(const Color& c) {
    if (Image* bg = GetComponent<Image>()) bg->color = c;
  }
};
