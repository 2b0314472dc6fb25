// A location's painted picture made for the rectangle it is shown in: painted at the
// rectangle's size on screen and in its shape, so it is sharp on any screen and never
// stretched or cut. Follows whatever location picture ("location_N") the image is given.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class LocationPicture : public Behaviour {
 public:
  // The longer side's most texels: a large window does not paint more than a picture needs.
  int maxTexels = 1024;

  void LateUpdate() override;

 private:
  SpritePtr shown_;
  int id_ = -1, width_ = 0, height_ = 0;
};
