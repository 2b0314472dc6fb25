// A location's painted picture made for the rectangle it is shown in: painted at the
// rectangle's size on screen and in its shape, so it is sharp on any screen and never
// stretched or cut. Follows whatever location picture ("location_N") the image is given.
//
// Each of the twelve places has its own scene: the shape of its water (a round pond, a wide
// lake, a river between banks, a creek over stones, a bay with an island, a fjord, a canyon,
// delta channels), its far horizon, its shore and trees, its landmark and its light.
#pragma once

#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

class LocationPicture : public Behaviour {
 public:
  // The longer side's most texels: a large window does not paint more than a picture needs.
  int maxTexels = 1024;

  void LateUpdate() override;

  // The picture of a location at exactly width x height (rows from the top); ids past the
  // twelve places take the look of the place with the same remainder. Painted once per size.
  static TexturePtr Paint(int locationId, int width, int height);

 private:
  SpritePtr shown_;
  int id_ = -1, width_ = 0, height_ = 0;
};
