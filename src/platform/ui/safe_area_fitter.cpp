#include "platform/ui/safe_area_fitter.h"

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/safe_area.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pf {
namespace {

const Canvas* RootCanvasOf(const GameObject& o) {
  const Canvas* found = nullptr;
  for (const GameObject* p = &o; p; p = p->parent())
    if (const auto* canvas = p->GetComponent<Canvas>()) found = canvas;
  return found && found->isRootCanvas() ? found : nullptr;
}

// The edge's pixel line, or nothing for an edge kept as authored.
struct Target {
  ScreenRect canvas, safe;
  const ScreenRect* For(EdgeFit fit) const {
    switch (fit) {
      case EdgeFit::Safe:
        return &safe;
      case EdgeFit::Canvas:
        return &canvas;
      default:
        return nullptr;
    }
  }
};

}  // namespace

ScreenRect SafePartOf(const ScreenRect& canvasArea) {
  ScreenRect part = canvasArea.Intersect(SafeArea());
  if (part.w <= 0 || part.h <= 0) return {canvasArea.x, canvasArea.y, 0, 0};
  return part;
}

void SafeAreaFitter::Fit() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  RectTransform* parent = rect ? rect->parentRect() : nullptr;
  const Canvas* canvas = RootCanvasOf(gameObject());
  if (!parent || !canvas) return;
  Target target;
  target.canvas = canvas->screenArea();
  target.safe = SafePartOf(target.canvas);

  // Both corners in the parent's layout units; the anchors stay, the offsets move.
  const UiRect p = parent->rect();
  Vec2 offsetMin = rect->offsetMin(), offsetMax = rect->offsetMax();
  auto local = [&](const ScreenRect& r, bool upper) {
    return parent->ScreenToLocal(upper ? Vec2{r.x + r.w, r.y + r.h} : Vec2{r.x, r.y});
  };
  auto anchorLine = [&](int axis, float anchor) {
    return axis == 0 ? p.x + anchor * p.width : p.y + anchor * p.height;
  };
  if (const ScreenRect* r = target.For(left))
    offsetMin.x = local(*r, false).x - anchorLine(0, rect->anchorMin.x);
  if (const ScreenRect* r = target.For(bottom))
    offsetMin.y = local(*r, false).y - anchorLine(1, rect->anchorMin.y);
  if (const ScreenRect* r = target.For(right))
    offsetMax.x = local(*r, true).x - anchorLine(0, rect->anchorMax.x);
  if (const ScreenRect* r = target.For(top))
    offsetMax.y = local(*r, true).y - anchorLine(1, rect->anchorMax.y);
  if (offsetMin == rect->offsetMin() && offsetMax == rect->offsetMax()) return;
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
}

PF_REGISTER_COMPONENT(SafeAreaFitter)

}  // namespace pf
