// The fishing controls: joystick, cast button over the aimed point, reel controls (reel
// handle, drag slider, cut-line button), distance text, tension bar, close-up frames and the
// fish info panel, and the desk's keys for them. Their pictures are painted by ControlArt; the
// canvas scales them from a 1280x720 reference, leaning on the height on tall phone screens.
#include "art/control_art.h"
#include "core/game_manager.h"
#include "boats/control_keys.h"
#include "fishing/fishing_script.h"
#include "fishing/fish_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/float_camera.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/lure_camera.h"
#include "fishing/real.h"
#include "scenes/location_parts.h"
#include "scenes/orientation_layout.h"
#include "scenes/text_fit.h"
#include "shell/language_manager.h"
#include "shell/localization_ui_text.h"
#include "platform/time.h"
#include <cmath>
#include "platform/ui_widgets.h"

namespace LocationParts {
namespace {

GameObject* Widget(Engine& e, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return go;
}

// The joystick's ring shows only with its knob: hidden while the drawer's list is open or a
// cast is out, a ring alone looks like a control that does nothing.
class RingFollowsKnob : public Behaviour {
 public:
  Ref<GameObject> knob;
  void LateUpdate() override {
    Image* ring = GetComponent<Image>();
    bool on = knob && knob->activeSelf();
    if (ring && ring->enabled() != on) ring->SetEnabled(on);
  }
};

Image* Picture(GameObject* go, const char* sprite, Color c = Color::white()) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  img->SetSprite(sprite);
  return img;
}

Text* Label(Engine& e, Transform* parent, const std::string& s, float size, Vec2 box, Vec2 pos = {0, 0}) {
  GameObject* go = Widget(e, "Text", parent, {0.5f, 0.5f}, pos, box);
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->fontStyle = FontStyle::Bold;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// A button face in the player's language, shrunk to fit where a word runs long.
void LocalizedLabel(Engine& e, Transform* parent, const std::string& key, float size, Vec2 box, Vec2 pos) {
  Text* t = Label(e, parent, LanguageManager::GetText(key), size, box, pos);
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  t->gameObject()->AddComponent<LocalizationUIText>()->key = key;
  auto* fit = t->gameObject()->AddComponent<TextFit>();
  fit->maxSize = size;
  fit->minSize = size * 0.5f;
}

// An icon that only decorates (the button under it takes the touch).
void Icon(Engine& e, Transform* parent, const char* sprite, Vec2 pos, float size) {
  GameObject* go = Widget(e, "Icon", parent, {0.5f, 0.5f}, pos, {size, size});
  Picture(go, sprite)->raycastTarget = false;
}

// Shows the rounded plate behind the distance only while there is a distance to show.
class DistancePlate : public Behaviour {
 public:
  Ref<Text> text;
  void LateUpdate() override {
    if (Image* img = GetComponent<Image>()) {
      bool on = text && !text->text.empty();
      if (img->enabled() != on) img->SetEnabled(on);
    }
  }
};

// The reel's drag slider and cut-line button keep to the reel handle's side of the screen: the
// slider on the outer edge beside it, the button over it. A change of hands that puts the
// handle on the other side takes them along, so they never lie under the joystick. On the
// side of a landscape screen that holds the float's close-up (upper left, or upper right in
// the left-handed layout) the space over the handle ends at the close-up, so there the button
// stands beside the handle, toward the middle.
class ReelSide : public Behaviour {
 public:
  Ref<RectTransform> handle, slider, cut, closeUp;
  float sliderInset = 24;  // the slider's centre from the screen's edge
  float gap = 12;          // between the handle and a button beside it
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow() {
    if (!handle) return;
    const float side = handle->anchorMin.x;  // 1: right, 0: left
    const float closeUpSide = closeUp && closeUp->anchorMin.x > 0.5f ? 1.0f : 0.0f;
    const bool wide = Camera::screenWidth() >= Camera::screenHeight();
    if (side == shownSide_ && wide == shownWide_ && closeUpSide == shownCloseUp_) return;
    if (shownSide_ < 0 && cut) cutOver_ = cut->anchoredPosition().y - handle->anchoredPosition().y;
    shownSide_ = side;
    shownWide_ = wide;
    shownCloseUp_ = closeUpSide;
    const float toward = side > 0.5f ? -1.0f : 1.0f;  // from the edge toward the middle
    const Vec2 h = handle->anchoredPosition();
    if (RectTransform* s = slider.get()) Place(*s, side, Vec2(sliderInset * toward, s->anchoredPosition().y));
    if (RectTransform* c = cut.get()) {
      const bool beside = (side > 0.5f) == (closeUpSide > 0.5f) && wide;
      const float besideX = ((handle->sizeDelta.x + c->sizeDelta.x) * 0.5f + gap) * toward;
      const float besideY = (handle->sizeDelta.y - c->sizeDelta.y) * 0.5f;  // level with the handle's top
      Place(*c, side, beside ? Vec2(h.x + besideX, h.y + besideY) : Vec2(h.x, h.y + cutOver_));
    }
  }
  static void Place(RectTransform& r, float side, Vec2 at) {
    r.anchorMin.x = r.anchorMax.x = side;
    r.SetAnchoredPosition(at);
    r.Sync();
  }
  float shownSide_ = -1;
  float shownCloseUp_ = -1;
  bool shownWide_ = false;
  float cutOver_ = 160;  // the button's height over the handle, as built
};

// The desk's keys in a location: arrows or WASD on the joystick, R on the reel handle, and
// Space for the main action: the cast while the cast button shows, the strike while a fish
// bites (a quick pull of the joystick up, as a thumb would flick it).
class ActionKey : public Behaviour {
 public:
  Ref<Joystick> joystick;
  Ref<Button> castButton;
  float flickSeconds = 0.15f;
  void Update() override {
    if (flick_ > 0) {
      flick_ -= Time::unscaledDeltaTime();
      if (flick_ <= 0 && joystick && !joystick->isPointer) joystick->PointerUp();
    }
    ControlKeyState* state = engine().GetSystem<ControlKeyState>();
    if (!state || !state->keys.action) return;
    if (castButton && castButton->gameObject()->activeInHierarchy()) {
      castButton->Press();
    } else if (FishManager::isTake && !FishManager::isCatch && joystick && !joystick->isPointer && flick_ <= 0) {
      joystick->SetAxesFromKeys({0, 1});
      flick_ = flickSeconds;
    }
  }

 private:
  float flick_ = 0;
};

// The joystick and the reel handle keep their rest point and centre in screen pixels: when the
// screen turns or changes size, the layout moves them and they take their new places as
// their rest, once no finger holds them.
class ControlsFollowScreen : public Behaviour {
 public:
  Ref<Joystick> joystick;
  Ref<SteeringWheel> wheel;
  void LateUpdate() override {
    const Vec2 now = ScreenSize();
    const Rect safe = ScreenSafeRect();
    if (now != screen_ || safe.x != safe_.x || safe.y != safe_.y || safe.width != safe_.width || safe.height != safe_.height) {
      // The canvas takes its new scale in this frame's late updates and the layout follows at
      // the next frame's start: the new places are known a frame later.
      stickWait_ = wheelWait_ = kSettleFrames;
    }
    screen_ = now;
    safe_ = safe;
    if (stickWait_ > 0 && joystick && !joystick->isPointer && --stickWait_ == 0) joystick->SetUp();
    // A hidden handle takes its place when it shows again.
    if (wheelWait_ > 0 && wheel && !wheel->isHold && wheel->gameObject()->activeInHierarchy() && --wheelWait_ == 0) wheel->SetUp();
  }

 private:
  static constexpr int kSettleFrames = 2;
  Vec2 screen_ = ScreenSize();
  Rect safe_ = ScreenSafeRect();
  int stickWait_ = 0, wheelWait_ = 0;
};

// The opaque segments over the tension bar: the level the bar shows, red and pulsing at the top.
// Near breaking the strain reads without colour too: the bar throbs, a warning mark beside it
// blinks, and the phone gives a short buzz that comes quicker as the line nears its limit.
class TensionLevelLook : public Behaviour {
 public:
  Ref<LineTensonBar> bar;
  Ref<Image> lit;
  Ref<GameObject> warning;
  static constexpr int kNearBreak = 8;
  void OnEnable() override {
    shown_ = -1;
    buzz_ = 0;
  }
  void OnDisable() override {
    transform().localScale = Vec3(1, 1, 1);
    if (warning) warning->SetActive(false);
  }
  void LateUpdate() override {
    if (!bar || !lit) return;
    int level = bar->level();
    if (level != shown_) {
      lit->SetSprite(ControlArt::TensionFrameName(level));
      shown_ = level;
    }
    const float dt = Time::deltaTime();
    pulse_ += dt;
    lit->color = level >= 10 ? Color(1, 0.55f + 0.45f * std::fabs(std::sin(pulse_ * 9)), 0.55f, 1) : Color::white();
    const bool near = level >= kNearBreak;
    const float beat = std::fabs(std::sin(pulse_ * (level >= 10 ? 9.0f : 5.0f)));
    const float k = near ? 1.0f + (level >= 10 ? 0.08f : 0.04f) * beat : 1.0f;
    transform().localScale = Vec3(k, k, 1);
    if (warning) {
      const bool on = near && (level < 10 || beat > 0.35f);
      if (warning->activeSelf() != on) warning->SetActive(on);
    }
    // At the top the bar itself buzzes every step; below it, a beat that quickens.
    if (near && level < 10) {
      buzz_ -= dt;
      if (buzz_ <= 0) {
        buzz_ = level >= 9 ? 0.4f : 0.8f;
        if (GameManager* gm = GameManager::Instance()) gm->Vibrate();
      }
    } else {
      buzz_ = 0;
    }
  }

 private:
  int shown_ = -1;
  float pulse_ = 0;
  float buzz_ = 0;
};

Image* InsetFrame(Engine& e, Transform* parent, const char* name) {
  // Over the inset viewport, made square on screen like the camera's.
  float aspect = Camera::screenHeight() > 0 ? static_cast<float>(Camera::screenWidth()) / Camera::screenHeight() : 16.0f / 9.0f;
  const Rect r = InsetRect();
  float w = r.height / aspect;
  GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = {r.x, r.y};
  rt->anchorMax = {r.x + w, r.y + r.height};
  rt->sizeDelta = {10, 10};
  auto* img = Picture(go, ControlArt::kInsetFrame, Color(1, 0, 0, 1));
  img->raycastTarget = false;
  img->SetEnabled(false);
  return img;
}

}  // namespace

Rect InsetRect() {
  const bool portrait = Camera::screenHeight() > Camera::screenWidth();
  // On a tall screen a square of a third of the height would cover most of the width.
  return portrait ? Rect{0.03f, 0.68f, 0.15f, 0.15f} : Rect{0.02f, 0.6f, 0.2f, 0.3f};
}

Controls BuildControls(Engine& e) {
  ControlArt::RegisterControlSprites();
  Controls c;
  c.canvas = e.CreateGameObject("FishingUI");
  c.canvas->AddComponent<RectTransform>();
  auto* canvas = c.canvas->AddComponent<Canvas>();
  canvas->sortingOrder = 0;
  OrientHudCanvas(c.canvas);
  Transform* root = &c.canvas->transform;

  // Joystick: the base ring with the knob that follows the finger.
  const bool portrait = Camera::screenHeight() > Camera::screenWidth();
  GameObject* pad = Widget(e, "JoystickArea", root, {0, 0}, {150, 170}, {portrait ? 200.0f : 220.0f, portrait ? 200.0f : 220.0f});
  Picture(pad, ControlArt::kJoystickBase)->raycastTarget = false;
  GameObject* knob = Widget(e, "Joystick", &pad->transform, {0.5f, 0.5f}, {0, 0}, {92, 92});
  Picture(knob, ControlArt::kJoystickKnob);
  c.joystick = knob->AddComponent<Joystick>();
  c.joystick->joystickZone = 90;
  pad->AddComponent<RingFollowsKnob>()->knob = knob;
  // Changing hands in the settings moves the whole control, not just the knob.
  c.joystick->sideRect = pad->GetComponent<RectTransform>();

  // The cast button, moved over the aimed point; shown only while aiming.
  c.throwButton = Widget(e, "ThrowButton", root, {0, 0}, {640, 200}, {150, 64});
  Picture(c.throwButton, ControlArt::kCastButton);
  Icon(e, &c.throwButton->transform, ControlArt::kIconCast, {-44, 2}, 40);
  LocalizedLabel(e, &c.throwButton->transform, "BTN_CAST", 26, {90, 60}, {18, 0});
  c.throwButton->AddComponent<Button>();
  c.throwButton->SetActive(false);

  // Reel controls: handle, drag slider and the cut-line button.
  // The reel controls span the screen, so a change of hands can put the handle on either side.
  c.realUI = Widget(e, "RealUI", root, {0, 0}, {0, 0}, {0, 0});
  c.realUI->GetComponent<RectTransform>()->StretchToParent();
  // Placed as a change of hands places it: 150 in from its side of the reel controls.
  GameObject* wheel = Widget(e, "ReelHandle", &c.realUI->transform, {1, 0}, {-150, 170}, {200, 200});
  Picture(wheel, ControlArt::kReelWheel);
  wheel->AddComponent<CanvasGroup>();
  GameObject* crank = Widget(e, "Crank", &wheel->transform, {0.5f, 0.5f}, {0, 62}, {42, 42});
  Picture(crank, ControlArt::kReelCrank)->raycastTarget = false;
  c.reelHandle = wheel->AddComponent<SteeringWheel>();
  // Its top stays under the float's close-up (upper left) even on a 21:9 landscape screen.
  GameObject* slider = Widget(e, "BreakSlider", &c.realUI->transform, {1, 0}, {-24, 180}, {40, 260});
  Picture(slider, ControlArt::kSliderTrack);
  c.dragSlider = slider->AddComponent<Slider>();
  c.dragSlider->direction = SliderDirection::BottomToTop;
  // The slider stretches the fill between its anchors; the size trims it inside the track.
  GameObject* fill = Widget(e, "Fill", &slider->transform, {0.5f, 0.5f}, {0, 0}, {28, -10});
  Picture(fill, ControlArt::kSliderFill)->raycastTarget = false;
  c.dragSlider->fillRect = fill->GetComponent<RectTransform>();
  GameObject* handle = Widget(e, "Handle", &slider->transform, {0.5f, 0.5f}, {0, 0}, {60, 30});
  Picture(handle, ControlArt::kSliderHandle)->raycastTarget = false;
  c.dragSlider->handleRect = handle->GetComponent<RectTransform>();
  c.dragSlider->SetValueWithoutNotify(0.8f);
  c.cutLineButton = Widget(e, "CutLineButton", &c.realUI->transform, {1, 0}, {-150, 330}, {130, 56});
  Picture(c.cutLineButton, ControlArt::kCutButton);
  Icon(e, &c.cutLineButton->transform, ControlArt::kIconCut, {-36, 0}, 36);
  LocalizedLabel(e, &c.cutLineButton->transform, "BTN_CUT", 24, {70, 50}, {16, 0});
  c.cutLineButton->AddComponent<Button>();
  auto* side = c.realUI->AddComponent<ReelSide>();
  side->handle = wheel->GetComponent<RectTransform>();
  side->slider = slider->GetComponent<RectTransform>();
  side->cut = c.cutLineButton->GetComponent<RectTransform>();
  // The reel controls wait for the first cast to land.
  c.realUI->SetActive(false);

  // Distance to the float on its plate, and the tension bar under it, at the top.
  GameObject* plate = Widget(e, "DistancePlate", root, {0.5f, 1}, {0, -40}, {200, 46});
  Picture(plate, ControlArt::kPill)->raycastTarget = false;
  GameObject* dist = Widget(e, "DistanceText", &plate->transform, {0.5f, 0.5f}, {0, 0}, {200, 46});
  c.distanceText = dist->AddComponent<Text>();
  c.distanceText->text = "";
  c.distanceText->fontSize = 28;
  c.distanceText->fontStyle = FontStyle::Bold;
  c.distanceText->alignment = TextAnchor::MiddleCenter;
  c.distanceText->raycastTarget = false;
  plate->AddComponent<DistancePlate>()->text = c.distanceText;
  GameObject* bar = Widget(e, "LineTensonBar", root, {0.5f, 1}, {0, -95}, {420, 34});
  Image* barImg = Picture(bar, ControlArt::TensionFrameName(1).c_str());
  barImg->raycastTarget = false;
  c.tensionBar = bar->AddComponent<LineTensonBar>();
  c.tensionBar->image = barImg;
  c.tensionBar->frames.clear();
  for (int i = 1; i <= 10; ++i) c.tensionBar->frames.push_back(ControlArt::TensionFrameName(i));
  // The bar's own picture glows in with the strain; over it an opaque copy of the lit
  // segments keeps the level readable over bright sky and trees.
  GameObject* lit = Widget(e, "TensionLevel", &bar->transform, {0.5f, 0.5f}, {0, 0}, {420, 34});
  Image* litImg = Picture(lit, ControlArt::TensionFrameName(0).c_str());
  litImg->raycastTarget = false;
  auto* look = bar->AddComponent<TensionLevelLook>();
  look->bar = c.tensionBar;
  look->lit = litImg;
  // The warning mark under the bar's right end, where the last segments light up (beside
  // the bar it would leave a tall screen).
  GameObject* warn = Widget(e, "TensionWarning", &bar->transform, {1, 0}, {-26, -30}, {48, 48});
  Picture(warn, ControlArt::kPill, Color(0.85f, 0.1f, 0.08f, 1))->raycastTarget = false;
  Label(e, &warn->transform, "!", 34, {48, 48})->color = Color::white();
  warn->SetActive(false);
  look->warning = warn;
  bar->SetActive(false);

  c.floatFrame = InsetFrame(e, root, "FloatCameraFrame");
  side->closeUp = c.floatFrame->rectTransform();
  c.lureFrame = InsetFrame(e, root, "LureCameraFrame");

  c.fishInfo = Widget(e, "FishInfoUI", root, {0.5f, 0.5f}, {0, 200}, {420, 90});
  Picture(c.fishInfo, ControlArt::kInfoPanel);
  Label(e, &c.fishInfo->transform, "", 28, {400, 80});
  c.fishInfo->SetActive(false);

  GameObject* keys = e.CreateGameObject("DeskKeys");
  auto* moves = keys->AddComponent<KeyboardControls>();
  moves->joystick = c.joystick;
  moves->wheel = c.reelHandle;
  auto* action = keys->AddComponent<ActionKey>();
  action->joystick = c.joystick;
  action->castButton = c.throwButton->GetComponent<Button>();
  auto* follow = keys->AddComponent<ControlsFollowScreen>();
  follow->joystick = c.joystick;
  follow->wheel = c.reelHandle;
  return c;
}

void BindControls(const Controls& c, FishingScript* fishing) {
  if (!fishing) return;
  Ref<FishingScript> f = fishing;
  if (auto* b = c.throwButton->GetComponent<Button>()) b->onClick.AddListener([f] {
      if (f) f->ThrowRod();
    });
  if (auto* b = c.cutLineButton->GetComponent<Button>()) b->onClick.AddListener([f] {
      if (f) f->CutLineManual();
    });
  if (c.reelHandle) {
    c.reelHandle->anglerJustStruck = [f] { return f && f->isCast; };
    c.reelHandle->findReelAndAngler = [f](SteeringWheel& w) {
      if (!f || !f->activeEqupment) return;
      if (GameObject* reel = f->activeEqupment->currentReel.get())
        if (Real* r = reel->GetComponent<Real>()) w.leftHandObject = r->leftHandObject;
    };
  }
  // The close-up frames follow their cameras.
  Engine& e = fishing->engine();
  if (GameObject* fc = e.Find("FloatCamera"))
    if (auto* cam = fc->GetComponent<FloatCamera>()) cam->imgFrame = c.floatFrame;
  if (GameObject* lc = e.Find("LureCamera"))
    if (auto* cam = lc->GetComponent<LureCamera>()) cam->imgFrame = c.lureFrame;
}

}  // namespace LocationParts
