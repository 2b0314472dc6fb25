// What a fishing location adds for tournaments: the standings panel in the top corner (time
// left, goal, podium rows with their prizes, the player's own line and the exit control) and
// the results panel over the whole view.
#include "scenes/tournament_location.h"

#include "art/art_library.h"
#include "art/quest_art.h"
#include "art/tournament_art.h"
#include "fishing/active_equpment.h"
#include "online/tournament_manager.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "scenes/location_quest.h"
#include "scenes/menu_widgets.h"
#include "shell/canvas_panels.h"

namespace LocationTournament {
namespace {

using namespace MenuWidgets;

// The row sprite is painted from white, so this colour, multiplied in through the Image, gives a
// row its shade until something else sets the background colour.
const Color kRowPlain{0.1f, 0.16f, 0.24f, 0.82f};

// The standings box grows with its rows and the player's own line.
class StandingsBoxFit : public Behaviour {
 public:
  // Box and list must both be set or LateUpdate does nothing; own may stay empty, and then no room
  // is added for the position line.
  Ref<RectTransform> box;
  Ref<GameObject> list;
  Ref<GameObject> own;
  // The list starts 90 units below the top of the box in PanelTemplate, so 96 leaves a 6 unit
  // margin at the bottom when there are no rows.
  float empty = 96;    // timer and goal
  // Must equal the row height in TopItemTemplate plus the spacing of the list's layout group: 44 +
  // 4 = 48. Change one and the box no longer ends where the rows do.
  float row = 48;      // a row and the space under it
  float ownLine = 40;  // the position line
  // Works out the height from what is shown at the moment, so nobody has to report added or
  // removed rows. Three rows give 96 + 3 * 48 = 240, and 280 with the position line.
  void LateUpdate() override {
    if (!box || !list) return;
    int n = 0;
    // Hidden rows take no room, and rows already marked for destruction can still hang in the
    // list; counting those would leave the box too tall until they are gone.
    for (Transform* c : list->transform.children())
      n += c->gameObject()->activeSelf() && !c->gameObject()->IsDestroyPending() ? 1 : 0;
    float h = empty + row * static_cast<float>(n) + (own && own->activeSelf() ? ownLine : 0.0f);
    // Painting a panel picture is costly, so it is done only when the height differs. The exact
    // comparison works because the same counts give the same float again.
    if (box->sizeDelta.y == h) return;
    box->sizeDelta = {box->sizeDelta.x, h};
    // Painted again at the new height so the corners stay round.
    if (Image* img = box->gameObject()->GetComponent<Image>()) {
      SpritePtr sp =
          SpriteFromTexture("", UiArt::Panel(static_cast<int>(box->sizeDelta.x), static_cast<int>(h), style));
      sp->pivot = {0.5f, 0.5f};
      img->sprite = sp;
    }
  }
  // Has to be the style the box was first painted with; PanelTemplate hands over its own copy,
  // otherwise the look would change at the first repaint.
  UiArt::PanelStyle style;
};

// An avatar place: a ring with the fish picture when the player has none.
void Avatar(Engine& e, Transform* parent, const RectPose& pose, Ref<GameObject>& empty, Ref<GameObject>& picture,
            Ref<Image>& image) {
  // The ring is a full gold disc. The discs on top of it are inset by 3 units, which leaves a gold
  // rim around either of them: a 34 unit avatar has a 28 unit inside.
  Image* ring = Picture(e, "Avatar", parent, pose, "circle", false);
  ring->color = Palette::gold;
  ring->raycastTarget = false;
  Image* none = Picture(e, "AvatarEmpty", &ring->gameObject()->transform,
                        RectPose::Stretch({0, 0}, {1, 1}, {3, 3}, {3, 3}), "circle", false);
  none->color = {0.16f, 0.42f, 0.58f, 1};
  none->raycastTarget = false;
  // The fish is a child of the empty disc, so switching that one object hides or shows both.
  Picture(e, "Fish", &none->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {4, 4}, {4, 4}),
          "icon_avatar_fish")
      ->raycastTarget = false;
  Image* pic = Picture(e, "AvatarPicture", &ring->gameObject()->transform,
                       RectPose::Stretch({0, 0}, {1, 1}, {3, 3}, {3, 3}), "circle", false);
  pic->raycastTarget = false;
  // Starts hidden, because it lies over the fish disc and would cover it before a picture is
  // there.
  pic->gameObject()->SetActive(false);
  empty = none->gameObject();
  picture = pic->gameObject();
  image = pic;
}

// The row is 344 wide, the 372 of the box less 14 on each side. From the left: number 4 to 40,
// avatar 44 to 78, name 84 to 168, value 170 to 258, coin 262 to 286, prize 288 to 338. The
// columns nearly touch, so widening one means moving its neighbours.
GameObject* TopItemTemplate(Engine& e) {
  GameObject* root = e.CreateGameObject("TournamentTopItem");
  auto* rt = root->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->sizeDelta = {344, 44};
  auto* item = root->AddComponent<TournamentTopItem>();
  auto* bg = root->AddComponent<Image>();
  bg->SetSprite("tournament_row");
  bg->color = kRowPlain;
  bg->raycastTarget = false;
  item->background = bg;
  Transform* t = &root->transform;
  item->numberText = Label(e, "Number", t, RectPose::Stretch({0, 0}, {0, 1}, {4, 0}, {-40, 0}), "1", 24,
                           TextAnchor::MiddleCenter, false, true);
  Avatar(e, t, RectPose::At({0, 0.5f}, {0, 0.5f}, {44, 0}, {34, 34}), item->avatarEmpty, item->avatarFB,
         item->avatarFBimage);
  item->playerNameText = Label(e, "Name", t, RectPose::Stretch({0, 0}, {1, 1}, {84, 0}, {176, 0}), "", 20,
                               TextAnchor::MiddleLeft, false, true);
  item->valueText = Label(e, "Value", t, RectPose::Stretch({1, 0}, {1, 1}, {-174, 0}, {86, 0}), "", 19,
                          TextAnchor::MiddleRight, false, false);
  item->coinsImage = Picture(e, "Coin", t, RectPose::At({1, 0.5f}, {0.5f, 0.5f}, {-70, 0}, {24, 24}), "coin");
  item->coinsValueText = Label(e, "Coins", t, RectPose::Stretch({1, 0}, {1, 1}, {-56, 0}, {6, 0}), "", 19,
                               TextAnchor::MiddleLeft, false, true, Palette::gold);
  // Without wrapping, TextFit shrinks a label by its width, so a long name gets smaller instead of
  // breaking into a second line that the 44 unit row cannot hold.
  for (Text* text :
       {item->numberText.get(), item->playerNameText.get(), item->valueText.get(), item->coinsValueText.get()}) {
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
  }
  return root;
}

GameObject* PanelTemplate(Engine& e) {
  GameObject* root = CanvasTemplateRoot(e, "TournamentPanel");
  auto* panel = root->AddComponent<TournamentCanvasPanel>();
  panel->bgTopPositions = {Color{0.62f, 0.46f, 0.1f, 0.9f}, Color{0.42f, 0.47f, 0.55f, 0.9f},
                           Color{0.52f, 0.31f, 0.15f, 0.9f}, Color{0.14f, 0.42f, 0.62f, 0.9f}};
  // The pivot is the top left corner, so the box grows and shrinks at its lower edge only. The
  // height of 300 is just a start value that StandingsBoxFit replaces.
  RectPose land = RectPose::At({0, 1}, {0, 1}, {70, -8}, {372, 300});
  RectPose port = RectPose::At({0, 1}, {0, 1}, {70, -8}, {372, 300});
  UiArt::PanelStyle style = DarkPanel(16);
  style.top.a = style.bottom.a = 0.8f;
  Image* box = Panel(e, "Box", &root->transform, PoseFor(land, port), style);
  box->raycastTarget = false;
  Orient(box->gameObject(), land, port);
  Transform* t = &box->gameObject()->transform;
  Picture(e, "Cup", t, RectPose::At({0, 1}, {0.5f, 0.5f}, {26, -28}, {34, 34}), "tournament_cup")->raycastTarget =
      false;
  panel->timerText = Label(e, "TimerText", t, RectPose::At({0, 1}, {0, 0.5f}, {50, -28}, {150, 40}), "0:00:00", 30,
                           TextAnchor::MiddleLeft, false, true);
  // The manager is looked up at the moment of the tap, so the template needs no link to it, and a
  // tap with no manager in the scene does nothing.
  Button* exit =
      MakeButton(e, "ExitButton", t, RectPose::At({1, 1}, {1, 1}, {-10, -8}, {120, 42}),
                 ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 12), "MENU_EXIT", true, 22, [] {
                   if (auto* m = Engine::Current().FindObjectOfType<TournamentManager>()) m->ExitToMainGame();
                 });
  GetRect(exit->gameObject())->pivot = {1, 1};
  Text* goal = Label(e, "TargetText", t, RectPose::Stretch({0, 1}, {1, 1}, {14, -84}, {14, 54}), "", 21,
                     TextAnchor::MiddleLeft, false, true, Palette::gold);
  goal->raycastTarget = false;
  panel->targetText = goal;

  // Anchored to the top edge of the box, so the rows stay in place when the height changes. The
  // area is 200 high, enough for four rows at 48 each.
  GameObject* list = Node(e, "TopListContainer", t, RectPose::Stretch({0, 1}, {1, 1}, {14, -290}, {14, 90}));
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->spacing = 4;
  // Forced expansion would spread the rows over the whole list area and break the fixed 48 unit
  // step that StandingsBoxFit counts with.
  group->childForceExpandHeight = false;
  group->childForceExpandWidth = true;
  group->childControlWidth = true;
  group->childAlignment = TextAnchor::UpperLeft;
  panel->TopListContainer = list;

  // Anchored to the bottom edge, 8 to 40 units above it, so it moves down with the box. It starts
  // hidden; once active, it makes StandingsBoxFit add the 40 units it stands in.
  Text* own = Label(e, "YourPositionText", t, RectPose::Stretch({0, 0}, {1, 0}, {14, 8}, {14, -40}), "", 21,
                    TextAnchor::MiddleLeft, false, true);
  own->raycastTarget = false;
  own->gameObject()->SetActive(false);
  panel->yourPositionText = own;
  LocationQuest::DodgeFishInfo(root, GetRect(box->gameObject()));
  auto* fit = root->AddComponent<StandingsBoxFit>();
  fit->box = GetRect(box->gameObject());
  fit->list = list;
  fit->own = own->gameObject();
  fit->style = style;
  return root;
}

// One line of the results: the place, the avatar, the name and the result.
TournamentDoneResultItemHandle* ResultRow(Engine& e, Transform* parent, const std::string& name, const RectPose& pose,
                                          int medal) {
  // Medal is 1 to 3 for a podium row and picks the medal sprite; 0 makes the player's own row,
  // which shows its place as text.
  Image* bg = Panel(e, name, parent, pose, ButtonStyle({1, 1, 1, 0.1f}, {1, 1, 1, 0.05f}, 14));
  bg->raycastTarget = false;
  auto* row = bg->gameObject()->AddComponent<TournamentDoneResultItemHandle>();
  Transform* t = &bg->gameObject()->transform;
  if (medal > 0) {
    Picture(e, "Medal", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {52, 52}),
            "tournament_medal_" + std::to_string(medal))
        ->raycastTarget = false;
    // The label exists although it is never meant to be read, so playerPlaceText is set in both
    // kinds of row and code that fills it needs no special case.
    row->playerPlaceText = Label(e, "Place", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {36, -22}, {40, 20}), "", 1);
    row->playerPlaceText->gameObject()->SetActive(false);  // the medal tells the place
  }
  Avatar(e, t, RectPose::At({0, 0.5f}, {0, 0.5f}, {medal > 0 ? 72.0f : 14.0f, 0}, {50, 50}), row->AvatarImageNone,
         row->AvatarFBObject, row->avatarFBImage);
  // Border and picture are one object here. The gold ring is its parent, so hiding this object
  // leaves the ring in view.
  row->AvatarFBBorder = row->AvatarFBObject;
  // Keeps 12 units after the 50 unit avatar: 72 + 50 + 12 = 134 beside a medal, 14 + 50 + 12 = 76
  // without one.
  float nameLeft = medal > 0 ? 134.0f : 76.0f;
  // The own row is split in two lines, the place in the upper half and the name below it; a podium
  // name has the full height.
  if (medal == 0) {
    row->playerPlaceText = Label(e, "Place", t, RectPose::Stretch({0, 0.5f}, {1, 1}, {nameLeft, 0}, {14, 2}), "", 22,
                                 TextAnchor::LowerLeft, false, true, Palette::gold);
    row->playerNameText = Label(e, "Name", t, RectPose::Stretch({0, 0}, {0.6f, 0.5f}, {nameLeft, 2}, {0, 0}), "", 24,
                                TextAnchor::UpperLeft, false, true);
  } else {
    row->playerNameText = Label(e, "Name", t, RectPose::Stretch({0, 0}, {0.6f, 1}, {nameLeft, 0}, {0, 0}), "", 26,
                                TextAnchor::MiddleLeft, false, true);
  }
  row->playerValueText = Label(e, "Value", t, RectPose::Stretch({0.5f, 0}, {1, 1}, {0, 0}, {16, 0}), "", 24,
                               TextAnchor::MiddleRight, false, false, Palette::text);
  for (Text* text : {row->playerNameText.get(), row->playerValueText.get()}) text->raycastTarget = false;
  return row;
}

GameObject* DonePanelTemplate(Engine& e) {
  GameObject* root = CanvasTemplateRoot(e, "TournamentDonePanel");
  root->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);  // holds back touches on the view
  auto* done = root->AddComponent<TournamentDonePanel>();
  // The button sits on the full-screen root, so a tap anywhere can close the results. The window
  // and the pictures on it ignore touches to let them through.
  auto* tap = root->AddComponent<Button>();
  Ref<TournamentDonePanel> ref(done);
  tap->onClick.AddListener([ref] {
    if (ref) ref->ExitDoneTournament();
  });
  // Sized for the location canvas of the widest and the tallest phones.
  RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 560});
  RectPose port = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 780});
  UiArt::PanelStyle style = DarkPanel(24);
  style.border = Color(1.0f, 0.84f, 0.36f, 0.85f);
  style.borderWidth = 3;
  Image* window = Panel(e, "Window", &root->transform, PoseFor(land, port), style);
  window->raycastTarget = false;
  Orient(window->gameObject(), land, port);
  Transform* t = &window->gameObject()->transform;
  Picture(e, "Cup", t, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -50}, {70, 70}), "tournament_cup")->raycastTarget =
      false;
  Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -130}, {24, 84}), "TOURNAMENT_RESULTS", 40,
        TextAnchor::MiddleCenter, true, true, Palette::gold)
      ->raycastTarget = false;
  Label(e, "Finished", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -166}, {24, 130}), "TOURNAMENT_FINISHED", 22,
        TextAnchor::MiddleCenter, true, false, Palette::dimText)
      ->raycastTarget = false;

  // The rows fill the middle; the winner line or the own place sit under the podium.
  GameObject* rows = Node(e, "Rows", t, RectPose::Stretch({0, 0}, {1, 1}, {28, 76}, {28, 180}));
  Transform* rt = &rows->transform;
  for (int i = 0; i < 3; ++i) {
    // Rows are placed by fractions, so they follow both window heights. Each takes 0.23 of a 0.25
    // step: the second row has top 0.75 and bottom 0.52, about 70 units high in landscape.
    float top = 1.0f - i * 0.25f;
    done->Places.push_back(
        ResultRow(e, rt, "Place" + std::to_string(i + 1), RectPose::Stretch({0, top - 0.23f}, {1, top}), i + 1));
  }
  TournamentDoneResultItemHandle* own = ResultRow(e, rt, "OwnPlace", RectPose::Stretch({0, 0}, {1, 0.23f}), 0);
  own->gameObject()->SetActive(false);
  // The order in Places matters: indexes 0 to 2 are the podium and index 3 is the own row.
  done->Places.push_back(own);
  // Fills the same bottom slot as the own row. Both start hidden, and showing them together would
  // draw one over the other.
  Image* win = Panel(e, "PlayerWiner", rt, RectPose::Stretch({0, 0}, {1, 0.23f}),
                     ButtonStyle({0.98f, 0.8f, 0.3f, 0.95f}, {0.85f, 0.55f, 0.12f, 0.95f}, 14));
  win->raycastTarget = false;
  Text* winText =
      Label(e, "PlayerWinerText", &win->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {18, 4}, {18, 4}),
            "", 24, TextAnchor::MiddleCenter, false, true, Color{0.2f, 0.12f, 0.02f, 1});
  winText->horizontalOverflow = HorizontalWrapMode::Wrap;
  winText->raycastTarget = false;
  done->playerWinerObject = win->gameObject();
  done->playerWinerText = winText;
  win->gameObject()->SetActive(false);

  Text* tapText = Label(e, "TapToExitText", t, RectPose::Stretch({0, 0}, {1, 0}, {24, 18}, {24, -60}), "TAP_TO_EXIT",
                        28, TextAnchor::MiddleCenter, true, true);
  tapText->raycastTarget = false;
  done->TapToExitText = tapText->gameObject();
  return root;
}

}  // namespace

// Runs for every Build, so the row sprite and the templates are checked by name first and
// registered once.
void RegisterTemplates(Engine& e) {
  TournamentArt::RegisterSprites();
  QuestArt::RegisterSprites();
  RegisterIconSprite("icon_avatar_fish", ArtLibrary::FishIcon(0));
  if (!FindSprite("tournament_row")) {
    // Painted at the exact size of a row, 344 by 44, so its corners are not stretched; a change of
    // row size has to be made here too.
    SpritePtr s =
        SpriteFromTexture("tournament_row", UiArt::Panel(344, 44, ButtonStyle(Color::white(), Color::white(), 10)));
    s->pivot = {0.5f, 0.5f};
    RegisterSprite(s);
  }
  if (!e.HasTemplate("TournamentTopItem")) e.RegisterTemplate("TournamentTopItem", TopItemTemplate);
  if (!e.HasTemplate("TournamentPanel")) e.RegisterTemplate("TournamentPanel", PanelTemplate);
  if (!e.HasTemplate("TournamentDonePanel")) e.RegisterTemplate("TournamentDonePanel", DonePanelTemplate);
}

// Templates are registered before the manager is created, so they exist by the time it can ask for
// them. Without equipment the manager is still built and returned, but no catches reach it from
// here.
TournamentManager* Build(Engine& e, ActiveEqupment* equipment) {
  RegisterTemplates(e);
  GameObject* go = e.CreateGameObject("TournamentManager");
  auto* manager = go->AddComponent<TournamentManager>();
  if (equipment) {
    Ref<TournamentManager> ref(manager);
    // The equipment keeps this listener and nothing here removes it, so it may outlive the
    // manager. The Ref is tested before use, and catches made while the manager is disabled are
    // not counted.
    equipment->fishTargetListeners.push_back([ref](int id, float weight) {
      if (ref && ref->isActiveAndEnabled()) ref->AddFishTournamentTarget(id, weight);
    });
  }
  return manager;
}

}  // namespace LocationTournament
