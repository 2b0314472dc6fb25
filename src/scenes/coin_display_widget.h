// The coin display as the menu screens show it: a dark pill named "Panel Coin" with the coin
// picture and the rolling balance, and the template of the label it sends flying.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/orientation_layout.h"

class CoinsPanel;

namespace CoinDisplay {
// Registers the flying label's template "FlyCoin" (once per engine).
void RegisterTemplates(Engine& engine);
// A complete display under parent, placed by the two poses; returns its CoinsPanel.
CoinsPanel* Build(Engine& engine, Transform* parent, const RectPose& landscape, const RectPose& portrait);
// Makes `value` the rolling balance of a display on `panel` (a screen that lays out its
// own coin picture and number, like the menu's player card).
CoinsPanel* Attach(Engine& engine, GameObject* panel, Text* value);
}  // namespace CoinDisplay
