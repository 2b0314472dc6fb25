// Panels that slide and fade in and out, driven by an animation state machine with the
// boolean "View" (shown while true). Shown, the panel stands where it was built (or at its
// position for the screen's orientation); hidden, it sits a little toward its screen edge,
// transparent and not touchable.
#pragma once

#include "platform/animator.h"
#include "platform/math.h"
#include "platform/object.h"

class ViewSlide : public Behaviour {
 public:
  Vec2 hiddenOffsetLandscape{0, -80};
  Vec2 hiddenOffsetPortrait{0, -80};
  // Shown positions per orientation, for panels placed differently in each.
  bool followsOrientation = false;
  Vec2 shownLandscape, shownPortrait;

  // 0 hidden .. 1 shown (eased); the animation clips call it every frame.
  void Pose(float shown);
  float shown() const { return shown_; }

  void Awake() override;
  // Mirrors every position it keeps left to right (the left-handed layout).
  void MirrorX();

 private:
  Vec2 ShownPosition() const;
  float shown_ = 0;
  Vec2 base_;
};

namespace ViewPanel {
// The shared "View" machine: states "Hidden" and "Shown", cross-fading in `seconds`.
AnimatorControllerPtr Controller();
// Adds the slide and its animator to a panel (starting hidden).
ViewSlide* Attach(GameObject* panel, Vec2 hiddenOffsetLandscape, Vec2 hiddenOffsetPortrait);
// The same for a panel shown at its own position in each orientation.
ViewSlide* Attach(GameObject* panel, Vec2 hiddenOffsetLandscape, Vec2 hiddenOffsetPortrait, Vec2 shownLandscape,
                  Vec2 shownPortrait);
// Sets "View" on the panel's animator; nothing when it has none.
void SetView(GameObject* panel, bool view);
bool GetView(const GameObject* panel);
}  // namespace ViewPanel
