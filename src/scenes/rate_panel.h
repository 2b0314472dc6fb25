// The rate prompt's panel (template "RatePanel") and the run-long prompt that shows it.
#pragma once

class Engine;
class RateApp;

void RegisterRatePanelTemplate(Engine& engine);
// Makes the run's rate prompt on its own top canvas (it survives scene changes), unless
// there is one; returns the live one.
RateApp* CreateRatePrompt(Engine& engine);
