// A long list in a scroll view that makes rows only for the items in view, plus a margin,
// and reuses them as the list scrolls, so a list of thousands costs what a screenful costs.
// Put it on the scroll view's content: it sizes the content to every item and places the
// rows it makes there. Rows are made from a template or a factory, and bindRow fills a row
// for the item it shows (again whenever the row moves to another item).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "platform/ui_layout.h"

class ScrollRect;

class ListView : public Behaviour {
 public:
  std::string rowTemplate;                          // what a row is made from (a template name)
  std::function<GameObject*(Engine&)> makeRow;      // or this, when set
  std::function<void(GameObject& row, int index)> bindRow;
  bool horizontal = false;  // items side by side instead of one under another
  float rowSize = 60;       // each row's length along the list
  float spacing = 0;
  RectOffset padding;
  int margin = 2;           // rows made beyond each end of the view

  // The number of items; every row shows its item again.
  void SetCount(int count);
  int count() const { return count_; }
  // Shows every made row's item again (the items changed, the count did not).
  void Refresh();
  // The row showing an item, or nullptr when that item is not in view.
  GameObject* RowOf(int index) const;
  // The item a row shows, or -1 for an object that is not one of the rows.
  int IndexOf(const GameObject* row) const;
  // First item and one past the last that have rows.
  std::pair<int, int> shownRange() const { return {first_, first_ + static_cast<int>(rows_.size())}; }
  // Scrolls so that an item is in view (at the start of the view when it was outside).
  void ScrollTo(int index);
  // The content length for count items.
  float ContentLength(int count) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  ScrollRect* Scroll() const;
  // The view's start and length along the content, in the view's units; false without one.
  bool ViewSpan(float& from, float& length) const;
  // Items in view (with the margin) for the content's current position.
  std::pair<int, int> VisibleRange() const;
  void SizeContent();
  // Makes, reuses or drops rows so that exactly the visible range has rows; rebind all
  // when every row must show its item again.
  void Update(bool rebindAll);
  void Place(GameObject& row, int index) const;
  GameObject* MakeRow();
  std::vector<Ref<GameObject>> rows_;  // rows_[i] shows item first_ + i
  int first_ = 0;
  int count_ = 0;
};
