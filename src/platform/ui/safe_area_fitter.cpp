/*
 * Works out where a rectangle's four edges should lie and rewrites its size and position to put
 * them there. Fit turns the canvas and safe areas from window pixels into the parent's layout
 * units, replaces the edges that are to be fitted, and then solves the anchor equations backwards
 * for sizeDelta and the anchored position. The anchors and pivot are only read. It starts from the
 * current rectangle each time, so running it again on an unchanged layout settles on the same
 * values.
 */
#include "platform/ui/safe_area_fitter.h"

#include <algorithm>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/safe_area.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pf {
namespace {

// Climbs to the top and keeps the last canvas met, so a nested canvas, or one on the object
// itself, gives way to the one furthest up.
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

ScreenRect SafePartOf(const ScreenRect& canvasArea, Vec2 screenSize) {
  ScreenRect part = canvasArea.Intersect(SafeAreaFor(screenSize));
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
  target.safe = SafePartOf(target.canvas, ScreenSize());

  // Both corners in the parent's layout units; the anchors stay, the offsets move.
  const UiRect p = parent->rect();
  auto local = [&](const ScreenRect& r, bool upper) {
    return parent->ScreenToLocal(upper ? Vec2{r.x + r.w, r.y + r.h} : Vec2{r.x, r.y});
  };
  auto anchorLine = [&](int axis, float anchor) {
    return axis == 0 ? p.x + anchor * p.width : p.y + anchor * p.height;
  };
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const Vec2 reference{anchorLine(0, lerp(rect->anchorMin.x, rect->anchorMax.x, rect->pivot.x)),
                       anchorLine(1, lerp(rect->anchorMin.y, rect->anchorMax.y, rect->pivot.y))};
  // The edges in the parent's units; a kept edge stays where it is now.
  const Vec2 scale = gameObject().localScale().xy();
  const UiRect now = rect->rect();
  const Vec2 pivotAt = reference + rect->anchoredPosition();
  // The rectangle is in the object's own units about its pivot, so it takes the scale and the
  // pivot's place to express its edges in the parent's units.
  Vec2 low{pivotAt.x + now.x * scale.x, pivotAt.y + now.y * scale.y};
  Vec2 high{pivotAt.x + (now.x + now.width) * scale.x, pivotAt.y + (now.y + now.height) * scale.y};
  if (const ScreenRect* r = target.For(left)) low.x = local(*r, false).x;
  if (const ScreenRect* r = target.For(bottom)) low.y = local(*r, false).y;
  if (const ScreenRect* r = target.For(right)) high.x = local(*r, true).x;
  if (const ScreenRect* r = target.For(top)) high.y = local(*r, true).y;

  const bool allFitted =
      target.For(left) && target.For(bottom) && target.For(right) && target.For(top);
  const Vec2 room = high - low;
  Vec2 s = scale;
  // With a width of 400 needed and 300 available, even is 0.75 and the width below becomes 300 /
  // 0.75 = 400 units. Enough room gives 1, which undoes an earlier shrink. The floor of 1e-3 keeps
  // the divisor above zero when the area is empty.
  if (allFitted && (minSize.x > 0 || minSize.y > 0)) {
    float even = 1;
    if (minSize.x > 0 && room.x < minSize.x) even = std::min(even, room.x / minSize.x);
    if (minSize.y > 0 && room.y < minSize.y) even = std::min(even, room.y / minSize.y);
    s = {std::max(even, 1e-3f), std::max(even, 1e-3f)};
    if (!(s == scale)) gameObject().SetLocalScale({s.x, s.y, 1});
  }
  if (s.x == 0 || s.y == 0) return;  // a flattened object has no room to fit

  // Own units are the parent's divided by the scale, about the pivot.
  const Vec2 size{room.x / s.x, room.y / s.y};
  // For a centred pivot, anchors 0 to 1 and a parent spanning -500 to 500, edges at -450 and 400
  // give a sizeDelta of 850 - 1000 = -150 and an anchored position of -25.
  const Vec2 sizeDelta{size.x - (rect->anchorMax.x - rect->anchorMin.x) * p.width,
                       size.y - (rect->anchorMax.y - rect->anchorMin.y) * p.height};
  const Vec2 anchored =
      Vec2{low.x + rect->pivot.x * room.x, low.y + rect->pivot.y * room.y} - reference;
  if (sizeDelta == rect->sizeDelta && anchored == rect->anchoredPosition()) return;
  rect->sizeDelta = sizeDelta;
  rect->SetAnchoredPosition(anchored);
}

PF_REGISTER_COMPONENT(SafeAreaFitter)

}  // namespace pf
