// The float's close-up: an inset camera kept square on screen, framed by an image that is
// shown exactly while the inset camera is on.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/render.h"

class FloatCamera : public Behaviour {
 public:
  Ref<Camera> PlayerCam;  // the main camera
  Ref<Camera> floatCam;   // this camera
  Ref<Image> imgFrame;    // the frame drawn around the inset
  float floatCamWidth = 0;  // the inset's width in viewport units

  void Start() override;
  void Update() override;
};

namespace InsetCameras {
// Makes the inset square on screen: width = height / the main camera's aspect; x, y and
// height stay. Returns the width.
float MakeSquare(Camera& inset, const Camera& main);
// Shows the frame exactly while the inset camera is enabled.
void SyncFrame(Image* frame, const Camera* inset);
}  // namespace InsetCameras
