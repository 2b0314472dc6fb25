// The small label with a coin difference ("+25", "-600") that flies between the screen's
// centre and the coin display: it fades in, moves (a label of an increase after 1 s),
// shrinks on the way, fades out on arrival and removes itself a second later.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

class FlyCoin : public Behaviour {
 public:
  Ref<Text> textValue;
  std::string value;      // the text shown
  Vec2 dstPoint;          // destination in screen pixels
  float time_fade = 0.5f; // seconds of each fade, on the unscaled clock
  bool bMove = false;     // on its way
  bool subtractCoin = false;

  // ---- settings, in canvas units (screen pixels at a canvas scale of 1)
  float speed = 1000;      // per second
  float increaseOffset = 25;  // a label of an increase ends this far right of the display
  float endScale = 0.3f;
  float shrinkSpeed = 1;   // scale per second
  float startDelay = 1;    // before a label of an increase moves
  float removeDelay = 1;   // from arrival to removal
  Color increaseColor{1.0f, 0.86f, 0.36f, 1};
  Color decreaseColor{1.0f, 0.45f, 0.38f, 1};

  void Start() override;
  void Update() override;
  bool arrived() const { return arrived_; }

 private:
  void FadeAll(float alpha);
  bool arrived_ = false;
};
