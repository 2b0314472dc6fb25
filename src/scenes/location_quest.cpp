#include "scenes/location_quest.h"

#include <algorithm>

#include "art/quest_art.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/line_tenson_bar.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "quests/quest_manager.h"
#include "quests/quest_panel.h"
#include "quests/quest_panel_done.h"
#include "scenes/menu_widgets.h"
#include "shell/canvas_panels.h"

namespace LocationQuest {
namespace {

using namespace MenuWidgets;

// On a tall screen the fish info panel opens where the quest panel stands: the quest panel
// steps down below it while a fish is in hand. And the panel there covers the top middle,
// where the distance to the float and the tension bar stand: those step down below it, so a
// fight in a quest or a tournament shows its tension on a phone too.
class QuestPanelDodge : public Behaviour {
 public:
  Ref<RectTransform> box;
  float dodgeDown = 372;
  float gap = 8;  // screen pixels between the panel and what steps below it
  void LateUpdate() override {
    if (!box) return;
    if (!info_)
      if (auto* fm = engine().FindObjectOfType<FishManager>()) info_ = fm->FishInfoUI;
    const bool down = ScreenIsPortrait() && info_ && info_->activeInHierarchy();
    Vec2 p = box->anchoredPosition();
    const float y = down ? -8 - dodgeDown : -8;
    if (p.y != y) box->SetAnchoredPosition({p.x, y});
    if (!fishing_) fishing_ = engine().FindObjectOfType<FishingScript>();
    FishingScript* f = fishing_.get();
    if (!f) return;
    RectTransform* plate = f->DistanceObject && f->DistanceObject->transform().parent()
                               ? f->DistanceObject->transform().parent()->gameObject()->GetComponent<RectTransform>()
                               : nullptr;
    RectTransform* bar = f->lineBar ? f->lineBar->GetComponent<RectTransform>() : nullptr;
    // Both step down by the same amount, so the bar stays under the distance.
    const float drop = down ? 0 : std::max(Drop(plate, plate_), Drop(bar, bar_));
    Place(plate, plate_, drop);
    Place(bar, bar_, drop);
  }

 private:
  struct Stepped {
    bool known = false;
    float base = 0;  // its own place, anchored
  };
  // How far r must step down from its own place to clear the panel on a tall screen.
  float Drop(RectTransform* r, Stepped& s) {
    if (!r || !ScreenIsPortrait()) return 0;
    const Vec2 p = r->anchoredPosition();
    if (!s.known) s = {true, p.y};
    Canvas* canvas = r->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const Rect b = box->screenRect(), own = r->screenRect();
    // Where its top edge would be at its own place (screen y grows upward).
    const float top = own.y + own.height + (s.base - p.y) * scale;
    if (!(own.x < b.x + b.width && b.x < own.x + own.width)) return 0;
    return std::max(0.0f, (top - b.y + gap) / scale);
  }
  static void Place(RectTransform* r, Stepped& s, float drop) {
    if (!r) return;
    const Vec2 p = r->anchoredPosition();
    if (!s.known) s = {true, p.y};
    if (p.y != s.base - drop) r->SetAnchoredPosition({p.x, s.base - drop});
  }

  Ref<GameObject> info_;
  Ref<FishingScript> fishing_;
  Stepped plate_, bar_;
};

// Time left, progress bar and what is still missing, in the top corner beside the pause button.
GameObject* QuestPanelTemplate(Engine& e) {
  GameObject* root = CanvasTemplateRoot(e, "QuestPanel");
  auto* panel = root->AddComponent<QuestPanel>();
  RectPose land = RectPose::At({0, 1}, {0, 1}, {70, -8}, {330, 178});
  RectPose port = RectPose::At({0, 1}, {0, 1}, {70, -8}, {370, 178});
  UiArt::PanelStyle style = DarkPanel(16);
  style.top.a = style.bottom.a = 0.8f;
  Image* box = Panel(e, "Box", &root->transform, PoseFor(land, port), style);
  box->raycastTarget = false;
  Orient(box->gameObject(), land, port);
  DodgeFishInfo(root, GetRect(box->gameObject()));
  Transform* t = &box->gameObject()->transform;
  panel->TimeImage = Picture(e, "TimeImage", t, RectPose::At({0, 1}, {0.5f, 0.5f}, {30, -28}, {34, 34}), "quest_clock");
  panel->TimeText = Label(e, "TimeText", t, RectPose::At({0, 1}, {0, 0.5f}, {54, -28}, {120, 40}), "00:00", 30,
                          TextAnchor::MiddleLeft, false, true);
  // The progress bar: a dark track with a gold fill and the percentage on it.
  Image* track = Panel(e, "ProgressTrack", t, RectPose::Stretch({0, 1}, {1, 1}, {164, -44}, {14, 12}),
                       ButtonStyle({0, 0, 0, 0.45f}, {0, 0, 0, 0.35f}, 10));
  track->raycastTarget = false;
  Image* fill = Panel(e, "ProgressImage", &track->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {3, 3}, {3, 3}),
                      ButtonStyle({1.0f, 0.85f, 0.35f, 1}, {0.9f, 0.58f, 0.12f, 1}, 8));
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  panel->ProgressImage = fill;
  panel->ProgressText = Label(e, "ProgressText", &track->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}), "0 %",
                              20, TextAnchor::MiddleCenter, false, true);
  Text* targets = Label(e, "TargetsText", t, RectPose::Stretch({0, 0}, {1, 1}, {16, 10}, {14, 56}), "", 21,
                        TextAnchor::UpperLeft, false, false);
  targets->horizontalOverflow = HorizontalWrapMode::Wrap;
  targets->raycastTarget = false;
  panel->TargetsText = targets;
  return root;
}

// The end of a target: a dimmed screen with a window, its title and the two ways on.
GameObject* DonePanelTemplate(Engine& e, bool success) {
  GameObject* root = CanvasTemplateRoot(e, success ? "QuestPanelDone" : "QuestPanelTimeOut");
  root->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);  // holds back touches on the view
  auto* done = root->AddComponent<QuestPanelDone>();
  done->SuccessDoneType = success;
  RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 330});
  RectPose port = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
  UiArt::PanelStyle style = DarkPanel(24);
  style.border = success ? Color(1.0f, 0.84f, 0.36f, 0.85f) : Color(0.95f, 0.4f, 0.35f, 0.8f);
  style.borderWidth = 3;
  Image* window = Panel(e, "Window", &root->transform, PoseFor(land, port), style);
  Orient(window->gameObject(), land, port);
  Transform* t = &window->gameObject()->transform;
  Picture(e, "Icon", t, RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -62}, {78, 78}), success ? "quest_done" : "quest_clock")
      ->color = success ? Color::white() : Color(0.95f, 0.45f, 0.4f, 1);
  Label(e, "Title", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -160}, {24, 104}), success ? "QUEST_DONE" : "QUEST_FAILED",
        40, TextAnchor::MiddleCenter, true, true, success ? Palette::gold : Color(1, 0.6f, 0.55f, 1));
  Label(e, "Info", t, RectPose::Stretch({0, 1}, {1, 1}, {24, -210}, {24, 160}), success ? "QUEST_LEVEL_UP" : "QUEST_TRY_AGAIN",
        24, TextAnchor::MiddleCenter, true, false, Palette::dimText)
      ->horizontalOverflow = HorizontalWrapMode::Wrap;
  Ref<QuestPanelDone> ref(done);
  Button* back = MakeButton(e, "BackToMapButton", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {-134, 30}, {250, 76}), BlueButton(),
                            "BACK_TO_MAP", true, 26, [ref] {
                              if (ref) ref->BackToMapButton();
                            });
  (void)back;
  Button* next = MakeButton(e, "NextTargetButton", t, RectPose::At({0.5f, 0}, {0.5f, 0}, {134, 30}, {250, 76}),
                            GreenButton(), success ? "NEXT_QUEST" : "TRY_AGAIN", true, 26, [ref] {
                              if (ref) ref->NextQuestButton();
                            });
  done->NextTargetButton = next->gameObject();
  return root;
}

}  // namespace

void DodgeFishInfo(GameObject* root, RectTransform* box) { root->AddComponent<QuestPanelDodge>()->box = box; }

void RegisterTemplates(Engine& e) {
  QuestArt::RegisterSprites();
  if (!e.HasTemplate("QuestPanel")) e.RegisterTemplate("QuestPanel", QuestPanelTemplate);
  if (!e.HasTemplate("QuestPanelDone"))
    e.RegisterTemplate("QuestPanelDone", [](Engine& en) { return DonePanelTemplate(en, true); });
  if (!e.HasTemplate("QuestPanelTimeOut"))
    e.RegisterTemplate("QuestPanelTimeOut", [](Engine& en) { return DonePanelTemplate(en, false); });
}

QuestManager* Build(Engine& e, ActiveEqupment* equipment) {
  RegisterTemplates(e);
  GameObject* go = e.CreateGameObject("QuestManager");
  auto* quest = go->AddComponent<QuestManager>();
  if (equipment) {
    Ref<QuestManager> ref(quest);
    equipment->fishTargetListeners.push_back([ref](int id, float weight) {
      if (ref && ref->isActiveAndEnabled()) ref->CheckQuestFishTarget(id, weight);
    });
  }
  return quest;
}

}  // namespace LocationQuest
