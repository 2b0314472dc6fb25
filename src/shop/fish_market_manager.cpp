/*
 * Steps through the keepnet and keeps the button list, the sliding preview and the info panel on
 * the same fish. Presses, arrows and swipes end in InfoPanelLoad, which sets currentIndex, starts
 * the slide through PreviewFish and fills the info panel after a delay. Update then moves the two
 * slots until they arrive. Positions index the live keepnet, so after fish are removed the list
 * must be rebuilt with LoadDownPanel, or cleared by ShowEmpty when nothing is left.
 */
#include "shop/fish_market_manager.h"

#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui_list_view.h"
#include "platform/time.h"
#include "shell/language_manager.h"
#include "shop/fish_market_button.h"
#include "shop/fish_market_info_panel.h"
#include "shop/fish_market_price.h"

int MarketManagerScript::currentIndex = 0;

namespace {
// Points into the live player data, not a copy, and is null without a game manager; KeepnetCount
// reports that case as 0.
const std::vector<PlayerData::NetFish>* Keepnet() {
  GameManager* gm = GameManager::Instance();
  return gm ? &gm->PlayerData_.PlayerNets.Fishes : nullptr;
}
int KeepnetCount() {
  const auto* f = Keepnet();
  return f ? static_cast<int>(f->size()) : 0;
}
}  // namespace

float MarketManagerScript::Map(float a, float b, float c, float d, float v) { return FishMarketPrice::Map(a, b, c, d, v); }

void MarketManagerScript::SetView(GameObject* panel, bool view) {
  if (!panel) return;
  // An animated panel is left active, since its animator handles both showing and hiding; one
  // without an animator is switched on or off at once.
  if (Animator* a = panel->GetComponent<Animator>())
    a->SetBool("View", view);
  else
    panel->SetActive(view);
}

void MarketManagerScript::Start() {
  if (sellAllPanel) sellAllPanel->SetActive(false);
  if (KeepnetCount() == 0) {
    if (infoText) infoText->SetActive(true);
    RefreshTotals();
    return;
  }
  if (infoText) infoText->SetActive(false);
  // currentIndex is static and still holds the last visit's position while the buttons are bound;
  // InfoPanelLoad(0) then moves the selection to the first fish.
  LoadDownPanel();
  InfoPanelLoad(0);
  Debug::Log("start market");
}

void MarketManagerScript::BackButton() { engine().LoadScene("MainScene"); }

void MarketManagerScript::ClickInButtonOnScroll(int position) { InfoPanelLoad(position); }

ListView* MarketManagerScript::Rows() const {
  return downScrollpanel ? downScrollpanel->GetComponent<ListView>() : nullptr;
}

void MarketManagerScript::ClearButtons() {
  for (auto& b : buttons_)
    if (b) engine().Destroy(b->gameObject());
  buttons_.clear();
  if (ListView* rows = Rows()) rows->SetCount(0);
}

// Fills a button for keepnet position i.
void MarketManagerScript::BindButton(BtFishConfig& bt, int i) const {
  GameManager* gm = GameManager::Instance();
  const auto* fishes = Keepnet();
  if (!gm || !fishes || i < 0 || i >= static_cast<int>(fishes->size())) return;
  const PlayerData::NetFish& fish = (*fishes)[static_cast<size_t>(i)];
  bt.fishId = fish.ID;
  bt.btIndex = i;
  bt.weight = fish.weight;
  if (bt.img) bt.img->SetSprite(FishMarketPrice::Species(*gm, fish.ID).Icon);
  if (bt.text) bt.text->text = FishMarketPrice::WeightNumber(fish.weight);
  // A reused row may still wear the selected face of another fish, so the face is set on every
  // bind.
  bt.SetSelected(i == currentIndex);
}

void MarketManagerScript::LoadDownPanel() {
  SetView(downPanel.get(), true);
  ClearButtons();
  GameManager* gm = GameManager::Instance();
  const auto* fishes = Keepnet();
  playerFishsCount = fishes ? static_cast<int>(fishes->size()) : 0;
  if (ListView* rows = Rows()) {
    // Buttons only for the fish in view, filled again as the list scrolls.
    Ref<MarketManagerScript> self(this);
    rows->bindRow = [self](GameObject& row, int i) {
      if (auto* bt = row.GetComponent<BtFishConfig>(); bt && self) self->BindButton(*bt, i);
    };
    rows->SetCount(gm ? playerFishsCount : 0);
  } else if (gm && downScrollpanel && engine().HasTemplate(fishButtonTemplate)) {
    for (int i = 0; i < playerFishsCount; ++i) {
      GameObject* go = engine().Instantiate(fishButtonTemplate, &downScrollpanel->transform);
      BtFishConfig* bt = go ? go->GetComponent<BtFishConfig>() : nullptr;
      if (!bt) continue;
      BindButton(*bt, i);
      buttons_.push_back(bt);
    }
  }
  RefreshTotals();
}

void MarketManagerScript::ResetDownPanel() {
  // LoadDownPanel shows the list panel, which would undo ShowEmpty after the last fish is sold.
  if (KeepnetCount() > 0) LoadDownPanel();
}

void MarketManagerScript::InfoPanelLoad(int position) {
  currentIndex = position;
  GameObject* info = infoPanelMarket ? infoPanelMarket->gameObject() : nullptr;
  SetView(info, false);
  PreviewFish(position);
  // Restarts the delay, so quick steps fill the panel once. The callback reads currentIndex when
  // it fires: choosing 2 and then 3 within 0.4 seconds fills it for 3 only.
  CancelInvoke("LoadFishInfo");
  Invoke("LoadFishInfo", infoDelay, [this] {
    if (!infoPanelMarket) return;
    infoPanelMarket->LoadFishInfo(currentIndex);
    SetView(infoPanelMarket->gameObject(), true);
  });
  for (BtFishConfig* b : FishButtons()) b->SetSelected(b->btIndex == currentIndex);
}

void MarketManagerScript::PreviewFish(int position) {
  GameManager* gm = GameManager::Instance();
  const auto* fishes = Keepnet();
  if (!gm || !fishes || position < 0 || position >= static_cast<int>(fishes->size())) return;
  const PlayerData::NetFish& fish = (*fishes)[static_cast<size_t>(position)];
  selectFish = FishMarketPrice::Species(*gm, fish.ID).ShopModel;
  const float s = FishMarketPrice::PreviewScale(fish.weight);

  // The slot that does not hold the current fish takes the new one.
  const bool intoOne = currentFishContainer != 1;
  GameObject* slot = (intoOne ? viewFishContainerOne : viewFishContainerTwo).get();
  Ref<GameObject>& copy = intoOne ? currentFishInContainerOne : currentFishInContainerTwo;
  if (!slot) return;
  // During quick steps this slot can still hold a fish on its way out; it is destroyed at once to
  // make room.
  if (copy) engine().Destroy(copy.get());
  copy = nullptr;
  const std::string name = modelTemplatePrefix + selectFish;
  if (!selectFish.empty() && engine().HasTemplate(name)) {
    GameObject* go = engine().Instantiate(name, &slot->transform);
    if (go) {
      go->transform.localPosition = Vec3::zero();
      go->transform.localRotation = Quat::identity();
      go->transform.localScale = {s, s, s};
      if (Animator* a = go->GetComponent<Animator>()) a->SetTrigger("OnHands");
      copy = go;
    }
  }
  // The new fish starts on the side opposite to where the old one leaves. With leftToward set it
  // goes from -2.5 to 0 while the old one goes from 0 to 2.5; otherwise the signs swap.
  slot->transform.localPosition = {leftToward ? -slotOffset : slotOffset, 0, slotDepth};
  currentFishContainer = intoOne ? 1 : 2;
  moveContainerOne = moveContainerTwo = true;
}

void MarketManagerScript::MoveSlot(int slot, float dt) {
  GameObject* go = (slot == 1 ? viewFishContainerOne : viewFishContainerTwo).get();
  if (!go) return;
  go->transform.Rotate(Vec3{0, turnSpeed * dt, 0});
  bool& moving = slot == 1 ? moveContainerOne : moveContainerTwo;
  if (!moving) return;
  const bool current = currentFishContainer == slot;
  const float target = current ? 0.0f : (leftToward ? slotOffset : -slotOffset);
  Vec3 p = go->transform.localPosition;
  // At 4.5 units per second a slide of 2.5 takes about 0.56 seconds. MoveTowards lands on the
  // target without overshooting, so the exact comparison below does become equal.
  p.x = Mathf::MoveTowards(p.x, target, slideSpeed * dt);
  go->transform.localPosition = p;
  if (p.x != target) return;
  moving = false;
  if (!current) {
    Ref<GameObject>& copy = slot == 1 ? currentFishInContainerOne : currentFishInContainerTwo;
    if (copy) engine().Destroy(copy.get());
    copy = nullptr;
  }
  if (leftToward) (slot == 1 ? leftTowardOne : leftTowardTwo) = true;
}

void MarketManagerScript::Update() {
  const float dt = Time::deltaTime();
  MoveSlot(1, dt);
  MoveSlot(2, dt);
  // leftToward is cleared only after both slots arrive. Clearing it at the first arrival would
  // flip the target of a slot still leaving, from 2.5 to -2.5.
  if (leftTowardOne && leftTowardTwo) leftToward = leftTowardOne = leftTowardTwo = false;
}

void MarketManagerScript::ShowEmpty() {
  Ref<GameObject>& copy = currentFishContainer == 1 ? currentFishInContainerOne : currentFishInContainerTwo;
  if (copy) engine().Destroy(copy.get());
  copy = nullptr;
  SetView(downPanel.get(), false);
  SetView(infoPanelMarket ? infoPanelMarket->gameObject() : nullptr, false);
  // A fill still waiting would show the info panel again over the empty screen.
  CancelInvoke("LoadFishInfo");
  ClearButtons();
  if (infoText) infoText->SetActive(true);
  RefreshTotals();
}

void MarketManagerScript::LeftFishLoad() {
  const int count = KeepnetCount();
  if (count == 0) {
    ShowEmpty();
    return;
  }
  // Uses the count from the last list build, not the live one. After one of two fish is sold the
  // live count is 1 but this is still 2, so the remaining fish gets loaded.
  if (playerFishsCount <= 1) return;
  // Set before InfoPanelLoad, because PreviewFish reads it to place the new slot.
  leftToward = true;
  int i = currentIndex - 1;
  // Wraps to the last fish: after selling position 0 of five, i is -1 and becomes 3, the end of
  // the four left.
  if (i < 0 || i >= count) i = count - 1;
  InfoPanelLoad(i);
}

void MarketManagerScript::RightFishLoad() {
  const int count = KeepnetCount();
  if (count == 0 || playerFishsCount <= 1) return;
  int i = currentIndex + 1;
  if (i >= count || i < 0) i = 0;
  InfoPanelLoad(i);
}

int64_t MarketManagerScript::KeepnetValue() const {
  GameManager* gm = GameManager::Instance();
  const auto* fishes = Keepnet();
  if (!gm || !fishes) return 0;
  // One price can reach about 1.3 billion with the bonus, so two could pass the signed 32-bit
  // limit; the sum is kept in 64 bits. Each fish is rounded on its own, as in single sales.
  int64_t total = 0;
  for (const auto& f : *fishes)
    total += FishMarketPrice::SalePrice(FishMarketPrice::Species(*gm, f.ID).KgSellValue, f.weight, gm->PlayerData_.GameOld);
  return total;
}

void MarketManagerScript::RefreshTotals() {
  GameManager* gm = GameManager::Instance();
  const int count = KeepnetCount();
  // LateUpdate calls this on each frame, so a text is assigned only when its content changes.
  auto put = [](Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
  };
  put(totalCountText.get(), std::to_string(count));
  if (gm) put(totalWeightText.get(), gm->ConvertWeight(gm->PlayerData_.GetTotalFishVolumeNet()));
  put(totalValueText.get(), std::to_string(KeepnetValue()));
  if (sellAllButton) sellAllButton->interactable = count > 0;
  if (stepControls && stepControls->activeSelf() != (count > 1)) stepControls->SetActive(count > 1);
}

void MarketManagerScript::SellAllButton() {
  if (KeepnetCount() == 0 || !sellAllPanel) return;
  if (sellAllPanelText) {
    GameManager* gm = GameManager::Instance();
    std::string weight = gm ? gm->ConvertWeight(gm->PlayerData_.GetTotalFishVolumeNet()) : "";
    sellAllPanelText->text = LanguageManager::GetText("SELL_ALL_QUESTION") + "\n<size=24>" +
                             std::to_string(KeepnetCount()) + "  \xC2\xB7  " + weight + "  \xE2\x86\x92  <color=#FFD65C>" +
                             std::to_string(KeepnetValue()) + " " + LanguageManager::GetText("COINS") + "</color></size>";
  }
  sellAllPanel->SetActive(true);
  sellAllPanel->transform.SetAsLastSibling();
}

void MarketManagerScript::CancelSellAll() {
  if (sellAllPanel) sellAllPanel->SetActive(false);
}

int32_t MarketManagerScript::ConfirmSellAll() {
  CancelSellAll();
  GameManager* gm = GameManager::Instance();
  const int count = KeepnetCount();
  if (!gm || count == 0) return 0;
  PlayerData& p = gm->PlayerData_;
  const int64_t total = KeepnetValue();
  PrefBatch batch(engine().prefs());  // the coins and the empty keepnet, one write
  // The 64-bit total is narrowed only after CreditFits accepts it. A refused credit returns with
  // the keepnet still full.
  if (!FishMarketPrice::CreditFits(engine().prefs().GetInt(PrefKey::Coins, 0), total) ||
      !p.AddSubCoins(static_cast<int32_t>(total)))
    return 0;
  p.RemoveAllFishFromNet();
  batch.Commit();
  // Position -1 closes the panel's sell button; LeftFishLoad then finds no fish and calls
  // ShowEmpty.
  if (infoPanelMarket) infoPanelMarket->LoadFishInfo(-1);
  LeftFishLoad();
  return static_cast<int32_t>(total);
}

std::vector<BtFishConfig*> MarketManagerScript::FishButtons() const {
  std::vector<BtFishConfig*> out;
  if (ListView* rows = Rows()) {
    // The range is half open, and a position without a row is skipped.
    auto [from, to] = rows->shownRange();
    for (int i = from; i < to; ++i)
      if (GameObject* row = rows->RowOf(i))
        if (auto* bt = row->GetComponent<BtFishConfig>()) out.push_back(bt);
    return out;
  }
  for (auto& b : buttons_)
    if (b && !b->gameObject()->IsDestroyPending()) out.push_back(b.get());
  return out;
}

GameObject* MarketManagerScript::CurrentModel() const {
  return (currentFishContainer == 1 ? currentFishInContainerOne : currentFishInContainerTwo).get();
}
