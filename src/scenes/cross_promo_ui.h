// The cross-promotion layer of the main menu: the run-long controller with its own canvas
// (floating icon, pop-up, app lists with the feature banner). Built on the first menu visit
// of a run; later visits find it alive. With no promotion server set it builds nothing.
#pragma once

class Engine;
class CrossPromoControl;
struct PromoSettings;

// Reads the promotion settings of the data folder and builds the layer when they name a server.
void BuildCrossPromo(Engine& e);
// Builds the layer with the given settings (tests); returns the controller, or the live one.
CrossPromoControl* BuildCrossPromo(Engine& e, const PromoSettings& settings);

// The card template's name.
inline constexpr const char* kPromoCardTemplate = "CrossLinksAppPanel";
