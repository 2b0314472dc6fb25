#include "scenes/location_notices.h"

#include "art/art_library.h"
#include "art/control_art.h"
#include "fishing/active_equpment.h"
#include "fishing/first_cast_hint.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/menu_widgets.h"
#include "scenes/orientation_layout.h"
#include "scenes/text_fit.h"
#include "shell/info_box_ui.h"
#include "shop/button_add_sub_panel.h"

namespace LocationNotices {
namespace {

using namespace MenuWidgets;

const Color kLossRed(0.95f, 0.2f, 0.15f, 1);
constexpr const char* kFishPicture = "notice_fish";

// A notice drifts up a little while it shows and goes once its fade (ButtonAddSubPanel) has
// run its course.
class NoticeDrift : public Behaviour {
 public:
  float rise = 28;     // units over the notice's life
  float seconds = 3;   // its fade in, hold and fade out
  void Start() override {
    if (RectTransform* rt = GetComponent<RectTransform>()) from_ = rt->anchoredPosition();
  }
  void Update() override {
    t_ += Time::deltaTime();
    float k = Mathf::Clamp01(t_ / seconds);
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(from_ + Vec2(0, rise * (1 - (1 - k) * (1 - k))));
    auto* fade = GetComponent<ButtonAddSubPanel>();
    Image* own = GetComponent<Image>();
    bool faded = fade && fade->isFadeOut && own && own->GetAlpha() <= 0.0f && !own->isFading();
    if ((faded || !fade) && k >= 1 && !gone_) {
      gone_ = true;
      engine().Destroy(gameObject());
    }
  }

 private:
  Vec2 from_;
  float t_ = 0;
  bool gone_ = false;
};

float LifeOf(const ButtonAddSubPanel& p) { return p.showDelay + p.fadeIn + p.hold + p.fadeOut; }

// A pop-up over a button: the item's picture on a bubble and, for losses, the count.
Engine::TemplateFactory ButtonNotice(const char* name, bool withCount, bool beside) {
  return [name, withCount, beside](Engine& e) {
    GameObject* go = e.CreateGameObject(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {76, 76};
    // Beside the button when the buttons stand in a column (or at the top edge), above it in a row.
    rt->SetAnchoredPosition(beside || ScreenIsPortrait() ? Vec2(-96, 0) : Vec2(0, 92));
    auto* bubble = go->AddComponent<Image>();
    bubble->SetSprite(ControlArt::kNoticeBubble);
    bubble->raycastTarget = false;
    auto* fade = go->AddComponent<ButtonAddSubPanel>();
    fade->itemImage = Picture(e, "ItemImage", &go->transform, RectPose::Stretch({0.14f, 0.14f}, {0.86f, 0.86f}), "", true);
    if (withCount) {
      Text* t = Label(e, "ItemCountText", &go->transform, RectPose::At({1, 0}, {0.5f, 0.5f}, {-6, 8}, {56, 34}), "", 28,
                      TextAnchor::MiddleCenter, false, true, kLossRed);
      t->horizontalOverflow = HorizontalWrapMode::Overflow;
      fade->itemCountText = t;
    }
    go->AddComponent<NoticeDrift>()->seconds = LifeOf(*fade);
    return go;
  };
}

// A pop-up of the box: a picture and a translated line on a dark plate. It shows at once,
// stays long enough to read and fades away.
Engine::TemplateFactory InfoPopup(const char* name, const char* key, const char* picture) {
  return [name, key, picture](Engine& e) {
    // Narrower on a tall screen, beside the column of tackle buttons.
    const Vec2 size = ScreenIsPortrait() ? Vec2(440, 96) : Vec2(560, 96);
    UiArt::PanelStyle style = DarkPanel(20);
    style.border = Color(1.0f, 0.55f, 0.4f, 0.8f);
    style.borderWidth = 3;
    GameObject* go = e.CreateGameObject(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    auto* bg = go->AddComponent<Image>();
    bg->sprite = SpriteFromTexture(name, UiArt::Panel(static_cast<int>(size.x), static_cast<int>(size.y), style));
    bg->raycastTarget = false;
    auto* fade = go->AddComponent<ButtonAddSubPanel>();
    fade->showDelay = 0;
    fade->fadeIn = 0.25f;
    fade->hold = 2.0f;
    fade->fadeOut = 0.75f;
    fade->itemImage = Picture(e, "InfoImage", &go->transform, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {58, 0}, {76, 76}), picture, true);
    fade->itemCountText = Label(e, "InfoText", &go->transform, RectPose::Stretch({0, 0}, {1, 1}, {108, 8}, {20, 8}), key, 36,
                                TextAnchor::MiddleCenter, true, true, Palette::gold);
    auto* drift = go->AddComponent<NoticeDrift>();
    drift->rise = 16;
    drift->seconds = LifeOf(*fade);
    return go;
  };
}

}  // namespace

void Build(Engine& e, Transform* canvas, ActiveEqupment* eq) {
  if (!FindSprite(kFishPicture)) {
    SpritePtr s = SpriteFromTexture(kFishPicture, ArtLibrary::FishIcon(0));
    s->pivot = {0.5f, 0.5f};
    RegisterSprite(s);
  }
  if (eq) {
    if (!e.HasTemplate(eq->lostItemPanelTemplate)) e.RegisterTemplate(eq->lostItemPanelTemplate, ButtonNotice("LostItemPanel", true, false));
    if (!e.HasTemplate(eq->addFishNetPanelTemplate))
      e.RegisterTemplate(eq->addFishNetPanelTemplate, ButtonNotice("AddFishNetPanel", false, true));
  }
  if (!e.HasTemplate(kFishOutInfo)) e.RegisterTemplate(kFishOutInfo, InfoPopup(kFishOutInfo, "FISH_GOT_AWAY", kFishPicture));
  if (!e.HasTemplate(kLineBrokenInfo))
    e.RegisterTemplate(kLineBrokenInfo, InfoPopup(kLineBrokenInfo, "LINE_BROKEN", ControlArt::kIconCut));
  if (!canvas) return;
  // Over the view, under the distance and the tension bar and clear of the thumbs' controls;
  // on a tall screen between the float's close-up and the cut-line button, left of the
  // column of tackle buttons.
  GameObject* box = Node(e, "InfoBox", canvas, PoseFor(RectPose::At({0.5f, 1}, {0.5f, 0.5f}, {0, -210}, {560, 96}),
                                                     RectPose::At({0.5f, 0}, {0.5f, 0.5f}, {-40, 440}, {440, 96})));
  auto* info = box->AddComponent<InfoBoxUI>();
  info->FishOutPrefabInfo = kFishOutInfo;
  info->LineBrokenPrefabInfo = kLineBrokenInfo;

  // A new player's first hint until the first cast. In landscape a slim strip low in the middle,
  // just above the tackle buttons, over the ground before the angler rather than the lake; on a
  // tall screen below the column of greyed tackle buttons on the left.
  const bool portrait = ScreenIsPortrait();
  UiArt::PanelStyle style = DarkPanel(portrait ? 20 : 16);
  style.border = Color(1.0f, 0.84f, 0.36f, 0.85f);
  style.borderWidth = 3;
  const RectPose hintPose = PoseFor(RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 112}, {600, 80}),
                                    RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 140}, {430, 150}));
  Image* hint = Panel(e, "FirstCastHint", canvas, hintPose, style);
  const float iconSize = portrait ? 70.0f : 50.0f;
  Picture(e, "Icon", &hint->gameObject()->transform,
          RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {portrait ? 58.0f : 40.0f, 0}, {iconSize, iconSize}), ControlArt::kIconCast, true)
      ->raycastTarget = false;
  Text* line = Label(e, "HintText", &hint->gameObject()->transform,
                     RectPose::Stretch({0, 0}, {1, 1}, portrait ? Vec2{104, 8} : Vec2{74, 5}, portrait ? Vec2{18, 8} : Vec2{14, 5}),
                     "HINT_FIRST_CAST", portrait ? 30 : 28, TextAnchor::MiddleCenter, true, true, Palette::gold);
  line->raycastTarget = false;
  // Two lines on a narrow screen rather than one shrunk to fit; a long translation between
  // the tall screen's button columns shrinks only once its lines are full.
  line->horizontalOverflow = HorizontalWrapMode::Wrap;
  if (auto* fit = line->GetComponent<TextFit>()) fit->minSize = 20;
  // Touches go through it to the water it talks about.
  hint->raycastTarget = false;
  hint->gameObject()->AddComponent<FirstCastHint>()->panel = hint->gameObject();
}

}  // namespace LocationNotices
