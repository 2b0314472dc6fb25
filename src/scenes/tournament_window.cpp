// The tournament window of the main menu: the location's picture and name beside (landscape)
// or above (portrait) the time left, goal, participants, entry fee, prize pool and the join
// or enter control; a spinner while the server is asked, a line when nothing runs.
#include "scenes/tournament_window.h"

#include "art/quest_art.h"
#include "art/tournament_art.h"
#include "online/tournament_panel.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "scenes/location_picture.h"
#include "scenes/menu_widgets.h"
#include "shell/main_scene.h"

using namespace MenuWidgets;

namespace {

// A line of the details: a caption-carrying text filled by the panel.
Text* InfoLine(Engine& e, const std::string& name, Transform* parent, float top, float bottom, float size,
               const Color& color = Palette::text) {
  Text* t = Label(e, name, parent, RectPose::Stretch({0, bottom}, {1, top}, {8, 0}, {8, 0}), "", size,
                  TextAnchor::MiddleLeft, false, false, color);
  // A long line breaks within its width instead of running out of the window.
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  return t;
}

}  // namespace

// Builds the widgets and hands the ones that change to the TournamentPanel on the window's root.
// Details, messages and spinner are siblings under that root, so each can be shown without the
// others. The window is returned inactive; the caller has to activate it.
GameObject* BuildTournamentWindow(Engine& e, Transform* parent) {
  // Pictures below are asked for by sprite name, such as tournament_cup, so the art is registered
  // before any widget is made.
  TournamentArt::RegisterSprites();
  QuestArt::RegisterSprites();
  RectPose land = RectPose::Stretch({0, 0}, {1, 1}, {120, 40}, {120, 40});
  RectPose port = RectPose::Stretch({0, 0}, {1, 1}, {16, 150}, {16, 150});
  GameObject* window = OrientedPanel(e, "TournamentWindow", parent, land, port, MenuWindowPanel())->gameObject();
  Transform* t = &window->transform;
  auto* panel = window->AddComponent<TournamentPanel>();

  Picture(e, "TitleCup", t, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {-190, -38}, {48, 48}), "tournament_cup");
  // Insets are measured inward from the anchors, so a negative one reaches past them: both anchors
  // lie on the top edge, and -64 and 8 give a strip from 64 to 8 units below it.
  Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {90, -64}, {90, 8}), "MENU_TOURNAMENT", 36,
        TextAnchor::MiddleCenter, true, true);
  // Looks up the main scene at the moment of the click and does nothing when there is none.
  Button* close = MakeButton(e, "CloseButton", t, RectPose::At({1, 1}, {1, 1}, {-14, -14}, {56, 56}),
                             ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 14), "X", false, 30, [] {
                               if (MainScene* m = MainScene::Instance()) m->CloseCurrentWindow();
                             });
  // With the pivot in the top right corner, the offset of -14, -14 is the gap between the button's
  // corner and the window's.
  GetRect(close->gameObject())->pivot = {1, 1};

  // ---- the details
  GameObject* content = Node(e, "Content", t, RectPose::Stretch({0, 0}, {1, 1}, {20, 20}, {20, 80}));
  panel->content = content;
  Transform* c = &content->transform;

  // These poses pair with infoLand and infoPort: the picture takes the left 48% or the upper 44%,
  // the details the right half or the lower 56%. Change a split in both places.
  RectPose picLand = RectPose::Stretch({0, 0}, {0.48f, 1}, {0, 0}, {0, 0});
  RectPose picPort = RectPose::Stretch({0, 0.56f}, {1, 1}, {0, 0}, {0, 0});
  Image* picFrame = Panel(e, "PictureFrame", c, PoseFor(picLand, picPort),
                          ButtonStyle({0.2f, 0.3f, 0.42f, 1}, {0.12f, 0.2f, 0.3f, 1}, 16));
  Orient(picFrame->gameObject(), picLand, picPort);
  Image* pic = Picture(e, "LocationImage", &picFrame->gameObject()->transform,
                       RectPose::Stretch({0, 0}, {1, 1}, {6, 6}, {6, 6}), "location_0", false);
  pic->gameObject()->AddComponent<LocationPicture>();
  panel->locationImage = pic;
  // A strip 62 units high along the picture's lower edge; as a child of the picture it is drawn
  // over it.
  Image* nameBand =
      Panel(e, "NameBand", &pic->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 0}, {0, 0}, {0, -62}),
            ButtonStyle({0.02f, 0.06f, 0.1f, 0.6f}, {0.02f, 0.06f, 0.1f, 0.8f}, 10));
  nameBand->raycastTarget = false;
  panel->locationNameText =
      Label(e, "LocationName", &nameBand->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {16, 0}, {16, 0}),
            "", 32, TextAnchor::MiddleLeft, false, true);

  RectPose infoLand = RectPose::Stretch({0.5f, 0}, {1, 1}, {10, 0}, {0, 0});
  RectPose infoPort = RectPose::Stretch({0, 0}, {1, 0.56f}, {0, 0}, {0, 14});
  GameObject* info = Node(e, "Info", c, PoseFor(infoLand, infoPort));
  Orient(info, infoLand, infoPort);
  Transform* it = &info->transform;

  // Time left, large, with the clock.
  GameObject* timerRow = Node(e, "TimerRow", it, RectPose::Stretch({0, 0.82f}, {1, 1}));
  Picture(e, "Clock", &timerRow->transform, RectPose::At({0, 0.5f}, {0, 0.5f}, {8, 0}, {52, 52}), "quest_clock");
  Label(e, "TimeLeftCaption", &timerRow->transform, RectPose::Stretch({0, 0}, {0.5f, 1}, {70, 0}, {0, 0}), "TIME_LEFT",
        24, TextAnchor::MiddleLeft, true, false, Palette::dimText);
  panel->timerText = Label(e, "TimerText", &timerRow->transform, RectPose::Stretch({0.45f, 0}, {1, 1}, {0, 0}, {8, 0}),
                           "0:00:00", 48, TextAnchor::MiddleRight, false, true, Palette::text);

  GameObject* goalRow = Node(e, "GoalRow", it, RectPose::Stretch({0, 0.68f}, {1, 0.82f}));
  Label(e, "GoalCaption", &goalRow->transform, RectPose::Stretch({0, 0}, {0.4f, 1}, {8, 0}, {0, 0}),
        "TOURNAMENT_TARGET", 26, TextAnchor::MiddleLeft, true, false, Palette::dimText);
  panel->targetText = Label(e, "TargetText", &goalRow->transform, RectPose::Stretch({0.4f, 0}, {1, 1}, {0, 0}, {8, 0}),
                            "", 28, TextAnchor::MiddleRight, false, true, Palette::gold);
  panel->participantsText = InfoLine(e, "ParticipantsText", it, 0.68f, 0.56f, 26);
  panel->entryfeeText = InfoLine(e, "EntryFeeText", it, 0.56f, 0.44f, 26);
  panel->currentPrizepoolText = InfoLine(e, "PrizePoolText", it, 0.44f, 0.32f, 26, Palette::gold);

  // Join (with the fee) or enter, in the same place.
  Ref<TournamentPanel> ref(panel);
  RectPose btn = RectPose::Stretch({0.08f, 0.02f}, {0.92f, 0.27f});
  // The button's own caption is empty because its face is put together from the label, coin and
  // fee below.
  Button* join = MakeButton(e, "JoinButton", it, btn, GreenButton(), "", false, 30, [ref] {
    if (ref) ref->JoinToTournament();
  });
  Transform* jt = &join->gameObject()->transform;
  Label(e, "JoinLabel", jt, RectPose::Stretch({0, 0}, {0.58f, 1}, {12, 0}, {0, 0}), "JOIN", 32, TextAnchor::MiddleRight,
        true, true);
  // The coin starts 16 units right of the 58% mark and is 38 wide, so it ends at 54; the fee
  // starts at 60, leaving a gap of 6.
  Picture(e, "Coin", jt, RectPose::At({0.58f, 0.5f}, {0, 0.5f}, {16, 0}, {38, 38}), "coin");
  Text* fee = Label(e, "Fee", jt, RectPose::Stretch({0.58f, 0}, {1, 1}, {60, 0}, {8, 0}), "100", 32,
                    TextAnchor::MiddleLeft, false, true);
  panel->joinButton = join->gameObject();
  panel->joinButtonEntryfee = fee;
  Button* enter = MakeButton(e, "EnterButton", it, btn, BlueButton(), "ENTER", true, 34, [ref] {
    if (ref) ref->EnterToTournament();
  });
  panel->enterButton = enter->gameObject();
  // Both buttons fill the same rectangle, so only one may be active at a time; join is the one
  // left on.
  enter->gameObject()->SetActive(false);

  // ---- nothing to show: why, or when the next one starts
  Text* none = Label(e, "NotAvailableText", t, RectPose::Stretch({0, 0.3f}, {1, 0.7f}, {40, 0}, {40, 0}),
                     "TOURNAMENT_UNAVAILABLE", 30, TextAnchor::MiddleCenter, true, false, Palette::dimText);
  none->horizontalOverflow = HorizontalWrapMode::Wrap;
  // This message has fixed wording, so the panel gets just the object to switch; for the next one
  // it gets the Text, which starts empty. Both cover the same area and must not be shown together.
  panel->notavailableText = none->gameObject();
  Text* next = Label(e, "NotAvailableTextNext", t, RectPose::Stretch({0, 0.3f}, {1, 0.7f}, {40, 0}, {40, 0}), "", 34,
                     TextAnchor::MiddleCenter, false, true);
  next->horizontalOverflow = HorizontalWrapMode::Wrap;
  panel->notavailableTextNext = next;

  GameObject* spin = Node(e, "DownloadingImage", t, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90}));
  auto* ring = spin->AddComponent<Image>();
  ring->SetSprite("ring");
  ring->color = Palette::gold;
  ring->raycastTarget = false;
  // A dark disc over the top of the ring breaks its outline, so that turning it can be seen. It is
  // a child of the spinner and turns with it.
  GameObject* gap = Node(e, "Gap", &spin->transform, RectPose::At({0.5f, 1}, {0.5f, 1}, {0, 4}, {30, 30}));
  auto* gapImg = gap->AddComponent<Image>();
  gapImg->SetSprite("circle");
  gapImg->color = Color{0.07f, 0.13f, 0.21f, 1};
  gapImg->raycastTarget = false;
  panel->downloadingImage = spin;

  // Everything that depends on the tournament's state starts hidden, leaving only the title and
  // close button until one of these is switched on.
  content->SetActive(false);
  none->gameObject()->SetActive(false);
  next->gameObject()->SetActive(false);
  spin->SetActive(false);
  window->SetActive(false);
  return window;
}
