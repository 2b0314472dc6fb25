/*
 * Works out how much room objects want on an axis (0 is x, 1 is y) and writes anchors, sizes and
 * positions into the children of layout groups. Measuring runs upward: LayoutUtility asks an
 * object's group, and a row or column asks LayoutUtility about its children. Placing runs
 * downward: ApplyLayout reads the group's present size, so that has to be settled first. x is
 * handled before y because a height may depend on the width, as in the grid.
 */
#include "platform/ui_layout.h"

#include <cmath>

namespace {

float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

LayoutElement* ElementOf(RectTransform& rt) {
  auto* e = rt.gameObject()->FirstOfKind<LayoutElement>(ComponentKind::LayoutElement);
  return e && e->enabled() ? e : nullptr;
}

// Content size: a layout group's wish, else a graphic's natural size, else -1.
float ContentSize(RectTransform& rt, int axis, bool minimum) {
  GameObject* go = rt.gameObject();
  if (auto* g = go->FirstOfKind<LayoutGroup>(ComponentKind::LayoutGroup); g && g->enabled())
    return minimum ? g->MinSize(axis) : g->PreferredSize(axis);
  if (!(go->kinds() & ComponentKind::Graphic)) return -1;
  for (auto& c : go->components()) {
    if (!c->Is(ComponentKind::Graphic) || c->IsDestroyPending()) continue;
    auto* gr = static_cast<Graphic*>(c.get());
    if (!gr->enabled()) continue;
    if (minimum) return 0;
    // A negative size means this graphic has no wish, so the next one is tried; the -1 at the end
    // lets callers tell that from a real 0.
    float v = AxisOf(gr->preferredSize(), axis);
    if (v >= 0) return v;
  }
  return -1;
}

}  // namespace

namespace LayoutUtility {

float GetMinSize(RectTransform& rt, int axis) {
  if (auto* e = ElementOf(rt)) {
    float v = axis == 0 ? e->minWidth : e->minHeight;
    if (v >= 0) return v;
  }
  return std::max(0.0f, ContentSize(rt, axis, true));
}

float GetPreferredSize(RectTransform& rt, int axis) {
  float v = -1;
  if (auto* e = ElementOf(rt)) v = axis == 0 ? e->preferredWidth : e->preferredHeight;
  if (v < 0) v = ContentSize(rt, axis, false);
  // The minimum wins over a smaller preferred size: 40 preferred with a minimum of 60 gives 60.
  return std::max(v, GetMinSize(rt, axis));
}

float GetFlexibleSize(RectTransform& rt, int axis) {
  if (auto* e = ElementOf(rt)) {
    float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

}  // namespace LayoutUtility

// ---------------------------------------------------------------- LayoutGroup

RectTransform& LayoutGroup::self() const { return *gameObject()->FirstOfKind<RectTransform>(ComponentKind::RectTransform); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* ch : transform().children()) {
    GameObject* go = ch->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) continue;
    auto* rt = go->FirstOfKind<RectTransform>(ComponentKind::RectTransform);
    if (!rt) continue;
    if (auto* e = go->FirstOfKind<LayoutElement>(ComponentKind::LayoutElement); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // Values run row by row through a 3 by 3 table: 5 gives 5 % 3 = 2, so 1.0 (right) on x, and 5 /
  // 3 = 1, so 0.5 (middle) on y.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float available = AxisOf(self().size(), axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
  float surplus = available - requiredWithoutPadding;
  // With width 200, padding 10 on both sides and 100 required, the surplus is 80; centred, the
  // content starts at 10 + 40 = 50.
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  if (axis == 0) {
    // Both anchors on one point make sizeDelta the real size rather than a difference from the
    // parent's size.
    child.anchorMin.x = child.anchorMax.x = 0;
    child.sizeDelta.x = size;
  } else {
    child.anchorMin.y = child.anchorMax.y = 1;
    child.sizeDelta.y = size;
  }
  RectTransform::SizesChanged();
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  Vec2 a = child.anchoredPosition();
  if (axis == 0) {
    child.anchorMin.x = child.anchorMax.x = 0;
    a.x = pos + child.sizeDelta.x * child.pivot.x;
  } else {
    child.anchorMin.y = child.anchorMax.y = 1;
    // y grows upward and the anchor is the top edge, so a child 40 high with pivot 0.5 placed 20
    // down gets -20 - 20 = -40.
    a.y = -pos - child.sizeDelta.y * (1 - child.pivot.y);
  }
  RectTransform::SizesChanged();  // before placing: the position is measured in the new size
  child.SetAnchoredPosition(a);
}

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& c, int axis, float& min, float& pref,
                                                 float& flex) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = LayoutUtility::GetMinSize(c, axis);
    pref = LayoutUtility::GetPreferredSize(c, axis);
    flex = LayoutUtility::GetFlexibleSize(c, axis);
  } else {
    min = pref = AxisOf(c.size(), axis);
    flex = 0;
  }
  // Force expand claims a share of the spare room even for a child whose size is not controlled;
  // its slot grows, not the child.
  if (expand) flex = std::max(flex, 1.0f);
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) {
  auto children = LayoutChildren();
  bool along = (axis == 1) == vertical_;
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float total = 0;
  for (RectTransform* c : children) {
    float mn, pf, fx;
    ChildSizes(*c, axis, mn, pf, fx);
    float v = preferred ? pf : mn;
    // Children of 50 and 30 with spacing 10 and padding 5 + 5 give 80 + 10 + 10 = 100 along the
    // group, but 50 + 10 = 60 across it.
    total = along ? total + v : std::max(total, v);
  }
  if (along && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  return total + pad;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) { return Total(axis, true); }
float HorizontalOrVerticalLayoutGroup::MinSize(int axis) { return Total(axis, false); }

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  auto children = LayoutChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  Vec2 size = self().size();
  for (int axis = 0; axis < 2; ++axis) {
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float full = AxisOf(size, axis);
    float inner = full - (axis == 0 ? padding.horizontal() : padding.vertical());
    float alignment = AlignmentOnAxis(axis);
    if (!along) {
      for (RectTransform* c : children) {
        float mn, pf, fx;
        ChildSizes(*c, axis, mn, pf, fx);
        // Across the group a flexible child fills the inner room and another stops at its
        // preferred size: inner 100, minimum 20 and preferred 60 give 100 or 60. A minimum of 120
        // wins and overflows.
        float required = Mathf::Clamp(inner, mn, fx > 0 ? std::max(inner, mn) : std::max(pf, mn));
        if (!control) required = pf;
        float start = (axis == 0 ? padding.left : padding.top) + (inner - required) * alignment;
        if (control) SetChildAlongAxis(*c, axis, start, required);
        else SetChildAlongAxis(*c, axis, start);
      }
      continue;
    }
    float totalMin = MinSize(axis), totalPref = PreferredSize(axis), totalFlex = 0;
    for (RectTransform* c : children) {
      float mn, pf, fx;
      ChildSizes(*c, axis, mn, pf, fx);
      totalFlex += fx;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    // Totals include padding, so they compare with full; StartOffset adds padding itself, hence
    // the subtraction. With flex present, the spare room goes to the children's slots instead.
    if (totalFlex == 0 && totalPref < full) {
      float pad = axis == 0 ? padding.horizontal() : padding.vertical();
      pos = StartOffset(axis, totalPref - pad);
    }
    // Between minimum and preferred, children grow by the same fraction: totals 100 and 200 with
    // 150 available give 0.5, so a child with 20 and 60 gets 40. Equal totals would divide by
    // zero.
    float minMaxLerp = totalMin != totalPref ? Mathf::Clamp01((full - totalMin) / (totalPref - totalMin)) : 0.0f;
    // Room beyond the preferred total is split by flex: 300 against 200 with flexes 1 and 3 gives
    // 25 a unit, so 25 and 75 extra.
    float flexMul = (full > totalPref && totalFlex > 0) ? (full - totalPref) / totalFlex : 0.0f;
    for (RectTransform* c : children) {
      float mn, pf, fx;
      ChildSizes(*c, axis, mn, pf, fx);
      float childSize = Mathf::LerpUnclamped(mn, pf, minMaxLerp) + fx * flexMul;
      if (control) {
        SetChildAlongAxis(*c, axis, pos, childSize);
      } else {
        float actual = AxisOf(c->size(), axis);
        SetChildAlongAxis(*c, axis, pos + (childSize - actual) * alignment);
      }
      pos += childSize + spacing;
    }
  }
}

// ---------------------------------------------------------------- grid

namespace {
struct GridShape {
  int cellsX = 1, cellsY = 1, perMainAxis = 1, actualX = 1, actualY = 1;
};

GridShape Shape(const GridLayoutGroup& g, Vec2 size, int n, const RectOffset& padding) {
  GridShape s;
  auto fit = [](float avail, float cell, float sp) {
    // n cells take n * cell + (n - 1) * sp, so one more sp makes it a plain division: 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing an
    // exact fit.
    return std::max(1, static_cast<int>(std::floor((avail + sp + 0.001f) / (cell + sp))));
  };
  int count = std::max(n, 1);
  if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
    s.cellsX = std::max(1, g.constraintCount);
    s.cellsY = (count + s.cellsX - 1) / s.cellsX;
  } else if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount) {
    s.cellsY = std::max(1, g.constraintCount);
    s.cellsX = (count + s.cellsY - 1) / s.cellsY;
  } else {
    s.cellsX = fit(size.x - padding.horizontal(), g.cellSize.x, g.spacing.x);
    s.cellsY = fit(size.y - padding.vertical(), g.cellSize.y, g.spacing.y);
  }
  if (g.startAxis == GridLayoutGroup::Axis::Horizontal) {
    s.perMainAxis = s.cellsX;
    // Two children where five columns fit use 2, so alignment later moves the used block and does
    // not count empty cells.
    s.actualX = Mathf::Clamp(s.cellsX, 1, count);
    s.actualY = Mathf::Clamp(s.cellsY, 1, (count + s.perMainAxis - 1) / s.perMainAxis);
  } else {
    s.perMainAxis = s.cellsY;
    s.actualY = Mathf::Clamp(s.cellsY, 1, count);
    s.actualX = Mathf::Clamp(s.cellsX, 1, (count + s.perMainAxis - 1) / s.perMainAxis);
  }
  return s;
}
}  // namespace

float GridLayoutGroup::PreferredSize(int axis) {
  int n = static_cast<int>(LayoutChildren().size());
  if (axis == 0) {
    int cols = constraint == Constraint::FixedColumnCount ? std::max(1, constraintCount)
               : constraint == Constraint::FixedRowCount
                   ? (std::max(n, 1) + std::max(1, constraintCount) - 1) / std::max(1, constraintCount)
                   : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1)))));
    return padding.horizontal() + cols * cellSize.x + (cols - 1) * spacing.x;
  }
  // In a flexible grid the column count comes from the present width, so the width has to be set
  // before the height is asked. The 0 passed as height affects just the row count, which is not
  // read here.
  float width = self().size().x;
  GridShape s = Shape(*this, {width, 0}, n, padding);
  int rows = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount) : (std::max(n, 1) + s.cellsX - 1) / s.cellsX;
  return padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::ApplyLayout() {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  GridShape s = Shape(*this, self().size(), n, padding);
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  float reqX = s.actualX * cellSize.x + (s.actualX - 1) * spacing.x;
  float reqY = s.actualY * cellSize.y + (s.actualY - 1) * spacing.y;
  float startX = StartOffset(0, reqX), startY = StartOffset(1, reqY);
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      // With 3 per line, child 5 lands in column 2, row 1 here, and in column 1, row 2 when
      // filling downward.
      px = i % s.perMainAxis;
      py = i / s.perMainAxis;
    } else {
      px = i / s.perMainAxis;
      py = i % s.perMainAxis;
    }
    // Mirrored within the used cells: with 3 columns in use, column 0 becomes 2.
    if (cornerX == 1) px = s.actualX - 1 - px;
    if (cornerY == 1) py = s.actualY - 1 - py;
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, startX + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, startY + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::Apply() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Width is set first, so that a height depending on it is measured at the new width.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode m = axis == 0 ? horizontalFit : verticalFit;
    if (m == FitMode::Unconstrained) continue;
    float v = m == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, v);
  }
}
