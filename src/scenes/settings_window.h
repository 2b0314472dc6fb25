// The settings pop-up's widgets: five option rows (label, slider, value) and the frame of
// the medium-rectangle advertisement, laid out for landscape and portrait screens.
#pragma once

#include <string>

class Engine;
class SettingsPanel;
class Transform;

inline constexpr const char* kSettingsWindowName = "SettingsWindow";

// Builds the pop-up (hidden) under parent. withJoystickSide adds the joystick-side row; the
// scene's joystick and reel handle are looked up when present.
SettingsPanel* BuildSettingsWindow(Engine& engine, Transform* parent, bool withJoystickSide = true);

// Opens the scene's settings pop-up, building it on a canvas of its own over the scene's
// widgets the first time. For menus that are not the main menu (the fishing pause menu).
SettingsPanel* OpenSettingsWindow(Engine& engine);
