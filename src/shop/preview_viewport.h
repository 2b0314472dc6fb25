// Keeps the preview camera's viewport over a widget's rectangle (the middle of the shop
// screen), narrowed to a largest width-to-height ratio so items sliding in and out of the
// preview leave its sides before they stop.
#pragma once

#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

class PreviewViewport : public Behaviour {
 public:
  Ref<Camera> camera;
  Ref<RectTransform> area;
  float widestRatio = 1.7f;

  void LateUpdate() override;
};
