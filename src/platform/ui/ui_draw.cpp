/*
 * Lays out the shown parts again, then paints the collected widgets back to front, each inside its
 * own clip when it has one.
 */
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_list.h"

namespace pf {

void UiSystem::Draw(Painter& painter) {
  Layout(false);
  for (const auto& e : ui_detail::CollectWidgets(Engine::Current().scene())) {
    if (!e.graphic || !e.drawn || e.graphic->DrawColor(e.groupAlpha).a <= 0) continue;
    if (e.clipped) painter.PushClip(e.clip);
    e.graphic->Draw(painter, e.groupAlpha);
    if (e.clipped) painter.PopClip();
  }
}

}  // namespace pf
