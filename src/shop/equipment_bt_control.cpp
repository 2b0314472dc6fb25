/*
 * Keeps each category button in step with what the player owns and which bait is on. Update works
 * out availability afresh on every call and SetAvailable passes it on to the button, its
 * transparency and the cover that explains a refusal. Selection is separate state, pushed from
 * outside through the two static methods, which visit the buttons the engine finds and compare
 * category names.
 */
#include "shop/equipment_bt_control.h"

#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "shell/language_manager.h"
#include "shell/toast.h"

namespace {
constexpr float kUnavailableAlpha = 0.38f;

// The current bait id is used as an index into the bait list, so it is checked against both ends
// first. An id out of range, or no game manager or equipment, counts as no spinning bait and
// leaves Float and Hook available.
bool SpinningBait(const ActiveEqupment* eq) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !eq) return false;
  const auto& baits = gm->game_baits;
  int id = eq->currentBaitId;
  return id >= 0 && id < static_cast<int>(baits.size()) && baits[static_cast<size_t>(id)].isSpinningMethod;
}

bool OwnsAny(const std::string& tag) {
  GameManager* gm = GameManager::Instance();
  const auto* list = gm ? gm->PlayerData_.OwnedItems(tag) : nullptr;
  return list && !list->empty();
}
}  // namespace

void EquipmentBtControl::Start() {
  if (!button) button = GetComponent<Button>();
  if (!image) image = GetComponent<Image>();
  // Running one update here sets the availability and icon at the start instead of leaving them as
  // they were built until the next frame.
  Update();
}

ActiveEqupment* EquipmentBtControl::Equipment() const {
  // The cache is mutable so that this const lookup can fill it; the search is repeated only while
  // the reference is empty.
  if (!equipment_) equipment_ = engine().FindObjectOfType<ActiveEqupment>(true);
  return equipment_.get();
}

bool EquipmentBtControl::Available() const {
  if (nameButton == "Float" || nameButton == "Hook") return !SpinningBait(Equipment());
  if (nameButton == "Boat" || nameButton == "Sonar" || nameButton == "Groundbait") return OwnsAny(nameButton);
  return true;
}

void EquipmentBtControl::ChangeInteractableButtonWhenChangeBait() {
  if (nameButton == "Float" || nameButton == "Hook") SetAvailable(!SpinningBait(Equipment()));
}

void EquipmentBtControl::SetAvailable(bool on) {
  if (button && button->interactable != on) button->interactable = on;
  // A dimmed face tells the player the button is out of use.
  if (CanvasGroup* g = GetComponent<CanvasGroup>()) g->alpha = on ? 1.0f : kUnavailableAlpha;
  // The cover is active exactly when the button is not available, so equal states mean that it has
  // to flip.
  if (unavailableTap && unavailableTap->activeSelf() == on) unavailableTap->SetActive(!on);
}

std::string EquipmentBtControl::UnavailableNoticeKey(const std::string& category) {
  if (category == "Boat") return "NO_BOAT_OWNED";
  if (category == "Sonar") return "NO_SONAR_OWNED";
  if (category == "Groundbait") return "NO_GROUNDBAIT_OWNED";
  if (category == "Float" || category == "Hook") return "SPINNING_NEEDS_NO_FLOAT";
  return "";
}

void EquipmentBtControl::TellUnavailable() const {
  std::string key = UnavailableNoticeKey(nameButton);
  // A category without a notice, such as "Rod", gives an empty key and shows no toast.
  if (key.empty()) return;
  if (Toast* toast = Toast::Instance()) toast->ShowToast(LanguageManager::GetText(key), 0.0f, 2.5f);
}

void EquipmentBtControl::Update() {
  // Equipping a bait, buying or using up the last groundbait all change what is available.
  SetAvailable(Available());
  // Boats, sonars and groundbait show the first one owned (the first of the catalog before).
  if (nameButton != "Boat" && nameButton != "Sonar" && nameButton != "Groundbait") return;
  GameManager* gm = GameManager::Instance();
  if (!gm || !itemIcon) return;
  const auto* list = gm->PlayerData_.OwnedItems(nameButton);
  const GameItem* item = gm->FindItem(nameButton, list && !list->empty() ? list->front().ID : 0);
  // This runs on every update, so the sprite is set only when its name differs from the item's
  // icon. An item that is not found leaves the present picture alone.
  if (item && (!itemIcon->sprite || itemIcon->sprite->name != item->Icon)) itemIcon->SetSprite(item->Icon);
}

void EquipmentBtControl::ShowSelected(bool on) {
  selected_ = on;
  if (selectedMark && selectedMark->activeSelf() != on) selectedMark->SetActive(on);
}

void EquipmentBtControl::SetSelectedButtonImg(Engine& engine, const std::string& category) {
  for (EquipmentBtControl* b : engine.FindObjectsOfType<EquipmentBtControl>(true)) b->ShowSelected(b->nameButton == category);
}

void EquipmentBtControl::SetNormalButtonImg(Engine& engine, const std::string& category) {
  for (EquipmentBtControl* b : engine.FindObjectsOfType<EquipmentBtControl>(true))
    if (category == "x" || b->nameButton == category) b->ShowSelected(false);
}
