// Vertical offsets of a notice from the screen's centre, fixed from the screen height the
// first time they are read (a later rotation does not move them).
#pragma once

class ToastPosition {
 public:
  static int TOP();  // h / 4
  static int MID();  // 0
  static int BOT();  // -(h / 4)

 private:
  static int Quarter();
};
