// Text that shrinks to fit its box.
#pragma once

#include <string>

#include "platform/ui.h"

// Shrinks a text's font (down to minSize) until it fits its rectangle; grows back up to
// maxSize when the text gets shorter (a language change).
class TextFit : public Behaviour {
 public:
  float maxSize = 24;
  float minSize = 10;
  void LateUpdate() override;

 private:
  std::string fitted_;
  Vec2 fittedRect_{-1, -1};
  float fittedScale_ = 0;
};

