#pragma once
// Automatic layout. A layout group places (and may size) its active
// children; a ContentSizeFitter sizes its own object to what its layout
// group or text asks for. The UI system runs the layout every frame before
// routing the pointer and again before drawing: fitters first, from the
// leaves up, then groups, from the canvas down. Children a group places get
// their anchors and pivot-relative positions set from the group's upper-left
// corner, so their own pivots are respected.
#include <vector>

#include "platform/component.h"
#include "platform/render.h"
#include "platform/ui/rect_transform.h"

namespace pf {

class LayoutGroup : public Component {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  template <class F>
  static void Fields(F& f) {
    f.Field("paddingLeft", &LayoutGroup::paddingLeft);
    f.Field("paddingRight", &LayoutGroup::paddingRight);
    f.Field("paddingTop", &LayoutGroup::paddingTop);
    f.Field("paddingBottom", &LayoutGroup::paddingBottom);
    f.Field("childAlignment", &LayoutGroup::childAlignment);
  }

  // Places the children inside the object's rectangle.
  virtual void Arrange() = 0;
  // The size the children need, padding included, in layout units.
  virtual Vec2 PreferredSize() const = 0;

 protected:
  // The active children with a RectTransform, in sibling order.
  std::vector<RectTransform*> LaidOutChildren() const;
  UiRect OwnRect() const;
  float Padding(int axis) const;
  float LeadingPadding(int axis) const;  // left or top
  // Where a block of this size (padding excluded) starts along the axis,
  // measured from the left or top edge, by the child alignment.
  float StartOffset(int axis, float requiredSpace) const;
  float AlignmentOnAxis(int axis) const;
  // Puts a child's edge at pos from the left (x) or top (y) edge; sets its
  // size along the axis when size >= 0.
  static void PlaceChild(RectTransform& child, int axis, float pos, float size);
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Equal cells row by row from the start corner. Flexible fits as many
// columns as the width allows.
class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  template <class F>
  static void Fields(F& f) {
    LayoutGroup::Fields(f);
    f.Field("cellSize", &GridLayoutGroup::cellSize);
    f.Field("spacing", &GridLayoutGroup::spacing);
    f.Field("startCorner", &GridLayoutGroup::startCorner);
    f.Field("constraint", &GridLayoutGroup::constraint);
    f.Field("constraintCount", &GridLayoutGroup::constraintCount);
  }

  void Arrange() override;
  Vec2 PreferredSize() const override;

 private:
  // Columns and rows for n children in the current rectangle.
  std::pair<int, int> GridShape(int n) const;
};

// Children side by side along one axis (x for horizontal, y downward for
// vertical). With childControl the group sets the children's sizes from
// their preferred sizes; with childForceExpand spare room is shared out
// among them (as size when controlling it, else as space around them).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  template <class F>
  static void Fields(F& f) {
    LayoutGroup::Fields(f);
    f.Field("spacing", &LinearLayoutGroup::spacing);
    f.Field("childControlWidth", &LinearLayoutGroup::childControlWidth);
    f.Field("childControlHeight", &LinearLayoutGroup::childControlHeight);
    f.Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth);
    f.Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
  }

  void Arrange() override;
  Vec2 PreferredSize() const override;

 protected:
  explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
  LinearLayoutGroup(const LinearLayoutGroup&) = default;

 private:
  float ChildSize(RectTransform& child, int axis) const;
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const {
    return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  }
  void ArrangeAlongMainAxis(const std::vector<RectTransform*>& children);
  void ArrangeAcross(const std::vector<RectTransform*>& children);
  int mainAxis_;
};

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, LinearLayoutGroup> {
 public:
  HorizontalLayoutGroup() : ComponentOf(0) {}
  template <class F>
  static void Fields(F& f) {
    LinearLayoutGroup::Fields(f);
  }
};

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LinearLayoutGroup> {
 public:
  VerticalLayoutGroup() : ComponentOf(1) {}
  template <class F>
  static void Fields(F& f) {
    LinearLayoutGroup::Fields(f);
  }
};

// The preferred size of an object for layout: its layout group's, else its
// graphic's (a text's laid-out size, a picture's native size), else 0.
Vec2 PreferredSizeOf(const GameObject& object);

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  template <class F>
  static void Fields(F& f) {
    f.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    f.Field("verticalFit", &ContentSizeFitter::verticalFit);
  }

  void Fit();
};

}  // namespace pf
