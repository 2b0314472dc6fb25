// One row of the keepnet list; its remove button lets that kept fish go.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/object.h"

class ActiveEqupment;

class NetFishItem : public Behaviour {
 public:
  int fishIndex = 0;  // position in the keepnet
  Ref<Image> fishImage;
  Ref<Text> fishName, fishWeight;
  Ref<ActiveEqupment> activeEqupment;

  void RemoveFishBtn();
};
