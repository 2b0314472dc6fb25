// The player card of the main menu: name, level, awards and picture, the name change panel,
// and two one-time hints (signing in, rating the game).
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class PlayerPanel : public Behaviour {
 public:
  Ref<Text> playerName_text;
  Ref<Text> playerLevel_text;
  Ref<Text> playerAwards_text;
  Ref<Image> playerAvatar_image;
  Ref<GameObject> FacebookLoginBtn;
  Ref<GameObject> FacebookPostBtn;
  Ref<GameObject> sharePrize;  // optional: shown while the game has not been shared
  Ref<GameObject> changeNamePanel;
  Ref<InputField> changeNameField;
  Ref<Text> changeNameErrorText;  // written by the server's answer to a name change
  Ref<GameObject> fbInfo;
  Ref<GameObject> rateInfo;

  // Sends a new name to the game server; none until the online client is part of the game.
  std::function<void(const std::string&)> changeNameRequest;

  void Start() override;
  void Update() override;

  // Fills name, level, awards and picture from the profile.
  void RefreshPlayer();
  void OpenChangeName();
  void CloseChangeName();
  void ChangeName();
  // The social controls never show; these stay for the buttons that name them.
  void LoginFBbtn() {}
  void ShareFBbtn() {}
};
