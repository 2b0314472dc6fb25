// Layout groups that place their children in a row, a column or a grid, size hints for
// children, and a fitter that sizes a rectangle to its content. They run in the UI
// system's layout pass, parents before children.
#pragma once

#include "platform/ui.h"

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// Size hints of a child; -1 leaves a value to the child's own content.
class LayoutElement : public Behaviour {
 public:
  LayoutElement() { AddKind(ComponentKind::LayoutElement); }
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  bool ignoreLayout = false;
};

// Min, preferred and flexible size of a widget along an axis (0 = x, 1 = y).
namespace LayoutUtility {
float GetMinSize(RectTransform& rt, int axis);
float GetPreferredSize(RectTransform& rt, int axis);
float GetFlexibleSize(RectTransform& rt, int axis);
}  // namespace LayoutUtility

class LayoutGroup : public Behaviour {
 public:
  LayoutGroup() { AddKind(ComponentKind::LayoutGroup); }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children of this object's rectangle.
  virtual void ApplyLayout() = 0;
  // Size this group wants along an axis, from its children.
  virtual float PreferredSize(int axis) = 0;
  virtual float MinSize(int axis) { return PreferredSize(axis); }

 protected:
  // Active children that take part in layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  RectTransform& self() const;
  // 0..1 position of the alignment along an axis (x from the left, y from the top).
  float AlignmentOnAxis(int axis) const;
  float StartOffset(int axis, float requiredWithoutPadding) const;
  // Anchors the child to the upper-left and puts it at pos (from the left or the top).
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  void ApplyLayout() override;
  float PreferredSize(int axis) override;
  float MinSize(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void ChildSizes(RectTransform& c, int axis, float& min, float& pref, float& flex) const;
  float Total(int axis, bool preferred);
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout() override;
  float PreferredSize(int axis) override;
};

// Sizes its own rectangle to its content (a layout group's or a text's preferred size).
class ContentSizeFitter : public Behaviour {
 public:
  ContentSizeFitter() { AddKind(ComponentKind::SizeFitter); }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Apply();
};
