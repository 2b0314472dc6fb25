/*
 * Colours a category button for the category browsed and sets whether the current mode allows it.
 * ShopManagerScript calls SetColorButton on a category change and SetInteractableButtonCategory on
 * a mode switch. The two keep separate state, isCurrent_ and the button's interactable flag.
 */
#include "shop/shop_button_controller.h"

#include "core/catalog.h"
#include "core/player_data.h"
#include "shop/shop_manager_script.h"

void ShopButtonController::SetColorButton(const std::string& tag, const Color& pressed, const Color& normal) {
  bool current = nameButton == tag;
  if (nameButton == "Other") current = tag == ItemTag::Net || tag == ItemTag::Catapult;
  // "Other" only opens its sub-menu, so it keeps reacting while pressed.
  isCurrent_ = current && nameButton != "Other";
  if (imageBt) imageBt->color = current ? pressed : normal;
}

void ShopButtonController::SetInteractableButtonCategory(ViewMode mode, const PlayerData& player) {
  const bool counted = nameButton == ItemTag::Boat || nameButton == ItemTag::Sonar || nameButton == ItemTag::Groundbait;
  if (!counted && nameButton != ItemTag::Catapult) return;
  bool available = true;
  if (mode == ViewMode::Equipment) {
    if (counted) {
      const auto* list = player.OwnedItems(nameButton);
      available = list && !list->empty();
    } else {
      // A negative id means no catapult, so id 0 counts as owned.
      available = player.idcurrentCatapult >= 0;
    }
  }
  if (button) button->interactable = available;
}
