/*
 * Start fills in cameras that were not assigned and squares the inset once, and Update then keeps
 * the frame's visibility in step with the inset camera.
 */
#include "fishing/float_camera.h"

namespace InsetCameras {
float MakeSquare(Camera& inset, const Camera& main) {
  float aspect = main.aspect();
  // A height of 0.3 and an aspect of 1.5 give a width of 0.2; a zero aspect keeps the old width.
  if (aspect > 0) inset.rect.width = inset.rect.height / aspect;
  return inset.rect.width;
}
void SyncFrame(Image* frame, const Camera* inset) {
  if (!frame) return;
  bool on = inset && inset->enabled();
  if (frame->enabled() != on) frame->SetEnabled(on);
}
}  // namespace InsetCameras

void FloatCamera::Start() {
  if (!floatCam) floatCam = GetComponent<Camera>();
  if (!PlayerCam) PlayerCam = Camera::main();
  if (floatCam && PlayerCam) floatCamWidth = InsetCameras::MakeSquare(*floatCam, *PlayerCam);
}

void FloatCamera::Update() { InsetCameras::SyncFrame(imgFrame.get(), floatCam.get()); }
