// "EquipmentAndShop", the shop and equipment browser: the lake behind a turning preview of
// the chosen item, the mode tabs, the category buttons with the keepnet and catapult
// sub-menu, the item list along the bottom and the item info panel with its buy or sell
// button. Laid out for landscape and portrait screens.
#pragma once

class Engine;

inline constexpr const char* kShopSceneName = "EquipmentAndShop";
void BuildShopScene(Engine& engine);
