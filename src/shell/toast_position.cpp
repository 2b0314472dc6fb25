/*
 * Whole-pixel offsets: the division drops the remainder, so a height of 1334 gives 333, 0 and
 * -333.
 */
#include "shell/toast_position.h"

#include "platform/device.h"
#include "platform/engine.h"

int ToastPosition::Quarter() {
  static const int quarter = Engine::HasCurrent() ? Engine::Current().device().screenHeight() / 4 : 0;
  return quarter;
}

int ToastPosition::TOP() { return Quarter(); }
int ToastPosition::MID() { return 0; }
int ToastPosition::BOT() { return -Quarter(); }
