/*
 * Takes one queued answer per update and rebuilds the cards from it: the spinner goes first, then
 * the old cards, then one prefab instance is filled per chosen app. An answer without a list keeps
 * the cards already there.
 */
#include "promo/cross_link_popup.h"

#include <vector>

#include "platform/engine.h"
#include "promo/cross_links_app_panel.h"
#include "promo/promo_choice.h"

void CrossLinkPopup::Update() {
  if (PromoAnswer a = Dequeue()) Fill(*a);
}

namespace {
void ClearCards(GameObject* container) {
  if (!container) return;
  // The children are copied out first, so switching off and destroying them cannot disturb the
  // list being walked.
  std::vector<GameObject*> old;
  for (Transform* c : container->transform.children()) old.push_back(c->gameObject());
  for (GameObject* go : old) {
    go->SetActive(false);  // gone from layout this frame; destroyed at its end
    Destroy(go);
  }
}
}  // namespace

void CrossLinkPopup::Fill(const BINMoreAppsResponse& answer) {
  if (LoadingAnimation) LoadingAnimation->SetActive(false);
  if (!answer.listpromo) return;
  std::vector<const BINAppPromo*> cards = PromoChoice::ChooseCards(*answer.listpromo, engine().device().Now());
  // Both containers start empty, so a second answer in a run never doubles the top cards.
  ClearCards(containerListAppCommon.get());
  ClearCards(containerListAppHorizontalMore.get());
  if (emptyNote) emptyNote->SetActive(cards.empty());
  for (size_t i = 0; i < cards.size(); ++i) {
    const BINAppPromo& a = *cards[i];
    // On a wide screen with five cards, indexes 0 and 1 go to the horizontal container and 2 to 4
    // to the common one; a vertical screen, or an unset horizontal container, sends all five to
    // the common one.
    GameObject* parent = Constant::isVertical || i >= 2 || !containerListAppHorizontalMore
                             ? containerListAppCommon.get()
                             : containerListAppHorizontalMore.get();
    if (!parent) return;
    GameObject* go = engine().Instantiate(prefabAppPanel, &parent->transform);
    if (!go) return;
    go->transform.localScale = Vec3(1, 1, 1);
    go->transform.localPosition = Vec3(0, 0, 0);
    CrossLinksAppPanel* card = go->GetComponent<CrossLinksAppPanel>();
    if (!card) card = go->GetComponentInChildren<CrossLinksAppPanel>(true);
    if (!card) continue;
    card->SetAppName(a.name);
    card->SetAppPromoText(a.des);
    card->SetAppIcon(a.img);
    card->SetButtonURL(a.url);
    card->SetBundleName(a.pkg);
  }
}
