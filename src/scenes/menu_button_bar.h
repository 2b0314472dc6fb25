// The main menu's screen buttons: a row along the bottom on landscape screens (two rows when
// one would make the buttons too narrow) and a grid of two or three columns on portrait ones.
// Follows the screen size and the number of buttons shown. Buttons fill the rows in order
// from the top; when they do not fill every row, the first row holds fewer, wider buttons,
// so the first buttons (the tutorial, free fishing) stand out and no slot is left empty.
#pragma once

#include <vector>

#include "platform/ui.h"
#include "platform/ui_layout.h"

class MenuButtonBar : public Behaviour {
 public:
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

  // One button's place in the bar, from its top-left corner, in canvas units.
  struct Place {
    Vec2 position;  // of the top-left corner, y downward from the bar's top
    Vec2 size;
  };
  // Where each of n buttons goes for a layout, and the bar's whole size.
  static std::vector<Place> Places(const Layout& layout, int buttons, Vec2* barSize);

 private:
  Vec2 screen_{-1, -1};
  int buttons_ = -1;
  Vec2 barSize_;
};
