/*
 * Builds the rate popup as a template and keeps one RateApp prompt for the run on a canvas of its
 * own. CreateRatePrompt returns the live prompt if it finds one; otherwise it registers the
 * template, makes the canvas and adds the RateApp last, so the template is already there when the
 * component starts. BuildRatePanel supplies the look and the starting state: its buttons get no
 * handlers, and the panel begins transparent, with its CanvasGroup and fade time handed to
 * RatePanelManager.
 */
#include "scenes/rate_panel.h"

#include "art/ui_art.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "scenes/menu_widgets.h"
#include "shell/rate_app.h"
#include "shell/rate_panel_manager.h"

using namespace MenuWidgets;

namespace {

// Higher than the quest map's loading cover at 50, so the prompt draws over it.
constexpr int kRateSortingOrder = 60;

GameObject* BuildRatePanel(Engine& e) {
  // Comes before the first picture, since the stars are looked up by sprite name.
  UiArt::RegisterMenuSprites(0);
  GameObject* panel = e.CreateGameObject("RatePanel");
  panel->AddComponent<RectTransform>();
  RectPose::Stretch({0, 0}, {1, 1}).ApplyTo(*GetRect(panel));
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* fader = panel->AddComponent<RatePanelManager>();
  fader->ratePanelCanvasGroup = group;
  fader->fadeDuration = 0.35f;
  Transform* p = &panel->transform;

  // The dimmed game behind takes the taps; the panel is closed with its buttons.
  GameObject* dim = Node(e, "Backdrop", p, RectPose::Stretch({0, 0}, {1, 1}));
  dim->AddComponent<Image>()->color = Color{0.01f, 0.03f, 0.06f, 0.6f};

  RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 470});
  RectPose port = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {660, 560});
  Image* box = OrientedPanel(e, "Box", p, land, port, PopupPanel());
  Transform* b = &box->gameObject()->transform;

  // Five stars over the question.
  GameObject* stars = Node(e, "Stars", b, RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -26}, {430, 80}));
  for (int i = 0; i < 5; ++i) {
    // Sizes run 60, 70, 80, 70, 60. The anchors stand 0.2 * 430 = 86 units apart, so the middle
    // star and its neighbour (40 + 35 = 75) don't touch.
    const float size = i == 2 ? 80.0f : (i == 1 || i == 3 ? 70.0f : 60.0f);
    Image* star = Picture(e, "Star" + std::to_string(i), &stars->transform,
                          RectPose::At({0.1f + 0.2f * static_cast<float>(i), 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size}),
                          "star");
    star->raycastTarget = false;
  }
  Label(e, "Title", b, RectPose::Stretch({0, 1}, {1, 1}, {30, -170}, {30, 112}), "RATE_TITLE", 40,
        TextAnchor::MiddleCenter, true, true, Palette::gold);
  // The bottom insets clear the buttons: side by side they reach 36 + 78 = 114, under 130; stacked
  // they reach 124 + 80 = 204, under 220.
  RectPose textLand = RectPose::Stretch({0, 0}, {1, 1}, {50, 130}, {50, 180});
  RectPose textPort = RectPose::Stretch({0, 0}, {1, 1}, {40, 220}, {40, 180});
  Text* text = Label(e, "Text", b, PoseFor(textLand, textPort), "RATE_TEXT", 28, TextAnchor::MiddleCenter, true, false,
                     Palette::text);
  text->horizontalOverflow = HorizontalWrapMode::Wrap;
  Orient(text->gameObject(), textLand, textPort);

  // Rate first, later second: the prompt wires the first two buttons in that order.
  RectPose rateLand = RectPose::At({0.5f, 0}, {0, 0}, {10, 36}, {300, 78});
  RectPose ratePort = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 124}, {460, 80});
  Button* rate = MakeButton(e, "RateButton", b, PoseFor(rateLand, ratePort), GreenButton(), "RATE_NOW", true, 30, nullptr);
  Orient(rate->gameObject(), rateLand, ratePort);
  // In landscape the pivots face each other across the centre, 10 units to each side, so this
  // button is on the left and the rate button on the right. In portrait it covers 30 to 104, below
  // the rate button that starts at 124.
  RectPose laterLand = RectPose::At({0.5f, 0}, {1, 0}, {-10, 36}, {300, 78});
  RectPose laterPort = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 30}, {460, 74});
  Button* later = MakeButton(e, "LaterButton", b, PoseFor(laterLand, laterPort), GreyButton(), "RATE_LATER", true, 28,
                             nullptr);
  Orient(later->gameObject(), laterLand, laterPort);
  group->alpha = 0;
  return panel;
}

}  // namespace

void RegisterRatePanelTemplate(Engine& engine) {
  if (!engine.HasTemplate("RatePanel")) engine.RegisterTemplate("RatePanel", BuildRatePanel);
}

RateApp* CreateRatePrompt(Engine& engine) {
  if (RateApp* live = engine.RunLongInstance<RateApp>()) return live;
  RegisterRatePanelTemplate(engine);
  GameObject* canvas = CreateCanvas(engine, "RateCanvas", kRateSortingOrder);
  OrientCanvas(canvas);
  return canvas->AddComponent<RateApp>();
}
