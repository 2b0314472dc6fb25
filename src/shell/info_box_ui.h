// The fishing scene's information pop-ups (fish got away, line broken): one on screen at a
// time and at most one waiting; a newer request replaces the waiting one.
#pragma once

#include <string>

#include "platform/object.h"

class InfoBoxUI : public Behaviour {
 public:
  // Template names of the two pop-ups; each pop-up removes itself when its time is up.
  std::string FishOutPrefabInfo;
  std::string LineBrokenPrefabInfo;
  Ref<GameObject> current_info;
  std::string next_info;  // template waiting to be shown, "" for none

  // 0: fish got away, 1: line broken, anything else: nothing.
  void ShowInfoBox(int type_id);
  void FixedUpdate() override;

 private:
  void Create(const std::string& templateName);
};
