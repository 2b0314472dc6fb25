/*
 * Keeps one item button in step with the shop. Setup fills it, Start wires the press, and a press
 * goes to the shop manager or, outside the shop, to the callback. On the shop screen Update polls
 * the manager for the selection and watches the count text for "0", which starts the removal.
 */
#include "shop/bt_config.h"

#include <cstdlib>

#include "shop/shop_manager_script.h"
#include "shop/view_slide.h"

void BTconfig::Setup(const std::string& iconSprite, const std::string& tag, int id, const std::string& countText,
                     float countSize) {
  itemType = tag;
  itemId = id;
  if (img) img->SetSprite(iconSprite);
  if (text) {
    text->text = countText;
    if (countSize > 0) text->fontSize = countSize;
  }
}

void BTconfig::Start() {
  if (!button) button = GetComponent<Button>();
  if (button) {
    Ref<BTconfig> self(this);
    button->onClick.AddListener([self] {
      if (self) self->ClickInButtonOnScroll();
    });
  }
}

void BTconfig::ClickInButtonOnScroll() {
  if (!shopButton) {
    if (onPressOutsideShop) onPressOutsideShop(itemType, itemId);
    return;
  }
  if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->ClickInButtonOnScroll(itemType, itemId);
}

void BTconfig::AddSubAmountTextButton(int id, int delta) {
  if (id != itemId || !text) return;
  const std::string& s = text->text;
  char* end = nullptr;
  long shown = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || end == s.c_str() || *end != '\0') return;  // no count shown ("∞" or empty)
  // A shown 3 with a delta of -5 gives -2 and is written as 0, the text that Update takes as sold
  // out.
  long now = shown + delta;
  text->text = std::to_string(now < 0 ? 0 : now);
}

void BTconfig::ShowSelected(bool selected) {
  int want = selected ? 1 : 0;
  // The initial -1 matches neither state, so the first call with an image sets a sprite; later
  // calls do so only on a change.
  if (want == shownSelected_ || !image) return;
  shownSelected_ = want;
  image->SetSprite(selected ? imageBtSelected : imageBtNormal);
}

void BTconfig::Update() {
  if (!shopButton) return;
  ShopManagerScript* shop = ShopManagerScript::Instance();
  if (shop) ShowSelected(shop->currentItemCategory == itemType && shop->currentItemIdInContainer == itemId);
  // The text stays "0" during the 0.3 s before the object goes, so removing_ keeps the steps below
  // from running again.
  if (removing_ || !text || text->text != "0") return;
  // The last unit was sold: the list loses this item and the browser moves on.
  removing_ = true;
  if (shop) {
    shop->BuildEquipmentList(itemType);
    ViewPanel::SetView(shop->panelInfoShop.get(), false);
    shop->LeftButton();
  }
  if (!gameObject()->IsDestroyPending()) engine().Destroy(gameObject(), 0.3f);
}
