// The item info panel beside the shop's preview: the item's title and description, a price,
// a quantity and one action button. In shop mode the button buys the item for coins (with
// the new-player discount on marked items during the first four play days); in equipment
// mode it sells the player's item back for a share of its catalog price.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class ShopManagerScript;

class InfoPanelShop : public Behaviour {
 public:
  Ref<Text> textItemTitle, textItemDescription, textItemPrice, textItemAmount, textButton, textOldPrice, textPercentage,
      textOnlyToday;
  Ref<GameObject> buttonObject;
  Ref<GameObject> discountTag;  // holds textOldPrice and textPercentage
  int32_t playerDays = 1;
  float percentageDiscount = 1;
  bool isDiscount = false;
  std::string currentItemType;
  int32_t currentItemId = 0;
  int32_t currentItemPrice = 0;      // coins to pay in shop mode, after the discount
  int32_t sellCurrentItemPrice = 0;  // coins paid back in equipment mode
  int32_t playerAmountItems = 0;     // units held of the consumable shown
  int32_t amountItem = 0;            // units the action buys or sells
  float sellPercent = 0.3f;
  std::string buyForText, sellForText, onlyToday;
  Ref<ShopManagerScript> shop;  // found in the scene when empty
  // Beside the offer: how many the player owns ("Owned:" and the count), and a tag shown
  // while the item is the one equipped.
  Ref<Text> textOwned;
  Ref<GameObject> equippedTag;
  // Where the action button would be when there is nothing to do, a line saying why; and the
  // quantity's caption, shown while there is a quantity.
  Ref<Text> textHint;
  Ref<GameObject> amountCaption;

  void Start() override;
  // Fills the panel for an item, in the browser's current mode.
  void LoadInfoPanelInformation(const std::string& tag, int32_t id);
  // The action button: buy in shop mode, sell in equipment mode. True when it did so.
  bool ButtonAction();

 private:
  ShopManagerScript* Browser();
  bool InShopMode();
  void SetText(Ref<Text>& t, const std::string& s);
  // Shows the action button, or hides it with the hint of key.
  void ShowButton(bool on, const std::string& hintKey = "");
  void SetAmount(const std::string& s);
  void Notice(const std::string& key);
  void ShowOwned(const std::string& tag, int32_t id);
  bool started_ = false;
};
