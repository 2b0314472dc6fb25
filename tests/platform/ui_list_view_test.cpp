// Long lists: rows only for what is in view, reused as the list scrolls, counts that shrink
// and grow, a row taken away by its own button, lists side by side; and the draw list that
// leaves out what a mask hides.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_list_view.h"
#include "platform/ui_widgets.h"

namespace {

struct ListFixture : ::testing::Test {
  Engine engine;
  GameObject* view = nullptr;
  ListView* list = nullptr;
  RectTransform* content = nullptr;
  int made = 0;

  // A 300 x 250 window onto a list of rows 50 long with 10 between them.
  void Build(bool horizontal) {
    Camera::SetScreenSize(1280, 720);
    GameObject* canvas = CreateCanvas(engine);
    canvas->GetComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
    view = CreateUiObject(engine, "View", &canvas->transform);
    GetRect(view)->sizeDelta = {300, 250};
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    GameObject* column = CreateUiObject(engine, "Rows", &view->transform);
    content = GetRect(column);
    if (horizontal) {
      content->anchorMin = {0, 0};
      content->anchorMax = {0, 1};
      content->pivot = {0, 0.5f};
    } else {
      content->anchorMin = {0, 1};
      content->anchorMax = {1, 1};
      content->pivot = {0.5f, 1};
    }
    content->sizeDelta = {0, 0};
    content->SetAnchoredPosition({0, 0});
    column->AddComponent<VerticalLayoutGroup>();  // left over from a plain column: the list turns it off
    scroll->content = content;
    list = column->AddComponent<ListView>();
    list->horizontal = horizontal;
    list->rowSize = 50;
    list->spacing = 10;
    list->padding = {4, 4, 4, 4};
    list->margin = 1;
    list->makeRow = [this](Engine& e) {
      ++made;
      GameObject* row = CreateUiObject(e, "Row", nullptr);
      row->AddComponent<Text>();
      return row;
    };
    list->bindRow = [](GameObject& row, int i) { row.GetComponent<Text>()->text = std::to_string(i); };
  }
  // Item index each live row shows, read from its text.
  std::set<int> Shown() const {
    std::set<int> out;
    for (Transform* t : content->transform().children())
      if (!t->gameObject()->IsDestroyPending()) out.insert(std::stoi(t->gameObject()->GetComponent<Text>()->text));
    return out;
  }
  size_t LiveRows() const {
    size_t n = 0;
    for (Transform* t : content->transform().children()) n += t->gameObject()->IsDestroyPending() ? 0 : 1;
    return n;
  }
  static std::set<int> Range(int a, int b) {
    std::set<int> s;
    for (int i = a; i < b; ++i) s.insert(i);
    return s;
  }
};

}  // namespace

TEST_F(ListFixture, RowsOnlyForWhatIsInViewAndReusedWhileScrolling) {
  Build(false);
  list->SetCount(1000);
  engine.Frame(0.02f);
  // 250 of view over rows 60 apart after a 4 padding: items 0..4 show, one more as margin.
  EXPECT_EQ(Shown(), Range(0, 6));
  EXPECT_FLOAT_EQ(content->size().y, 8 + 1000 * 50 + 999 * 10);
  EXPECT_FALSE(content->GetComponent<VerticalLayoutGroup>()->enabled());
  // Each row sits where its item belongs, stretched across the view inside the padding.
  Rect first = GetRect(list->RowOf(0))->screenRect();
  Rect viewRect = GetRect(view)->screenRect();
  EXPECT_NEAR(first.y + first.height, viewRect.y + viewRect.height - 4, 0.01);
  EXPECT_NEAR(first.width, 292, 0.01);
  EXPECT_NEAR(GetRect(list->RowOf(3))->screenRect().y, first.y - 180, 0.01);

  // Scrolled down to item 500: the same few rows now show 499..505.
  const int madeBefore = made;
  content->SetAnchoredPosition({0, 4 + 500 * 60.0f});
  engine.Frame(0.02f);
  EXPECT_EQ(Shown(), Range(499, 506));
  EXPECT_LE(made - madeBefore, 1) << "rows are reused, not made again";
  EXPECT_EQ(list->IndexOf(list->RowOf(502)), 502);
  EXPECT_EQ(list->RowOf(10), nullptr);

  // Back to the top with ScrollTo, and to the very end.
  list->ScrollTo(3);
  EXPECT_TRUE(list->RowOf(3) != nullptr);
  list->ScrollTo(999);
  engine.Frame(0.02f);
  EXPECT_TRUE(Shown().count(999));
  EXPECT_LE(LiveRows(), 7u);
}

TEST_F(ListFixture, CountChangesAndARowTakenAwayByItsOwnButton) {
  Build(false);
  struct Case {
    int count;
    std::set<int> shown;
  };
  for (const Case& c : {Case{3, Range(0, 3)}, Case{40, Range(0, 6)}, Case{1, Range(0, 1)}, Case{0, {}}, Case{7, Range(0, 6)}}) {
    list->SetCount(c.count);
    engine.Frame(0.02f);
    EXPECT_EQ(Shown(), c.shown) << "count " << c.count;
    EXPECT_EQ(LiveRows(), c.shown.size()) << "count " << c.count;
  }
  // Items changed without a count change: every row shows its item again.
  list->bindRow = [](GameObject& row, int i) { row.GetComponent<Text>()->text = std::to_string(100 + i); };
  list->Refresh();
  EXPECT_EQ(Shown(), Range(100, 106));
  // A row destroyed by its own button comes back, showing its item, on the next frame.
  engine.Destroy(list->RowOf(2));
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(Shown(), Range(100, 106));
  EXPECT_EQ(LiveRows(), 6u);
}

TEST_F(ListFixture, SideBySide) {
  Build(true);
  list->SetCount(50);
  engine.Frame(0.02f);
  // 300 wide: items 0..4 and one margin row.
  EXPECT_EQ(Shown(), Range(0, 6));
  EXPECT_FLOAT_EQ(content->size().x, 8 + 50 * 50 + 49 * 10);
  Rect viewRect = GetRect(view)->screenRect();
  Rect r1 = GetRect(list->RowOf(1))->screenRect();
  EXPECT_NEAR(r1.x, viewRect.x + 4 + 60, 0.01);
  EXPECT_NEAR(r1.height, 242, 0.01);
  content->SetAnchoredPosition({-(4 + 20 * 60.0f), 0});
  engine.Frame(0.02f);
  EXPECT_EQ(Shown(), Range(19, 27));  // item 25 starts right at the far edge
}

TEST(UiDrawList, LeavesOutWhatTheMaskHides) {
  Engine engine;
  Camera::SetScreenSize(1280, 720);
  GameObject* canvas = CreateCanvas(engine);
  canvas->GetComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
  GameObject* view = CreateUiObject(engine, "View", &canvas->transform);
  GetRect(view)->sizeDelta = {200, 200};
  view->AddComponent<RectMask2D>();
  struct Case {
    const char* name;
    Vec2 at;
    bool spills;
    bool drawn;
  };
  const Case cases[] = {
      {"inside", {0, 0}, false, true},
      {"half out", {0, 120}, false, true},
      {"far below", {0, -400}, false, false},
      {"far right", {400, 0}, false, false},
      {"spilling text", {0, -400}, true, true},
  };
  for (const Case& c : cases) {
    GameObject* go = CreateUiObject(engine, c.name, &view->transform);
    GetRect(go)->sizeDelta = {80, 80};
    GetRect(go)->SetAnchoredPosition(c.at);
    auto* t = go->AddComponent<Text>();
    t->text = c.name;
    if (c.spills) t->verticalOverflow = VerticalWrapMode::Overflow;
  }
  // Outside any mask nothing is left out, even off screen.
  GameObject* loose = CreateUiObject(engine, "loose", &canvas->transform);
  GetRect(loose)->SetAnchoredPosition({2000, 0});
  loose->AddComponent<Image>();
  engine.Frame(0.02f);
  std::vector<UiDrawItem> items;
  engine.System<UiSystem>().CollectDrawList(items);
  std::set<std::string> drawn;
  for (const UiDrawItem& it : items) drawn.insert(it.graphic->name());
  for (const Case& c : cases) EXPECT_EQ(drawn.count(c.name), c.drawn ? 1u : 0u) << c.name;
  EXPECT_EQ(drawn.count("loose"), 1u);
}
