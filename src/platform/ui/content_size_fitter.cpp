/*
 * Sizes the object's rectangle to its preferred size, on the axes set to FitMode::PreferredSize;
 * an object without a RectTransform is left alone.
 */
#include "platform/component_registry.h"
#include "platform/ui/layout.h"

namespace pf {

void ContentSizeFitter::Fit() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  Vec2 preferred = PreferredSizeOf(gameObject());
  if (horizontalFit == FitMode::PreferredSize) rect->SetSizeAlongAxis(0, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rect->SetSizeAlongAxis(1, preferred.y);
}

PF_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace pf
