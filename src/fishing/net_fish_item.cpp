/*
 * Lets one kept fish go when its button is pressed. The fish must leave the player's data first:
 * if that fails nothing else changes, and the progress bar and list are refreshed only afterwards.
 */
#include "fishing/net_fish_item.h"

#include "fishing/active_equpment.h"
#include "fishing/sound_player.h"
#include "platform/ui_list_view.h"

void NetFishItem::RemoveFishBtn() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->PlayerData_.RemoveFishFromNet(fishIndex)) return;
  if (!activeEqupment) activeEqupment = engine().FindObjectOfType<ActiveEqupment>(true);
  if (activeEqupment) activeEqupment->UpdateNetButtonProgressBar();
  if (auto* sound = engine().FindObjectOfType<SoundPlayer>(true))
    if (sound->generalSource && sound->Clips.size() > 1) sound->generalSource->PlayOneShot(sound->Clips[1]);
  if (activeEqupment) activeEqupment->UpdateFishNet();
  // A list view's row is reused for the fish that moved up into its place.
  Transform* list = transform().parent();
  // Outside a ListView no other fish takes over this row, so it removes itself.
  if (!list || !list->gameObject()->GetComponent<ListView>()) engine().Destroy(gameObject());
}
