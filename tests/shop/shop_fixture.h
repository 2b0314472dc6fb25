// The shop scene opened headless with the shipped content and a profile written into the
// store beforehand, driven by taps and swipes on its widgets.
#pragma once

#include <string>
#include <vector>

#include "shell/menu_fixture.h"
#include "shop/bt_config.h"
#include "shop/info_panel_shop.h"
#include "shop/shop_button_controller.h"
#include "shop/shop_manager_script.h"
#include "shop/view_slide.h"

struct ShopFixture : MenuFixture {
  // Opens the shop and lets the first list and info panel come in.
  void OpenShop() {
    Open("EquipmentAndShop");
    Settle();
  }
  // Long enough for the delayed list build, the info refill and the slides.
  void Settle() { Step(1.2f); }
  ShopManagerScript* Shop() { return ShopManagerScript::Instance(); }
  InfoPanelShop* Info() { return e.FindObjectOfType<InfoPanelShop>(); }
  PrefStore& Store() { return e.prefs(); }
  GameManager& Game() { return *GameManager::Instance(); }

  // The ids of the list's buttons, in order.
  std::vector<int> ListIds() {
    std::vector<int> ids;
    for (Transform* t : Shop()->downScrollpanel->transform().children())
      if (!t->gameObject()->IsDestroyPending())
        if (BTconfig* b = t->gameObject()->GetComponent<BTconfig>()) ids.push_back(b->itemId);
    return ids;
  }
  std::vector<std::string> ListCounts() {
    std::vector<std::string> out;
    for (Transform* t : Shop()->downScrollpanel->transform().children())
      if (!t->gameObject()->IsDestroyPending())
        if (BTconfig* b = t->gameObject()->GetComponent<BTconfig>()) out.push_back(b->text->text);
    return out;
  }
  // Taps the list button of an item.
  void TapItem(int id) {
    for (Transform* t : Shop()->downScrollpanel->transform().children())
      if (BTconfig* b = t->gameObject()->GetComponent<BTconfig>(); b && b->itemId == id) {
        Tap(t->gameObject());
        Settle();
        return;
      }
    ADD_FAILURE() << "no list button for item " << id;
  }
  void TapCategory(const std::string& tag) {
    if (tag == "Net" || tag == "Catapult") {
      Tap("Canvas/Categories/OtherButton");
      Step(0.5f);
      Tap("Canvas/OtherMenu/" + tag + "Button");
    } else {
      Tap("Canvas/Categories/" + tag + "Button");
    }
    Settle();
  }
  void TapAction() {
    Tap("Canvas/PanelInfoShop/ActionButton");
    Step(0.1f);
  }
  bool ActionShown() {
    GameObject* b = e.Find("Canvas/PanelInfoShop/ActionButton");
    return b && b->activeInHierarchy();
  }
  // The item in the preview: category and id.
  std::pair<std::string, int> Shown() {
    return {ShopManagerScript::currentItemCategory, Shop()->currentItemIdInContainer};
  }
  // A finger across the swipe pad by a share of its width (positive = to the right).
  void Swipe(float share) {
    e.System<UiSystem>().UpdateLayout();
    Rect r = GetRect(Get("Canvas/TouchPadShop"))->screenRect();
    Vec2 from{r.x + r.width * 0.5f, r.y + r.height * 0.25f};
    EventSystem& ev = e.System<EventSystem>();
    ev.PointerDown(0, from);
    e.Frame(kFrame);
    for (int i = 1; i <= 10; ++i) {
      ev.PointerMove(0, from + Vec2{r.width * share * static_cast<float>(i) / 10.0f, 0});
      e.Frame(kFrame);
    }
    ev.PointerUp(0, from + Vec2{r.width * share, 0});
    e.Frame(kFrame);
  }
};
