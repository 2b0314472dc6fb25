/*
 * Checks the grid MenuButtonBar::For picks from orientation, canvas width and number of buttons:
 * first limits that hold for one to nine buttons on four screens, then exact line counts for
 * chosen cases.
 */
#include "scenes/menu_button_bar.h"

#include <gtest/gtest.h>

#include <cmath>

// The menu's buttons fit the screen for every count of buttons: phones held either way,
// wide and square-ish tablets.
TEST(MenuButtonBar, ButtonsFitEveryScreenAndStayWideEnoughToRead) {
  struct Screen {
    bool portrait;
    float canvasWidth;
  };
  const Screen screens[] = {{true, 720}, {false, 720.0f * 844 / 390}, {false, 1280}, {false, 960}};
  for (const Screen& s : screens)
    for (int n = 1; n <= 9; ++n) {
      const MenuButtonBar::Layout l = MenuButtonBar::For(s.portrait, s.canvasWidth, n);
      const int lines = l.count;
      // count means columns when l.columns is set and rows otherwise, so a full row holds either
      // count buttons or n shared out and rounded up: 7 buttons in 2 rows give (7 + 2 - 1) / 2 =
      // 4.
      const int perLine = l.columns ? l.count : (n + lines - 1) / lines;
      const float rowWidth = perLine * l.cell.x + (perLine - 1) * l.spacing.x;
      SCOPED_TRACE(::testing::Message() << (s.portrait ? "portrait " : "landscape ") << s.canvasWidth << ", " << n);
      EXPECT_LE(rowWidth, s.canvasWidth - 40);
      EXPECT_GE(l.cell.x, 150);
      const int rows = l.columns ? (n + l.count - 1) / l.count : l.count;
      EXPECT_LE(rows, s.portrait ? 3 : 2);
    }
}

TEST(MenuButtonBar, FewButtonsGetTheWideLayout) {
  EXPECT_EQ(MenuButtonBar::For(true, 720, 4).count, 2);
  EXPECT_EQ(MenuButtonBar::For(true, 720, 7).count, 3);
  const MenuButtonBar::Layout wide = MenuButtonBar::For(false, 1558, 7);
  EXPECT_FALSE(wide.columns);
  EXPECT_EQ(wide.count, 1);
  EXPECT_EQ(MenuButtonBar::For(false, 960, 8).count, 2);
}
