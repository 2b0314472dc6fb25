// The main menu's screen buttons: a row along the bottom on landscape screens (two rows when
// one would make the buttons too narrow) and a grid of two or three columns on portrait ones.
// Follows the screen size and the number of buttons shown.
#pragma once

#include "platform/ui.h"
#include "platform/ui_layout.h"

class MenuButtonBar : public Behaviour {
 public:
  GridLayoutGroup* grid = nullptr;

  void Awake() override { Fit(true); }
  void LateUpdate() override { Fit(false); }
  void Fit(bool force);

  // The layout for a canvas width (in canvas units) and a button count; public for tests.
  struct Layout {
    Vec2 cell;
    Vec2 spacing;
    bool columns;  // a fixed column count (portrait) rather than a fixed row count
    int count;     // columns or rows
  };
  static Layout For(bool portrait, float canvasWidth, int buttons);

 private:
  Vec2 screen_{-1, -1};
  int buttons_ = -1;
};
