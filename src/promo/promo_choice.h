// Which promoted apps the panels show: only entries whose start moment has passed; the
// pop-up and the banner show one entry (a priority entry first, once per run), the app list
// one entry per category.
#pragma once

#include <vector>

#include "platform/device.h"
#include "promo/cross_promo_types.h"

namespace PromoChoice {
// The entries of list that have started, in order.
std::vector<const BINAppPromo*> Started(const AppList& list, const LocalDateTime& now);
// The entry a pop-up shows, or nullptr when none has started. The first started priority
// entry is taken once per run (Save::checkShowPriority); otherwise an entry at a random index
// in [0, n - 1), so with several entries the last is never drawn.
const BINAppPromo* ChooseOne(const AppList& list, const LocalDateTime& now);
// The app list's cards: started entries grouped by category in order of first appearance;
// an empty category keeps every entry, any other category (and the group of entries
// without one) one entry at a random index.
std::vector<const BINAppPromo*> ChooseCards(const AppList& list, const LocalDateTime& now);
}  // namespace PromoChoice
