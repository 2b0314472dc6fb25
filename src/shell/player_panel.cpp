/*
 * Fills the player card from the profile and runs the name change panel. Start decides on the two
 * hints at once but leaves the first fill to a delayed RefreshPlayer. OpenChangeName and
 * CloseChangeName swap the name text and the edit panel, while ChangeName just hands the trimmed
 * name to changeNameRequest and leaves the panel open.
 */
#include "shell/player_panel.h"

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/prefs.h"

void PlayerPanel::Start() {
  Invoke("RefreshPlayer", 0.5f, [this] { RefreshPlayer(); });
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  PlayerData& p = gm->PlayerData_;
  // Memory only: the sign-in hint shows on the first menu visit of every run.
  if (!p.hide_fb_info) {
    p.hide_fb_info = true;
    if (fbInfo) fbInfo->SetActive(true);
  }
  // Once per installation, after the game has been played on two different days.
  PrefStore& store = engine().prefs();
  if (store.GetInt("RATE_INFO", 0) == 0 && p.GameOld > 1) {
    if (rateInfo) rateInfo->SetActive(true);
    // Stored as soon as the hint is due, so closing it without rating does not bring it back.
    store.SetInt("RATE_INFO", 1);
  }
}

void PlayerPanel::Update() {
  // Tested every frame, so a button switched on elsewhere is hidden again at the next Update.
  if (FacebookLoginBtn && FacebookLoginBtn->activeSelf()) FacebookLoginBtn->SetActive(false);
  if (FacebookPostBtn && FacebookPostBtn->activeSelf()) FacebookPostBtn->SetActive(false);
}

void PlayerPanel::RefreshPlayer() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const PlayerData& p = gm->PlayerData_;
  if (playerName_text) playerName_text->text = p.Name;
  if (playerLevel_text) playerLevel_text->text = std::to_string(p.Level);
  if (playerAwards_text) playerAwards_text->text = std::to_string(p.Awards);
  if (!p.AvatarPicture.empty() && playerAvatar_image) {
    // The tint turns white only when the picture was really set; otherwise the image keeps its
    // authored colour.
    if (playerAvatar_image->SetSprite(p.AvatarPicture)) playerAvatar_image->color = Color::white();
  }
  if (sharePrize && p.is_share == 0) sharePrize->SetActive(true);
}

void PlayerPanel::OpenChangeName() {
  // A second press while the panel is open must not overwrite what the player has typed with the
  // old name.
  if (!changeNamePanel || changeNamePanel->activeSelf()) return;
  if (changeNameField && playerName_text) changeNameField->SetText(playerName_text->text);
  changeNamePanel->SetActive(true);
  if (changeNameErrorText) changeNameErrorText->gameObject()->SetActive(false);
  if (changeNameField) changeNameField->ActivateInputField();
  if (playerName_text) playerName_text->gameObject()->SetActive(false);
}

void PlayerPanel::CloseChangeName() {
  if (changeNamePanel) changeNamePanel->SetActive(false);
  if (playerName_text) playerName_text->gameObject()->SetActive(true);
}

void PlayerPanel::ChangeName() {
  if (!changeNameRequest || !changeNameField) return;
  // Spaces round a name are a slip of the thumb, not part of it.
  const std::string& typed = changeNameField->text();
  size_t first = typed.find_first_not_of(' ');
  size_t last = typed.find_last_not_of(' ');
  // Only the outer spaces go: for "  Ann B " first is 2 and last is 6, so five characters, "Ann
  // B", are sent. A name of nothing but spaces is sent as an empty string.
  changeNameRequest(first == std::string::npos ? std::string() : typed.substr(first, last - first + 1));
}
