// The on-screen line tension bar: ten levels of strain; held at the top for more than 2 s
// it breaks the line (or resolves a snag).
#pragma once

#include <string>
#include <vector>

#include "fishing/fishing_links.h"
#include "platform/object.h"

class FishingScript;

class LineTensonBar : public Behaviour {
 public:
  std::vector<std::string> frames;  // pictures of level 1 to 10
  float value = 0;
  float max_value = 10;
  float time_maximum_tenson = 0;    // seconds at level 10
  Ref<FishingScript> fishingScript;
  Ref<Image> image;                 // the bar's picture (this object's when empty)

  // The level shown now, 0 to 10.
  int level() const { return level_; }
  int shownFrame() const { return shownFrame_; }  // index into frames, -1 for none

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  Image* img();
  int level_ = 0;
  int shownFrame_ = -1;
  bool red_ = false;
};
