// A category button of the shop browser: shows when its category is the one browsed, and
// is unavailable in equipment mode for categories the player owns nothing of.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

enum class ViewMode;
class PlayerData;

class ShopButtonController : public Behaviour {
 public:
  std::string nameButton;  // a category tag, or "Other"
  Ref<Button> button;
  Ref<Image> imageBt;

  // The button of this tag takes the pressed colour and ignores presses; the others take the
  // normal colour and react again. "Other" is pressed for "Net" and "Catapult".
  void SetColorButton(const std::string& tag, const Color& pressed, const Color& normal);
  // Boats, sonars, groundbaits and the catapult: always available for sale, in equipment
  // mode only when owned.
  void SetInteractableButtonCategory(ViewMode mode, const PlayerData& player);
  // Whether a press on the button does anything now.
  bool reactsToPress() const { return !isCurrent_; }

 private:
  bool isCurrent_ = false;
};
