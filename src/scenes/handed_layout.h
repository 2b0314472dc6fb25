// The left-handed layout of a location: the controls' canvases mirrored left to right, so the
// joystick, the reel handle with its drag slider, the tackle buttons and the pause button all
// change sides together. Only where each control sits is mirrored, never what it shows.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/orientation_layout.h"

namespace HandedMirror {
// The same placement seen in a mirror: anchors, pivot and position flipped left to right.
RectPose Mirrored(const RectPose& p);
void MirrorRect(RectTransform& rt);
// Mirrors the children of t (and what they keep for other orientations and slides). A child
// that spans its parent's whole width is a container: its own children are mirrored instead.
void MirrorChildren(Transform& t);
}  // namespace HandedMirror

// On each canvas of a location's controls. The close-up cameras' viewports go along with it.
class HandedLayout : public Behaviour {
 public:
  std::vector<Ref<Camera>> insetCameras;
  // Mirrors the canvas when on differs from how it stands now.
  void SetMirrored(bool on);
  bool mirrored() const { return mirrored_; }
  // Every canvas of the scene to the player's setting.
  static void ApplyAll(Engine& e, bool on);

 private:
  bool mirrored_ = false;
};
