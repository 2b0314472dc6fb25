// Placement that follows the screen's orientation: a widget's pose for landscape and for
// portrait screens, switched before the layout pass whenever the orientation changes.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui.h"

// Where a widget sits in its parent (anchors, pivot, position and size).
struct RectPose {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
  // Fixed-size pose at an anchor point.
  static RectPose At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) { return {anchor, anchor, pivot, position, size}; }
  // Stretched between anchors with insets (left, bottom) and (right, top).
  static RectPose Stretch(Vec2 anchorMin, Vec2 anchorMax, Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0});
  void ApplyTo(RectTransform& rt) const;
};

// Whether the screen is taller than wide.
bool ScreenIsPortrait();
// The pose for the screen's orientation now (for building).
inline RectPose PoseFor(const RectPose& landscape, const RectPose& portrait) {
  return ScreenIsPortrait() ? portrait : landscape;
}

// Switches a widget between a landscape and a portrait pose (and runs onChange) whenever
// the screen's orientation changes, before the layout pass.
class OrientationLayout : public Behaviour {
 public:
  RectPose landscape;
  RectPose portrait;
  // Landscape canvases narrower than narrowBelow units (squarer screens) take this pose.
  std::optional<RectPose> narrow;
  float narrowBelow = 0;
  bool movesRect = true;
  std::function<void(bool portrait)> onChange;

  void Awake() override { Apply(true); }
  void LateUpdate() override { Apply(false); }
  void Apply(bool force);

 private:
  int shown_ = -1;
};

// Makes a canvas follow the screen's orientation: landscape screens keep 720 units of
// height, portrait screens 720 units of width.
void OrientCanvas(GameObject* canvas);
// The scaling of a location's controls and the panels over them, kept as the screen turns:
// landscape follows the width of 1280 units; a tall screen blends towards the height so the
// controls stay thumb-sized.
void OrientHudCanvas(GameObject* canvas);
