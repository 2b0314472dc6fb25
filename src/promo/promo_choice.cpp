/*
 * Narrows a promo list to what may be shown now. Started filters by date, and both choosers work
 * on its result, so an entry whose time has not come is never picked.
 */
#include "promo/promo_choice.h"

#include <optional>
#include <string>

#include "platform/random.h"
#include "promo/promo_date.h"

namespace PromoChoice {

// The pointers lead into list itself: they are valid only while the caller keeps that list alive
// and unchanged.
std::vector<const BINAppPromo*> Started(const AppList& list, const LocalDateTime& now) {
  std::vector<const BINAppPromo*> out;
  for (const BINAppPromo& a : list)
    if (PromoDate::HasStarted(a.expiryDate, now)) out.push_back(&a);
  return out;
}

const BINAppPromo* ChooseOne(const AppList& list, const LocalDateTime& now) {
  std::vector<const BINAppPromo*> e = Started(list, now);
  if (e.empty()) return nullptr;
  // A lone entry returns before the priority flag is touched, so it does not use up the run's one
  // priority showing.
  if (e.size() == 1) return e[0];
  if (!Save::checkShowPriority) {
    for (const BINAppPromo* a : e)
      if (a->priority) {
        Save::checkShowPriority = true;
        return a;
      }
  }
  return e[static_cast<size_t>(Random::Range(0, static_cast<int>(e.size()) - 1))];
}

std::vector<const BINAppPromo*> ChooseCards(const AppList& list, const LocalDateTime& now) {
  struct Group {
    std::optional<std::string> category;
    std::vector<const BINAppPromo*> entries;
  };
  std::vector<Group> groups;
  for (const BINAppPromo* a : Started(list, now)) {
    Group* g = nullptr;
    for (Group& x : groups)
      if (x.category == a->category) g = &x;
    if (!g) {
      groups.push_back({a->category, {}});
      g = &groups.back();
    }
    g->entries.push_back(a);
  }
  std::vector<const BINAppPromo*> out;
  for (const Group& g : groups) {
    // No category and an empty category are different groups. Entries with none, "", "", "a", "a"
    // give 1 + 2 + 1 = 4 cards.
    if (g.category && g.category->empty()) {
      out.insert(out.end(), g.entries.begin(), g.entries.end());
    } else {
      out.push_back(g.entries[static_cast<size_t>(Random::Range(0, static_cast<int>(g.entries.size())))]);
    }
  }
  return out;
}

}  // namespace PromoChoice
