// One prize slot of the lucky spin strip. When the window is made, the slot draws its prize
// kind from its table and then the prize itself: coins, or an item of a catalog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

class PlayerData;

// One row of a slot's prize table: the row wins when the draw r (0..100) lies in
// [interval.x, interval.y]; a later matching row overrides an earlier one.
struct Gifs {
  std::string itemType;  // "Coin" or a category tag
  Vec2 interval;
};

class SpinGifts : public Behaviour {
 public:
  int32_t index = 0;        // position in the strip's slot list
  Ref<Image> giftImage;     // the prize picture
  Ref<Text> textAmount;     // coins, or the units of an item
  int32_t amountItem = 1;   // units of an item prize
  std::vector<Gifs> gifts;  // the prize table
  std::string itemTypeSpin = "Coin";
  int32_t randomId = 1;     // item id, or the coins of a coin prize

  // Called after the draw, so the scene can make the prize's picture before it is shown.
  std::function<void(SpinGifts&)> onDrawn;

  void Awake() override;

  // Draws this slot's prize (done once when the window is made).
  void DrawPrize();
  // Pays this slot's prize into the profile when indexGift is this slot.
  void GiveItem(int indexGift);
  // The slot's pictures and texts stop taking touches.
  void OffRaycastTarget();

  // ---- the rules, apart from the widgets
  // The kind the table gives for a draw r.
  static std::string KindFor(const std::vector<Gifs>& table, float r);
  // Coins of a coin prize: [100, 1000), drawn once more when above 500.
  static int32_t DrawCoins();
  // First id the wheel may give of a kind (the basic id 0 is never given where every
  // player owns it), and whether the kind draws an item at all.
  static bool DrawsItem(const std::string& kind, int32_t& firstId);
  // Pays a prize of kind, id and units (coins for "Coin"); false when nothing was paid.
  static bool Pay(PlayerData& player, const std::string& kind, int32_t id, int32_t units);
  // Units paid: coins for a coin prize, amountItem otherwise.
  int32_t units() const { return itemTypeSpin == "Coin" ? randomId : amountItem; }

 private:
  void ShowPrize(const Catalog* catalog);
};
