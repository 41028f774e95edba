#pragma once
// The widgets of the active canvases in drawing order (hierarchy order,
// later siblings on top, canvases by sortingOrder), with what their
// ancestors say about them: group opacity, raycast blocking and clipping.
// Drawing, pointer hits and the lookups by name all read this one list.
#include <vector>

#include "platform/painter.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pf::ui_detail {

struct WidgetEntry {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // nullptr: a pointer handler with no graphic of its own
  float groupAlpha = 1;
  bool blocksRaycasts = true;
  bool drawn = true;  // false for the graphic of a Mask that hides it
  bool clipped = false;
  ScreenRect clip;  // where the enclosing masks let it show (when clipped)
};

// Active, enabled root canvases, in drawing order.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
std::vector<WidgetEntry> CollectWidgets(const Scene& scene);

// The top-most entry that catches the pointer at this pixel.
const WidgetEntry* RaycastTopmost(const std::vector<WidgetEntry>& widgets, Vec2 pixel);
// The part of the entry that can be seen on a screen of this size (empty
// when it is outside, clipped away or fully transparent).
ScreenRect VisiblePart(const WidgetEntry& entry, Vec2 screenSize);

bool HasActiveHandler(const GameObject& object);

}  // namespace pf::ui_detail
