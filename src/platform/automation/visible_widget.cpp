#include "platform/automation.h"
#include "platform/ui.h"

namespace pf {

std::optional<ScreenRect> FindVisibleWidget(std::string_view name) {
  ScreenRect rect;
  if (!TopmostVisibleWidgetNamed(name, &rect)) return std::nullopt;
  return rect;
}

}  // namespace pf
