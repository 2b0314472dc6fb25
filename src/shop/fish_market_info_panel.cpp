/*
 * Prices and describes one keepnet fish, then sells it at the price shown. LoadFishInfo stores the
 * position and price and opens the sale; SellButton uses those stored values, closes the sale and
 * has the market screen load a neighbouring fish and rebuild its list. Each sale therefore needs
 * its own LoadFishInfo call first.
 */
#include "shop/fish_market_info_panel.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/prefs.h"
#include "shell/language_manager.h"
#include "shop/fish_market_manager.h"
#include "shop/fish_market_price.h"

void InfoPanelMarket::SetSellable(bool on) {
  canSell_ = on;
  if (button) button->interactable = on;
}

void InfoPanelMarket::LoadFishInfo(int position) {
  GameManager* gm = GameManager::Instance();
  const auto* fishes = gm ? &gm->PlayerData_.PlayerNets.Fishes : nullptr;
  if (!fishes || position < 0 || position >= static_cast<int>(fishes->size())) {
    // The texts and sellFor keep their old values here; the index of -1 and the closed button are
    // what block a sale.
    currentIndexTab = -1;
    SetSellable(false);
    return;
  }
  SetSellable(true);
  currentIndexTab = position;
  const PlayerData::NetFish& fish = (*fishes)[static_cast<size_t>(position)];
  const GameFish& species = FishMarketPrice::Species(*gm, fish.ID);
  const int32_t days = gm->PlayerData_.GameOld;
  if (textFishTitle)
    textFishTitle->text = species.Language_key_name.empty() ? species.Name : LanguageManager::GetText(species.Language_key_name);
  if (textFishDescription)
    textFishDescription->text =
        species.Language_key_desc.empty() ? species.Description : LanguageManager::GetText(species.Language_key_desc);
  if (textWeight) textWeight->text = gm->ConvertWeight(fish.weight);
  sellFor = FishMarketPrice::SalePrice(species.KgSellValue, fish.weight, days);
  if (textFishPrice) textFishPrice->text = std::to_string(sellFor);
  if (textBonus) {
    float bonus = FishMarketPrice::NewPlayerBonus(days);
    textBonus->gameObject()->SetActive(bonus > 0);
    textBonus->text = LanguageManager::GetText("MARKET_BONUS") + " +" + std::to_string(std::lround(bonus * 100)) + "%";
  }
}

bool InfoPanelMarket::SellButton() {
  if (!canSell_) return false;
  GameManager* gm = GameManager::Instance();
  if (!gm) return false;
  PlayerData& p = gm->PlayerData_;
  if (currentIndexTab < 0 || currentIndexTab >= static_cast<int>(p.PlayerNets.Fishes.size())) {
    SetSellable(false);
    return false;
  }
  // The coins are credited before the fish leaves the keepnet: a credit the profile refuses
  // (a balance that would overflow) keeps the fish rather than losing it unpaid. Both are
  // one write.
  {
    PrefBatch batch(engine().prefs());
    if (!FishMarketPrice::CreditFits(engine().prefs().GetInt(PrefKey::Coins, 0), sellFor) || !p.AddSubCoins(sellFor))
      return false;
    p.RemoveFishFromNet(currentIndexTab);
  }
  // Stays closed until LoadFishInfo runs again, so a second press during the screen's delay sells
  // nothing.
  SetSellable(false);
  if (MarketManagerScript* m = engine().FindObjectOfType<MarketManagerScript>(true)) {
    // LeftFishLoad must come first: it reads the count from the last list build, which
    // ResetDownPanel renews. After selling one of two fish, the renewed count of 1 would make it
    // return without loading the fish left.
    m->LeftFishLoad();
    m->ResetDownPanel();
  }
  return true;
}
