// The quest panel shown while a quest target is fished: time left, progress and what is
// still missing.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class QuestPanel : public Behaviour {
 public:
  Ref<Image> TimeImage;
  Ref<Text> TimeText;
  Ref<Image> ProgressImage;  // filled by the progress
  Ref<Text> ProgressText;
  Ref<Text> TargetsText;
};
