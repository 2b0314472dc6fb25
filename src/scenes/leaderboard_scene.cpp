/*
 * Builds the rankings scene in code: the widgets are laid out here and handed to a
 * LeaderboardManager on the canvas, whose methods the buttons call. Sprites and row templates are
 * registered first, then come the title bar, the tabs, the list frame with its foot, and the
 * loading cover. Most placed parts carry a landscape and a portrait pose. The lists, spinner,
 * error text, own row and cover all start hidden. A small watcher on each list's panel decides by
 * itself when to show the hint for an empty list.
 */
#include "scenes/leaderboard_scene.h"

#include "art/art_library.h"
#include "art/leaderboard_art.h"
#include "core/game_manager.h"
#include "online/leaderboard_manager.h"
#include "online/rankings_item.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "scenes/menu_backdrop.h"
#include "scenes/menu_widgets.h"
#include "scenes/start_scene.h"

using namespace MenuWidgets;

namespace {

// Sets both the row's rectangle and the height of its background texture, so the panel's corners
// are not stretched in a list row.
constexpr float kRowHeight = 68;

void RegisterFishIcons() {
  // Registers each species' picture under the icon name in the game data, so that it can be set by
  // name. The position in game_fish is the species id that FishIcon takes.
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (size_t id = 0; id < gm->game_fish.size(); ++id) RegisterIconSprite(gm->game_fish[id].Icon, ArtLibrary::FishIcon(static_cast<int>(id)));
}

// The parts every row has: a tinted background, the place, the picture, the name and the
// score. Record rows show the species where ranking rows show the list's mark.
GameObject* Row(Engine& en, const std::string& name, bool record) {
  GameObject* row = en.CreateGameObject(name);
  auto* rt = row->AddComponent<RectTransform>();
  rt->sizeDelta = {900, kRowHeight};
  UiArt::PanelStyle style = DarkPanel(14);
  // White faces leave the row's look to the Image's colour, set below to a faint 7% white;
  // RankingItem holds the same Image as its background.
  style.top = style.bottom = Color(1, 1, 1, 1);
  auto* bg = row->AddComponent<Image>();
  bg->sprite = SpriteFromTexture(name, UiArt::Panel(900, static_cast<int>(kRowHeight), style));
  bg->raycastTarget = false;
  auto* item = row->AddComponent<RankingItem>();
  item->background = bg;
  bg->color = Color(1, 1, 1, 0.07f);
  Transform* t = &row->transform;
  // Negative insets reach past the anchor: both anchors lie on the left edge, so 8 and -70 make a
  // column from x 8 to 70. The picture follows at 82 to 134, and a ranking row's name starts at
  // 146.
  item->numberPositionText = Label(en, "Position", t, RectPose::Stretch({0, 0}, {0, 1}, {8, 0}, {-70, 0}), "", 28,
                                   TextAnchor::MiddleCenter, false, true, Palette::gold);
  // The player's picture: a disc with a fish until a picture arrives.
  GameObject* holder = Node(en, "Avatar", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {108, 0}, {52, 52}));
  Image* none = Picture(en, "AvatarNone", &holder->transform, RectPose::Stretch({0, 0}, {1, 1}), "circle", false);
  none->color = {0.16f, 0.42f, 0.58f, 1};
  // The fish is a child of the disc, so switching the disc's object off takes both away.
  Picture(en, "Fish", &none->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {6, 6}, {6, 6}), "icon_avatar_fish");
  GameObject* pic = Node(en, "AvatarPicture", &holder->transform, RectPose::Stretch({0, 0}, {1, 1}));
  item->imageAvatar = pic->AddComponent<Image>();
  pic->SetActive(false);
  item->imageAvatarObject = pic;
  item->imageAvatarNone = none;
  if (record) {
    // Two lines beside the species: the fish and its weight, and who caught it.
    item->imageTypeRank = Picture(en, "TypeRank", t, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {184, 0}, {64, 50}), "");
    item->scoresText = Label(en, "Score", t, RectPose::Stretch({0, 0.48f}, {1, 1}, {226, 0}, {18, 4}), "", 24,
                             TextAnchor::MiddleLeft, false, true);
    item->playernameText = Label(en, "PlayerName", t, RectPose::Stretch({0, 0}, {1, 0.52f}, {226, 4}, {18, 0}), "", 21,
                                 TextAnchor::MiddleLeft, false, false, Palette::dimText);
  } else {
    item->playernameText = Label(en, "PlayerName", t, RectPose::Stretch({0, 0}, {1, 1}, {146, 0}, {260, 0}), "", 26,
                                 TextAnchor::MiddleLeft, false, true);
    // Measured from the right edge: the mark covers 246 to 206 and the score 196 to 18, while the
    // name stops at 260. Widening one of them means moving the others.
    item->imageTypeRank = Picture(en, "TypeRank", t, RectPose::At({1, 0.5f}, {0.5f, 0.5f}, {-226, 0}, {40, 46}), "trophy");
    item->scoresText = Label(en, "Score", t, RectPose::Stretch({1, 0}, {1, 1}, {-196, 0}, {18, 0}), "", 28,
                             TextAnchor::MiddleRight, false, true);
  }
  return row;
}

// These two build a row without a parent; whoever asks for one has to place it. RankingRow serves
// both as a template and for the player's own line.
GameObject* RankingRow(Engine& en) { return Row(en, "RankingItem", false); }
GameObject* RecordRow(Engine& en) { return Row(en, "RecordItem", true); }

// A list's panel: a scrolling column of rows.
void ListPanel(Engine& e, Transform* parent, const std::string& name, Ref<GameObject>& panel, Ref<GameObject>& container) {
  GameObject* list =
      ScrollColumn(e, name, "Rows", parent, RectPose::Stretch({0, 0}, {1, 1}), 6, {8, 8, 8, 8}, true)->gameObject();
  // The column's parent is the part that is shown and hidden as the list's panel; the column
  // itself is the container for the rows. The hint for an empty list goes under the panel, so it
  // is not counted as a row.
  GameObject* view = list->transform.parent()->gameObject();
  view->SetActive(false);
  panel = view;
  container = list;
}

// Over a list that came back empty: what the list will hold and how to get on it.
// Hidden while the list loads, fails or has rows.
class EmptyRecordsHint : public Behaviour {
 public:
  Ref<GameObject> rows;
  // Set late, by BuildLeaderboardScene, because the spinner and the error text are built after the
  // lists. Until then an unset one counts as not showing.
  Ref<GameObject> spinner, error;
  Ref<GameObject> hint;
  // Looks at the state of the objects each time instead of being told about loading. Only children
  // switched on count as rows, so a column holding nothing but hidden rows is empty. SetActive is
  // called only when the answer changes.
  void LateUpdate() override {
    bool any = false;
    if (rows)
      for (Transform* t : rows->transform.children())
        if (t->gameObject()->activeSelf()) any = true;
    bool busy = (spinner && spinner->activeInHierarchy()) || (error && error->activeInHierarchy());
    bool show = !any && !busy;
    if (hint && hint->activeSelf() != show) hint->SetActive(show);
  }
};

void EmptyListHint(Engine& e, GameObject* panel, GameObject* rows, const std::string& titleKey, const std::string& hintKey,
                   EmptyRecordsHint*& out) {
  GameObject* hint = Node(e, "EmptyList", &panel->transform, RectPose::Stretch({0, 0}, {1, 1}, {30, 20}, {30, 20}));
  Transform* ht = &hint->transform;
  Picture(e, "Trophy", ht, RectPose::At({0.5f, 0.72f}, {0.5f, 0.5f}, {0, 0}, {96, 110}), "trophy");
  Label(e, "Title", ht, RectPose::Stretch({0, 0.5f}, {1, 0.6f}), titleKey, 34, TextAnchor::MiddleCenter, true, true,
        Palette::gold);
  Text* text = Label(e, "Hint", ht, RectPose::Stretch({0.06f, 0.06f}, {0.94f, 0.48f}), hintKey, 26,
                     TextAnchor::UpperCenter, true, false, Palette::text);
  text->horizontalOverflow = HorizontalWrapMode::Wrap;
  hint->SetActive(false);
  // The watcher sits on the panel, not on the hint: on the hint it would be switched off together
  // with it.
  auto* watch = panel->AddComponent<EmptyRecordsHint>();
  watch->rows = rows;
  watch->hint = hint;
  out = watch;
}

Button* Arrow(Engine& e, const std::string& name, Transform* parent, const RectPose& land, const RectPose& port,
              const char* glyph, std::function<void()> fn) {
  // PoseFor picks the pose to build with, while Orient receives both poses. The two calls need the
  // same pair.
  Button* b = MakeButton(e, name, parent, PoseFor(land, port), ButtonStyle({0.2f, 0.34f, 0.5f, 0.95f}, {0.1f, 0.2f, 0.32f, 0.95f}, 30),
                         glyph, false, 30, std::move(fn));
  Orient(b->gameObject(), land, port);
  return b;
}

}  // namespace

void BuildLeaderboardScene(Engine& e) {
  PrepareMenuScene(e);
  // Pictures are asked for by name further down, so their sprites are registered before any widget
  // is built.
  LeaderboardArt::RegisterSprites();
  RegisterIconSprite("icon_avatar_fish", ArtLibrary::FishIcon(0));
  RegisterFishIcons();
  BuildMenuBackdrop(e, 1, 4.0f);

  GameObject* canvas = CreateCanvas(e, "Canvas", 0);
  OrientCanvas(canvas);
  Transform* root = &canvas->transform;
  // The button handlers keep this plain pointer. The manager lives on the same canvas that holds
  // the buttons.
  auto* lb = canvas->AddComponent<LeaderboardManager>();
  // Templates belong to the engine and not to the scene, so a second visit can find them already
  // registered.
  if (!e.HasTemplate(lb->rankingRowTemplate)) e.RegisterTemplate(lb->rankingRowTemplate, RankingRow);
  if (!e.HasTemplate(lb->recordRowTemplate)) e.RegisterTemplate(lb->recordRowTemplate, RecordRow);

  // ---- top: back, the list's title between the paging arrows
  {
    RectPose land = RectPose::At({0, 1}, {0, 1}, {24, -22}, {170, 64});
    RectPose port = RectPose::At({0, 1}, {0, 1}, {20, -22}, {170, 64});
    Button* back = MakeButton(e, "BackButton", root, PoseFor(land, port), DarkPanel(18), "BACK", true, 26,
                              [lb] { lb->BackToMainScene(); });
    Orient(back->gameObject(), land, port);

    RectPose titleLand = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -20}, {640, 70});
    // In portrait the title moves below the back button, which ends 22 + 64 = 86 down; in
    // landscape both share the top line.
    RectPose titlePort = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -100}, {440, 70});
    RectPose shadowLand = titleLand, shadowPort = titlePort;
    shadowLand.position += Vec2{3, -3};
    shadowPort.position += Vec2{3, -3};
    // Built before the title so that the title is drawn over it; the offset puts it 3 to the right
    // and 3 down.
    Text* shadow = Label(e, "TitleShadow", root, PoseFor(shadowLand, shadowPort), "", 42, TextAnchor::MiddleCenter, false,
                         true, Color{0, 0, 0, 0.55f});
    Orient(shadow->gameObject(), shadowLand, shadowPort);
    Text* title = Label(e, "RankingName", root, PoseFor(titleLand, titlePort), "", 42, TextAnchor::MiddleCenter, false, true);
    Orient(title->gameObject(), titleLand, titlePort);
    lb->RankingNameText = title;
    // The shadow follows the title's text.
    struct Follow : Behaviour {
      Ref<Text> from, to;
      void LateUpdate() override {
        if (from && to) to->text = from->text;
      }
    };
    auto* follow = shadow->gameObject()->AddComponent<Follow>();
    follow->from = title;
    follow->to = shadow;

    Arrow(e, "PrweRanking", root, RectPose::At({0.5f, 1}, {0.5f, 1}, {-380, -23}, {64, 64}),
          RectPose::At({0, 1}, {0, 1}, {52, -103}, {64, 64}), "\xE2\x97\x80", [lb] { lb->PrweRanking(); });
    Arrow(e, "NextRanking", root, RectPose::At({0.5f, 1}, {0.5f, 1}, {380, -23}, {64, 64}),
          RectPose::At({1, 1}, {1, 1}, {-52, -103}, {64, 64}), "\xE2\x96\xB6", [lb] { lb->NextRanking(); });
  }

  // ---- tabs, one per list
  {
    // The bar ends 104 + 58 = 162 down in landscape and 186 + 58 = 244 in portrait. The list frame
    // starts at 176 and 258, which leaves a gap of 14 either way.
    RectPose land = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -104}, {1060, 58});
    RectPose port = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -186}, {690, 58});
    GameObject* bar = Node(e, "Tabs", root, PoseFor(land, port));
    Orient(bar, land, port);
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 8;
    // The group sets the tabs' sizes, so the 200 by 58 given to each is only a start. Five tabs in
    // the landscape bar get (1060 - 4 * 8) / 5 = 205.6 each.
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandWidth = true;
    row->childForceExpandHeight = true;
    // The shown list's tab is gold, the others blue.
    UiArt::PanelStyle on = ButtonStyle({1.0f, 0.86f, 0.42f, 1}, {0.86f, 0.6f, 0.16f, 1}, 14);
    on.border = Color{1, 1, 1, 0.85f};
    on.borderWidth = 2;
    // Both faces are registered under names the manager holds, so a tab can change its look by
    // sprite name. All tabs are built in the blue style.
    RegisterIconSprite(lb->tabOnSprite, UiArt::Panel(200, 58, on));
    RegisterIconSprite(lb->tabOffSprite, UiArt::Panel(200, 58, ButtonStyle({0.3f, 0.5f, 0.72f, 1}, {0.16f, 0.3f, 0.47f, 1}, 14)));
    for (int i = 0; i < kRankingCount; ++i) {
      const RankingListInfo& info = RankingInfo(static_cast<RankingType>(i));
      // The index ties three things together: the list's info, the handler's ShowRanking call and
      // the slot in tabs. The handler copies i, as the loop variable is gone by the time of a
      // click.
      Button* tab = MakeButton(e, std::string("Tab") + std::to_string(i), &bar->transform,
                               RectPose::At({0, 0}, {0, 0}, {0, 0}, {200, 58}), ButtonStyle({0.3f, 0.5f, 0.72f, 1}, {0.16f, 0.3f, 0.47f, 1}, 14),
                               info.tabKey, true, 22, [lb, i] { lb->ShowRanking(i); });
      lb->tabs[static_cast<size_t>(i)] = tab->GetComponent<Image>();
    }
  }

  // ---- the lists, the player's own line below them, the spinner and the error text
  {
    RectPose land = RectPose::Stretch({0.5f, 0}, {0.5f, 1}, {-530, 24}, {-530, 176});
    RectPose port = RectPose::Stretch({0, 0}, {1, 1}, {16, 24}, {16, 258});
    Image* frame = Panel(e, "ListFrame", root, PoseFor(land, port), DarkPanel(22));
    Orient(frame->gameObject(), land, port);
    Transform* ft = &frame->gameObject()->transform;
    // The bottom inset of 104 keeps the foot free, which takes 14 to 90 of the frame's height.
    GameObject* lists = Node(e, "Lists", ft, RectPose::Stretch({0, 0}, {1, 1}, {12, 104}, {12, 12}));
    Transform* lt = &lists->transform;
    // These calls fill the manager's panel and container references, which the hints below read at
    // once, so they have to come first.
    ListPanel(e, lt, "WorldRankingPanel", lb->worldRankingPanel, lb->worldRankingPanelContainer);
    ListPanel(e, lt, "FishesRankingPanel", lb->FishesRankingPanel, lb->FishesRankingPanelContainer);
    ListPanel(e, lt, "FishesWeightRankingPanel", lb->FishesWeightRankingPanel, lb->FishesWeightRankingPanelContainer);
    ListPanel(e, lt, "FishWeeklyRecordsPanel", lb->FishWeeklyRecordsPanel, lb->FishWeeklyRecordsPanelContainer);
    ListPanel(e, lt, "FishTotalRecordsPanel", lb->FishTotalRecordsPanel, lb->FishTotalRecordsPanelContainer);
    // Slots 0 to 2 are the rankings, 3 and 4 the records. The loop at the end of this block uses
    // every slot without a null check, so a new list needs its hint as well.
    EmptyRecordsHint* hints[5] = {};
    const std::pair<Ref<GameObject>*, Ref<GameObject>*> rankings[] = {
        {&lb->worldRankingPanel, &lb->worldRankingPanelContainer},
        {&lb->FishesRankingPanel, &lb->FishesRankingPanelContainer},
        {&lb->FishesWeightRankingPanel, &lb->FishesWeightRankingPanelContainer}};
    for (int i = 0; i < 3; ++i)
      EmptyListHint(e, rankings[i].first->get(), rankings[i].second->get(), "RANKING_EMPTY_TITLE", "RANKING_EMPTY_HINT",
                    hints[i]);
    EmptyListHint(e, lb->FishWeeklyRecordsPanel.get(), lb->FishWeeklyRecordsPanelContainer.get(), "RECORDS_EMPTY_TITLE",
                  "RECORDS_EMPTY_HINT", hints[3]);
    EmptyListHint(e, lb->FishTotalRecordsPanel.get(), lb->FishTotalRecordsPanelContainer.get(), "RECORDS_EMPTY_TITLE",
                  "RECORDS_EMPTY_HINT", hints[4]);

    // The own line: a ranking row of the player's own, in the frame's foot.
    GameObject* foot = Node(e, "OwnLine", ft, RectPose::Stretch({0, 0}, {1, 0}, {12, 14}, {12, -90}));
    lb->ownLineFoot = foot;
    Label(e, "Caption", &foot->transform, RectPose::Stretch({0, 1}, {1, 1}, {14, -22}, {14, 0}), "RANKING_YOUR_PLACE", 18,
          TextAnchor::MiddleLeft, true, false, Palette::dimText);
    GameObject* ownRow = RankingRow(e);
    ownRow->name = "OwnRow";
    ownRow->transform.SetParent(&foot->transform, false);
    // Replaces the list row's 900 by 68 with the foot's own width. The foot is 76 high and the
    // caption takes the top 22, which leaves 54 for the row.
    RectPose::Stretch({0, 0}, {1, 1}, {0, 0}, {0, 22}).ApplyTo(*GetRect(ownRow));
    lb->ownLine = ownRow->GetComponent<RankingItem>();
    ownRow->SetActive(false);
    // Lies in the same place as the own row. Both start hidden and are handed to the manager.
    Text* none = Label(e, "OwnLineEmpty", &foot->transform, RectPose::Stretch({0, 0}, {1, 1}, {14, 0}, {14, 22}), "", 24,
                       TextAnchor::MiddleCenter, false, false, Palette::dimText);
    none->gameObject()->SetActive(false);
    lb->ownLineEmptyText = none;

    // A child of the common lists node and not of one panel, so it does not depend on which list
    // is shown. Coming after the panels, it is drawn over them; the same holds for the error text.
    GameObject* spin = Node(e, "Downloading", lt, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {86, 86}));
    auto* ring = spin->AddComponent<Image>();
    ring->SetSprite("ring");
    ring->color = Palette::gold;
    ring->raycastTarget = false;
    // A bright dot on the ring shows it turning.
    Image* dot = Picture(e, "Dot", &spin->transform, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -7}, {20, 20}), "circle", false);
    dot->color = Palette::text;
    dot->raycastTarget = false;
    lb->downloadingImage = GetRect(spin);
    spin->SetActive(false);

    Text* err = Label(e, "ErrorConecting", lt, RectPose::Stretch({0, 0}, {1, 1}, {40, 20}, {40, 20}), "RANKING_CONNECTION_ERROR",
                      28, TextAnchor::MiddleCenter, true, true, Color{1.0f, 0.72f, 0.62f, 1});
    err->horizontalOverflow = HorizontalWrapMode::Wrap;
    err->gameObject()->SetActive(false);
    lb->ErrorConectingText = err;
    // The spinner and the error text exist only now, so the hints get them here.
    for (EmptyRecordsHint* h : hints) {
      h->spinner = spin;
      h->error = err->gameObject();
    }
  }

  // ---- the loading cover, shown on the way back
  {
    // A canvas of its own at order 50 lies over the main one at order 0, and its opaque fill hides
    // the whole scene once the cover is switched on.
    GameObject* cover = CreateCanvas(e, "LoadingCanvas", 50);
    GameObject* dim = Node(e, "Cover", &cover->transform, RectPose::Stretch({0, 0}, {1, 1}));
    dim->AddComponent<Image>()->color = Color{0.03f, 0.07f, 0.12f, 1};
    Label(e, "LoadingText", &dim->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 60}), "LOADING", 32,
          TextAnchor::MiddleCenter, true, true);
    cover->SetActive(false);
    lb->LoadingPanel = cover;
  }
}
