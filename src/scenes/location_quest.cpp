#include "scenes/location_quest.h"

#include <algorithm>

#include "art/quest_art.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/float_camera.h"
#include "fishing/lure_camera.h"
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
// fight in a quest or a tournament shows its tension on a phone too (on a wide screen, where
// only the panel's edge reaches the bar's end, they step aside). The close-ups of the float
// and the lure step down below it where it would cover them.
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
    // Both step by the same amount, so the bar stays under the distance: down on a tall
    // screen, aside on a wide one where the panel's edge reaches the bar's end.
    const float drop = down ? 0 : std::max(Clearance(plate, plate_, true), Clearance(bar, bar_, true));
    const float aside = std::max(Clearance(plate, plate_, false), Clearance(bar, bar_, false));
    Place(plate, plate_, aside, drop);
    Place(bar, bar_, aside, drop);
    // The float's and the lure's close-ups in the upper corner of a wide screen lay under the
    // panel: they step down below it, camera and frame together.
    if (!floatCam_) floatCam_ = engine().FindObjectOfType<FloatCamera>(true);
    if (!lureCam_) lureCam_ = engine().FindObjectOfType<LureCamera>(true);
    if (FloatCamera* c = floatCam_.get()) KeepInsetClear(c->floatCam.get(), c->imgFrame.get(), floatInset_, down);
    if (LureCamera* c = lureCam_.get()) KeepInsetClear(c->floatCam.get(), c->imgFrame.get(), lureInset_, down);
  }

 private:
  struct Stepped {
    bool known = false;
    Vec2 base;  // its own place, anchored
  };
  // How far r must step from its own place to clear the panel: down on a tall screen (below),
  // right on a wide one (beside it); 0 on the other kind of screen or where they do not meet.
  float Clearance(RectTransform* r, Stepped& s, bool tall) {
    if (!r || ScreenIsPortrait() != tall) return 0;
    const Vec2 p = r->anchoredPosition();
    if (!s.known) s = {true, p};
    Canvas* canvas = r->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const Rect b = box->screenRect(), now = r->screenRect();
    // Where it would be at its own place (screen y grows upward).
    const Rect own{now.x + (s.base.x - p.x) * scale, now.y + (s.base.y - p.y) * scale, now.width, now.height};
    if (tall) {
      if (!(own.x < b.x + b.width && b.x < own.x + own.width)) return 0;
      return std::max(0.0f, (own.y + own.height - b.y + gap) / scale);
    }
    if (!(own.y < b.y + b.height && b.y < own.y + own.height && own.x < b.x + b.width && b.x < own.x + own.width)) return 0;
    return std::max(0.0f, (b.x + b.width + gap - own.x) / scale);
  }
  static void Place(RectTransform* r, Stepped& s, float aside, float drop) {
    if (!r) return;
    const Vec2 p = r->anchoredPosition();
    if (!s.known) s = {true, p};
    const Vec2 want{s.base.x + aside, s.base.y - drop};
    if (!(p == want)) r->SetAnchoredPosition(want);
  }

  struct Inset {
    bool known = false;
    float cameraY = 0, frameMinY = 0, frameMaxY = 0;  // their own places, in screen shares
  };
  // Moves an inset's viewport and its frame down just below the panel where they would meet.
  void KeepInsetClear(Camera* cam, Image* frame, Inset& s, bool panelDown) {
    RectTransform* fr = frame ? frame->rectTransform() : nullptr;
    if (!cam || !fr) return;
    if (!s.known) s = {true, cam->rect.y, fr->anchorMin.y, fr->anchorMax.y};
    const float sw = static_cast<float>(Camera::screenWidth()), sh = static_cast<float>(Camera::screenHeight());
    float drop = 0;
    if (!panelDown && sh > 0) {
      const Rect b = box->screenRect();
      const float x0 = cam->rect.x * sw, x1 = (cam->rect.x + cam->rect.width) * sw;
      const float top = (s.cameraY + cam->rect.height) * sh;
      if (x0 < b.x + b.width && b.x < x1 && top > b.y) drop = std::max(0.0f, (top - b.y + gap) / sh);
    }
    if (cam->rect.y != s.cameraY - drop) cam->rect.y = s.cameraY - drop;
    if (fr->anchorMin.y != s.frameMinY - drop || fr->anchorMax.y != s.frameMaxY - drop) {
      fr->anchorMin.y = s.frameMinY - drop;
      fr->anchorMax.y = s.frameMaxY - drop;
    }
  }

  Ref<GameObject> info_;
  Ref<FishingScript> fishing_;
  Ref<FloatCamera> floatCam_;
  Ref<LureCamera> lureCam_;
  Stepped plate_, bar_;
  Inset floatInset_, lureInset_;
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
