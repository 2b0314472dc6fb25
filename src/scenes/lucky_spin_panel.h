// The lucky spin window: a strip of prize slots behind a gold marker, the spin button, the
// countdown to the next free spin, and the extra-spin video button. Registered as the
// templates the main menu's lucky-spin entry and the day's offer make.
#pragma once

class Engine;
class GameObject;

inline constexpr const char* kLuckySpinTemplate = "LuckySpinPanel";     // the main menu's entry
inline constexpr const char* kDailySpinTemplate = "WheelFortunePanel";  // the day's offer
inline constexpr int kMinSpinSlots = 11;

// Registers both templates (the day's offer waits for the main menu when it comes earlier).
void RegisterLuckySpinTemplates(Engine& engine);
// Builds a window; offeredDaily makes it go at once when no spin is left.
GameObject* BuildLuckySpinWindow(Engine& engine, bool offeredDaily);
