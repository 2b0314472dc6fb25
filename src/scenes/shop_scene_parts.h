// The widgets of the shop scene, by screen area. Each builder places its widgets for
// landscape and portrait screens and wires them to the browser.
#pragma once

#include <string>

class BTconfig;
class Engine;
class RectTransform;
class ShopManagerScript;
class Transform;

namespace ShopSceneParts {
// Panel, tile, arrow and list-button pictures, and the item-button template.
void RegisterSprites();
// The middle of the screen: the swipe pad under the 3D preview, with the two arrows.
RectTransform* BuildPreviewArea(Engine& e, Transform* root, ShopManagerScript* shop);
// Back, the two mode tabs and the coin balance.
void BuildTopBar(Engine& e, Transform* root, ShopManagerScript* shop);
// The sliding list of item buttons along the bottom.
void BuildItemList(Engine& e, Transform* root, ShopManagerScript* shop);
// The item info panel with the discount badge and the action button.
void BuildInfoPanel(Engine& e, Transform* root, ShopManagerScript* shop);
// The category buttons and the keepnet and catapult sub-menu.
void BuildCategories(Engine& e, Transform* root, ShopManagerScript* shop);
// An item tile of a list: a square button showing the normal or selected background, with
// its BTconfig (icon and count are the caller's).
BTconfig* ItemTile(Engine& e, const std::string& name, float cell, const std::string& normal, const std::string& selected);
}  // namespace ShopSceneParts
