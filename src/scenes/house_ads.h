// Our own advertisements, drawn in the game for the house ad network: full-screen panels
// for app-open, interstitial and rewarded units, and the medium rectangle inside the
// settings window's frame. Each advertises one of the lakes a licence opens.
#pragma once

#include <string>
#include <vector>

#include "platform/ads.h"

class Engine;

// The house network's stock: "location_<id>" for every lake after the first.
std::vector<std::string> HouseAdInventory();
// Gives the house network (when it is the one in use) its stock and its drawing.
void InstallHouseAds(Engine& engine);
// Builds the full-screen panel of one advertisement; its object survives scene changes and
// goes when the panel closes.
GameObject* BuildHouseAdScreen(Engine& engine, const HouseAdShowing& showing);
