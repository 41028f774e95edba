/*
 * Supplies what layout groups share: the list of children to place, the padding and alignment
 * arithmetic, and the step that writes a child's anchors, size and position. Axis 0 is x and axis
 * 1 is y throughout.
 */
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace pf {
namespace {

float& AlongAxis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  const GameObject& o = gameObject();
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject* child = o.child(i);
    if (!child->activeSelf() || child->destroyed()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
  }
  return out;
}

UiRect LayoutGroup::OwnRect() const {
  auto* rect = gameObject().GetComponent<RectTransform>();
  return rect ? rect->rect() : UiRect{};
}

float LayoutGroup::Padding(int axis) const {
  return axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
}

float LayoutGroup::LeadingPadding(int axis) const { return axis == 0 ? paddingLeft : paddingTop; }

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The enum value is read as a 3 by 3 grid, row by row: 5 is column 2 of row 1, so 1.0 along x
  // and 0.5 along y.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  float available = axis == 0 ? OwnRect().width : OwnRect().height;
  float surplus = available - (requiredSpace + Padding(axis));
  return LeadingPadding(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float pos, float size) {
  // Measured before the anchors collapse to one edge, which would drop any stretched share of the
  // size.
  if (size < 0) size = axis == 0 ? child.rect().width : child.rect().height;
  // x is measured from the left edge, y downward from the top edge.
  float edge = axis == 0 ? 0.0f : 1.0f;
  Vec2 anchored = child.anchoredPosition();
  AlongAxis(child.anchorMin, axis) = edge;
  AlongAxis(child.anchorMax, axis) = edge;
  AlongAxis(child.sizeDelta, axis) = size;
  float pivot = axis == 0 ? child.pivot.x : child.pivot.y;
  // With pos 10, size 40 and pivot 0.25, x becomes 20 and y becomes -40, as anchored y points up.
  AlongAxis(anchored, axis) = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
  child.SetAnchoredPosition(anchored);
}

Vec2 PreferredSizeOf(const GameObject& object) {
  // The first enabled group decides alone; graphics count only without one, and the largest on
  // each axis wins.
  for (const LayoutGroup* g : object.GetComponents<LayoutGroup>())
    if (g->enabled()) return g->PreferredSize();
  Vec2 size;
  for (const Graphic* g : object.GetComponents<Graphic>()) {
    if (!g->enabled()) continue;
    Vec2 s = g->PreferredSize();
    size = {std::max(size.x, s.x), std::max(size.y, s.y)};
  }
  return size;
}

}  // namespace pf
