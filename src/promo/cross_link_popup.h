// The app-list panel: one card per promoted app (one per category), built from the promo
// list it takes off its queue while it is shown.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "promo/promo_queue.h"

class CrossLinkPopup : public Behaviour {
 public:
  static inline PromoQueue queue;
  static PromoAnswer Dequeue() { return queue.Dequeue(); }

  Ref<GameObject> LoadingAnimation;                // spinner, until an answer is taken
  Ref<GameObject> containerListAppCommon;          // the main card container
  Ref<GameObject> containerListAppHorizontalMore;  // the first two cards on a wide screen
  std::string prefabAppPanel;                      // the card template
  // Shown instead of the cards when an answer holds none (optional).
  Ref<GameObject> emptyNote;

  // Rebuilds the cards from one answer (see Update).
  void Fill(const BINMoreAppsResponse& answer);
  void Update() override;
};
