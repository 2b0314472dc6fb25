// Interface layout: canvases scaling with the screen, anchored rectangles, layout groups,
// rich text measuring, group alpha and cross-fades, and widgets placed over 3D points.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace {

struct UiFixture : ::testing::Test {
  Engine engine;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override {
    Camera::SetScreenSize(1280, 720);
    canvasGo = CreateCanvas(engine);
    canvas = canvasGo->GetComponent<Canvas>();
  }
  void TearDown() override { Camera::SetScreenSize(1280, 720); }

  RectTransform* Widget(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 pos, Vec2 size) {
    GameObject* go = CreateUiObject(engine, name, parent ? parent : &canvasGo->transform);
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
  }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3) << "x";
  EXPECT_NEAR(r.y, y, 1e-3) << "y";
  EXPECT_NEAR(r.width, w, 1e-3) << "width";
  EXPECT_NEAR(r.height, h, 1e-3) << "height";
}

}  // namespace

TEST_F(UiFixture, AnchoredLayoutFollowsTheScreenSize) {
  // A control in the lower-right corner, 150 px in from the edge; a bar stretched along the
  // top with 10 px margins; a centred panel.
  RectTransform* corner = Widget("Corner", nullptr, {1, 0}, {1, 0}, {1, 0}, {-150, 20}, {100, 50});
  RectTransform* bar = Widget("Bar", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 40});
  RectTransform* panel = Widget("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  RectTransform* inner = Widget("Inner", &panel->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});

  struct Case {
    int w, h;
    float match;
    float scale;
  };
  const Case cases[] = {
      {1280, 720, 0, 1},     // the reference size
      {2560, 1440, 0, 2},    // twice as big
      {1920, 720, 0, 1.5f},  // wider: follows the width
      {1920, 720, 1, 1},     // wider: follows the height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
    Camera::SetScreenSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    engine.Frame(0.02f);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    float s = c.scale;
    ExpectRect(corner->screenRect(), c.w - 250 * s, 20 * s, 100 * s, 50 * s);
    ExpectRect(bar->screenRect(), 10 * s, c.h - 50 * s, c.w - 20 * s, 40 * s);
    ExpectRect(panel->screenRect(), c.w * 0.5f - 200 * s, c.h * 0.5f - 150 * s, 400 * s, 300 * s);
    ExpectRect(inner->screenRect(), c.w * 0.5f - 190 * s, c.h * 0.5f - 140 * s, 50 * s, 50 * s);
    // Anchored values are what the builder set, whatever the screen.
    EXPECT_EQ(corner->anchoredPosition(), Vec2(-150, 20));
  }
}

// A notched phone: what is anchored to the screen's edges moves in by the platform's insets,
// at the same scale; a canvas that opts out still covers everything; nonsense insets (more
// than half the screen) are ignored rather than squeezing the interface away.
TEST_F(UiFixture, RootCanvasesKeepToTheSafeArea) {
  RectTransform* corner = Widget("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  RectTransform* bar = Widget("Bar", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
  GameObject* backGo = CreateCanvas(engine, "Backdrop");
  Canvas* back = backGo->GetComponent<Canvas>();
  back->fitsSafeArea = false;
  GameObject* fill = CreateUiObject(engine, "Fill", &backGo->transform);
  fill->GetComponent<RectTransform>()->StretchToParent();
  struct Case {
    ScreenInsets insets;
    Rect safe;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 1280, 720}},
      {{88, 42, 88, 0}, {88, 42, 1104, 678}},      // landscape: the notch on the left, the home bar below
      {{0, 0, 0, 400}, {0, 0, 1280, 720}},         // more than half the height: ignored
      {{-20, -5, 0, 0}, {0, 0, 1280, 720}},        // negative: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.safe.x) + "," + std::to_string(c.safe.y));
    SetScreenSafeInsets(c.insets);
    engine.Frame(0.02f);
    ExpectRect(ScreenSafeRect(), c.safe.x, c.safe.y, c.safe.width, c.safe.height);
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5) << "the scale follows the whole screen";
    const Rect s = c.safe;
    ExpectRect(corner->screenRect(), s.x + s.width - 110, s.y + s.height - 60, 100, 50);
    ExpectRect(bar->screenRect(), s.x, s.y, s.width, 40);
    ExpectRect(fill->GetComponent<RectTransform>()->screenRect(), 0, 0, 1280, 720);
  }
  SetScreenSafeInsets({});
}

TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* icon = Widget("Icon", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Camera::SetScreenSize(2560, 1440);
  engine.Frame(0.02f);
  // A dragged icon follows the finger in screen pixels.
  icon->transform().SetPosition({1380, 820, 0});
  EXPECT_EQ(icon->anchoredPosition(), Vec2(50, 50));
  engine.Frame(0.02f);
  EXPECT_NEAR(icon->screenPosition().x, 1380, 1e-3);
  // A later screen change keeps the anchored offset, not the pixels.
  Camera::SetScreenSize(1280, 720);
  engine.Frame(0.02f);
  EXPECT_NEAR(icon->screenPosition().x, 690, 1e-3);
  EXPECT_NEAR(icon->screenPosition().y, 410, 1e-3);
  // Offsets: stretching to the parent with a 20 unit inset on every side.
  icon->StretchToParent();
  icon->SetOffsetMin({20, 20});
  icon->SetOffsetMax({-20, -20});
  ExpectRect(icon->screenRect(), 20, 20, 1240, 680);
}

TEST_F(UiFixture, LayoutGroupsPlaceChildren) {
  RectTransform* row = Widget("Row", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 100});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 5, 5};
  h->spacing = 20;
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = false;
  h->childAlignment = TextAnchor::MiddleLeft;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) items.push_back(Widget("Item" + std::to_string(i), &row->transform(), {0.5f, 0.5f},
                                                     {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60.0f + 20 * i, 40}));
  engine.Frame(0.02f);
  ExpectRect(items[0]->screenRect(), 10, 30, 60, 40);
  ExpectRect(items[1]->screenRect(), 90, 30, 80, 40);
  ExpectRect(items[2]->screenRect(), 190, 30, 100, 40);
  EXPECT_NEAR(h->PreferredSize(0), 10 + 60 + 80 + 100 + 40 + 10, 1e-4);

  // A hidden child leaves no gap; the order follows the sibling order.
  items[1]->gameObject()->SetActive(false);
  items[2]->transform().SetAsFirstSibling();
  engine.Frame(0.02f);
  ExpectRect(items[2]->screenRect(), 10, 30, 100, 40);
  ExpectRect(items[0]->screenRect(), 130, 30, 60, 40);

  // A grid of three columns fills rows from the upper-left.
  RectTransform* gridRt = Widget("Grid", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 300});
  auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(Widget("Cell" + std::to_string(i), &gridRt->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                           {0.5f, 0.5f}, {0, 0}, {1, 1}));
  engine.Frame(0.02f);
  ExpectRect(cells[0]->screenRect(), 0, 720 - 50, 100, 50);
  ExpectRect(cells[2]->screenRect(), 220, 720 - 50, 100, 50);
  ExpectRect(cells[4]->screenRect(), 110, 720 - 105, 100, 50);
  EXPECT_NEAR(grid->PreferredSize(1), 105, 1e-4);

  // A fitter sizes the list content to its children (a scroll list of any length).
  auto* fit = gridRt->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  engine.Frame(0.02f);
  EXPECT_NEAR(gridRt->size().y, 105, 1e-4);
}

TEST(UiTextTest, RichTextSubset) {
  struct Case {
    const char* text;
    const char* plain;
    int spans;
  };
  const Case cases[] = {
      {"plain", "plain", 1},
      {"<b>bold</b> and <i>it</i>", "bold and it", 3},
      {"Fish: <color=yellow>12</color>", "Fish: 12", 2},
      {"<color=#ff000080>half red</color>", "half red", 1},
      {"<b><color=green>5</color> / 9</b>", "5 / 9", 2},
      {"a <u>b</u>", "a <u>b</u>", 1},          // unknown tags stay as written
      {"x </b> y", "x </b> y", 1},               // a closing tag with nothing open too
      {"<color=nope>z</color>", "<color=nope>z</color>", 1},  // a colour we cannot read
      {"1 < 2", "1 < 2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto spans = ParseRichText(c.text);
    EXPECT_EQ(StripRichText(c.text), c.plain);
    EXPECT_EQ(static_cast<int>(spans.size()), c.spans);
  }
  auto spans = ParseRichText("<b><color=green>5</color> / 9</b>");
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_TRUE(spans[0].style.bold && spans[0].style.hasColor);
  EXPECT_EQ(spans[0].style.color, Color::FromBytes(0, 128, 0));
  EXPECT_TRUE(spans[1].style.bold && !spans[1].style.hasColor);
  Color c;
  EXPECT_TRUE(ParseUiColor("#0f08", c));
  EXPECT_EQ(c, Color::FromBytes(0, 255, 0, 136));
  EXPECT_FALSE(ParseUiColor("#12345", c));
}

TEST_F(UiFixture, TextMeasuresWithTheFallbackMetrics) {
  RectTransform* rt = Widget("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "abcd";
  EXPECT_NEAR(t->preferredWidth(), 40, 1e-4);  // 4 x half the font size
  t->text = "<color=red>ab</color>cd";
  EXPECT_NEAR(t->preferredWidth(), 40, 1e-4);  // tags take no room
  t->supportRichText = false;
  EXPECT_GT(t->preferredWidth(), 40);
  t->supportRichText = true;
  // Polish letters count as one character each.
  t->text = "żółw";
  EXPECT_NEAR(t->preferredWidth(), 40, 1e-4);

  // Wrapping at spaces within the rectangle, centred lines, coloured runs kept apart.
  t->text = "aaaa bbbb <color=red>cc</color>";
  t->alignment = TextAnchor::UpperCenter;
  TextLayout l = t->Layout();
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0].runs[0].text, "aaaa bbbb");  // broken at the space
  EXPECT_NEAR(l.lines[0].width, 86, 1e-3);
  ASSERT_EQ(l.lines[1].runs.size(), 1u);
  EXPECT_EQ(l.lines[1].runs[0].text, "cc");
  EXPECT_EQ(l.lines[1].runs[0].color, Color::red());
  EXPECT_NEAR(l.lines[1].runs[0].x, 40, 1e-3);
  EXPECT_GT(l.lines[0].runs[0].baselineY, l.lines[1].runs[0].baselineY);
  EXPECT_NEAR(t->preferredHeight(), l.height, 1e-4);

  // Metrics the renderer installs take over.
  struct Wide : FontMetrics {
    float Advance(uint32_t, float size, bool, bool) const override { return size; }
  };
  SetFontMetrics(std::make_shared<Wide>());
  t->text = "abcd";
  EXPECT_NEAR(t->preferredWidth(), 80, 1e-4);
  SetFontMetrics(nullptr);
  EXPECT_NEAR(t->preferredWidth(), 40, 1e-4);
}

TEST_F(UiFixture, TheTextSizeGrowsTextOnlyAsFarAsItsBoxHolds) {
  // Fallback metrics: a character is half the font size wide, a line 1.15 font sizes high.
  struct Case {
    const char* what;
    Vec2 box;
    HorizontalWrapMode wrap;
    float expectSize;  // the size the text is laid out at with the scale 1.4
  } cases[] = {
      {"room to spare: the whole scale", {400, 100}, HorizontalWrapMode::Overflow, 28},
      {"a single line as wide as its box: the authored size", {80, 100}, HorizontalWrapMode::Overflow, 20},
      {"a wrapping text that fills its box: the authored size", {40, 46}, HorizontalWrapMode::Wrap, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = Widget("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.box);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = 20;
    t->text = c.wrap == HorizontalWrapMode::Wrap ? "abcd efgh" : "abcdefgh";
    t->horizontalOverflow = c.wrap;
    SetTextScale(1.4f);
    TextLayout l = t->Layout();
    SetTextScale(1);
    ASSERT_FALSE(l.lines.empty());
    EXPECT_NEAR(l.lines[0].runs[0].style.size, c.expectSize, 0.6f);
    EXPECT_LE(l.width, c.box.x + 0.5f);
    EXPECT_LE(l.height, c.box.y + 0.5f);
    // What the text asks of a layout group grows with the scale in any case.
    SetTextScale(1.4f);
    const float wide = t->preferredWidth();
    SetTextScale(1);
    EXPECT_NEAR(wide, 1.4f * t->preferredWidth(), 1e-3);
  }
  // A box between the two sizes takes the largest size that fits.
  RectTransform* rt = Widget("Between", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "abcdefgh";  // 80 wide at 20, 112 at 28
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  SetTextScale(1.4f);
  TextLayout l = t->Layout();
  SetTextScale(1);
  EXPECT_LE(l.width, 100.5f);
  EXPECT_GT(l.width, 92);
}

TEST_F(UiFixture, GroupAlphaAndCrossFades) {
  RectTransform* panel = Widget("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* iconRt = Widget("Icon", &panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* img = iconRt->gameObject()->AddComponent<Image>();
  img->color = Color(1, 0, 0, 0.8f);
  group->alpha = 0.5f;
  EXPECT_NEAR(img->drawColor().a, 0.4f, 1e-6);

  std::vector<UiDrawItem> items;
  engine.System<UiSystem>().CollectDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].image, img);
  EXPECT_NEAR(items[0].color.a, 0.4f, 1e-6);
  EXPECT_NEAR(items[0].corners[2].x - items[0].corners[0].x, 10, 1e-4);

  // Paused game: a fade on the unscaled clock still finishes, one on game time waits.
  group->alpha = 1;
  RectTransform* otherRt = Widget("Other", &panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* other = otherRt->gameObject()->AddComponent<Image>();
  engine.time().timeScale = 0;
  img->SetAlpha(0);
  img->CrossFadeAlpha(1, 1.0f, true);
  other->CrossFadeAlpha(0, 1.0f, false);
  engine.Frame(0.25f);
  EXPECT_NEAR(img->GetAlpha(), 0.25f, 1e-5);
  for (int i = 0; i < 4; ++i) engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(img->GetAlpha(), 1.0f);
  EXPECT_FALSE(img->isFading());
  EXPECT_FLOAT_EQ(other->GetAlpha(), 1.0f);
  EXPECT_TRUE(other->isFading());
  engine.time().timeScale = 1;
  for (int i = 0; i < 4; ++i) engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(other->GetAlpha(), 0.0f);
  // The game's own colour is left alone.
  EXPECT_EQ(img->color, Color(1, 0, 0, 0.8f));
  // A fade whose object dies is dropped.
  img->CrossFadeAlpha(0, 1.0f, true);
  engine.Destroy(iconRt->gameObject());
  engine.Frame(0.25f);
  engine.Frame(0.25f);
}

TEST_F(UiFixture, WidgetOverAWorldPoint) {
  GameObject* camGo = engine.CreateGameObject("Main Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  camGo->transform.SetPosition({1, 3, -8});
  camGo->transform.SetRotation(Quat::Euler(15, -20, 0));
  Vec3 world{-2, 1, 6};
  Vec3 expect = cam->WorldToScreenPoint(world);
  Vec3 got;
  ASSERT_TRUE(WorldToScreenPoint(world, got));
  EXPECT_NEAR(got.x, expect.x, 1e-2);
  EXPECT_NEAR(got.y, expect.y, 1e-2);
  EXPECT_NEAR(got.z, expect.z, 1e-4);

  // A marker put at that point shows there at another screen size too.
  RectTransform* marker = Widget("Marker", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  Camera::SetScreenSize(1920, 1080);
  engine.Frame(0.02f);
  ASSERT_TRUE(WorldToScreenPoint(world, got));
  marker->transform().SetPosition({got.x, got.y, 0});
  engine.Frame(0.02f);
  Rect r = marker->screenRect();
  EXPECT_NEAR(r.x + r.width / 2, got.x, 1e-2);
  EXPECT_NEAR(r.y + r.height / 2, got.y, 1e-2);
  camGo->SetActive(false);
  EXPECT_FALSE(WorldToScreenPoint(world, got));
}
