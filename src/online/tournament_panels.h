// The widgets a tournament location shows: the standings panel over the fishing view with
// one row per place, and the results panel with the podium, the player's own place and
// the prize won. Their templates are made by the location's builder; TournamentManager
// fills them.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

// One row of the standings list.
class TournamentTopItem : public Behaviour {
 public:
  Ref<Text> playerNameText;
  Ref<Text> valueText;
  Ref<Text> numberText;
  Ref<Text> coinsValueText;
  Ref<Image> coinsImage;
  Ref<GameObject> avatarEmpty;
  Ref<GameObject> avatarFB;
  Ref<Image> avatarFBimage;
  Ref<Image> background;  // coloured by place
};

class TournamentCanvasPanel : public Behaviour {
 public:
  Ref<Text> timerText;
  Ref<Text> targetText;
  Ref<Text> yourPositionText;
  Ref<GameObject> TopListContainer;
  std::string rowTemplate = "TournamentTopItem";
  // Entries 0 to 3 colour the rows of places 1 to 4.
  std::vector<Color> bgTopPositions;
};

// One row of the results.
class TournamentDoneResultItemHandle : public Behaviour {
 public:
  Ref<GameObject> AvatarImageNone;
  Ref<GameObject> AvatarFBObject;
  Ref<GameObject> AvatarFBBorder;
  Ref<Image> avatarFBImage;
  Ref<Text> playerNameText;
  Ref<Text> playerValueText;
  Ref<Text> playerPlaceText;
};

class TournamentDonePanel : public Behaviour {
 public:
  // 0 to 2: places 1 to 3; 3: the player's own place when below the podium.
  std::vector<Ref<TournamentDoneResultItemHandle>> Places;
  Ref<GameObject> playerWinerObject;
  Ref<Text> playerWinerText;
  Ref<GameObject> TapToExitText;
  float tapToExitDelaySec = 1.5f;  // the results stay a moment before a tap may leave

  void Start() override;
  // Bound to a tap on the panel: back to the main menu while the tap-to-exit text shows.
  void ExitDoneTournament();
};
