// An item button of a list: the item's icon and the units owned. On the shop screen a press
// previews the item; a count that reaches 0 (the last unit sold) takes the button away and
// moves the browser on. The fishing scene's equipment list uses it with shopButton false.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class BTconfig : public Behaviour {
 public:
  Ref<Image> img;                              // the item icon
  Ref<Text> text;                              // the count
  std::string imageBtNormal, imageBtSelected;  // background sprites
  std::string itemType;
  int itemId = 0;
  bool shopButton = true;
  Ref<Button> button;
  Ref<Image> image;  // the background
  // What a press does when shopButton is false (the equipment list of a location).
  std::function<void(const std::string& tag, int id)> onPressOutsideShop;

  // Fills the button for an item: icon sprite, tag, id and count text.
  void Setup(const std::string& iconSprite, const std::string& tag, int id, const std::string& countText,
             float countSize);
  void ClickInButtonOnScroll();
  // For this button's id: the shown count plus delta, not below 0.
  void AddSubAmountTextButton(int id, int delta);

  void Start() override;
  void Update() override;

 private:
  void ShowSelected(bool selected);
  bool removing_ = false;
  int shownSelected_ = -1;
};
