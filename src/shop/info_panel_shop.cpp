#include "shop/info_panel_shop.h"

#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/prefs.h"
#include "shell/language_manager.h"
#include "shell/toast.h"
#include "shop/bt_config.h"
#include "shop/shop_manager_script.h"
#include "shop/shop_prices.h"
#include "shop/view_slide.h"

namespace {

// The store key of the equipped item of a category with a basic item, or nullptr.
const char* EquippedKey(const std::string& tag) {
  if (tag == ItemTag::Rod) return PrefKey::CurrentRod;
  if (tag == ItemTag::Reel) return PrefKey::CurrentReel;
  if (tag == ItemTag::Line) return PrefKey::CurrentLine;
  if (tag == ItemTag::Float) return PrefKey::CurrentFloat;
  if (tag == ItemTag::Hook) return PrefKey::CurrentHook;
  if (tag == ItemTag::Bait) return PrefKey::CurrentBait;
  return nullptr;
}

}  // namespace

void InfoPanelShop::Start() {
  if (started_) return;
  started_ = true;
  buyForText = LanguageManager::GetText("BUY_FOR");
  sellForText = LanguageManager::GetText("SELL_FOR");
  onlyToday = LanguageManager::GetText("ONLY_TODAY");
  GameManager* gm = GameManager::Instance();
  playerDays = gm ? gm->PlayerData_.GameOld : 1;
  ShopPrices::Discount d = ShopPrices::ForDay(playerDays);
  if (!d.on) return;
  isDiscount = true;
  percentageDiscount = d.factor;
  SetText(textOnlyToday, onlyToday);
  if (!d.percentage.empty()) SetText(textPercentage, d.percentage);
}

ShopManagerScript* InfoPanelShop::Browser() {
  if (!shop) shop = engine().FindObjectOfType<ShopManagerScript>();
  return shop.get();
}

bool InfoPanelShop::InShopMode() {
  ShopManagerScript* b = Browser();
  return !b || b->viewMode == ViewMode::Shop;
}

void InfoPanelShop::SetText(Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

void InfoPanelShop::ShowButton(bool on, const std::string& hintKey) {
  if (buttonObject) buttonObject->SetActive(on);
  SetText(textHint, on || hintKey.empty() ? std::string() : LanguageManager::GetText(hintKey));
}

void InfoPanelShop::SetAmount(const std::string& s) {
  SetText(textItemAmount, s);
  if (amountCaption) amountCaption->SetActive(s != " ");
}

void InfoPanelShop::Notice(const std::string& key) {
  if (Toast* t = Toast::Instance()) t->ShowToast(LanguageManager::GetText(key), 0.0f, 2.0f);
}

void InfoPanelShop::ShowOwned(const std::string& tag, int32_t id) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const PlayerData& p = gm->PlayerData_;
  const int32_t owned = p.OwnedCount(tag, id);
  SetText(textOwned, LanguageManager::GetText("OWNED") + " " +
                         (owned == -1 ? std::string("\xE2\x88\x9E") : std::to_string(owned)));
  bool equipped = owned != 0;
  if (const char* key = EquippedKey(tag))
    equipped = equipped && engine().prefs().GetInt(key, 0) == id;
  else if (tag != ItemTag::Net)
    equipped = false;  // boats, sonars and groundbaits are chosen at the water
  if (equippedTag) equippedTag->SetActive(equipped);
}

void InfoPanelShop::LoadInfoPanelInformation(const std::string& tag, int32_t id) {
  Start();
  currentItemType = tag;
  currentItemId = id;
  ShowButton(true);
  if (discountTag) discountTag->SetActive(false);
  GameManager* gm = GameManager::Instance();
  const GameItem* item = gm ? gm->FindItem(tag, id) : nullptr;
  amountItem = 0;
  currentItemPrice = sellCurrentItemPrice = 0;
  if (!item) {
    // Nothing to show or act on.
    SetText(textOwned, " ");
    if (equippedTag) equippedTag->SetActive(false);
    SetText(textItemTitle, " ");
    SetText(textItemDescription, " ");
    SetText(textItemPrice, " ");
    SetAmount(" ");
    ShowButton(false);
    return;
  }
  ShowOwned(tag, id);
  SetText(textItemTitle, LanguageManager::GetText(item->Language_key_name));
  SetText(textItemDescription, LanguageManager::GetText(item->Language_key_desc));
  const PlayerData& p = gm->PlayerData_;

  if (InShopMode()) {
    // The keepnet and the catapult are owned one at a time: the one owned is not offered.
    if ((tag == ItemTag::Net && id == p.idcurrentNet) || (tag == ItemTag::Catapult && id == p.idcurrentCatapult)) {
      SetText(textItemPrice, " ");
      SetAmount(" ");
      ShowButton(false, "SHOP_ALREADY_OWNED");
      return;
    }
    ShopPrices::Discount d;
    d.on = isDiscount;
    d.factor = percentageDiscount;
    if (isDiscount && item->isDiscount) {
      if (discountTag) discountTag->SetActive(true);
      // A day without a percentage shows no empty badge.
      if (textPercentage && textPercentage->transform().parent())
        textPercentage->transform().parent()->gameObject()->SetActive(!textPercentage->text.empty());
      SetText(textOldPrice, std::to_string(item->Price));
    }
    currentItemPrice = ShopPrices::BuyPrice(*item, d);
    SetText(textItemPrice, std::to_string(currentItemPrice));
    amountItem = item->Amount;
    SetAmount(std::to_string(amountItem));
    SetText(textButton, buyForText);
    return;
  }

  // Equipment mode: the player's own item, sold back at the undiscounted price.
  const bool basic = ShopPrices::HasBasicItem(tag) && id == 0;
  if (basic || (tag == ItemTag::Net && id == 0)) {
    ShowButton(false, "SHOP_BASIC_ITEM");
    SetAmount(" ");
    SetText(textItemPrice, " ");
    return;
  }
  playerAmountItems = p.OwnedCount(tag, id);
  ShopPrices::Sale sale = ShopPrices::SellBack(tag, *item, playerAmountItems, sellPercent);
  sellCurrentItemPrice = sale.price;
  amountItem = sale.amount;
  SetText(textItemPrice, std::to_string(sellCurrentItemPrice));
  // The quantity shown is the catalog's pack size, also for a pack partly used (the price
  // says what the rest is worth); a reel without one shows nothing.
  SetAmount(tag == ItemTag::Reel && item->Amount == -1 ? " " : std::to_string(item->Amount));
  SetText(textButton, sellForText);
}

bool InfoPanelShop::ButtonAction() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !buttonObject || !buttonObject->activeSelf()) return false;
  PlayerData& p = gm->PlayerData_;
  const std::string tag = currentItemType;
  const int32_t id = currentItemId;
  const GameItem* item = gm->FindItem(tag, id);
  if (!item || amountItem <= 0) return false;
  // Coins and item change together in the store, or not at all.
  PrefBatch batch(engine().prefs());

  if (InShopMode()) {
    if (id < ShopPrices::FirstItemForSale(tag)) return false;  // the basic items are not for sale
    if (!p.AddSubCoins(-currentItemPrice)) {
      Notice("NOT_ENOUGH_COINS");
      return false;
    }
    if (!p.AddSubItem(id, tag, amountItem)) {
      p.AddSubCoins(currentItemPrice);  // nothing was granted: the coins go back
      return false;
    }
    Notice("PURCHASED");
    // An owned keepnet or catapult is no longer offered.
    LoadInfoPanelInformation(tag, id);
    return true;
  }

  // Only what the player holds is sold: the keepnet and catapult in use, or a listed count.
  if (p.OwnedCount(tag, id) == 0) return false;
  if (!p.AddSubItem(id, tag, -amountItem)) return false;
  if (const char* key = EquippedKey(tag)) {
    PrefStore& store = engine().prefs();
    if (store.GetInt(key, 0) == id) store.SetInt(key, 0);
  }
  p.AddSubCoins(sellCurrentItemPrice);
  Notice("SOLD");
  ShopManagerScript* browser = Browser();
  if (tag == ItemTag::Net || tag == ItemTag::Catapult) {
    if (browser) browser->ChangeDownPanel(tag);
    return true;
  }
  const int32_t sold = amountItem;
  for (BTconfig* b : engine().FindObjectsOfType<BTconfig>()) b->AddSubAmountTextButton(id, -sold);
  // What is left sells for what it is worth.
  if (p.OwnedCount(tag, id) != 0) LoadInfoPanelInformation(tag, id);
  return true;
}
