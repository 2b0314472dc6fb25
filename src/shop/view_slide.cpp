/*
 * Slides and fades panels between a hidden and a shown pose. SetView only sets the animator's
 * "View" flag; the shared controller then blends between two clips, and these call Pose on the
 * panel's ViewSlide. Attach has to set a panel up first, as SetView does nothing without an
 * Animator.
 */
#include "shop/view_slide.h"

#include "platform/ui.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
bool Portrait() {
  Vec2 s = ScreenSize();
  return s.y > s.x;
}
}  // namespace

// The resting position is recorded before Pose(0) moves the panel away from it.
void ViewSlide::Awake() {
  if (RectTransform* rt = GetComponent<RectTransform>()) base_ = rt->anchoredPosition();
  Pose(0);
}

void ViewSlide::MirrorX() {
  for (Vec2* v : {&hiddenOffsetLandscape, &hiddenOffsetPortrait, &shownLandscape, &shownPortrait, &base_}) v->x = -v->x;
}

Vec2 ViewSlide::ShownPosition() const {
  if (followsOrientation) return Portrait() ? shownPortrait : shownLandscape;
  return base_;
}

// Places the panel for a value from 0 (hidden) to 1 (shown). At 0.25 the smoothed k is about 0.16,
// so the panel is 16 % opaque with 84 % of its offset left. It takes input only past the halfway
// point.
void ViewSlide::Pose(float shown) {
  shown_ = Mathf::Clamp01(shown);
  const float k = Mathf::SmoothStep(0, 1, shown_);
  const Vec2 off = Portrait() ? hiddenOffsetPortrait : hiddenOffsetLandscape;
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(ShownPosition() + off * (1 - k));
  CanvasGroup* g = GetComponent<CanvasGroup>();
  if (!g) g = gameObject()->AddComponent<CanvasGroup>();
  g->alpha = k;
  g->blocksRaycasts = g->interactable = shown_ > 0.5f;
}

namespace ViewPanel {

// One controller serves all panels: the clips hold just a target, and the progress is kept in each
// ViewSlide.
AnimatorControllerPtr Controller() {
  static AnimatorControllerPtr controller = [] {
    auto clip = [](const char* name, float target) {
      auto c = std::make_shared<AnimationClip>();
      c->name = name;
      c->length = 1;
      c->loop = true;
      c->sample = [target](GameObject& go, float, float weight) {
        // Moves from the current pose toward the target by weight: from 0.4 toward 1 at weight 0.5
        // gives 0.7.
        if (ViewSlide* s = go.GetComponent<ViewSlide>()) s->Pose(s->shown() * (1 - weight) + target * weight);
      };
      return AnimationClipPtr(c);
    };
    auto c = std::make_shared<AnimatorController>();
    c->name = "PanelView";
    c->AddParameter("View", AnimatorParameterType::Bool);
    c->AddState("Hidden", clip("PanelHidden", 0));
    c->AddState("Shown", clip("PanelShown", 1));
    c->AddTransition("Hidden", "Shown").If("View").Duration(kSlideSeconds);
    c->AddTransition("Shown", "Hidden").IfNot("View").Duration(kSlideSeconds);
    return AnimatorControllerPtr(c);
  }();
  return controller;
}

ViewSlide* Attach(GameObject* panel, Vec2 hiddenOffsetLandscape, Vec2 hiddenOffsetPortrait) {
  if (!panel->GetComponent<CanvasGroup>()) panel->AddComponent<CanvasGroup>();
  auto* slide = panel->AddComponent<ViewSlide>();
  slide->hiddenOffsetLandscape = hiddenOffsetLandscape;
  slide->hiddenOffsetPortrait = hiddenOffsetPortrait;
  auto* anim = panel->AddComponent<Animator>();
  anim->keepStateOnDisable = true;
  anim->SetController(Controller());
  return slide;
}

ViewSlide* Attach(GameObject* panel, Vec2 hiddenOffsetLandscape, Vec2 hiddenOffsetPortrait, Vec2 shownLandscape,
                  Vec2 shownPortrait) {
  ViewSlide* slide = Attach(panel, hiddenOffsetLandscape, hiddenOffsetPortrait);
  slide->followsOrientation = true;
  slide->shownLandscape = shownLandscape;
  slide->shownPortrait = shownPortrait;
  return slide;
}

void SetView(GameObject* panel, bool view) {
  if (Animator* a = panel ? panel->GetComponent<Animator>() : nullptr) a->SetBool("View", view);
}

// Reports the state asked for, so a panel still sliding in already counts as shown.
bool GetView(const GameObject* panel) {
  const Animator* a = panel ? panel->GetComponent<Animator>() : nullptr;
  return a && a->GetBool("View");
}

}  // namespace ViewPanel
