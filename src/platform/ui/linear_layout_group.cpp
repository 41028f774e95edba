/*
 * Lays children out in a row or a column. Arrange collects them once, then places them one after
 * another along the main axis and each by itself across it. On a controlled axis the size comes
 * from PreferredSizeOf, otherwise from the child's current rectangle; PreferredSize adds up the
 * same sizes.
 */
#include <algorithm>

#include "platform/component_registry.h"
#include "platform/ui/layout.h"

namespace pf {

float LinearLayoutGroup::ChildSize(RectTransform& child, int axis) const {
  Vec2 size = Controls(axis) ? PreferredSizeOf(child.gameObject()) : child.rect().size();
  return axis == 0 ? size.x : size.y;
}

void LinearLayoutGroup::ArrangeAlongMainAxis(const std::vector<RectTransform*>& children) {
  int axis = mainAxis_;
  std::vector<float> sizes;
  float total = Padding(axis) + spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    sizes.push_back(ChildSize(*c, axis));
    total += sizes.back();
  }
  float available = axis == 0 ? OwnRect().width : OwnRect().height;
  // For 320 available, no padding, spacing 10 and two children of 100, total is 210 and surplus
  // 110; expanding makes each slot 155.
  float surplus = available - total;
  // Without a surplus the children start at the padding and run past the far edge if they don't
  // fit.
  float pos = LeadingPadding(axis);
  float extraEach = 0;
  if (surplus > 0) {
    if (Expands(axis))
      extraEach = surplus / static_cast<float>(children.size());
    else
      pos = StartOffset(axis, total - Padding(axis));
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    float slot = sizes[i] + extraEach;
    if (Controls(axis))
      PlaceChild(*children[i], axis, pos, slot);
    else
      PlaceChild(*children[i], axis, pos + (slot - sizes[i]) * AlignmentOnAxis(axis), -1);
    pos += slot + spacing;
  }
}

void LinearLayoutGroup::ArrangeAcross(const std::vector<RectTransform*>& children) {
  int axis = 1 - mainAxis_;
  float inner = (axis == 0 ? OwnRect().width : OwnRect().height) - Padding(axis);
  for (RectTransform* c : children) {
    float size = ChildSize(*c, axis);
    // An expanding child gets all the inner room, or its own size if that is larger and not
    // controlled; a controlled one that doesn't expand is capped to the inner room.
    float space = Expands(axis) ? std::max(inner, Controls(axis) ? 0.0f : size)
                                : (Controls(axis) ? std::min(inner, size) : size);
    float start = StartOffset(axis, space);
    if (Controls(axis))
      PlaceChild(*c, axis, start, space);
    else
      PlaceChild(*c, axis, start + (space - size) * AlignmentOnAxis(axis), -1);
  }
}

void LinearLayoutGroup::Arrange() {
  std::vector<RectTransform*> children = LaidOutChildren();
  // The main-axis pass relies on this: with no children, its size() - 1 would wrap round to a huge
  // count.
  if (children.empty()) return;
  ArrangeAlongMainAxis(children);
  ArrangeAcross(children);
}

Vec2 LinearLayoutGroup::PreferredSize() const {
  std::vector<RectTransform*> children = LaidOutChildren();
  int axis = mainAxis_;
  float along = Padding(axis), across = 0;
  for (RectTransform* c : children) {
    along += ChildSize(*c, axis);
    across = std::max(across, ChildSize(*c, 1 - axis));
  }
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  across += Padding(1 - axis);
  return axis == 0 ? Vec2{along, across} : Vec2{across, along};
}

PF_REGISTER_COMPONENT(HorizontalLayoutGroup)
PF_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace pf
