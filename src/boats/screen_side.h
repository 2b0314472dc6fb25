// The side change shared by the joystick and the reel handle.
#pragma once

#include <string>

#include "platform/ui.h"

// "Left": anchored to the canvas's lower left corner, 150 pixels to its right; "Right": the
// lower right corner, 150 pixels to its left. The height is kept; other texts change nothing.
void PlaceOnSide(RectTransform* rect, const std::string& side);
