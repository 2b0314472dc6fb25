/*
 * Draws a slot's prize in two steps, first the kind from the slot's table and then the coins or
 * the item id, and puts it on the slot's widgets. The result stays in itemTypeSpin, randomId and
 * amountItem, which GiveItem later pays from. Pay is static and needs no slot, so a prize read
 * back from the store is paid by the same rules.
 */
#include "rewards/spin_gifts.h"

#include "core/game_manager.h"
#include "core/player_data.h"
#include "platform/log.h"
#include "platform/random.h"

void SpinGifts::Awake() { DrawPrize(); }

// Both ends of a row count and the last match wins: with Rod on 0 to 50 and Hook on 50 to 100, a
// draw of 50 gives Hook. A draw that falls in no row gives coins.
std::string SpinGifts::KindFor(const std::vector<Gifs>& table, float r) {
  std::string kind = "Coin";
  for (const Gifs& g : table)
    if (g.interval.x <= r && r <= g.interval.y) kind = g.itemType;
  return kind;
}

int32_t SpinGifts::DrawCoins() {
  // An even draw passes 500 in 499 of 900 cases, about 55%; having to do so twice brings that down
  // to about 31%.
  int32_t coins = Random::Range(100, 1000);
  // Big amounts are drawn twice, so they come up less often.
  if (coins > 500) coins = Random::Range(100, 1000);
  return coins;
}

// firstId is written only when the result is true.
bool SpinGifts::DrawsItem(const std::string& kind, int32_t& firstId) {
  static const char* const kFromOne[] = {ItemTag::Rod, ItemTag::Reel, ItemTag::Line,
                                         ItemTag::Float, ItemTag::Hook, ItemTag::Bait};
  for (const char* k : kFromOne)
    if (kind == k) {
      firstId = 1;
      return true;
    }
  if (kind == ItemTag::Boat || kind == ItemTag::Sonar) {
    firstId = 0;
    return true;
  }
  return false;
}

void SpinGifts::DrawPrize() {
  randomId = 1;
  amountItem = 1;
  itemTypeSpin = KindFor(gifts, Random::Range(0.0f, 100.0f));
  Debug::Log(itemTypeSpin);
  GameManager* gm = GameManager::Instance();
  const Catalog* catalog = gm;
  int32_t first = 0;
  if (itemTypeSpin == "Coin") {
    randomId = DrawCoins();
  } else if (DrawsItem(itemTypeSpin, first)) {
    const int n = catalog ? catalog->CategorySize(itemTypeSpin) : 0;
    // With first at 1, a category that holds just its basic item has nothing to give and falls
    // through to coins.
    if (n > first) {
      // The upper end is excluded, so ids run from first to n - 1. The lookup below is used
      // unchecked and relies on the catalog having an item for each of them.
      randomId = Random::Range(first, n);
      amountItem = catalog->FindItem(itemTypeSpin, randomId)->Amount;
    } else {
      // The catalog has nothing this kind could give: the slot pays coins instead.
      itemTypeSpin = "Coin";
      randomId = DrawCoins();
    }
  }
  if (onDrawn) onDrawn(*this);
  ShowPrize(catalog);
}

void SpinGifts::ShowPrize(const Catalog* catalog) {
  Image* img = giftImage.get();
  Text* amount = textAmount.get();
  if (itemTypeSpin == "Coin") {
    GameManager* gm = GameManager::Instance();
    if (img) {
      img->SetSprite(gm ? gm->CoinsIcon : std::string("coin"));
      img->gameObject()->transform.localRotation = Quat::identity();
      if (RectTransform* rt = img->rectTransform()) rt->sizeDelta = {60, 70};
    }
    if (amount) amount->text = std::to_string(randomId);
  } else {
    const GameItem* item = catalog ? catalog->FindItem(itemTypeSpin, randomId) : nullptr;
    if (img && item) img->SetSprite(item->Icon);
    if (amount) {
      if (itemTypeSpin == ItemTag::Line)
        amount->text = std::to_string(amountItem) + " m";
      else
        amount->text = amountItem > 1 ? "x" + std::to_string(amountItem) : "";
    }
  }
  if (img) img->SetNativeSize();
}

bool SpinGifts::Pay(PlayerData& player, const std::string& kind, int32_t id, int32_t units) {
  if (kind == "Coin") {
    Debug::Log("Daj Coins: " + std::to_string(units));
    return player.AddSubCoins(units);
  }
  Debug::Log("Daj: " + kind + " o id: " + std::to_string(id));
  return player.AddSubItem(id, kind, units);
}

void SpinGifts::GiveItem(int indexGift) {
  // Lets a caller pass the winning index to every slot, as only the slot that carries it pays.
  if (indexGift != index) return;
  if (GameManager* gm = GameManager::Instance()) Pay(gm->PlayerData_, itemTypeSpin, randomId, units());
}

void SpinGifts::OffRaycastTarget() {
  if (auto* own = gameObject()->GetComponent<Image>()) own->raycastTarget = false;
  if (giftImage) giftImage->raycastTarget = false;
  if (textAmount) textAmount->raycastTarget = false;
}
