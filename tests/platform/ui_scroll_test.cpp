// Scroll views: inertia after a flick, velocity set from code, springing back at the ends,
// and list buttons that do not fire while the list is dragged.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui.h"
#include "platform/ui_widgets.h"

namespace {

struct ScrollFixture : ::testing::Test {
  Engine engine;
  EventSystem* events = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;

  void SetUp() override {
    Camera::SetScreenSize(1280, 720);
    GameObject* canvas = CreateCanvas(engine);
    events = &engine.System<EventSystem>();
    // A 400 x 100 window at (100, 100) onto a 2000 wide strip.
    GameObject* view = CreateUiObject(engine, "View", &canvas->transform);
    auto* vr = view->GetComponent<RectTransform>();
    vr->anchorMin = vr->anchorMax = vr->pivot = {0, 0};
    vr->sizeDelta = {400, 100};
    vr->SetAnchoredPosition({100, 100});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    GameObject* strip = CreateUiObject(engine, "Strip", &view->transform);
    content = strip->GetComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = {0, 0};
    content->sizeDelta = {2000, 100};
    content->SetAnchoredPosition({0, 0});
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
  }
  void Step(float dt = 0.1f) { engine.Frame(dt); }
};

}  // namespace

TEST_F(ScrollFixture, VelocityDecaysUnderInertiaAndCanBeSet) {
  scroll->movementType = MovementType::Unrestricted;
  scroll->SetVelocity({-1000, 0});
  EXPECT_EQ(scroll->velocity(), Vec2(-1000, 0));
  const float keep = std::pow(0.135f, 0.1f);
  float v = -1000, x = 0;
  for (int i = 0; i < 10; ++i) {
    Step();
    v *= keep;
    x += v * 0.1f;
    EXPECT_NEAR(scroll->velocity().x, v, 1e-2) << "frame " << i;
  }
  EXPECT_NEAR(scroll->velocity().x, -135, 0.1);  // decelerationRate is what is left after 1 s
  EXPECT_NEAR(content->anchoredPosition().x, x, 0.05);
  EXPECT_EQ(scroll->velocity().y, 0);

  // The game time scale does not stop it; the velocity it reads back is what it set.
  engine.time().timeScale = 0;
  scroll->SetVelocity({500, 0});
  Step();
  EXPECT_NEAR(scroll->velocity().x, 500 * keep, 1e-2);
  engine.time().timeScale = 1;

  // Slow enough, it stops dead.
  scroll->SetVelocity({0.5f, 0});
  float before = content->anchoredPosition().x;
  Step();
  EXPECT_EQ(scroll->velocity().x, 0);
  EXPECT_EQ(content->anchoredPosition().x, before);

  // Without inertia a velocity does nothing.
  scroll->inertia = false;
  scroll->SetVelocity({800, 0});
  Step();
  EXPECT_EQ(scroll->velocity().x, 0);
  EXPECT_EQ(content->anchoredPosition().x, before);
}

TEST_F(ScrollFixture, ContentSpringsBackOrIsClamped) {
  content->SetAnchoredPosition({150, 0});  // a gap at the left end
  scroll->movementType = MovementType::Elastic;
  Step();
  float afterOne = content->anchoredPosition().x;
  EXPECT_LT(afterOne, 150);
  EXPECT_GT(afterOne, 0);
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5);
  EXPECT_NEAR(scroll->normalizedPosition().x, 0, 1e-3);

  scroll->movementType = MovementType::Clamped;
  content->SetAnchoredPosition({-5000, 0});  // past the right end
  Step();
  EXPECT_NEAR(content->anchoredPosition().x, -1600, 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-4);
  scroll->SetNormalizedPosition({0.5f, 0});
  EXPECT_NEAR(content->anchoredPosition().x, -800, 1e-3);
}

TEST_F(ScrollFixture, DragMovesTheListAndFlickKeepsItGoing) {
  scroll->movementType = MovementType::Unrestricted;
  GameObject* item = CreateUiObject(engine, "Item", &content->transform());
  auto* ir = item->GetComponent<RectTransform>();
  ir->anchorMin = ir->anchorMax = ir->pivot = {0, 0};
  ir->sizeDelta = {80, 80};
  ir->SetAnchoredPosition({10, 10});
  item->AddComponent<Image>();
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  std::vector<Vec2> changes;
  scroll->onValueChanged.AddListener([&](Vec2 p) { changes.push_back(p); });

  events->PointerDown(0, {150, 150});
  Step();
  events->PointerMove(0, {140, 150});  // the drag begins here
  events->PointerMove(0, {-50, 150});  // and may leave the view
  Step();
  EXPECT_TRUE(scroll->dragging());
  EXPECT_NEAR(content->anchoredPosition().x, -190, 1e-3);
  events->PointerUp(0, {-50, 150});
  Step();
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(scroll->velocity().x, -1000);  // the flick goes on
  EXPECT_LT(content->anchoredPosition().x, -190);
  EXPECT_FALSE(changes.empty());

  // Touching the moving list stops it; a tap on the item clicks.
  events->PointerDown(0, {150, 150});
  Step();
  EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
  events->PointerUp(0, {150, 150});
  Step();
  content->SetAnchoredPosition({0, 0});
  events->PointerDown(0, {150, 150});
  events->PointerUp(0, {150, 150});
  Step();
  EXPECT_EQ(clicks, 1);
  // An item outside the window (though on screen) takes no touches.
  content->SetAnchoredPosition({400, 0});
  Step();
  EXPECT_NEAR(ir->screenRect().x, 510, 1e-3);
  events->PointerDown(0, {550, 150});
  events->PointerUp(0, {550, 150});
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

// The bar beside a list shows the part in view where it is, and goes when all of it fits.
TEST_F(ScrollFixture, IndicatorShowsThePartInViewAndHidesWhenAllFits) {
  GameObject* track = CreateUiObject(engine, "Track", &scroll->gameObject()->transform);
  track->GetComponent<RectTransform>()->StretchToParent();
  auto* trackImage = track->AddComponent<Image>();
  GameObject* thumbObject = CreateUiObject(engine, "Thumb", &track->transform);
  auto* thumb = thumbObject->GetComponent<RectTransform>();
  auto* image = thumbObject->AddComponent<Image>();
  thumbObject->AddComponent<ScrollIndicator>()->scroll = scroll;
  scroll->movementType = MovementType::Clamped;

  struct Case {
    float contentX;  // the strip's position
    float from, to;  // the thumb's expected anchors along the strip
  } cases[] = {{0, 0, 0.2f}, {-800, 0.4f, 0.6f}, {-1600, 0.8f, 1.0f}};
  for (const Case& c : cases) {
    content->SetAnchoredPosition({c.contentX, 0});
    Step();
    EXPECT_TRUE(image->enabled()) << c.contentX;
    EXPECT_NEAR(thumb->anchorMin.x, c.from, 1e-3) << c.contentX;
    EXPECT_NEAR(thumb->anchorMax.x, c.to, 1e-3) << c.contentX;
  }

  content->sizeDelta = {300, 100};
  content->SetAnchoredPosition({0, 0});
  Step();
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(trackImage->enabled());
}
