// The market's info panel: the shown fish's name, description, weight and price, and the
// button that sells it. One press sells one fish; the panel is usable again once it has
// been filled for the next fish.
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class InfoPanelMarket : public Behaviour {
 public:
  Ref<Text> textFishTitle, textFishDescription, textFishPrice, textWeight;
  Ref<Button> button;       // sells the fish
  Ref<Text> textBonus;      // the new-angler bonus while it lasts (optional)
  int currentIndexTab = -1; // keepnet position on offer
  int32_t sellFor = 0;      // its price

  // Fills the panel for the fish at a keepnet position and makes it sellable; a position
  // outside the keepnet leaves nothing to sell.
  void LoadFishInfo(int position);
  // Sells the fish on offer, then steps to the previous one and rebuilds the list.
  // False when nothing was sold.
  bool SellButton();
  bool canSell() const { return canSell_; }

 private:
  void SetSellable(bool on);
  bool canSell_ = false;
};
