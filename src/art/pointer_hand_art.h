// The tutorial's pointing hand: its picture (a cartoon hand with the index finger up, painted
// from distance functions), a ripple ring for taps, and its animation controller with the
// states Idle, Click (a tap pulse), Move (a push back and forth), Wheel (circling, as when
// turning the reel handle) and Drag (pressed down while it travels), each entered by its
// trigger of the same name from any state.
#pragma once

#include "platform/animator.h"
#include "platform/math.h"
#include "platform/render.h"

namespace PointerHandArt {

inline constexpr const char* kHandSprite = "tutorial_hand";
inline constexpr const char* kRippleSprite = "tutorial_ripple";
// Where the fingertip lies in the picture (0..1 from the lower-left corner): the hand's pivot,
// so that the fingertip is what lands on a control.
inline constexpr float kTipX = 0.36f;
inline constexpr float kTipY = 0.95f;
// The name of the ripple's object under the animated hand.
inline constexpr const char* kRippleName = "Ripple";

// A w x h picture of the hand (h about 1.125 w looks right).
TexturePtr Hand(int width, int height);
// A soft white ring (tinted by the image colour).
TexturePtr Ripple(int size);
// Registers both sprites once.
void RegisterSprites();

// The hand's state machine; the clips move the animated object's RectTransform (and its
// "Ripple" child) about its rest pose at the anchored position (0, 0).
AnimatorControllerPtr Controller();

}  // namespace PointerHandArt
