// The pieces a fishing location takes from other folders, in one place: animation, sound,
// widgets and pointer input, the touch controls, the game manager's catalogs and the notices.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/time.h"

// ---------------------------------------------------------------- animation
#include "platform/animator.h"

// ---------------------------------------------------------------- sound
#include "platform/audio.h"

// ---------------------------------------------------------------- widgets and pointer input
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

// ---------------------------------------------------------------- touch controls
#include "boats/joystick.h"
#include "boats/steering_wheel.h"

// ---------------------------------------------------------------- catalogs and vibration
#include "core/game_manager.h"

// ---------------------------------------------------------------- notices
#include "shell/info_box_ui.h"
