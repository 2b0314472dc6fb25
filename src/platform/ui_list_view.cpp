/*
 * Keeps row objects only for the items near the visible part of a scroll view. SetCount stores the
 * count, sizes the content and binds rows afresh; after that LateUpdate repeats the sizing and
 * moves rows as the content scrolls. ViewSpan measures the view against the content, VisibleRange
 * turns that into item indices, and Update makes rows_ match them. Update is the one place that
 * changes rows_ and first_, and it changes them together, because row lookup relies on rows_[i]
 * belonging to item first_ + i. A slot can be empty when no row could be made.
 */
#include "platform/ui_list_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui_widgets.h"

namespace {
// Rows are placed by the list: a layout group or fitter on the content would fight it.
void StopContentLayout(GameObject& content) {
  // Both kinds are Behaviours, which is what makes the static cast valid.
  for (auto& c : content.components())
    if (c->Is(ComponentKind::LayoutGroup | ComponentKind::SizeFitter)) static_cast<Behaviour*>(c.get())->SetEnabled(false);
}
}  // namespace

// SetCount repeats this, so a group or fitter enabled after Awake is switched off as well.
void ListView::Awake() { StopContentLayout(*gameObject()); }

ScrollRect* ListView::Scroll() const {
  Transform* p = transform().parent();
  return p ? p->gameObject()->GetComponentInParent<ScrollRect>() : nullptr;
}

// Gaps lie only between rows: 10 rows of 60 with spacing 5 and no padding give 600 + 45 = 645. The
// max keeps an empty list from subtracting a gap, leaving just the padding.
float ListView::ContentLength(int n) const {
  float pad = horizontal ? padding.horizontal() : padding.vertical();
  return pad + static_cast<float>(n) * rowSize + static_cast<float>(std::max(0, n - 1)) * spacing;
}

void ListView::SizeContent() {
  if (auto* rt = GetComponent<RectTransform>()) rt->SetSizeWithCurrentAnchors(horizontal ? 0 : 1, ContentLength(count_));
}

bool ListView::ViewSpan(float& from, float& length) const {
  RectTransform* content = GetComponent<RectTransform>();
  RectTransform* view = content ? content->parentRect() : nullptr;
  if (!view) return false;
  // Where the view lies along the content, measured from the content's start (its top, or
  // its left end), in the view's units.
  Rect pr = view->rect();
  // The pivot's place between the anchors plus the anchored position gives the pivot in view
  // space; the size then leads to the content's start edge. With a view of y -150..150, content
  // anchored and pivoted at the top and moved up by 130, top is 280 and from is 280 - 150 = 130.
  Vec2 size = content->size(), anchored = content->anchoredPosition();
  if (horizontal) {
    float amin = pr.x + pr.width * content->anchorMin.x, amax = pr.x + pr.width * content->anchorMax.x;
    float left = amin + (amax - amin) * content->pivot.x + anchored.x - content->pivot.x * size.x;
    from = pr.x - left;
    length = pr.width;
  } else {
    float amin = pr.y + pr.height * content->anchorMin.y, amax = pr.y + pr.height * content->anchorMax.y;
    float top = amin + (amax - amin) * content->pivot.y + anchored.y + (1 - content->pivot.y) * size.y;
    from = top - (pr.y + pr.height);
    length = pr.height;
  }
  return true;
}

std::pair<int, int> ListView::VisibleRange() const {
  float from = 0, length = 0;
  if (count_ <= 0 || !ViewSpan(from, length)) return {0, 0};
  // At least 1, so that zero or negative row sizes cannot cause a division by zero or a reversed
  // range.
  float step = std::max(1.0f, rowSize + spacing);
  float start = horizontal ? padding.left : padding.top;
  // With rows of 60, no padding, from 130, length 300 and margin 2: a = 2 - 2 = 0 and b = 7 + 1 +
  // 2 = 10, so items 0 to 9 get rows.
  int a = static_cast<int>(std::floor((from - start) / step)) - margin;
  int b = static_cast<int>(std::floor((from + length - start) / step)) + 1 + margin;
  a = std::clamp(a, 0, count_);
  // Using a as the lower limit keeps b - a from going negative, since Update uses it as a vector
  // size.
  b = std::clamp(b, a, count_);
  return {a, b};
}

void ListView::Place(GameObject& row, int index) const {
  RectTransform* rt = row.GetComponent<RectTransform>();
  if (!rt) return;
  float along = static_cast<float>(index) * (rowSize + spacing);
  if (horizontal) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    // Anchors stretch the row across the list, so a negative delta insets it by the padding. The
    // position then shifts the centre for uneven padding: top 20 and bottom 10 move it down by 5.
    rt->sizeDelta = {rowSize, -padding.vertical()};
    rt->SetAnchoredPosition({padding.left + along, (padding.bottom - padding.top) * 0.5f});
  } else {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {-padding.horizontal(), rowSize};
    rt->SetAnchoredPosition({(padding.left - padding.right) * 0.5f, -(padding.top + along)});
  }
}

GameObject* ListView::MakeRow() {
  // The factory wins over the template. A null row still reaches EndBuild, so the begin and end
  // calls stay paired.
  if (makeRow) {
    Engine& e = engine();
    e.BeginBuild();
    GameObject* row = makeRow(e);
    if (row) row->transform.SetParent(&transform(), false);
    e.EndBuild();
    return row;
  }
  if (rowTemplate.empty() || !engine().HasTemplate(rowTemplate)) return nullptr;
  return engine().Instantiate(rowTemplate, &transform());
}

void ListView::Update(bool rebindAll) {
  auto [a, b] = VisibleRange();
  std::vector<Ref<GameObject>> next(static_cast<size_t>(b - a));
  std::vector<GameObject*> spare;
  for (size_t i = 0; i < rows_.size(); ++i) {
    GameObject* row = rows_[i].get();
    // Indices here still count from the old first_, which is replaced only at the end.
    if (!row || row->IsDestroyPending()) continue;  // its own button took it away
    int index = first_ + static_cast<int>(i);
    if (index >= a && index < b && !rebindAll) next[static_cast<size_t>(index - a)].Reset(row);
    else spare.push_back(row);
  }
  // Reuse rows from the far end first, so a row keeps its place on screen as long as it can.
  std::reverse(spare.begin(), spare.end());
  for (int index = a; index < b; ++index) {
    Ref<GameObject>& slot = next[static_cast<size_t>(index - a)];
    // A kept row is placed again but not bound, so changed spacing or padding takes effect without
    // refilling it.
    if (slot) {
      Place(*slot, index);
      continue;
    }
    GameObject* row = nullptr;
    if (!spare.empty()) {
      row = spare.back();
      spare.pop_back();
    } else {
      row = MakeRow();
    }
    // The slot stays empty and the next Update tries again.
    if (!row) continue;
    slot.Reset(row);
    Place(*row, index);
    // rows_ and first_ still describe the previous range at this point; the index argument is the
    // current one.
    if (bindRow) bindRow(*row, index);
  }
  for (GameObject* row : spare) engine().Destroy(row);
  rows_ = std::move(next);
  first_ = a;
}

void ListView::SetCount(int n) {
  StopContentLayout(*gameObject());
  // The count must be set before sizing and updating, as both read it. Zero items leave an empty
  // range, which destroys the remaining rows.
  count_ = std::max(0, n);
  SizeContent();
  Update(true);
}

void ListView::Refresh() { Update(true); }

GameObject* ListView::RowOf(int index) const {
  if (index < first_ || index >= first_ + static_cast<int>(rows_.size())) return nullptr;
  GameObject* row = rows_[static_cast<size_t>(index - first_)].get();
  return row && !row->IsDestroyPending() ? row : nullptr;
}

int ListView::IndexOf(const GameObject* row) const {
  // Without the null test, a null argument would match an empty slot.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (row && rows_[i].get() == row) return first_ + static_cast<int>(i);
  return -1;
}

void ListView::ScrollTo(int index) {
  RectTransform* content = GetComponent<RectTransform>();
  float from = 0, length = 0;
  if (!content || index < 0 || index >= count_ || !ViewSpan(from, length)) return;
  float start = (horizontal ? padding.left : padding.top) + static_cast<float>(index) * (rowSize + spacing);
  if (start >= from && start + rowSize <= from + length) return;
  // The limit stops at the last full view: with 100 rows of 60 and a view of 300, item 98 starts
  // at 5880 but the view goes to 5700.
  float wanted = std::clamp(start, 0.0f, std::max(0.0f, ContentLength(count_) - length));
  // Moving the content up (or left) moves the view further along it.
  Vec2 anchored = content->anchoredPosition();
  if (horizontal) anchored.x -= wanted - from;
  else anchored.y += wanted - from;
  content->SetAnchoredPosition(anchored);
  // Leftover scroll velocity would carry the view away from the item.
  if (ScrollRect* s = Scroll()) s->StopMovement();
  // Rows are updated at once, so RowOf can find the item right after this call.
  Update(false);
}

void ListView::LateUpdate() {
  // Sizing comes first because the visible range is computed from the content's size.
  SizeContent();
  Update(false);
}
