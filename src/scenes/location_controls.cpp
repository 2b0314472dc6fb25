// The fishing controls: joystick, cast button over the aimed point, reel controls (reel
// handle, drag slider, cut-line button), distance text, tension bar, close-up frames and the
// fish info panel.
#include "fishing/fishing_script.h"
#include "fishing/active_equpment.h"
#include "fishing/float_camera.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/lure_camera.h"
#include "fishing/real.h"
#include "scenes/location_parts.h"

namespace LocationParts {
namespace {

constexpr float kInsetHeight = 0.3f;

GameObject* Widget(Engine& e, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return go;
}

Image* Picture(GameObject* go, Color c, const std::string& sprite = "") {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  if (!sprite.empty()) img->SetSprite(sprite);
  return img;
}

Text* Label(Engine& e, Transform* parent, const std::string& s, float size, Vec2 box) {
  GameObject* go = Widget(e, "Text", parent, {0.5f, 0.5f}, {0, 0}, box);
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// A square outline with a clear middle, tinted by the image colour.
void RegisterFrameSprite() {
  if (FindSprite("inset_frame")) return;
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = 64;
  tex->rgba.assign(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      bool edge = x < 4 || y < 4 || x >= 60 || y >= 60;
      uint8_t* p = &tex->rgba[static_cast<size_t>((y * 64 + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = edge ? 255 : 0;
    }
  tex->mipmaps = false;
  RegisterSprite(SpriteFromTexture("inset_frame", tex));
}

Image* InsetFrame(Engine& e, Transform* parent, const char* name) {
  // Over the inset viewport (x 0.02, y 0.6, height 0.3, made square on screen).
  float aspect = Camera::screenHeight() > 0 ? static_cast<float>(Camera::screenWidth()) / Camera::screenHeight() : 16.0f / 9.0f;
  float w = kInsetHeight / aspect;
  GameObject* go = e.CreateGameObject(name, parent);
  RegisterFrameSprite();
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = {0.02f, 0.6f};
  rt->anchorMax = {0.02f + w, 0.6f + kInsetHeight};
  rt->sizeDelta = {8, 8};
  auto* img = Picture(go, Color(1, 0, 0, 1), "inset_frame");
  img->raycastTarget = false;
  img->SetEnabled(false);
  return img;
}

}  // namespace

Controls BuildControls(Engine& e) {
  Controls c;
  c.canvas = e.CreateGameObject("FishingUI");
  c.canvas->AddComponent<RectTransform>();
  auto* canvas = c.canvas->AddComponent<Canvas>();
  canvas->sortingOrder = 0;
  Transform* root = &c.canvas->transform;

  // Joystick: a ring with the knob that follows the finger.
  GameObject* pad = Widget(e, "JoystickArea", root, {0, 0}, {170, 170}, {220, 220});
  Picture(pad, Color(1, 1, 1, 0.25f));
  GameObject* knob = Widget(e, "Joystick", &pad->transform, {0.5f, 0.5f}, {0, 0}, {90, 90});
  Picture(knob, Color(1, 1, 1, 0.7f));
  c.joystick = knob->AddComponent<Joystick>();
  c.joystick->joystickZone = 90;

  // The cast button, moved over the aimed point; shown only while aiming.
  c.throwButton = Widget(e, "ThrowButton", root, {0, 0}, {640, 200}, {150, 64});
  Picture(c.throwButton, Color(0.95f, 0.65f, 0.15f, 0.95f));
  Label(e, &c.throwButton->transform, "CAST", 28, {150, 64});
  c.throwButton->AddComponent<Button>();
  c.throwButton->SetActive(false);

  // Reel controls: handle, drag slider and the cut-line button.
  c.realUI = Widget(e, "RealUI", root, {1, 0}, {-200, 220}, {360, 400});
  GameObject* wheel = Widget(e, "ReelHandle", &c.realUI->transform, {0.5f, 0.5f}, {-10, -40}, {200, 200});
  Picture(wheel, Color(0.85f, 0.85f, 0.9f, 0.9f));
  wheel->AddComponent<CanvasGroup>();
  GameObject* crank = Widget(e, "Crank", &wheel->transform, {0.5f, 0.5f}, {0, 70}, {40, 40});
  Picture(crank, Color(0.3f, 0.3f, 0.35f, 1));
  c.reelHandle = wheel->AddComponent<SteeringWheel>();
  GameObject* slider = Widget(e, "BreakSlider", &c.realUI->transform, {0.5f, 0.5f}, {150, -20}, {40, 300});
  Picture(slider, Color(0.2f, 0.2f, 0.25f, 0.7f));
  c.dragSlider = slider->AddComponent<Slider>();
  c.dragSlider->direction = SliderDirection::BottomToTop;
  GameObject* fill = Widget(e, "Fill", &slider->transform, {0.5f, 0.5f}, {0, 0}, {30, 290});
  Picture(fill, Color(0.3f, 0.8f, 0.4f, 0.9f))->raycastTarget = false;
  c.dragSlider->fillRect = fill->GetComponent<RectTransform>();
  GameObject* handle = Widget(e, "Handle", &slider->transform, {0.5f, 0.5f}, {0, 0}, {56, 28});
  Picture(handle, Color(1, 1, 1, 1))->raycastTarget = false;
  c.dragSlider->handleRect = handle->GetComponent<RectTransform>();
  c.dragSlider->SetValueWithoutNotify(0.8f);
  c.cutLineButton = Widget(e, "CutLineButton", &c.realUI->transform, {0.5f, 0.5f}, {-10, 150}, {130, 56});
  Picture(c.cutLineButton, Color(0.8f, 0.2f, 0.2f, 0.9f));
  Label(e, &c.cutLineButton->transform, "CUT", 24, {130, 56});
  c.cutLineButton->AddComponent<Button>();

  // Distance to the float and the tension bar at the top.
  GameObject* dist = Widget(e, "DistanceText", root, {0.5f, 1}, {0, -40}, {300, 50});
  c.distanceText = dist->AddComponent<Text>();
  c.distanceText->text = "";
  c.distanceText->fontSize = 30;
  c.distanceText->alignment = TextAnchor::MiddleCenter;
  c.distanceText->raycastTarget = false;
  GameObject* bar = Widget(e, "LineTensonBar", root, {0.5f, 1}, {0, -95}, {420, 34});
  Image* barImg = Picture(bar, Color(1, 1, 1, 1));
  c.tensionBar = bar->AddComponent<LineTensonBar>();
  c.tensionBar->image = barImg;
  c.tensionBar->frames.clear();
  for (int i = 1; i <= 10; ++i) c.tensionBar->frames.push_back("tension_" + std::to_string(i));
  bar->SetActive(false);

  c.floatFrame = InsetFrame(e, root, "FloatCameraFrame");
  c.lureFrame = InsetFrame(e, root, "LureCameraFrame");

  c.fishInfo = Widget(e, "FishInfoUI", root, {0.5f, 0.5f}, {0, 200}, {420, 90});
  Picture(c.fishInfo, Color(0, 0, 0, 0.55f));
  Label(e, &c.fishInfo->transform, "", 28, {420, 90});
  c.fishInfo->SetActive(false);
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
