/*
 * Finds the top-most visible widget of a name and asks why a press at its rectangle's centre would
 * miss it.
 */
#include "platform/automation.h"
#include "platform/ui.h"

namespace pf {

std::optional<WidgetOnScreen> FindVisibleWidget(std::string_view name) {
  ScreenRect rect;
  GameObject* widget = TopmostVisibleWidgetNamed(name, &rect);
  if (!widget) return std::nullopt;
  const Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
  return WidgetOnScreen{rect, WhyPressMisses(*widget, centre)};
}

}  // namespace pf
