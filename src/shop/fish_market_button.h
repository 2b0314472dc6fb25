// One fish button of the market's list: the species' picture and the weight; a press shows
// that fish.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class BtFishConfig : public Behaviour {
 public:
  Ref<Image> img;       // species icon
  Ref<Text> text;       // weight, two decimals
  int btIndex = 0;      // position in the keepnet
  int32_t fishId = 0;   // species
  float weight = 0;
  std::string imageBtNormal, imageBtSelected;  // sprite names of the button's face
  Ref<Image> image;     // the face

  // Shows this button's fish (bound to the button).
  void PressBT();
  // Back to the normal face.
  void ResSellectedButton();
  void SetSelected(bool selected);
  bool selected() const { return selected_; }

 private:
  bool selected_ = false;
};
